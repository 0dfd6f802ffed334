/*
 * Gives scripts copies of assets and scene objects and forwards package requests.
 * InstantiateFromAssetName finds an asset in the cache or through a fallback loader, then hands it
 * to InstantiateFromAsset, which picks the copying method by the asset's runtime type and applies
 * the parent. Missing assets, failed asset copies and package loads without a manager are logged
 * on one channel rather than thrown.
 */
#include "resources/bridge_resource.h"

#include <vector>

#include "engine/lua_helper.h"
#include "engine/x_debug.h"
#include "runtime/assets/prefab.h"
#include "runtime/core/transform.h"

namespace Bridge {
namespace {

void LogError(const std::string& message) {
  XDebug::LogError(message, XDebug::CHANNEL_COMMON, true);
}

// Accepts a scene object or a transform and returns none for null or another type, which means no
// parent. A transform comes back as itself, so applying this twice, as the two instantiate methods
// do, changes nothing.
rt::Ref<rt::Transform> TransformOf(const rt::Ref<rt::Object>& parent) {
  if (auto* go = dynamic_cast<rt::SceneObject*>(parent.get())) return go->transform();
  if (auto* transform = dynamic_cast<rt::Transform*>(parent.get()))
    return rt::Ref<rt::Transform>(transform);
  return nullptr;
}

}  // namespace

rt::Ref<rt::Object> Resource::InstantiateFromAssetName(const std::string& assetName,
                                                       const rt::Ref<rt::Object>& parent,
                                                       bool instantiateInWorldSpace) {
  rt::Ref<rt::Object> asset = Tessary::AssetLoaderUtil::GetAsset(assetName);
  if (!asset) {
    const std::string error = "Resource.InstantiateFromAssetName: Can not get asset: " + assetName;
    // Logged even if the fallback below succeeds; the same text appears a second time when that
    // fails too.
    LogError(error);
    asset = Quillory::LuaHelper::LoadGameObj(assetName);
    if (!asset) {
      LogError(error);
      return nullptr;
    }
  }
  return InstantiateFromAsset(asset, TransformOf(parent), instantiateInWorldSpace);
}

rt::Ref<rt::Object> Resource::InstantiateFromAsset(const rt::Ref<rt::Object>& asset,
                                                   const rt::Ref<rt::Object>& parent,
                                                   bool instantiateInWorldSpace) {
  if (!asset) {
    LogError("GameUtil.InstantiateFromAsset: Asset object is null !");
    return nullptr;
  }
  const rt::Ref<rt::Transform> under = TransformOf(parent);
  rt::Ref<rt::SceneObject> copy;
  try {
    if (auto* prefab = dynamic_cast<rt::Prefab*>(asset.get())) {
      // For world space the copy is made without a parent, so that the parent can't affect its
      // placement. The parent is attached near the end of the method.
      copy = prefab->Instantiate(instantiateInWorldSpace ? rt::Ref<rt::Transform>() : under);
    } else if (auto* go = dynamic_cast<rt::SceneObject*>(asset.get())) {
      copy = instantiateInWorldSpace
                 ? rt::Object::Instantiate(rt::Ref<rt::SceneObject>(go))
                 : rt::Object::Instantiate(rt::Ref<rt::SceneObject>(go), under);
    }
  } catch (const std::exception&) {
    // A standard exception during copying is treated like an unsupported asset type: both leave
    // the copy empty and end in the error below.
    copy = nullptr;
  }
  if (!copy) {
    LogError("GameUtil.Instantiate: Can not instantiate asset: " + asset->name());
    return nullptr;
  }
  // Passing true keeps the world placement while attaching. A copy made at x = 5 stays at x = 5 in
  // the world under a parent at x = 10.
  if (instantiateInWorldSpace && under) copy->transform()->SetParent(under, true);
  return copy;
}

rt::Ref<rt::SceneObject> Resource::InstantiateFromGO(const rt::Ref<rt::SceneObject>& go) {
  if (!go) {
    LogError("GameUtil.InstantiateFromGO: Go is null !");
    return nullptr;
  }
  return rt::Object::Instantiate(go);
}

void Resource::DestroySceneObject(const rt::Ref<rt::SceneObject>& go) {
  // Null is ignored without a log entry.
  if (go) rt::Object::DestroyImmediate(go);
}

void Resource::ReleaseBundle(const std::string& name) {
  Tessary::AssetLoaderUtil::ReleaseBundle(name);
}

void Resource::LoadBundles(Tessary::AssetLoaderUtil::NameList bundleNames, ACTION_SYSOBJECT finishCallback,
                           ACTION_SYSOBJECT processCallback, bool includeDeps) {
  // ResMgr returns none where the private Manager lookup would throw, so a missing manager is only
  // logged and finishCallback is not called. The request goes straight to the manager, bypassing
  // the develop mode shortcut in AssetLoaderUtil::LoadBundles.
  if (auto manager = Tessary::AssetLoaderUtil::ResMgr())
    manager->LoadBundles(bundleNames, std::move(finishCallback), std::move(processCallback),
                         includeDeps);
  else
    LogError("Resource.LoadBundles: no resource manager");
}

void Resource::LoadBundle(const std::string& bundleName, ACTION_SYSOBJECT finishCallback,
                          ACTION_SYSOBJECT processCallback, bool includeDeps) {
  if (auto manager = Tessary::AssetLoaderUtil::ResMgr())
    manager->LoadSingleBundle(bundleName, std::move(finishCallback), std::move(processCallback),
                              includeDeps);
  else
    LogError("Resource.LoadBundle: no resource manager");
}

}  // namespace Bridge
