/*
 * Keeps four optional texts in one shared, mutex-guarded record and falls back to the environment
 * for those not set. The public setters and getters only pick a field and its variable; Set and
 * Get do the locking and the lookup through a pointer to member.
 */
#include "platform/helpshift_settings.h"

#include <cstdlib>
#include <mutex>
#include <utility>

namespace {

struct Values {
  std::mutex mutex;
  std::optional<std::string> apiKey;
  std::optional<std::string> domain;
  std::optional<std::string> appId;
  std::optional<std::string> tokenKey;
};

// Built on first use, so a setter called during another file's static initialisation still finds a
// constructed mutex.
Values& Settings() {
  static Values values;
  return values;
}

void Set(std::optional<std::string> Values::*field, std::optional<std::string> value) {
  std::lock_guard lock(Settings().mutex);
  Settings().*field = std::move(value);
}

// A set value wins even when it is empty: after SetDomain("") the domain is "", and only
// SetDomain(std::nullopt) brings the variable back. The text is copied while the lock is held.
std::string Get(std::optional<std::string> Values::*field, const char* variable) {
  {
    std::lock_guard lock(Settings().mutex);
    if (const auto& set = Settings().*field) return *set;
  }
  const char* value = std::getenv(variable);
  return value ? value : "";
}

}  // namespace

void HelpshiftSettings::SetApiKey(std::optional<std::string> value) {
  Set(&Values::apiKey, std::move(value));
}
void HelpshiftSettings::SetDomain(std::optional<std::string> value) {
  Set(&Values::domain, std::move(value));
}
void HelpshiftSettings::SetAppId(std::optional<std::string> value) {
  Set(&Values::appId, std::move(value));
}
void HelpshiftSettings::SetTokenKey(std::optional<std::string> value) {
  Set(&Values::tokenKey, std::move(value));
}

std::string HelpshiftSettings::ApiKey() { return Get(&Values::apiKey, kApiKeyVariable); }
std::string HelpshiftSettings::Domain() { return Get(&Values::domain, kDomainVariable); }
std::string HelpshiftSettings::AppId() { return Get(&Values::appId, kAppIdVariable); }
std::string HelpshiftSettings::TokenKey() { return Get(&Values::tokenKey, kTokenKeyVariable); }
