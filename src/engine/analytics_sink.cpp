/*
 * Holds one process-wide sink behind a mutex.
 */
#include "engine/analytics_sink.h"

#include <mutex>
#include <utility>

namespace Quillory {
namespace {

std::mutex& SinkMutex() {
  static std::mutex mutex;
  return mutex;
}

AnalyticsSink::Sink& Installed() {
  static AnalyticsSink::Sink sink;
  return sink;
}

}  // namespace

void AnalyticsSink::Set(Sink sink) {
  std::lock_guard lock(SinkMutex());
  Installed() = std::move(sink);
}

void AnalyticsSink::DcEx(const std::string& name, const std::string& value) {
  // The sink is copied under the lock and called after its release, so it may call Set or DcEx
  // itself without a deadlock.
  Sink sink;
  {
    std::lock_guard lock(SinkMutex());
    sink = Installed();
  }
  if (sink) sink(name, value);
}

}  // namespace Quillory
