#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "runtime/assets/package_archive.h"
#include "runtime/assets/package_format.h"
#include "runtime/core/async_operation.h"
#include "runtime/core/object.h"

namespace rt {

class AssetBundleCreateRequest;
class AssetBundleRequest;

// A loaded content package (see package_format.h): its assets by path, any case. Loading
// reads the whole package into memory and checks it (PackageArchive::Open), then checks what
// its images would take decoded against the limit, from their headers; a package that
// cannot be loaded, and a package whose name is already loaded, give none with an error in the
// engine log. One path of a loaded package always gives the same object while that object
// lives; loaded assets stay in memory until the package is unloaded with its objects or until
// Resources::UnloadUnusedAssets finds nobody holds them. A package stays loaded until Unload,
// Object::Destroy or the drop of the last reference to it; the last two unload it without its
// objects. Main thread only.
class AssetBundle final : public Object {
  struct Key {
    explicit Key() = default;
  };

 public:
  // Loading from a file takes a path or a file URL.
  static Ref<AssetBundle> LoadFromFile(const std::string& path);
  static Ref<AssetBundle> LoadFromMemory(std::string_view bytes);
  // Reads and checks the package on a thread of its own; the request completes in the Input
  // phase of a later frame than this call, with the package or with none. Throws
  // std::logic_error when no player runs.
  static std::shared_ptr<AssetBundleCreateRequest> LoadFromFileAsync(const std::string& path);

  // The limits every load checks packages against.
  static const PackageLimits& limits();
  static void SetLimits(const PackageLimits& limits);

  AssetBundle(Key, std::shared_ptr<const PackageArchive> archive);
  ~AssetBundle() override;

  // The package's name is the object's name.
  const std::string& contentHash() const;
  const std::vector<std::string>& dependencies() const;

  bool Contains(std::string_view path) const;
  // Every asset path in lower case, in the package's order.
  std::vector<std::string> GetAllAssetNames() const;

  // The asset of the path, in any case; none when the package has no such asset, is unloaded,
  // or the asset cannot be made (logged). With a type, the first object of that type among the
  // asset and the objects it is made of (a sprite's texture, an atlas's sprites).
  template <class T = Object>
  Ref<T> LoadAsset(std::string_view path) {
    for (const std::shared_ptr<Object>& object : ObjectsAt(path)) {
      if (auto typed = std::dynamic_pointer_cast<T>(object)) return Ref<T>(std::move(typed));
    }
    return {};
  }
  // The same, answered in the Input phase of a later frame.
  template <class T = Object>
  std::shared_ptr<AssetBundleRequest> LoadAssetAsync(std::string_view path) {
    return StartAssetRequest(path, [](const Object& object) {
      if constexpr (std::is_same_v<T, Object>) {
        return true;
      } else {
        return dynamic_cast<const T*>(&object) != nullptr;
      }
    });
  }
  // Every asset in the package's order; with a type, every object of that type among the assets
  // and the objects they are made of.
  template <class T = Object>
  std::vector<Ref<T>> LoadAllAssets() {
    std::vector<Ref<T>> all;
    const std::size_t count = archive_ ? archive_->entries().size() : 0;
    for (std::size_t i = 0; i < count; ++i) {
      const std::vector<std::shared_ptr<Object>> objects = ObjectsOf(i);
      if constexpr (std::is_same_v<T, Object>) {
        if (!objects.empty()) all.emplace_back(objects.front());
      } else {
        for (const std::shared_ptr<Object>& object : objects) {
          if (auto typed = std::dynamic_pointer_cast<T>(object)) all.emplace_back(std::move(typed));
        }
      }
    }
    return all;
  }

  // Unloads the package. With unloadAllLoadedObjects the assets taken from it are destroyed
  // (every reference to them tests false); without, they stay alive and usable.
  void Unload(bool unloadAllLoadedObjects);

 protected:
  void DestroyNow() override;

 private:
  using TypeTest = bool (*)(const Object&);

  struct Loaded {
    std::weak_ptr<Object> main;
    std::vector<std::weak_ptr<Object>> parts;
    bool loading = false;  // being made: an asset that names itself finds nothing
  };

  static Ref<AssetBundle> Publish(Result<std::shared_ptr<const PackageArchive>> archive,
                                  const std::string& source);
  // The objects of the asset at the entry, the asset first; made when not alive; empty when the
  // asset cannot be made.
  std::vector<std::shared_ptr<Object>> ObjectsOf(std::size_t index);
  std::vector<std::shared_ptr<Object>> ObjectsAt(std::string_view path);
  std::shared_ptr<AssetBundleRequest> StartAssetRequest(std::string_view path, TypeTest test);
  void Release();

  std::shared_ptr<const PackageArchive> archive_;
  std::vector<Loaded> loaded_;
  bool holds_name_ = false;
};

// The result of AssetBundle::LoadFromFileAsync.
class AssetBundleCreateRequest final : public AsyncOperation {
 public:
  // None until done, and none when the load failed.
  Ref<AssetBundle> assetBundle() const { return bundle_; }

 private:
  friend class AssetBundle;
  Ref<AssetBundle> bundle_;
};

// The result of AssetBundle::LoadAssetAsync.
class AssetBundleRequest final : public AsyncOperation {
 public:
  // None until done, and none when there is no such asset.
  Ref<Object> asset() const { return asset_; }

 private:
  friend class AssetBundle;
  Ref<Object> asset_;
};

}  // namespace rt
