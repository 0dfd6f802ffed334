/*
 * Forwards to the engine's resource loaders; only the text reader adds a rule of its own.
 */
#include "resources/utils.h"

#include "engine/game_helper.h"
#include "runtime/assets/builtin_resources.h"
#include "runtime/assets/resources.h"

namespace Tessary {

void Utils::MemoryGC() { rt::Resources::UnloadUnusedAssets(); }

std::string Utils::LoadStringFromResourcesPath(std::string_view filePath) {
  auto resource = rt::BuiltinResources::Load(filePath);
  // A resource of another kind than Text gives the same empty text as a missing one.
  return resource && resource->kind == rt::ResourceKind::Text ? resource->bytes : std::string();
}

rt::Ref<rt::Object> Utils::InstantiateFromResourcesPath(std::string_view filePath) {
  return GameHelper::InstantiateFromResourcesPath(filePath);
}

}  // namespace Tessary
