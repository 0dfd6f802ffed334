#include "engine/game_helper.h"

#include "engine/logic_context.h"
#include "engine/x_debug.h"
#include "runtime/assets/builtin_resources.h"
#include "runtime/assets/prefab.h"
#include "runtime/assets/text_asset.h"
#include "runtime/device/device_info.h"

namespace {

void LogEmptyPath() {
  XDebug::LogError("GameUtil.InstantiateFromResourcesPath: Null or empty resource file path!",
                   XDebug::CHANNEL_COMMON, true);
}

void LogMissing(std::string_view path) {
  XDebug::LogError(
      "GameUtil.InstantiateFromResourcesPath: Can not get resource from path: " + std::string(path),
      XDebug::CHANNEL_COMMON, true);
}

}  // namespace

std::string GameHelper::LoadStringFromResourcesPath(std::string_view path) {
  if (path.empty()) {
    LogEmptyPath();
    return {};
  }
  auto resource = rt::BuiltinResources::Load(path);
  if (resource && resource->kind == rt::ResourceKind::Text) return resource->bytes;
  LogMissing(path);
  return {};
}

rt::Ref<rt::Object> GameHelper::InstantiateFromResourcesPath(std::string_view path) {
  if (path.empty()) {
    LogEmptyPath();
    return {};
  }
  if (auto resource = rt::BuiltinResources::Load(path)) {
    if (resource->kind == rt::ResourceKind::Text)
      return std::make_shared<rt::TextAsset>(std::string(path), resource->bytes);
    if (resource->kind == rt::ResourceKind::Object) {
      auto prefab = rt::Prefab::FromJson(std::string(path), resource->bytes);
      if (prefab) return prefab.value();
      XDebug::LogError(prefab.error(), XDebug::CHANNEL_COMMON, true);
    }
  }
  LogMissing(path);
  return {};
}

std::string GameHelper::GetLang() {
  LogicContext& context = LogicContext::Instance();
  return context.Language().empty() ? context.GetDefaultLanguage() : context.Language();
}

bool GameHelper::SdkEnabled() {
  switch (rt::DeviceInfo::Facts().platform) {
    case rt::RuntimePlatform::Android:
    case rt::RuntimePlatform::IOS:
    case rt::RuntimePlatform::Editor:
    case rt::RuntimePlatform::WindowsPlayer:
      return true;
    case rt::RuntimePlatform::Other:
      break;
  }
  return false;
}
