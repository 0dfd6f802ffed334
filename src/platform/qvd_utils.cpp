#include "platform/qvd_utils.h"

#include "runtime/core/debug_log.h"

namespace com::qvdsdk::sdk {

void Utils::Log(const std::string& msg) {
  if (isLog) rt::Debug::Log(msg);
}

}  // namespace com::qvdsdk::sdk
