#pragma once

#include <string>
#include <string_view>

namespace Quillory {

// The application's constants. Main thread only.
class GameConst {
 public:
  // The environments a build can target.
  enum class Env { develop = 0, tag = 1, distribute = 2 };

  // The version-check host used when no other is set: a reserved name that never resolves.
  static constexpr std::string_view kDefaultVersionCheckHost = "version.wendmoor.invalid";
  // The environment variable that may name the version-check host.
  static constexpr const char* kVersionCheckHostVariable = "WENDMOOR_VERSION_HOST";
  static constexpr std::string_view kVersionCheckPath = "/BI/open/getVersion.do";

  // The version-check endpoint, "https://<host>/BI/open/getVersion.do". Until one is set (with
  // SetDynUpdateUrl or SetVersionCheckHost) the host is that of WENDMOOR_VERSION_HOST when it
  // holds a valid host, else kDefaultVersionCheckHost (an invalid one logs a warning).
  static std::string DynUpdateUrl();
  // Start-up stores here the endpoint it hands to the content-update check.
  static void SetDynUpdateUrl(std::string url);
  // Points DynUpdateUrl at this host: a DNS name or IPv4 address with an optional ":port".
  // Anything else is refused (false) and changes nothing.
  static bool SetVersionCheckHost(std::string_view host);

  // Seconds the scripts' game-server requests may take.
  static constexpr int Logic_Response_TimeOut = 15;
  static constexpr int fpsTarget = 60;
  // The name of GetEnv()'s value.
  static const std::string channel;
  // Whether the configuration is fetched online.
  static constexpr bool MetaOnlineUpdate = false;
  // The text of the built-in resource "Version/AppVersion", stored by start-up.
  static inline std::string s_versionApp;

  static constexpr Env GetEnv() { return Env::distribute; }

  GameConst() = delete;
};

}  // namespace Quillory
