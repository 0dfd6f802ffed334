/*
 * Answers what device the game plays on by laying optional settings over facts read from the
 * machine. Facts() copies the settings under the mutex, starts from the cached machine facts and
 * overwrites each one that has a setting. UniqueIdentifier() tries the setting, then the stored
 * preference, then a new random id.
 */
#include "runtime/device/device_info.h"

#include <mutex>

#include "runtime/device/machine_facts.h"
#include "runtime/device/player_prefs.h"
#include "runtime/io/guid.h"

namespace rt {
namespace {

constexpr const char* kUniqueIdKey = "deviceUniqueIdentifier";

std::mutex g_mutex;
DeviceSettings g_settings;
std::string g_unstored_id;

// Never destroyed: threads that report at the end of the process still read it.
const DeviceFacts& Machine() {
  static const DeviceFacts* facts = new DeviceFacts(ReadMachineFacts());
  return *facts;
}

template <typename T>
void Override(T& fact, const std::optional<T>& setting) {
  if (setting) fact = *setting;
}

}  // namespace

void DeviceInfo::SetSettings(const DeviceSettings& settings) {
  std::lock_guard lock(g_mutex);
  g_settings = settings;
  SetPlayedPlatform(settings.platform);
}

DeviceSettings DeviceInfo::Settings() {
  std::lock_guard lock(g_mutex);
  return g_settings;
}

DeviceFacts DeviceInfo::Facts() {
  DeviceSettings settings = Settings();
  DeviceFacts facts = Machine();
  // The cached facts hold the reachability of the first read, so it is read afresh here, unless a
  // setting would replace it anyway.
  if (!settings.reachability) facts.reachability = ReadMachineReachability();
  Override(facts.device_model, settings.device_model);
  Override(facts.operating_system, settings.operating_system);
  Override(facts.device_name, settings.device_name);
  Override(facts.engine_version, settings.engine_version);
  Override(facts.processor_frequency_mhz, settings.processor_frequency_mhz);
  Override(facts.processor_count, settings.processor_count);
  Override(facts.system_memory_mb, settings.system_memory_mb);
  Override(facts.graphics_memory_mb, settings.graphics_memory_mb);
  Override(facts.device_type, settings.device_type);
  Override(facts.reachability, settings.reachability);
  Override(facts.system_language, settings.system_language);
  Override(facts.platform, settings.platform);
  Override(facts.screen_width, settings.screen_width);
  Override(facts.screen_height, settings.screen_height);
  return facts;
}

std::string DeviceInfo::UniqueIdentifier() {
  // Held through the read, the generation and the write, so two threads asking for the first time
  // cannot store and return different ids.
  std::lock_guard lock(g_mutex);
  if (g_settings.unique_identifier) return *g_settings.unique_identifier;
  if (auto stored = PlayerPrefs::GetRuntimeString(kUniqueIdKey); stored && !stored->empty()) {
    return *stored;
  }
  std::string id = Guid::NewRandom().ToStringN();
  if (PlayerPrefs::SetRuntimeString(kUniqueIdKey, id)) return id;
  // The first id that could not be stored is kept; a later call whose write also fails returns it
  // instead of its own new one.
  if (g_unstored_id.empty()) g_unstored_id = id;
  return g_unstored_id;
}

}  // namespace rt
