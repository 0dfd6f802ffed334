#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace rt {

// Kinds of engine log entries, as the device log shows them.
enum class LogType { Log, Warning, Error, Exception };

struct LogEntry {
  LogType type = LogType::Log;
  std::string message;
};

// The engine log. Accepts entries from any thread; writes them to the terminal (unless
// silenced) and hands them to every registered listener, in order of arrival.
class Debug {
 public:
  using Listener = std::function<void(const LogEntry&)>;

  static void Log(const std::string& message);
  static void LogWarning(const std::string& message);
  static void LogError(const std::string& message);
  // An exception entry: the exception's type name and message.
  static void LogException(const std::exception& e);
  static void LogException(const std::string& type_name, const std::string& message);

  static void SetConsoleEnabled(bool enabled);

  // Returns an id for RemoveListener. Listeners run under the log's lock: they must not log.
  static std::uint64_t AddListener(Listener listener);
  static void RemoveListener(std::uint64_t id);

 private:
  static void Write(LogType type, const std::string& message);
};

// Records every entry written while it lives; what tests read.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogEntry> Entries() const;
  // Entries of one type, messages only.
  std::vector<std::string> Messages(LogType type) const;
  // True when some entry of the type contains the text.
  bool Contains(LogType type, const std::string& text) const;
  std::size_t Count(LogType type) const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<LogEntry> entries_;
  std::uint64_t id_ = 0;
};

}  // namespace rt
