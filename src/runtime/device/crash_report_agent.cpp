/*
 * Records posted exceptions and agent log entries, and feeds engine log messages and uncaught
 * exceptions to an installed report step. Log messages take the path OnEngineLog, queue, report
 * thread, RunStep; uncaught exceptions go straight to RunStep on the calling thread. One mutex
 * guards the shared state and is released before callbacks or the engine log are called, so those
 * may call back into the agent. A per-thread flag stops whatever they log from turning into new
 * reports.
 */
#include "runtime/device/crash_report_agent.h"

#include <cstdlib>
#include <exception>

namespace rt {
namespace {

// Set while this thread runs agent code that may log: such entries never become reports.
thread_local bool t_in_agent = false;

// Restores the earlier value instead of clearing it, so scopes can nest: when RunStep logs a
// failure, the guard inside Log ends first and the flag must stay set for the outer one.
class InAgent {
 public:
  InAgent() : previous_(t_in_agent) { t_in_agent = true; }
  ~InAgent() { t_in_agent = previous_; }
  InAgent(const InAgent&) = delete;
  InAgent& operator=(const InAgent&) = delete;

 private:
  bool previous_;
};

CrashLogSeverity SeverityOf(LogType type) {
  switch (type) {
    case LogType::Warning:
      return CrashLogSeverity::LogWarning;
    case LogType::Error:
      return CrashLogSeverity::LogError;
    case LogType::Exception:
      return CrashLogSeverity::LogException;
    case LogType::Log:
      break;
  }
  return CrashLogSeverity::Log;
}

const char* SeverityName(CrashLogSeverity severity) {
  switch (severity) {
    case CrashLogSeverity::LogDebug:
      return "LogDebug";
    case CrashLogSeverity::LogInfo:
      return "LogInfo";
    case CrashLogSeverity::LogWarning:
      return "LogWarning";
    case CrashLogSeverity::LogAssert:
      return "LogAssert";
    case CrashLogSeverity::LogError:
      return "LogError";
    case CrashLogSeverity::LogException:
      return "LogException";
    case CrashLogSeverity::Log:
      break;
  }
  return "Log";
}

template <typename T>
void Keep(std::deque<T>& records, T record) {
  // Dropping the oldest before adding keeps the size at kMaxRecords or below; the 1001st record
  // pushes out the first. Callers hold mutex_.
  if (records.size() == CrashReportAgent::kMaxRecords) records.pop_front();
  records.push_back(std::move(record));
}

}  // namespace

CrashReportAgent& CrashReportAgent::Instance() {
  // Never destroyed: its report thread and its log listener may run to the end of the process.
  static CrashReportAgent* agent = new CrashReportAgent();
  return *agent;
}

CrashReportAgent::CrashReportAgent() {
  // Registered once for the life of the process. The listener survives Reset, so handler_enabled_
  // decides whether entries are taken.
  Debug::AddListener([this](const LogEntry& entry) { OnEngineLog(entry); });
}

void CrashReportAgent::SetDebugMode(bool on) {
  std::lock_guard lock(mutex_);
  debug_mode_ = on;
}

bool CrashReportAgent::DebugMode() const {
  std::lock_guard lock(mutex_);
  return debug_mode_;
}

void CrashReportAgent::SetDefaultConfig(CrashReportDefaults defaults) {
  std::lock_guard lock(mutex_);
  defaults_ = std::move(defaults);
}

CrashReportDefaults CrashReportAgent::DefaultConfig() const {
  std::lock_guard lock(mutex_);
  return defaults_;
}

void CrashReportAgent::SetAutoReportLevel(CrashLogSeverity level) {
  std::lock_guard lock(mutex_);
  auto_report_level_ = level;
}

CrashLogSeverity CrashReportAgent::AutoReportLevel() const {
  std::lock_guard lock(mutex_);
  return auto_report_level_;
}

void CrashReportAgent::SetAutoQuit(bool on) {
  std::lock_guard lock(mutex_);
  auto_quit_ = on;
}

bool CrashReportAgent::AutoQuit() const {
  std::lock_guard lock(mutex_);
  return auto_quit_;
}

void CrashReportAgent::Initialize(std::string appId) {
  std::lock_guard lock(mutex_);
  app_id_ = std::move(appId);
  initialized_ = true;
}

bool CrashReportAgent::IsInitialized() const {
  std::lock_guard lock(mutex_);
  return initialized_;
}

std::string CrashReportAgent::AppId() const {
  std::lock_guard lock(mutex_);
  return app_id_;
}

void CrashReportAgent::SetUserId(std::string userId) {
  std::lock_guard lock(mutex_);
  if (initialized_) user_id_ = std::move(userId);
}

std::string CrashReportAgent::UserId() const {
  std::lock_guard lock(mutex_);
  return user_id_;
}

void CrashReportAgent::EnableExceptionHandler(ReportStep step) {
  std::lock_guard lock(mutex_);
  step_ = std::move(step);
  handler_enabled_ = true;
  // A later call swaps the step but starts no second thread and registers no second exit hook,
  // because the thread stays joinable, even across Reset.
  if (!report_thread_.joinable()) {
    report_thread_ = std::thread([this] { RunReportThread(); });
    // Reports must not run while the process tears its statics down.
    std::atexit([] { Instance().StopForExit(); });
  }
}

bool CrashReportAgent::IsExceptionHandlerEnabled() const {
  std::lock_guard lock(mutex_);
  return handler_enabled_;
}

void CrashReportAgent::SetExtrasProvider(ExtrasProvider provider) {
  std::lock_guard lock(mutex_);
  extras_provider_ = std::move(provider);
}

bool CrashReportAgent::HasExtrasProvider() const {
  std::lock_guard lock(mutex_);
  return static_cast<bool>(extras_provider_);
}

void CrashReportAgent::HandleUncaught(const std::string& name, const std::string& reason,
                                      const std::string& stackTrace) {
  // An exception handed over from inside agent code on this thread is dropped, which keeps a
  // report step from re-entering itself.
  if (t_in_agent) return;
  ReportStep step;
  {
    std::lock_guard lock(mutex_);
    if (!handler_enabled_) return;
    // The copy lets the step run without the lock. It may overlap a step on the report thread, so
    // an installed step must cope with concurrent calls; WaitForReports and Reset do not wait for
    // this one.
    step = step_;
  }
  RunStep(step, true, name, reason, stackTrace);
}

void CrashReportAgent::PostException(int type, const std::string& name, const std::string& reason,
                                     const std::string& stackTrace, bool quit) {
  ExtrasProvider provider;
  {
    std::lock_guard lock(mutex_);
    provider = extras_provider_;
  }
  CrashReportPost post{type, name, reason, stackTrace, quit, {}};
  // The provider runs unlocked, so it may use the agent itself. If it throws, the exception
  // reaches the caller and no post is recorded.
  if (provider) {
    InAgent guard;
    post.extras = provider();
  }
  std::lock_guard lock(mutex_);
  Keep(posts_, std::move(post));
}

std::vector<CrashReportPost> CrashReportAgent::Posts() const {
  std::lock_guard lock(mutex_);
  return {posts_.begin(), posts_.end()};
}

// The mutex is released before the engine log is called. Other threads enter OnEngineLog holding
// the engine log's lock and then take mutex_, so taking the two in the opposite order here could
// deadlock.
void CrashReportAgent::Log(CrashLogSeverity severity, const std::string& message) {
  {
    std::lock_guard lock(mutex_);
    Keep(log_, CrashAgentLogEntry{severity, message});
  }
  InAgent guard;
  if (severity >= CrashLogSeverity::LogAssert) {
    Debug::LogError(message);
  } else if (severity == CrashLogSeverity::LogWarning) {
    Debug::LogWarning(message);
  } else {
    Debug::Log(message);
  }
}

std::vector<CrashAgentLogEntry> CrashReportAgent::LogEntries() const {
  std::lock_guard lock(mutex_);
  return {log_.begin(), log_.end()};
}

void CrashReportAgent::WaitForReports() {
  std::unique_lock lock(mutex_);
  // On the report thread the wait could never end, because the running step would be waiting for
  // itself.
  if (std::this_thread::get_id() == report_thread_.get_id()) return;
  // Both conditions count: a report leaves the queue before its step runs, so an empty queue alone
  // would miss the one in progress.
  idle_.wait(lock, [this] { return queue_.empty() && !step_running_; });
}

void CrashReportAgent::Reset() {
  std::unique_lock lock(mutex_);
  // The handler goes off before the wait, which releases the mutex; otherwise other threads could
  // queue new reports meanwhile. The report thread itself keeps running and serves the next
  // EnableExceptionHandler.
  handler_enabled_ = false;
  queue_.clear();
  if (std::this_thread::get_id() != report_thread_.get_id()) {
    idle_.wait(lock, [this] { return !step_running_; });
  }
  debug_mode_ = false;
  defaults_ = {};
  auto_report_level_ = CrashLogSeverity::LogError;
  auto_quit_ = false;
  initialized_ = false;
  app_id_.clear();
  user_id_.clear();
  step_ = nullptr;
  extras_provider_ = nullptr;
  posts_.clear();
  log_.clear();
}

// Runs under the engine log's lock: only queues.
void CrashReportAgent::OnEngineLog(const LogEntry& entry) {
  // Checked before locking, so entries the agent logs on this thread return without touching
  // mutex_.
  if (t_in_agent) return;
  const CrashLogSeverity severity = SeverityOf(entry.type);
  std::lock_guard lock(mutex_);
  if (!handler_enabled_ || exiting_ || severity < auto_report_level_) return;
  // An exception entry reads "<type>: <message>"; other entries are named by their severity.
  QueuedReport report{SeverityName(severity), entry.message};
  if (entry.type == LogType::Exception) {
    // Splits at the first ": " only: "IOError: disk: full" gives the name "IOError" and the reason
    // "disk: full". Without a separator the name stays "LogException" and the reason is the whole
    // message.
    if (auto colon = entry.message.find(": "); colon != std::string::npos) {
      report = {entry.message.substr(0, colon), entry.message.substr(colon + 2)};
    }
  }
  queue_.push_back(std::move(report));
  wake_.notify_one();
}

void CrashReportAgent::StopForExit() {
  {
    std::lock_guard lock(mutex_);
    // Set under the mutex, so the report thread cannot miss it between testing its condition and
    // going to sleep.
    exiting_ = true;
    queue_.clear();
  }
  wake_.notify_all();
  // The join happens without the mutex, which the thread needs in order to finish. A step that
  // itself ends the process runs this on the report thread, which cannot join itself.
  if (report_thread_.joinable() && std::this_thread::get_id() != report_thread_.get_id()) {
    report_thread_.join();
  }
}

void CrashReportAgent::RunReportThread() {
  std::unique_lock lock(mutex_);
  for (;;) {
    // The condition also covers spurious wake-ups and reports queued while a step was running,
    // when nobody was waiting for the signal.
    wake_.wait(lock, [this] { return exiting_ || !queue_.empty(); });
    if (exiting_) return;
    QueuedReport report = std::move(queue_.front());
    queue_.pop_front();
    ReportStep step = step_;
    // Set in the same locked stretch as the pop, so waiters never see an empty queue with this
    // report unaccounted for.
    step_running_ = true;
    // Unlocked while the step runs, so the step can call the agent and other threads can go on
    // queueing.
    lock.unlock();
    RunStep(step, false, report.name, report.reason, std::string());
    lock.lock();
    step_running_ = false;
    idle_.notify_all();
  }
}

void CrashReportAgent::RunStep(const ReportStep& step, bool uncaught, const std::string& name,
                               const std::string& reason, const std::string& stackTrace) {
  // Calling an empty std::function would throw, so a missing step drops the report.
  if (!step) return;
  InAgent guard;
  // Nothing the step throws may escape: on the report thread that would terminate the process. The
  // failure goes to the agent's log instead, and the guard above still keeps that warning from
  // becoming a report.
  try {
    step(uncaught, name, reason, stackTrace);
  } catch (const std::exception& e) {
    Log(CrashLogSeverity::LogWarning, std::string("Report step failed: ") + e.what());
  } catch (...) {
    Log(CrashLogSeverity::LogWarning, "Report step failed");
  }
}

}  // namespace rt
