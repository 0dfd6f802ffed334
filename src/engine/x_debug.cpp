/*
 * Forwards each level to the engine log: trace and info to Log, warnings to LogWarning, errors and
 * exception texts to LogError. The Format variants build the whole text with FormatComposite
 * first, so a format that throws writes no entry.
 */
#include "engine/x_debug.h"

#include "runtime/core/debug_log.h"

void XDebug::LogTrace(const std::string& logStr) { rt::Debug::Log(logStr); }

void XDebug::LogInfo(const std::string& logStr, std::string_view, bool) { rt::Debug::Log(logStr); }

void XDebug::LogInfoFormat(std::string_view format, std::span<const Tessary::FormatArg> args) {
  rt::Debug::Log(Tessary::FormatComposite(format, args));
}

// Lets callers write the arguments in braces; the braced values live until the call ends, and the
// text is built before that.
void XDebug::LogInfoFormat(std::string_view format,
                           std::initializer_list<Tessary::FormatArg> args) {
  rt::Debug::Log(Tessary::FormatComposite(format, args));
}

void XDebug::LogWarning(const std::string& logStr, std::string_view, bool) {
  rt::Debug::LogWarning(logStr);
}

void XDebug::LogError(const std::string& logStr, std::string_view, bool) {
  rt::Debug::LogError(logStr);
}

void XDebug::LogException(const std::string& logStr, std::string_view, bool) {
  rt::Debug::LogError(logStr);
}

void XDebug::LogErrorFormat(std::string_view format, std::span<const Tessary::FormatArg> args) {
  rt::Debug::LogError(Tessary::FormatComposite(format, args));
}

void XDebug::LogErrorFormat(std::string_view format,
                            std::initializer_list<Tessary::FormatArg> args) {
  rt::Debug::LogError(Tessary::FormatComposite(format, args));
}

// The metric calls keep no state, so a begin without its end leaves nothing open.
void XDebug::BegMetric(std::string_view) {}

void XDebug::PeekMetric(std::string_view, std::string_view, std::string_view, std::string_view) {}

void XDebug::EndMetric(std::string_view, std::string_view, std::string_view) {}

void XDebug::LogDataString(std::string_view, std::string_view, std::string_view, std::string_view) {
}
