#pragma once

#include <atomic>
#include <string>

namespace com::qvdsdk::sdk {

// The attribution bridge's log: writes to the engine log only while isLog is on. It is off at
// start and the host never turns it on, so the bridge's traces and the identifiers the SDK
// reports (device information, attribution) stay out of the always-on engine log.
class Utils {
 public:
  static inline std::atomic<bool> isLog{false};

  // Any thread.
  static void Log(const std::string& msg);

  Utils() = delete;
};

}  // namespace com::qvdsdk::sdk
