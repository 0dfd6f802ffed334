#include <chrono>
#include <cstdint>
#include <string>

#include "engine/bridge_core.h"
#include "engine/date_time_text.h"
#include "lua/bindings.h"
#include "runtime/lua/class_binder.h"

namespace Tessary {
namespace {

using std::chrono::days;
using std::chrono::floor;

std::chrono::year_month_day DateOf(const LocalDateTime& value) {
  return std::chrono::year_month_day(floor<days>(value));
}

std::chrono::hh_mm_ss<DateTimeTicks> TimeOf(const LocalDateTime& value) {
  return std::chrono::hh_mm_ss<DateTimeTicks>(value - floor<days>(value));
}

// The date values Bridge.Core gives, read-only; Ticks counts 100 ns from 0001-01-01.
void RegisterDateTime(lua_State* L) {
  rt::lua::Class<LocalDateTime>("DateTime")
      .Property("Year", [](const LocalDateTime& t) { return int(DateOf(t).year()); })
      .Property("Month", [](const LocalDateTime& t) { return unsigned(DateOf(t).month()); })
      .Property("Day", [](const LocalDateTime& t) { return unsigned(DateOf(t).day()); })
      .Property("Hour", [](const LocalDateTime& t) { return TimeOf(t).hours().count(); })
      .Property("Minute", [](const LocalDateTime& t) { return TimeOf(t).minutes().count(); })
      .Property("Second", [](const LocalDateTime& t) { return TimeOf(t).seconds().count(); })
      .Property(
          "Millisecond",
          [](const LocalDateTime& t) {
            return std::chrono::duration_cast<std::chrono::milliseconds>(TimeOf(t).subseconds())
                .count();
          })
      .Property("Ticks",
                [](const LocalDateTime& t) -> std::int64_t { return (t - MinDateTime()).count(); })
      .Register(L);
}

void RegisterCore(lua_State* L) {
  using Bridge::Core;
  rt::lua::Class<Core>("Bridge.Core")
      .StaticProperty(
          "StartupArgs", [] { return Core::StartupArgs(); },
          [](std::string value) { Core::SetStartupArgs(std::move(value)); })
      .Static("GetNetworkReachability", &Core::GetNetworkReachability)
      .Static("DeviceModel", &Core::DeviceModel)
      .Static("SystemVersion", &Core::SystemVersion)
      .Static("GetDateString", &Core::GetDateString)
      .Static("GetDate", &Core::GetDate)
      .Static("IsLowLevelDevice", &Core::IsLowLevelDevice)
      .Static("DeviceLevel", &Core::DeviceLevel)
      .Static("IsNull", &Core::IsNull)
      .Static("IsImage", &Core::IsImage)
      .Static("IsRawImage", &Core::IsRawImage)
      .Static("GC", &Core::GC)
      .Static("QuitApplication", &Core::QuitApplication)
      .Static("Destroy", &Core::Destroy)
      .Static("SetTargetFrameRate", &Core::SetTargetFrameRate)
      .Static("LayerToName", &Core::LayerToName)
      .Static("SetTimeScale", &Core::SetTimeScale)
      .Static("GetConfigParam", &Core::GetConfigParam)
      .Static("IsOpen", &Core::IsOpen)
      .Static("IsDisable", &Core::IsDisable)
      .Static("GetUDID", &Core::GetUDID)
      .Static("GetUDIDV2", &Core::GetUDIDV2)
      .Static("GetUDIDV3", &Core::GetUDIDV3)
      .Static("PeekUDID", &Core::PeekUDID)
      .Register(L);
}

}  // namespace

void OpenBridgeBindings(lua_State* L) {
  RegisterDateTime(L);
  RegisterCore(L);
}

}  // namespace Tessary
