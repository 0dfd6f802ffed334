/*
 * Turns errno codes into failed statuses and recognises a missing file by code, not message text.
 */
#include "runtime/core/status.h"

#include <cerrno>
#include <system_error>

namespace rt {

Status Status::FromErrno(int code, const std::string& what) {
  return Error(what + ": " + std::system_category().message(code), code);
}

bool Status::IsNotFound() const { return failed_ && code_ == ENOENT; }

}  // namespace rt
