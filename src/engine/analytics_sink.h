#pragma once

#include <functional>
#include <string>

namespace Quillory {

// Where the native side's analytics events go. The application shell installs the sink that
// forwards them to the analytics and attribution bridges; until then (and on platforms without
// them) events are dropped without a message. Any thread; the sink is called outside any lock.
class AnalyticsSink {
 public:
  using Sink = std::function<void(const std::string& name, const std::string& value)>;

  // An empty sink drops every event.
  static void Set(Sink sink);
  // Sends one event with its value to the installed sink.
  static void DcEx(const std::string& name, const std::string& value);

  AnalyticsSink() = delete;
};

}  // namespace Quillory
