#pragma once

#include <chrono>
#include <exception>
#include <initializer_list>
#include <span>
#include <string_view>

#include "engine/composite_format.h"

// The framework's level-filtered logger, used from the main thread and from pool workers. Each
// line it writes is the local time "yyyy-MM-dd H:mm:ss.fff " followed by the message's text; a
// call below the current level writes nothing.
class Log {
 public:
  // Levels in increasing verbosity: a call of level L writes when CurLogType() >= L.
  enum class LogType { None = 0, Exception = 1, Error = 2, Warning = 3, Info = 4 };

  // Info at start.
  static LogType CurLogType();
  static void SetCurLogType(LogType level);

  static void LogInfo(const Tessary::FormatArg& message);
  // Formats first (a FormatException reaches the caller, whatever the level), then as LogInfo.
  static void LogInfoFormat(std::string_view format, std::span<const Tessary::FormatArg> args);
  static void LogInfoFormat(std::string_view format,
                            std::initializer_list<Tessary::FormatArg> args);
  static void LogWarning(const Tessary::FormatArg& message);
  static void LogError(const Tessary::FormatArg& message);
  // Writes the time stamp alone as a plain message, then the exception entry (type and message).
  static void LogException(const std::exception& e);

  // Where the time stamps come from; nullptr restores the system clock. For tests.
  using Clock = std::chrono::system_clock::time_point (*)();
  static void SetClock(Clock clock);

  Log() = delete;
};
