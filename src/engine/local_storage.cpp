#include "engine/local_storage.h"

#include "runtime/device/player_prefs.h"

namespace Tessary {

std::string_view LocalStorage::KeyName(StorageKey key) {
  switch (key) {
    case StorageKey::kUID:
      return "kUID";
    case StorageKey::kUserName:
      return "kUserName";
    case StorageKey::kAppBundle:
      return "kAppBundle";
    case StorageKey::kRecentLog:
      return "kRecentLog";
    case StorageKey::kHasQuitFlag:
      return "kHasQuitFlag";
    case StorageKey::kLanguage:
      return "kLanguage";
    case StorageKey::kSession:
      return "kSession";
    case StorageKey::kAPM:
      return "kAPM";
  }
  return {};
}

std::string LocalStorage::GetString(StorageKey key, const std::string& def) {
  return rt::PlayerPrefs::GetString(KeyName(key), def);
}

void LocalStorage::SetString(StorageKey key, std::string_view val) {
  rt::PlayerPrefs::SetString(KeyName(key), val);
}

int LocalStorage::GetInt(StorageKey key, int def) {
  return rt::PlayerPrefs::GetInt(KeyName(key), def);
}

void LocalStorage::SetInt(StorageKey key, int val) { rt::PlayerPrefs::SetInt(KeyName(key), val); }

}  // namespace Tessary
