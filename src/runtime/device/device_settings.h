#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "runtime/core/runtime_platform.h"
#include "runtime/device/system_language.h"

namespace rt {

enum class DeviceType { Unknown, Handheld, Console, Desktop };

enum class NetworkReachability {
  NotReachable,
  ReachableViaCarrierDataNetwork,
  ReachableViaLocalAreaNetwork,
};

// "Unknown", "Handheld", "Console", "Desktop".
std::string_view DeviceTypeName(DeviceType type);

// The device the runtime plays, every fact known.
struct DeviceFacts {
  std::string device_model;
  std::string operating_system;
  std::string device_name;
  std::string engine_version;
  int processor_frequency_mhz = 0;
  int processor_count = 1;
  int system_memory_mb = 0;
  int graphics_memory_mb = 0;
  DeviceType device_type = DeviceType::Desktop;
  NetworkReachability reachability = NetworkReachability::NotReachable;
  SystemLanguage system_language = SystemLanguage::English;
  RuntimePlatform platform = RuntimePlatform::Other;
  int screen_width = 1280;
  int screen_height = 720;
};

// Facts the executable or a test sets to play a given device; each one set replaces what this
// machine says.
struct DeviceSettings {
  std::optional<std::string> device_model;
  std::optional<std::string> operating_system;
  std::optional<std::string> device_name;
  std::optional<std::string> engine_version;
  std::optional<std::string> unique_identifier;
  std::optional<int> processor_frequency_mhz;
  std::optional<int> processor_count;
  std::optional<int> system_memory_mb;
  std::optional<int> graphics_memory_mb;
  std::optional<DeviceType> device_type;
  std::optional<NetworkReachability> reachability;
  std::optional<SystemLanguage> system_language;
  std::optional<RuntimePlatform> platform;
  std::optional<int> screen_width;
  std::optional<int> screen_height;
};

}  // namespace rt
