/*
 * Counts vibration requests and appends opened URLs to process-wide records without a lock, so
 * ClearRecords() also empties the vector a caller still holds by reference from openedUrls().
 */
#include "runtime/device/device_actions.h"

namespace rt {
namespace {

int g_vibrations = 0;

std::vector<std::string>& OpenedUrls() {
  static std::vector<std::string> urls;
  return urls;
}

}  // namespace

void DeviceActions::Vibrate() { ++g_vibrations; }
void DeviceActions::OpenURL(const std::string& url) { OpenedUrls().push_back(url); }
int DeviceActions::vibrationCount() { return g_vibrations; }
const std::vector<std::string>& DeviceActions::openedUrls() { return OpenedUrls(); }

void DeviceActions::ClearRecords() {
  g_vibrations = 0;
  OpenedUrls().clear();
}

}  // namespace rt
