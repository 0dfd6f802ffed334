#pragma once

#include <string>
#include <string_view>

namespace Tessary {

// The host's few persistent values, kept in the engine's preferences under fixed keys. Each key
// is stored under its member name ("kUID", "kSession", ...). Writes go to the preferences at once
// and are durable when they return.
class LocalStorage {
 public:
  enum class StorageKey {
    kUID = 0,
    kUserName = 1,
    kAppBundle = 2,
    kRecentLog = 3,
    kHasQuitFlag = 4,  // reserved
    kLanguage = 5,
    kSession = 6,
    kAPM = 7,  // reserved
  };

  // The preference key of a member: its name.
  static std::string_view KeyName(StorageKey key);

  // The stored value, or def when none is stored under the key as that type.
  static std::string GetString(StorageKey key, const std::string& def);
  static void SetString(StorageKey key, std::string_view val);
  static int GetInt(StorageKey key, int def);
  static void SetInt(StorageKey key, int val);

  LocalStorage() = delete;
};

}  // namespace Tessary
