#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/assets/asset_bundle.h"
#include "runtime/core/object.h"

namespace Tessary {

// One content package in use: the request that fetches it, the loaded package, a reference
// count and a persistence flag. BundleCache does the counting; the load tasks drive the loads.
// Requests load from a file URL or path; their completion is polled from the main thread. Every
// failure is logged and recorded in Failed(), never thrown. Main thread only.
class BundleProxy {
 public:
  // Throws std::invalid_argument for an empty name.
  explicit BundleProxy(std::string name);
  // Drops a pending request as Close does.
  ~BundleProxy();
  BundleProxy(const BundleProxy&) = delete;
  BundleProxy& operator=(const BundleProxy&) = delete;

  const std::string& Name() const { return m_Name; }
  // A request is pending.
  bool IsLoading() const { return m_Loader != nullptr; }
  bool Loaded() const { return static_cast<bool>(m_Bundle); }
  std::int32_t RefCount() const { return m_RefCount; }
  // The last load ended without a package.
  bool Failed() const { return m_Failed; }
  // The package is never unloaded.
  bool Persist() const { return m_Persist; }
  // Always false: unloading the package leaves the assets taken from it alive.
  bool UnloadAllLoadedObjects() const { return m_UnloadAllLoadedObjects; }

  // The count alone, with no other effect.
  void IncRefCount() { ++m_RefCount; }
  void DecRefCount() { --m_RefCount; }
  // Marks the package persistent and takes one reference for good.
  void SetPersist();

  // The asset at the path inside the package, in any case; none for an empty path, an unloaded
  // package or a path the package lacks.
  rt::Ref<rt::Object> LoadAsset(const std::string& name);
  // The same, answered in a later frame; none for an empty path or an unloaded package.
  std::shared_ptr<rt::AssetBundleRequest> LoadAssetAsync(const std::string& name);

  // Starts a request for the package file `name` in the folder `url` (joined with "/") and
  // clears Failed; a pending request is dropped and replaced, with the warning "Loader Aleady
  // exist:" and the name. Without a folder, or with a file name that is not a plain relative
  // content name, nothing is requested: the proxy fails at once, with an error naming the reason.
  void CreateLoaderWithName(const std::string& url, const std::string& name);
  // The package under its own name.
  void CreateLoader(const std::string& url);
  // The package under its hash-bearing file name: "ui/main.x" with the hash 9f3c is requested
  // as "ui/main.9f3c.x".
  void CreateLoaderWithGUID(const std::string& url, const std::string& guidFix);
  // Polls the request; true once the proxy is settled (loaded or failed). A proxy with neither
  // a request nor a package fails here.
  bool TryLoadBundleFromLoader();
  // Loads the package at once from the file `url`/<name> (a plain path). A loaded proxy does
  // nothing.
  void ImmediatelyLoad(const std::string& url);
  // Drops a pending request (whose package is unloaded as soon as it arrives) and clears Failed;
  // then, unless persistent, sets the count to 0 and unloads the package (the assets taken from
  // it stay alive).
  void Close();

 private:
  // Sets the failure and drops a pending request.
  void Fail();

  std::string m_Name;
  std::shared_ptr<rt::AssetBundleCreateRequest> m_Loader;
  std::string m_LoaderUrl;
  rt::Ref<rt::AssetBundle> m_Bundle;
  std::int32_t m_RefCount = 0;
  bool m_Failed = false;
  bool m_Persist = false;
  bool m_UnloadAllLoadedObjects = false;
};

}  // namespace Tessary
