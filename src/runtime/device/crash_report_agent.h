#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "runtime/core/debug_log.h"

namespace rt {

// Severities of the crash-report agent's own log and of its automatic report level.
enum class CrashLogSeverity {
  Log = 0,
  LogDebug = 1,
  LogInfo = 2,
  LogWarning = 3,
  LogAssert = 4,
  LogError = 5,
  LogException = 6,
};

// The default configuration every report carries.
struct CrashReportDefaults {
  std::string channel;
  std::string version;
  std::string user;
  // Milliseconds the agent waits after start before it sends anything.
  long delay = 0;
};

// Extra facts attached to a report, in the order they were given.
using CrashExtras = std::vector<std::pair<std::string, std::string>>;

// One exception handed to the agent for sending.
struct CrashReportPost {
  int type = 0;
  std::string name;
  std::string reason;
  std::string stack_trace;
  bool quit = false;
  // What the extras provider gave when the exception was posted.
  CrashExtras extras;
};

struct CrashAgentLogEntry {
  CrashLogSeverity severity = CrashLogSeverity::Log;
  std::string message;
};

// The device's crash-report agent, played headless: it keeps what the host configures and
// every exception posted to it, where tests can read them. With its exception handler enabled,
// engine log messages at or above the automatic report level and the uncaught exceptions handed
// to HandleUncaught go to the report step the host installed. Engine log messages arrive under
// the engine log's lock, where nothing may log, so they are queued and go through the report
// step on the agent's own report thread; uncaught exceptions go through it at once, on the
// thread that hands them over. Whatever the agent itself logs, and whatever is logged while a
// report step runs, never becomes a report. Safe from any thread.
class CrashReportAgent {
 public:
  using ExtrasProvider = std::function<CrashExtras()>;
  using ReportStep = std::function<void(bool uncaught, const std::string& name,
                                        const std::string& reason, const std::string& stackTrace)>;

  // The prefix of the agent's own frames in a stack trace.
  static constexpr const char* kClassName = "CrashReportAgent";
  // Posts and log entries kept; the oldest go first.
  static constexpr std::size_t kMaxRecords = 1000;

  // The process's agent, made on first use and kept to the end of the process.
  static CrashReportAgent& Instance();

  CrashReportAgent(const CrashReportAgent&) = delete;
  CrashReportAgent& operator=(const CrashReportAgent&) = delete;

  void SetDebugMode(bool on);
  bool DebugMode() const;
  void SetDefaultConfig(CrashReportDefaults defaults);
  CrashReportDefaults DefaultConfig() const;
  // Log messages below this level are not reported. LogError until set.
  void SetAutoReportLevel(CrashLogSeverity level);
  CrashLogSeverity AutoReportLevel() const;
  // Whether an uncaught exception should end the application once reported.
  void SetAutoQuit(bool on);
  bool AutoQuit() const;

  void Initialize(std::string appId);
  bool IsInitialized() const;
  std::string AppId() const;
  // Kept only once the agent is initialised; ignored before.
  void SetUserId(std::string userId);
  std::string UserId() const;

  // Installs the report step and starts handing it uncaught exceptions and log messages.
  void EnableExceptionHandler(ReportStep step);
  bool IsExceptionHandlerEnabled() const;
  // Asked anew for every posted exception.
  void SetExtrasProvider(ExtrasProvider provider);
  bool HasExtrasProvider() const;

  // An exception nothing caught: goes through the report step on this thread when the handler
  // is enabled.
  void HandleUncaught(const std::string& name, const std::string& reason,
                      const std::string& stackTrace);
  // Sends one exception, with the extras as they are now.
  void PostException(int type, const std::string& name, const std::string& reason,
                     const std::string& stackTrace, bool quit);
  std::vector<CrashReportPost> Posts() const;

  // The agent's own log: recorded, and written to the engine log (LogAssert and above as
  // errors).
  void Log(CrashLogSeverity severity, const std::string& message);
  std::vector<CrashAgentLogEntry> LogEntries() const;

  // Blocks until every log message queued so far has been through the report step. Returns at
  // once on the report thread.
  void WaitForReports();
  // Back to the state before any call: handler off, nothing configured or recorded, queued log
  // messages dropped.
  void Reset();

 private:
  struct QueuedReport {
    std::string name;
    std::string reason;
  };

  CrashReportAgent();

  void OnEngineLog(const LogEntry& entry);
  // At process exit: drops queued log messages, ends the report thread once its current step
  // is done, and queues nothing more.
  void StopForExit();
  void RunReportThread();
  void RunStep(const ReportStep& step, bool uncaught, const std::string& name,
               const std::string& reason, const std::string& stackTrace);

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  bool debug_mode_ = false;
  CrashReportDefaults defaults_;
  CrashLogSeverity auto_report_level_ = CrashLogSeverity::LogError;
  bool auto_quit_ = false;
  bool initialized_ = false;
  std::string app_id_;
  std::string user_id_;
  bool handler_enabled_ = false;
  ReportStep step_;
  ExtrasProvider extras_provider_;
  std::deque<CrashReportPost> posts_;
  std::deque<CrashAgentLogEntry> log_;
  std::deque<QueuedReport> queue_;
  bool step_running_ = false;
  bool exiting_ = false;
  std::thread report_thread_;
};

}  // namespace rt
