#include "resources/utils.h"

#include "engine/game_helper.h"
#include "runtime/assets/resources.h"

namespace Tessary {

void Utils::MemoryGC() { rt::Resources::UnloadUnusedAssets(); }

std::string Utils::LoadStringFromResourcesPath(std::string_view filePath) {
  return GameHelper::LoadStringFromResourcesPath(filePath);
}

rt::Ref<rt::Object> Utils::InstantiateFromResourcesPath(std::string_view filePath) {
  return GameHelper::InstantiateFromResourcesPath(filePath);
}

}  // namespace Tessary
