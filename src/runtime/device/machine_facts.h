#pragma once

#include <string_view>

#include "runtime/device/device_settings.h"

namespace rt {

// The runtime's own version text.
inline constexpr const char* kEngineVersion = "1.0.0";

// What this machine says about itself: /proc/cpuinfo and cpufreq, /proc/meminfo, DRM video
// memory, uname, the host name, the network interfaces and the locale. What it cannot say
// keeps the DeviceFacts default (a headless machine has no screen: 1280 x 720; no GPU: 0 MB).
DeviceFacts ReadMachineFacts();

// Network reachability from the interfaces under /sys/class/net that are up (loopback aside):
// a mobile-data interface alone means the carrier, any other means the local network.
NetworkReachability ReadMachineReachability();

// MemTotal of a /proc/meminfo text, in MB; 0 when absent.
int ParseMemTotalMb(std::string_view meminfo);
// The first "cpu MHz" of a /proc/cpuinfo text, rounded; 0 when absent.
int ParseCpuInfoMhz(std::string_view cpuinfo);

}  // namespace rt
