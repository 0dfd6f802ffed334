/*
 * Maps a DeviceType to fixed text; a value outside the enumerators gives "Unknown", as
 * DeviceType::Unknown does.
 */
#include "runtime/device/device_settings.h"

namespace rt {

std::string_view DeviceTypeName(DeviceType type) {
  switch (type) {
    case DeviceType::Handheld:
      return "Handheld";
    case DeviceType::Console:
      return "Console";
    case DeviceType::Desktop:
      return "Desktop";
    case DeviceType::Unknown:
      break;
  }
  return "Unknown";
}

}  // namespace rt
