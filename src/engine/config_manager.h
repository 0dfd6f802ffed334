#pragma once

#include <rapidjson/document.h>

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/plain_singleton.h"

namespace Tessary {

// The bool members of a JSON object value, by name; nothing for any other kind of value.
std::map<std::string, bool> ToDictionary2(const rapidjson::Value& value);

// The application's configuration: named on/off switches and named text parameters, read from
// the built-in text resource "config" on first use. An online path can fetch the configuration
// from the key/value service (SyncRpc) and keep it in "config.json" directly in the persistent
// data folder; it is off in this build. Main thread only.
class ConfigManager : public PlainSingleton<ConfigManager> {
 public:
  // Whether the online path is on before Init says otherwise.
  static constexpr bool kMetaOnlineUpdate = false;
  // The key/value service's name for this application.
  static constexpr const char* kAppId = "tobrin";
  static constexpr const char* kStoredFileName = "config.json";

  struct Config {
    std::map<std::string, std::string> parameters;
    std::vector<std::string> whitelist;
    std::map<std::string, bool> switchers;
  };

  // The configuration of the stored file when the online path is on and the file exists, else
  // that of the built-in resource.
  ConfigManager();
  explicit ConfigManager(bool onlineUpdate);

  // Stores the values; with the online path on and the network reachable, fetches the online
  // configuration and, when the reply is a JSON object, uses it and stores it.
  void Init(const std::string& appVersion, const std::string& uid, bool onlineUpdate);

  // The switch, or def when it is absent.
  bool IsOpened(std::string_view key, bool def) const;
  // The parameter, or def when it is absent.
  std::string GetParam(std::string_view key, const std::string& def) const;

  // The record of a configuration text: "switchers" (bool members), "parameters" (string, number
  // and bool members, as text), "whitelist" (string items); other members are ignored. A text
  // that is not a JSON object gives an empty record, which is logged as an error.
  static Config Deserialize(std::string_view jsonStr);
  // The record of the built-in resource "config"; an empty one, logged as an error, when the
  // resource is missing.
  static Config LoadConfigInApp();
  // Uses the stored file's configuration; the built-in one when the file cannot be read.
  void LoadLocal();
  // Replaces the stored file with content (a crash-safe write), then logs "Save At:" and its
  // path; a failure is logged and leaves the file as it was.
  void Save(std::string_view content);

  const std::filesystem::path& PersistentDS() const { return m_PersistentDS; }

  Config config;

 private:
  std::string appVersion;
  std::string uid;
  bool m_bOnlineUpdate;
  std::filesystem::path m_PersistentDS;
};

}  // namespace Tessary
