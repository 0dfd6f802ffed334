#include "engine/game_const.h"

#include <cstdlib>
#include <optional>
#include <utility>

#include "runtime/core/debug_log.h"

namespace Quillory {
namespace {

std::string EnvName(GameConst::Env env) {
  switch (env) {
    case GameConst::Env::develop:
      return "develop";
    case GameConst::Env::tag:
      return "tag";
    case GameConst::Env::distribute:
      return "distribute";
  }
  return "";
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLabelChar(char c) {
  return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
}

// Dot-separated labels of letters, digits and inner hyphens, 253 characters at most.
bool IsHostName(std::string_view name) {
  if (name.empty() || name.size() > 253) return false;
  std::size_t start = 0;
  while (start <= name.size()) {
    std::size_t dot = name.find('.', start);
    std::string_view label =
        name.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') {
      return false;
    }
    for (char c : label) {
      if (!IsLabelChar(c)) return false;
    }
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  return true;
}

bool IsPort(std::string_view port) {
  if (port.empty() || port.size() > 5) return false;
  int value = 0;
  for (char c : port) {
    if (!IsDigit(c)) return false;
    value = value * 10 + (c - '0');
  }
  return value >= 1 && value <= 65535;
}

bool IsHost(std::string_view host) {
  std::size_t colon = host.find(':');
  if (colon == std::string_view::npos) return IsHostName(host);
  return IsHostName(host.substr(0, colon)) && IsPort(host.substr(colon + 1));
}

std::string UrlFor(std::string_view host) {
  return "https://" + std::string(host) + std::string(GameConst::kVersionCheckPath);
}

// The endpoint SetDynUpdateUrl or SetVersionCheckHost stored; none before.
std::optional<std::string>& StoredUrl() {
  static std::optional<std::string> url;
  return url;
}

std::string ConfiguredUrl() {
  const char* configured = std::getenv(GameConst::kVersionCheckHostVariable);
  if (configured == nullptr || configured[0] == '\0') {
    return UrlFor(GameConst::kDefaultVersionCheckHost);
  }
  if (!IsHost(configured)) {
    rt::Debug::LogWarning(std::string(GameConst::kVersionCheckHostVariable) +
                          " is not a host name; the version check uses " +
                          std::string(GameConst::kDefaultVersionCheckHost));
    return UrlFor(GameConst::kDefaultVersionCheckHost);
  }
  return UrlFor(configured);
}

}  // namespace

const std::string GameConst::channel = EnvName(GameConst::GetEnv());

std::string GameConst::DynUpdateUrl() {
  const std::optional<std::string>& stored = StoredUrl();
  return stored ? *stored : ConfiguredUrl();
}

void GameConst::SetDynUpdateUrl(std::string url) { StoredUrl() = std::move(url); }

bool GameConst::SetVersionCheckHost(std::string_view host) {
  if (!IsHost(host)) return false;
  StoredUrl() = UrlFor(host);
  return true;
}

}  // namespace Quillory
