/*
 * Forwards the scripts' calls to the runtime, the device facts and the configuration manager. What
 * this layer can't do itself, the image tests and the collection, comes in through hooks that
 * upper layers install; they share one record with the start-up arguments. Calls that need a
 * player or a hook do nothing, or answer false, while it is absent.
 */
#include "engine/bridge_core.h"

#include <cstdint>
#include <memory>
#include <utility>

#include "engine/config_manager.h"
#include "runtime/core/layer_mask.h"
#include "runtime/core/player.h"
#include "runtime/core/time.h"
#include "runtime/device/device_info.h"

namespace Bridge {
namespace {

constexpr int kTargetFrameRate = 60;
constexpr int kDeviceLevel = 80;
constexpr int kLowEndMaxProcessorMhz = 2000;
constexpr int kLowEndMinSystemMemoryMb = 3072;
constexpr int kLowEndMinGraphicsMemoryMb = 2048;

struct Hooks {
  std::string startup_args;
  Core::ObjectTest is_image;
  Core::ObjectTest is_raw_image;
  std::function<void()> collect;
};

// Built on first use, so a setter may run during static initialisation of another source file.
Hooks& Global() {
  static Hooks hooks;
  return hooks;
}

// False for a missing object and for a test that isn't installed, so the test itself can take a
// plain reference.
bool Passes(const Core::ObjectTest& test, const rt::Ref<rt::Object>& obj) {
  const rt::Object* object = obj.get();
  return object != nullptr && test && test(*object);
}

}  // namespace

const std::string& Core::StartupArgs() { return Global().startup_args; }

void Core::SetStartupArgs(std::string value) { Global().startup_args = std::move(value); }

int Core::GetNetworkReachability() {
  switch (rt::DeviceInfo::Facts().reachability) {
    case rt::NetworkReachability::ReachableViaLocalAreaNetwork:
      return 1;
    case rt::NetworkReachability::ReachableViaCarrierDataNetwork:
      return 2;
    case rt::NetworkReachability::NotReachable:
      break;
  }
  return 0;
}

std::string Core::DeviceModel() { return rt::DeviceInfo::Facts().device_model; }

std::string Core::SystemVersion() { return rt::DeviceInfo::Facts().operating_system; }

std::string Core::GetDateString() { return Tessary::FormatDateString(Tessary::LocalNow()); }

Tessary::LocalDateTime Core::GetDate(std::string_view dateStr) {
  return Tessary::ParseInvariantDateTime(dateStr, Tessary::LocalNow())
      .value_or(Tessary::MinDateTime());
}

// One failed limit is enough: 2400 MHz with 4096 MB of system memory and 1024 MB of graphics
// memory is low, since 1024 is below 2048. The limits differ at the edge: exactly 2000 MHz counts
// as low, exactly 3072 MB doesn't. A fact reported as 0 makes the device low.
bool Core::IsLowLevelDevice() {
  const rt::DeviceFacts facts = rt::DeviceInfo::Facts();
  return facts.processor_frequency_mhz <= kLowEndMaxProcessorMhz ||
         facts.system_memory_mb < kLowEndMinSystemMemoryMb ||
         facts.graphics_memory_mb < kLowEndMinGraphicsMemoryMb;
}

int Core::DeviceLevel() { return kDeviceLevel; }

bool Core::IsNull(const rt::Ref<rt::Object>& obj) { return !obj; }

bool Core::IsImage(const rt::Ref<rt::Object>& obj) { return Passes(Global().is_image, obj); }

bool Core::IsRawImage(const rt::Ref<rt::Object>& obj) { return Passes(Global().is_raw_image, obj); }

void Core::SetImageTests(ObjectTest isImage, ObjectTest isRawImage) {
  Global().is_image = std::move(isImage);
  Global().is_raw_image = std::move(isRawImage);
}

void Core::GC() {
  if (Global().collect) Global().collect();
}

void Core::SetCollector(std::function<void()> collect) { Global().collect = std::move(collect); }

void Core::QuitApplication() {
  if (rt::Player* player = rt::Player::Current()) player->Quit();
}

void Core::Destroy(const rt::Ref<rt::Object>& obj, float delay) {
  if (!obj) return;
  rt::Player* player = rt::Player::Current();
  // Without a player there is no frame hook to wait on, so the delay is dropped and the object
  // goes the same way as with a delay of 0.
  if (delay <= 0.0f || player == nullptr) {
    rt::Object::Destroy(obj);
    return;
  }
  // A moment in scaled time: at 10.0 with a delay of 2.5 the object goes in the first update at
  // 12.5 or later. A time scale of 0 holds it back.
  const double due = rt::Time::timeAsDouble() + delay;
  // The hook's number is known only once AddFrameHook has returned, yet the callback needs it to
  // remove itself. Both share this cell, which is filled in right after the registration.
  auto hook = std::make_shared<std::uint64_t>(0);
  *hook = player->AddFrameHook(rt::FramePhase::Update, [target = obj.Weak(), due, hook] {
    // The weak reference keeps the wait from owning the target. If something else destroys the
    // object first, the hook just removes itself.
    if (!target) {
      rt::Player::Current()->RemoveFrameHook(*hook);
    } else if (rt::Time::timeAsDouble() >= due) {
      rt::Object::Destroy(target);
      rt::Player::Current()->RemoveFrameHook(*hook);
    }
  });
}

void Core::SetTargetFrameRate(bool) {
  if (rt::Player* player = rt::Player::Current()) player->SetTargetFrameRate(kTargetFrameRate);
}

std::string Core::LayerToName(int nLayer) { return rt::LayerMask::LayerToName(nLayer); }

void Core::SetTimeScale(float fScale) { rt::Time::SetTimeScale(fScale); }

std::string Core::GetConfigParam(std::string_view key) {
  return Tessary::ConfigManager::Instance().GetParam(key, "");
}

bool Core::IsOpen(std::string_view key) {
  return Tessary::ConfigManager::Instance().IsOpened(key, false);
}

bool Core::IsDisable(std::string_view key) { return !IsOpen(key); }

std::string Core::GetUDID(std::string_view) { return rt::DeviceInfo::UniqueIdentifier(); }

std::string Core::GetUDIDV2(std::string_view) { return rt::DeviceInfo::UniqueIdentifier(); }

std::string Core::GetUDIDV3(std::string_view) { return rt::DeviceInfo::UniqueIdentifier(); }

std::string Core::PeekUDID(std::string_view) { return rt::DeviceInfo::UniqueIdentifier(); }

}  // namespace Bridge
