#include "engine/log.h"

#include <atomic>
#include <cstdio>
#include <ctime>
#include <string>

#include "runtime/core/debug_log.h"

namespace {

std::atomic<Log::LogType> g_level{Log::LogType::Info};
std::atomic<Log::Clock> g_clock{nullptr};

bool Enabled(Log::LogType level) { return g_level.load() >= level; }

// "yyyy-MM-dd H:mm:ss.fff " in local time.
std::string TimeStamp() {
  Log::Clock clock = g_clock.load();
  auto now = clock != nullptr ? clock() : std::chrono::system_clock::now();
  auto seconds = std::chrono::floor<std::chrono::seconds>(now);
  auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now - seconds).count();
  std::time_t time = std::chrono::system_clock::to_time_t(seconds);
  std::tm local{};
  localtime_r(&time, &local);
  char text[48];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %d:%02d:%02d.%03d ", local.tm_year + 1900,
                local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                static_cast<int>(millis));
  return text;
}

}  // namespace

Log::LogType Log::CurLogType() { return g_level.load(); }

void Log::SetCurLogType(LogType level) { g_level.store(level); }

void Log::LogInfo(const Tessary::FormatArg& message) {
  if (Enabled(LogType::Info)) rt::Debug::Log(TimeStamp() + message.ToString());
}

void Log::LogInfoFormat(std::string_view format, std::span<const Tessary::FormatArg> args) {
  LogInfo(Tessary::FormatComposite(format, args));
}

void Log::LogInfoFormat(std::string_view format, std::initializer_list<Tessary::FormatArg> args) {
  LogInfo(Tessary::FormatComposite(format, args));
}

void Log::LogWarning(const Tessary::FormatArg& message) {
  if (Enabled(LogType::Warning)) rt::Debug::LogWarning(TimeStamp() + message.ToString());
}

void Log::LogError(const Tessary::FormatArg& message) {
  if (Enabled(LogType::Error)) rt::Debug::LogError(TimeStamp() + message.ToString());
}

void Log::LogException(const std::exception& e) {
  if (!Enabled(LogType::Exception)) return;
  rt::Debug::Log(TimeStamp());
  rt::Debug::LogException(e);
}

void Log::SetClock(Clock clock) { g_clock.store(clock); }
