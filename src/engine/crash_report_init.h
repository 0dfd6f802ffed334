#pragma once

#include <optional>
#include <string>

#include "runtime/device/crash_report_agent.h"

// Start-up of crash reporting, and the host's rules inside the agent's report step: Lua errors
// are told from native exceptions, renamed by game area, and their stack traces trimmed before
// they are posted. The agent may run the report step and the extras provider on any thread.
class CrashReportInit {
 public:
  static constexpr const char* LuaExceptionId = "LuaException";
  static constexpr const char* MainCityId = "MainCity";
  static constexpr const char* MainCityExceptionId = "MainCityException";
  static constexpr const char* MatchThreeId = "MatchThree";
  static constexpr const char* MatchThreeExceptionId = "MatchThreeException";

  // Report types: an exception of the native side, a Lua error.
  static constexpr int kNativeExceptionType = 4;
  static constexpr int kLuaErrorType = 6;

  // Read for the application id while none is set.
  static constexpr const char* kAppIdVariable = "WENDMOOR_CRASH_APP_ID";
  // The key of the engine's version among the extras.
  static constexpr const char* kEngineVersionKey = "EngineVersion";

  // Configures and initialises the agent, enables its exception handler with ReportException as
  // its report step, and registers Extras as its extras provider.
  static void Init(const std::string& version, const std::string& channel, const std::string& uuid);

  // The crash-report service's application id; none goes back to the environment variable.
  static void SetAppId(std::optional<std::string> appId);
  // The id set, else the value of kAppIdVariable, else the empty text.
  static std::string AppId();

  // Hands the user id to the agent, which keeps it only once initialised.
  static void SetUserId(const std::string& uid);

  // The facts attached to every report: "Version", "TimeSinceLevelLoad", "DeviceModel",
  // "DeviceName", "DeviceType", "DeviceUID", "GraphicsMemorySize", "SystemMemorySize" and the
  // engine's version, in that order.
  static rt::CrashExtras Extras();

  // The report step: classifies, renames and trims, logs the report through the agent's log and
  // posts it. An empty name reports nothing; an empty stack trace is replaced by the calling
  // thread's current one.
  static void ReportException(bool uncaught, const std::string& name, const std::string& reason,
                              const std::string& stackTrace);

  CrashReportInit() = delete;
};
