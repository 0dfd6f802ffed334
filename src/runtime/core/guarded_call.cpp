/*
 * Rethrows a stored exception to recover its type, then logs it, using a fixed text for types not
 * derived from std::exception.
 */
#include "runtime/core/guarded_call.h"

#include <stdexcept>

#include "runtime/core/debug_log.h"

namespace rt {

void LogCaughtException(const std::exception_ptr& exception) {
  try {
    std::rethrow_exception(exception);
  } catch (const std::exception& e) {
    Debug::LogException(e);
  } catch (...) {
    Debug::LogException("unknown exception", "an exception of a non-standard type was thrown");
  }
}

}  // namespace rt
