#pragma once

#include <string>
#include <vector>

namespace rt {

// What the game asks the device to do outside the app: vibrate, open a URL in the system's
// handler. Headless, each request is recorded for tests to read. Main thread only.
class DeviceActions {
 public:
  static void Vibrate();
  // The URL goes to the platform as it is, as one argument; callers check it first.
  static void OpenURL(const std::string& url);

  static int vibrationCount();
  static const std::vector<std::string>& openedUrls();
  static void ClearRecords();

  DeviceActions() = delete;
};

}  // namespace rt
