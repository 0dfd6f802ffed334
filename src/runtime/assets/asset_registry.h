#pragma once

#include <cstddef>
#include <memory>

#include "runtime/core/object.h"

namespace rt {

// Every asset loaded from a package, held until it is unloaded: either with its package
// (unloading the package with its objects) or once nobody else holds it (UnloadUnused). Main
// thread only.
class AssetRegistry {
 public:
  static void Add(std::shared_ptr<Object> asset);
  // Destroys the asset (every reference to it tests false from now on) and lets it go.
  static void Destroy(Object& asset);
  // Lets go of every asset that no strong reference outside the registry holds, and of the
  // assets that only those held, unless its hide flags include DontUnloadUnusedAsset. Returns
  // how many were let go.
  static std::size_t UnloadUnused();
  static std::size_t Count();
};

}  // namespace rt
