#pragma once

#include <string>

#include "runtime/core/actions.h"
#include "runtime/core/object.h"
#include "runtime/core/scene_object.h"
#include "resources/asset_loader_util.h"

namespace Bridge {

// The scripts' compact access to copies of assets and scene objects and to package loading and
// release. Errors go to the common channel. Main thread only.
class Resource {
 public:
  // A copy of the cached asset of that name (else of the built-in resource of that name) under
  // parent, a scene object, a transform or none; logs and gives none when neither exists.
  static rt::Ref<rt::Object> InstantiateFromAssetName(const std::string& assetName,
                                                      const rt::Ref<rt::Object>& parent,
                                                      bool instantiateInWorldSpace);
  // A copy of the asset (a scene object or a template) under parent, keeping its world
  // placement when instantiateInWorldSpace.
  static rt::Ref<rt::Object> InstantiateFromAsset(const rt::Ref<rt::Object>& asset,
                                                  const rt::Ref<rt::Object>& parent,
                                                  bool instantiateInWorldSpace);
  static rt::Ref<rt::SceneObject> InstantiateFromGO(const rt::Ref<rt::SceneObject>& go);
  // Destroys the scene object at once.
  static void DestroySceneObject(const rt::Ref<rt::SceneObject>& go);
  static void ReleaseBundle(const std::string& name);
  static void LoadBundles(Tessary::AssetLoaderUtil::NameList bundleNames, ACTION_SYSOBJECT finishCallback,
                          ACTION_SYSOBJECT processCallback, bool includeDeps);
  static void LoadBundle(const std::string& bundleName, ACTION_SYSOBJECT finishCallback,
                         ACTION_SYSOBJECT processCallback, bool includeDeps);

  Resource() = delete;
};

}  // namespace Bridge
