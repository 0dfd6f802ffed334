#include "platform/qvp_logger.h"

#include "runtime/core/debug_log.h"

namespace com::qvpsdk::sdk::Utils {
namespace {

constexpr const char* kPrefix = "[QVP]: ";

}  // namespace

void QVPLogger::Log(const std::string& msg) {
  if (isPrint) rt::Debug::Log(kPrefix + msg);
}

void QVPLogger::LogWarning(const std::string& msg) {
  if (isPrint) rt::Debug::LogWarning(kPrefix + msg);
}

void QVPLogger::LogError(const std::string& msg) {
  if (isPrint) rt::Debug::LogError(kPrefix + msg);
}

}  // namespace com::qvpsdk::sdk::Utils
