#pragma once

#include <memory>

#include "runtime/core/async_operation.h"
#include "runtime/core/object.h"

namespace rt {

// The engine's asset memory.
class Resources {
 public:
  // Frees every asset loaded from a package that nothing outside the packages' bookkeeping holds
  // any more (see AssetRegistry::UnloadUnused). The work is done before this returns; the
  // operation is already done. Main thread only.
  static std::shared_ptr<AsyncOperation> UnloadUnusedAssets();
  // Frees one asset (a texture, a sprite) now: every reference to it tests false from then on.
  // Scene objects and components are not assets and are left alone (logged). Main thread only.
  static void UnloadAsset(const Ref<Object>& assetToUnload);
};

}  // namespace rt
