/*
 * Asks the registry to unload before returning, so the operation handed back is already complete.
 */
#include "runtime/resources.h"

#include "runtime/asset_registry.h"

namespace rt {

std::shared_ptr<AsyncOperation> Resources::UnloadUnusedAssets() {
  AssetRegistry::UnloadUnused();
  auto operation = std::make_shared<AsyncOperation>();
  operation->Complete();
  return operation;
}

}  // namespace rt
