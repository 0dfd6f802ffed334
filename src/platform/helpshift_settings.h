#pragma once

#include <optional>
#include <string>

// The support desk's four build settings: the API key, the service domain, the app id and the
// user-token signing key. Each is the value set here, else its environment variable's, else the
// empty text. The API key, the app id and the signing key are secrets: never logged.
class HelpshiftSettings {
 public:
  static constexpr const char* kApiKeyVariable = "WENDMOOR_DESK_API_KEY";
  static constexpr const char* kDomainVariable = "WENDMOOR_DESK_DOMAIN";
  static constexpr const char* kAppIdVariable = "WENDMOOR_DESK_APP_ID";
  static constexpr const char* kTokenKeyVariable = "WENDMOOR_DESK_TOKEN_KEY";

  // None goes back to the environment variable.
  static void SetApiKey(std::optional<std::string> value);
  static void SetDomain(std::optional<std::string> value);
  static void SetAppId(std::optional<std::string> value);
  static void SetTokenKey(std::optional<std::string> value);

  static std::string ApiKey();
  static std::string Domain();
  static std::string AppId();
  static std::string TokenKey();

  HelpshiftSettings() = delete;
};
