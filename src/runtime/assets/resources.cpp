/*
 * Releases assets through AssetRegistry, either all unused ones in one synchronous sweep or a
 * single given one.
 */
#include "runtime/assets/resources.h"

#include "runtime/assets/asset_registry.h"
#include "runtime/core/component.h"
#include "runtime/core/debug_log.h"
#include "runtime/core/scene_object.h"

namespace rt {

std::shared_ptr<AsyncOperation> Resources::UnloadUnusedAssets() {
  AssetRegistry::UnloadUnused();
  auto operation = std::make_shared<AsyncOperation>();
  operation->Complete();
  return operation;
}

void Resources::UnloadAsset(const Ref<Object>& assetToUnload) {
  Object* asset = assetToUnload.get();
  if (asset == nullptr) return;
  // A reference to Object can hold any engine object, so its actual type is checked before
  // anything is destroyed.
  if (dynamic_cast<SceneObject*>(asset) != nullptr || dynamic_cast<Component*>(asset) != nullptr) {
    Debug::LogError("UnloadAsset may only be used on individual assets, not on '" + asset->name() +
                    "'");
    return;
  }
  AssetRegistry::Destroy(*asset);
}

}  // namespace rt
