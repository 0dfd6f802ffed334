#pragma once

#include <string>

#include "runtime/device/device_settings.h"

namespace rt {

// The device the runtime plays: this machine's facts, each replaced by its setting when set.
class DeviceInfo {
 public:
  static void SetSettings(const DeviceSettings& settings);
  static DeviceSettings Settings();

  // Machine facts are read once per process, the network reachability on every call.
  static DeviceFacts Facts();

  // The setting when set; otherwise a random id made on first use and kept in the preferences
  // (never derived from the machine's own ids), so it stays the same across runs. When the
  // preferences cannot keep it, one id serves for the life of the process.
  static std::string UniqueIdentifier();
};

}  // namespace rt
