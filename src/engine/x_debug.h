#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "engine/composite_format.h"

// The log facade of the game code and the scripts: one operation per level, writing to the
// engine log. Callers pass a channel tag (one of the CHANNEL_ constants) and a write flag; neither
// changes what is written: the message goes to the log unchanged.
class XDebug {
 public:
  static constexpr const char* CHANNEL_MAIN = "[main]:";
  static constexpr const char* CHANNEL_DYNAMIC = "[dyn]:";
  static constexpr const char* CHANNEL_LUA = "[lua]:";
  static constexpr const char* CHANNEL_COMMON = "[com]:";
  static constexpr const char* CHANNEL_NET = "[net]:";
  static constexpr const char* CHANNEL_MATCH = "[match]:";
  static constexpr const char* CHANNEL_PAYMENT = "[pay]:";
  static constexpr const char* CHANNEL_LOGIN = "[login]:";

  // Plain messages.
  static void LogTrace(const std::string& logStr);
  static void LogInfo(const std::string& logStr, std::string_view tag, bool writeLog);
  // Composite formatting, then a plain message; a FormatException reaches the caller.
  static void LogInfoFormat(std::string_view format, std::span<const Tessary::FormatArg> args);
  static void LogInfoFormat(std::string_view format,
                            std::initializer_list<Tessary::FormatArg> args);

  static void LogWarning(const std::string& logStr, std::string_view tag, bool writeLog);
  static void LogError(const std::string& logStr, std::string_view tag, bool writeLog);
  // An error entry, not an exception entry: exceptions reach this log as their text.
  static void LogException(const std::string& logStr, std::string_view tag, bool writeLog);
  // Composite formatting, then an error; a FormatException reaches the caller.
  static void LogErrorFormat(std::string_view format, std::span<const Tessary::FormatArg> args);
  static void LogErrorFormat(std::string_view format,
                             std::initializer_list<Tessary::FormatArg> args);

  // Timing and data metrics: they do nothing.
  static void BegMetric(std::string_view key);
  static void PeekMetric(std::string_view subKey, std::string_view key, std::string_view userdata,
                         std::string_view bucket);
  static void EndMetric(std::string_view key, std::string_view userdata, std::string_view bucket);
  static void LogDataString(std::string_view key, std::string_view value, std::string_view userdata,
                            std::string_view bucket);

  XDebug() = delete;
};
