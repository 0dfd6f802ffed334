#include "engine/config_manager.h"

#include <rapidjson/error/en.h>

#include <optional>
#include <utility>

#include "engine/bridge_core.h"
#include "engine/composite_format.h"
#include "engine/sync_rpc.h"
#include "runtime/assets/builtin_resources.h"
#include "runtime/core/debug_log.h"
#include "runtime/io/app_paths.h"
#include "runtime/io/file_system.h"
#include "runtime/io/safe_write.h"

namespace Tessary {
namespace {

// Comments and trailing commas are accepted; nesting depth costs no stack.
constexpr unsigned kParseFlags = rapidjson::kParseCommentsFlag |
                                 rapidjson::kParseTrailingCommasFlag |
                                 rapidjson::kParseIterativeFlag;

std::string_view WithoutByteOrderMark(std::string_view text) {
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  if (text.starts_with(kBom)) text.remove_prefix(kBom.size());
  return text;
}

std::string ParameterText(const rapidjson::Value& value) {
  if (value.IsInt64()) return FormatArg(value.GetInt64()).ToString();
  if (value.IsUint64()) return FormatArg(value.GetUint64()).ToString();
  return FormatArg(value.GetDouble()).ToString();
}

// The record of a JSON object text; none, with the reason in error, for any other text.
std::optional<ConfigManager::Config> Parse(std::string_view json, std::string& error) {
  rapidjson::Document document;
  document.Parse<kParseFlags>(json.data(), json.size());
  if (document.HasParseError()) {
    error = FormatComposite(
        "{0} at offset {1}",
        {rapidjson::GetParseError_En(document.GetParseError()), document.GetErrorOffset()});
    return std::nullopt;
  }
  if (!document.IsObject()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  ConfigManager::Config config;
  if (auto whitelist = document.FindMember("whitelist");
      whitelist != document.MemberEnd() && whitelist->value.IsArray()) {
    for (const auto& item : whitelist->value.GetArray()) {
      if (item.IsString()) config.whitelist.emplace_back(item.GetString(), item.GetStringLength());
    }
  }
  if (auto switchers = document.FindMember("switchers"); switchers != document.MemberEnd()) {
    config.switchers = ToDictionary2(switchers->value);
  }
  if (auto parameters = document.FindMember("parameters");
      parameters != document.MemberEnd() && parameters->value.IsObject()) {
    for (const auto& member : parameters->value.GetObject()) {
      std::string name(member.name.GetString(), member.name.GetStringLength());
      const rapidjson::Value& value = member.value;
      if (value.IsString()) {
        config.parameters[name] = std::string(value.GetString(), value.GetStringLength());
      } else if (value.IsNumber()) {
        config.parameters[name] = ParameterText(value);
      } else if (value.IsBool()) {
        config.parameters[name] = value.GetBool() ? "True" : "False";
      }
    }
  }
  return config;
}

}  // namespace

std::map<std::string, bool> ToDictionary2(const rapidjson::Value& value) {
  std::map<std::string, bool> result;
  if (!value.IsObject()) return result;
  for (const auto& member : value.GetObject()) {
    if (member.value.IsBool()) {
      result[std::string(member.name.GetString(), member.name.GetStringLength())] =
          member.value.GetBool();
    }
  }
  return result;
}

ConfigManager::ConfigManager() : ConfigManager(kMetaOnlineUpdate) {}

ConfigManager::ConfigManager(bool onlineUpdate)
    : m_bOnlineUpdate(onlineUpdate),
      m_PersistentDS(rt::AppPaths::Current().persistent_data_folder / kStoredFileName) {
  if (m_bOnlineUpdate) {
    LoadLocal();
  } else {
    config = LoadConfigInApp();
  }
}

void ConfigManager::Init(const std::string& appVersion, const std::string& uid, bool onlineUpdate) {
  this->appVersion = appVersion;
  this->uid = uid;
  m_bOnlineUpdate = onlineUpdate;
  if (!m_bOnlineUpdate || Bridge::Core::GetNetworkReachability() == 0) return;
  std::string text = SyncRpc::Invoke(kAppId, uid);
  if (text.empty()) return;
  std::string error;
  auto fetched = Parse(text, error);
  if (!fetched) {
    rt::Debug::LogError("ConfigManager: online configuration refused (" + error +
                        "); the current one stays");
    return;
  }
  config = std::move(*fetched);
  Save(text);
}

bool ConfigManager::IsOpened(std::string_view key, bool def) const {
  auto found = config.switchers.find(std::string(key));
  return found != config.switchers.end() ? found->second : def;
}

std::string ConfigManager::GetParam(std::string_view key, const std::string& def) const {
  auto found = config.parameters.find(std::string(key));
  return found != config.parameters.end() ? found->second : def;
}

ConfigManager::Config ConfigManager::Deserialize(std::string_view jsonStr) {
  std::string error;
  auto parsed = Parse(jsonStr, error);
  if (!parsed) {
    rt::Debug::LogError("ConfigManager: configuration text ignored (" + error +
                        "); every switch and parameter reads as its default");
    return {};
  }
  return std::move(*parsed);
}

ConfigManager::Config ConfigManager::LoadConfigInApp() {
  auto resource = rt::BuiltinResources::Load("config");
  if (!resource || resource->kind != rt::ResourceKind::Text) {
    rt::Debug::LogError(
        "ConfigManager: built-in resource \"config\" not found; every switch and parameter reads "
        "as its default");
    return {};
  }
  return Deserialize(WithoutByteOrderMark(resource->bytes));
}

void ConfigManager::LoadLocal() {
  auto text = rt::SafeReadFile(m_PersistentDS);
  if (text) {
    config = Deserialize(WithoutByteOrderMark(text.value()));
    return;
  }
  if (!text.status().IsNotFound()) {
    rt::Debug::LogError("ConfigManager: " + text.error() + "; the built-in configuration is used");
  }
  config = LoadConfigInApp();
}

void ConfigManager::Save(std::string_view content) {
  rt::FileSystem& fs = rt::FileSystem::Current();
  rt::Status status = fs.CreateDirectories(m_PersistentDS.parent_path());
  if (status) status = rt::SafeWriteFile(m_PersistentDS, content, fs);
  if (!status) {
    rt::Debug::LogError("ConfigManager: cannot save " + m_PersistentDS.string() + ": " +
                        status.message());
    return;
  }
  rt::Debug::Log("Save At:" + m_PersistentDS.string());
}

}  // namespace Tessary
