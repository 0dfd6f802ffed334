#pragma once

#include <atomic>
#include <string>

namespace com::qvpsdk::sdk::Utils {

// The payment bridge's log: "[QVP]: " and the message, at its level, only while isPrint is on.
// It is off at start and only QVPSDK::setPrintLog turns it on, so the SDK's raw replies (order
// and user ids, purchase data) that go through it stay out of the engine log. Any thread.
class QVPLogger {
 public:
  static inline std::atomic<bool> isPrint{false};

  static void Log(const std::string& msg);
  static void LogWarning(const std::string& msg);
  static void LogError(const std::string& msg);

  QVPLogger() = delete;
};

}  // namespace com::qvpsdk::sdk::Utils
