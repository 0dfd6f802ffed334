/*
 * Configures the crash agent and supplies the two callbacks it is given: one turns an exception
 * into a posted report, the other gathers version and device facts. A report is trimmed, logged,
 * classified and posted in that order, so the classification sees the trimmed trace. The
 * application id and its mutex are the only state kept here; the rest lives in the agent. Init
 * reads the id once, so SetAppId has to come before it to have an effect on that start.
 */
#include "engine/crash_report_init.h"

#include <execinfo.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <string_view>
#include <utility>

#include "engine/composite_format.h"
#include "engine/engine_system.h"
#include "engine/version.h"
#include "runtime/core/time.h"
#include "runtime/device/device_info.h"

namespace {

using rt::CrashLogSeverity;
using rt::CrashReportAgent;

constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";
// Frames of the standard library's collections, of their enumerator shims, of the agent itself,
// of the messaging SDK and of constructors say nothing about the fault.
constexpr std::string_view kGenericCollections = "System.Collections.Generic";
constexpr std::string_view kShimEnumerator = "ShimEnumerator";
constexpr std::string_view kFirebase = "firebase";
constexpr std::string_view kConstructorFrame = "..ctor";

// Guards g_app_id, which SetAppId and AppId may touch from different threads. An id that is set
// but empty still counts as set and hides the environment variable.
std::mutex g_app_id_mutex;
std::optional<std::string> g_app_id;

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

std::string ColonsToPoints(std::string_view text) {
  std::string result(text);
  std::replace(result.begin(), result.end(), ':', '.');
  return result;
}

// The cast to unsigned char is needed because std::tolower is undefined for negative values other
// than EOF. The length never changes, so an offset found in the result is valid in the original
// text too.
std::string ToLowerAscii(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return result;
}

// The calling thread's stack as it is now, innermost frame first, one a line ("object(symbol+
// offset) [address]"), without this function's own frame; empty when it cannot be read.
std::string CurrentStackTrace() {
  // Deeper stacks are cut off after 64 frames, this function's own included.
  constexpr int kMaxFrames = 64;
  void* frames[kMaxFrames];
  const int count = ::backtrace(frames, kMaxFrames);
  char** symbols = ::backtrace_symbols(frames, count);
  if (symbols == nullptr) return {};
  std::string trace;
  for (int i = 1; i < count; ++i) {
    trace += symbols[i];
    trace += '\n';
  }
  // backtrace_symbols returns one allocated block that holds the strings as well, so only the
  // array itself is freed, and only after the last string was copied.
  std::free(symbols);
  return trace;
}

// Expects a line without leading white space: the first three names must begin it, while the last
// two may stand anywhere in it. Case matters.
bool SkippedFrame(std::string_view line) {
  return line.starts_with(kGenericCollections) || line.starts_with(kShimEnumerator) ||
         line.starts_with(CrashReportAgent::kClassName) || Contains(line, kFirebase) ||
         Contains(line, kConstructorFrame);
}

// Keeps one frame per line, drops the frames that say nothing, and shortens source paths to
// the part from the project's assets folder on.
std::string TrimStackTrace(std::string_view stackTrace) {
  std::string result;
  std::size_t start = 0;
  // The test is <= so that a last line without a newline, or an empty text, still passes through
  // once; start then becomes size + 1 and ends the loop. The empty piece after a final newline is
  // dropped as blank.
  while (start <= stackTrace.size()) {
    std::size_t end = stackTrace.find('\n', start);
    if (end == std::string_view::npos) end = stackTrace.size();
    std::string_view line = stackTrace.substr(start, end - start);
    start = end + 1;

    const std::size_t first = line.find_first_not_of(kWhiteSpace);
    if (first == std::string_view::npos) continue;
    line = line.substr(first, line.find_last_not_of(kWhiteSpace) - first + 1);
    if (SkippedFrame(line)) continue;

    const std::string lower = ToLowerAscii(line);
    const std::size_t at = lower.find("(at");
    const std::size_t assets = lower.find("/assets/");
    // The search runs on the lower-case copy, the cutting on the original. "Foo:Bar () (at
    // /home/x/Assets/A.cs:12)" becomes "Foo.Bar () (at /Assets/A.cs:12)": colons turn into points
    // only before "(at", so the line number keeps its colon.
    if (at != std::string::npos && at > 0 && assets != std::string::npos && assets > 0) {
      result += ColonsToPoints(line.substr(0, at));
      result += "(at ";
      result += line.substr(assets);
    } else {
      result += ColonsToPoints(line);
    }
    result += '\n';
  }
  return result;
}

// One match is enough, and case matters. ReportException passes the trace after trimming, so a
// marker on a dropped frame does not count.
bool IsLuaError(const std::string& name, const std::string& reason, const std::string& stackTrace) {
  return Contains(name, CrashReportInit::LuaExceptionId) || Contains(stackTrace, ".lua") ||
         Contains(stackTrace, CrashReportInit::LuaExceptionId) ||
         Contains(stackTrace, "ThrowExceptionFromError") || Contains(reason, "lua");
}

}  // namespace

