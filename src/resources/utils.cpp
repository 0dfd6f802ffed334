#include "resources/utils.h"

#include "runtime/builtin_resources.h"
#include "runtime/debug_log.h"
#include "runtime/prefab.h"
#include "runtime/resources.h"
#include "runtime/text_asset.h"

namespace Tessary {

void Utils::MemoryGC() { rt::Resources::UnloadUnusedAssets(); }

std::string Utils::LoadStringFromResourcesPath(std::string_view filePath) {
  auto resource = rt::BuiltinResources::Load(filePath);
  return resource && resource->kind == rt::ResourceKind::Text ? resource->bytes : std::string();
}

rt::Ref<rt::Object> Utils::InstantiateFromResourcesPath(std::string_view filePath) {
  if (filePath.empty()) {
    rt::Debug::LogError("GameUtil.InstantiateFromResourcesPath: Null or empty resource file path!");
    return {};
  }
  if (auto resource = rt::BuiltinResources::Load(filePath)) {
    if (resource->kind == rt::ResourceKind::Text)
      return std::make_shared<rt::TextAsset>(std::string(filePath), resource->bytes);
    auto prefab = rt::Prefab::FromJson(std::string(filePath), resource->bytes);
    if (prefab) return prefab.value();
    rt::Debug::LogError(prefab.error());
  }
  rt::Debug::LogError("GameUtil.InstantiateFromResourcesPath: Can not get resource from path: " +
                      std::string(filePath));
  return {};
}

}  // namespace Tessary
