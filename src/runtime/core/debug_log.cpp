/*
 * Sends log entries through Write, which prints them and passes them to the listeners under one
 * lock. LogCapture is such a listener: it registers on construction, stores copies under its own
 * mutex and unregisters on destruction.
 */
#include "runtime/core/debug_log.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <typeinfo>
#include <utility>

#include <cxxabi.h>

namespace rt {
namespace {

// The mutex guards listeners and next_id; console is atomic because SetConsoleEnabled changes it
// without the lock.
struct LogState {
  std::mutex mutex;
  std::vector<std::pair<std::uint64_t, Debug::Listener>> listeners;
  std::uint64_t next_id = 1;
  std::atomic<bool> console{true};
};

LogState& State() {
  static LogState* state = new LogState();  // never destroyed: workers may log at exit
  return *state;
}

const char* Prefix(LogType type) {
  switch (type) {
    case LogType::Warning:
      return "[warning] ";
    case LogType::Error:
      return "[error] ";
    case LogType::Exception:
      return "[exception] ";
    case LogType::Log:
      break;
  }
  return "";
}

// typeid on the reference yields the thrown object's dynamic type. The demangled buffer is
// allocated with malloc, hence free, which accepts null; if demangling fails the raw name is used.
std::string DemangledName(const std::exception& e) {
  const char* raw = typeid(e).name();
  int status = 0;
  char* demangled = abi::__cxa_demangle(raw, nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : raw;
  std::free(demangled);
  return name;
}

}  // namespace

void Debug::Log(const std::string& message) { Write(LogType::Log, message); }
void Debug::LogWarning(const std::string& message) { Write(LogType::Warning, message); }
void Debug::LogError(const std::string& message) { Write(LogType::Error, message); }

void Debug::LogException(const std::exception& e) { LogException(DemangledName(e), e.what()); }

void Debug::LogException(const std::string& type_name, const std::string& message) {
  Write(LogType::Exception, type_name + ": " + message);
}

void Debug::SetConsoleEnabled(bool enabled) { State().console = enabled; }

std::uint64_t Debug::AddListener(Listener listener) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  // Ids start at 1 and are not reused, so removing an old id cannot drop a newer listener.
  std::uint64_t id = state.next_id++;
  state.listeners.emplace_back(id, std::move(listener));
  return id;
}

// Waits for a Write in progress on another thread, so the listener is not called after this
// returns.
void Debug::RemoveListener(std::uint64_t id) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  std::erase_if(state.listeners, [id](const auto& entry) { return entry.first == id; });
}

void Debug::Write(LogType type, const std::string& message) {
  LogState& state = State();
  LogEntry entry{type, message};
  // Held through printing and the listeners, so both see the same order. The mutex is not
  // recursive, which is why a listener must not log or change the listener list.
  std::lock_guard lock(state.mutex);
  if (state.console) {
    std::FILE* out = type == LogType::Log ? stdout : stderr;
    std::fprintf(out, "%s%s\n", Prefix(type), message.c_str());
    std::fflush(out);
  }
  for (const auto& [id, listener] : state.listeners) listener(entry);
}

// The listener captures this, so the object must stay at its address while registered.
LogCapture::LogCapture() {
  id_ = Debug::AddListener([this](const LogEntry& entry) {
    std::lock_guard lock(mutex_);
    entries_.push_back(entry);
  });
}

// Unregisters before the members are destroyed, while a late entry can still be stored.
LogCapture::~LogCapture() { Debug::RemoveListener(id_); }

// Returns a copy, which later entries do not change.
std::vector<LogEntry> LogCapture::Entries() const {
  std::lock_guard lock(mutex_);
  return entries_;
}

std::vector<std::string> LogCapture::Messages(LogType type) const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> result;
  for (const auto& entry : entries_)
    if (entry.type == type) result.push_back(entry.message);
  return result;
}

bool LogCapture::Contains(LogType type, const std::string& text) const {
  std::lock_guard lock(mutex_);
  for (const auto& entry : entries_)
    if (entry.type == type && entry.message.find(text) != std::string::npos) return true;
  return false;
}

std::size_t LogCapture::Count(LogType type) const {
  std::lock_guard lock(mutex_);
  std::size_t n = 0;
  // The comparison adds 1 for a match and 0 otherwise.
  for (const auto& entry : entries_) n += entry.type == type;
  return n;
}

void LogCapture::Clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

}  // namespace rt