void CrashReportInit::Init(const std::string& version, const std::string& channel,
                           const std::string& uuid) {
  CrashReportAgent& agent = CrashReportAgent::Instance();
  agent.SetDebugMode(false);
  agent.SetDefaultConfig({channel, version, uuid, 0});
  agent.SetAutoReportLevel(CrashLogSeverity::LogAssert);
  // ReportException asks for quitting only when the exception is uncaught and the agent's AutoQuit
  // holds, so this setting decides whether an uncaught exception may end the program.
  agent.SetAutoQuit(false);
  agent.Initialize(AppId());
  agent.EnableExceptionHandler(&CrashReportInit::ReportException);
  agent.SetExtrasProvider(&CrashReportInit::Extras);
}

void CrashReportInit::SetAppId(std::optional<std::string> appId) {
  std::lock_guard lock(g_app_id_mutex);
  g_app_id = std::move(appId);
}

std::string CrashReportInit::AppId() {
  {
    // The id is copied while the lock is held, so a concurrent SetAppId cannot change the text
    // being returned. The environment is read after the lock is released.
    std::lock_guard lock(g_app_id_mutex);
    if (g_app_id) return *g_app_id;
  }
  const char* value = std::getenv(kAppIdVariable);
  return value ? value : "";
}

void CrashReportInit::SetUserId(const std::string& uid) {
  CrashReportAgent::Instance().SetUserId(uid);
}

rt::CrashExtras CrashReportInit::Extras() {
  const Tessary::EngineSystem* engine = Tessary::EngineSystem::Instance();
  // Without an engine system the report carries the empty version instead of failing.
  const auto& required = engine ? engine->RequiredVersion() : Tessary::Version::Empty();
  const rt::DeviceFacts facts = rt::DeviceInfo::Facts();
  return {
      {"Version", required->ToString()},
      {"TimeSinceLevelLoad", Tessary::FormatArg(rt::Time::timeSinceLevelLoad()).ToString()},
      {"DeviceModel", facts.device_model},
      {"DeviceName", facts.device_name},
      {"DeviceType", std::string(rt::DeviceTypeName(facts.device_type))},
      {"DeviceUID", rt::DeviceInfo::UniqueIdentifier()},
      {"GraphicsMemorySize", Tessary::FormatComposite("{0}", {facts.graphics_memory_mb})},
      {"SystemMemorySize", Tessary::FormatComposite("{0}", {facts.system_memory_mb})},
      {kEngineVersionKey, facts.engine_version},
  };
}

void CrashReportInit::ReportException(bool uncaught, const std::string& name,
                                      const std::string& reason, const std::string& stackTrace) {
  if (name.empty()) return;
  CrashReportAgent& agent = CrashReportAgent::Instance();

  // An empty trace gives way to the current one, and reads "Empty" only when there is none.
  std::string stack = stackTrace.empty() ? CurrentStackTrace() : stackTrace;
  // The placeholder is chosen before trimming, so it stands for a trace that could not be
  // obtained, not for one whose frames were all dropped.
  if (stack.empty()) {
    stack = "Empty";
  } else {
    try {
      // The assignment happens only after TrimStackTrace has returned, so when it throws, stack
      // still holds the untrimmed trace and the report goes out with that.
      stack = TrimStackTrace(stack);
    } catch (const std::exception& e) {
      agent.Log(CrashLogSeverity::LogWarning,
                std::string("Trimming the stack trace failed: ") + e.what());
    }
  }

  agent.Log(CrashLogSeverity::LogError,
            Tessary::FormatComposite("ReportException: {0} {1}\n*********\n{2}\n*********",
                                     {name, reason, stack}));

  const bool lua = IsLuaError(name, reason, stack);
  std::string reported = name;
  // MatchThree is tested first and wins when the reason names both areas. A Lua error with the
  // reason "MatchThree/board.lua:12" is posted as MatchThreeException; a native exception keeps
  // its own name whatever its reason says.
  if (lua && Contains(reason, MatchThreeId)) {
    reported = MatchThreeExceptionId;
  } else if (lua && Contains(reason, MainCityId)) {
    reported = MainCityExceptionId;
  }
  agent.PostException(lua ? kLuaErrorType : kNativeExceptionType, reported, reason, stack,
                      uncaught && agent.AutoQuit());
}
