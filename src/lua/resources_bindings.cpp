/*
 * Exposes bundle packages, their loading tasks, the resource manager and the asset loaders to Lua.
 * The wrappers turn script arguments into C++ ones: ScriptNames gives the list of names,
 * ScriptCallback gives up its function, and Key turns an optional string into a plain one. Results
 * mostly go back as they come, except the loaded packages of a task, which BundleTable and its
 * Stack specialisation push as a table keyed by name.
 */
#include <lua.hpp>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/lua_type_dictionaries.h"
#include "engine/lua_type_lists.h"
#include "lua/bindings.h"
#include "lua/script_package_args.h"
#include "resources/asset_loader.h"
#include "resources/asset_loader_util.h"
#include "resources/base_resource_manager.h"
#include "resources/bundle_cache.h"
#include "resources/bundle_proxy.h"
#include "resources/load_bundle_task.h"
#include "resources/res_bundle_indices.h"
#include "runtime/lua/class_binder.h"
#include "runtime/lua/delegate.h"
#include "runtime/lua/lua_function_ref.h"
#include "runtime/lua/stack.h"
#include "runtime/lua/stack_guard.h"

namespace Tessary {
namespace {

// The packages of a package task, pushed as a table from name to proxy.
struct BundleTable {
  // Wrapping the map in a type of its own lets it have its own Stack specialisation, and so its
  // own form in Lua.
  LoadBundleTask::BundleMap bundles;
};

// A key from the scripts: nil reads as the empty key.
std::string Key(const std::optional<std::string>& key) { return key.value_or(std::string()); }

}  // namespace
}  // namespace Tessary

namespace rt::lua {

// Has Push only, with no Score or Get, so a BundleTable can be returned to scripts but cannot be
// used as a parameter.
template <>
struct Stack<Tessary::BundleTable> {
  static void Push(lua_State* L, const Tessary::BundleTable& table) {
    // Reserves room for named keys and none for an array part. The entries are therefore found by
    // name or with pairs, which promises no order, and not by number.
    lua_createtable(L, 0, static_cast<int>(table.bundles.size()));
    for (const auto& [name, proxy] : table.bundles) {
      Stack<std::shared_ptr<Tessary::BundleProxy>>::Push(L, proxy);
      // The proxy is on top and the table below it; the call stores the proxy under the package
      // name and pops it, leaving only the table for the next round.
      lua_setfield(L, -2, name.c_str());
    }
  }
};

}  // namespace rt::lua

namespace Tessary {
namespace {

using rt::lua::Class;

void RegisterPackages(lua_State* L) {
  // This class and the next are bound without members, so scripts can only hold such objects and
  // pass them on, for instance the value of ResIndices to the Init of a LoadBundleTask.
  Class<ResBundleIndices>("Tessary.ResBundleIndices").Register(L);
  Class<BundleCache>("Tessary.BundleCache").Register(L);
  // These properties have getters only: a script can watch the state of a package but cannot
  // change it through them. Each read calls the proxy again, so the value is current at that
  // moment.
  Class<BundleProxy>("Tessary.BundleProxy")
      .Property("Name", [](const BundleProxy& proxy) { return proxy.Name(); })
      .Property("RefCount", [](const BundleProxy& proxy) { return proxy.RefCount(); })
      .Property("Loaded", [](const BundleProxy& proxy) { return proxy.Loaded(); })
      .Property("IsLoading", [](const BundleProxy& proxy) { return proxy.IsLoading(); })
      .Property("Failed", [](const BundleProxy& proxy) { return proxy.Failed(); })
      .Property("Persist", [](const BundleProxy& proxy) { return proxy.Persist(); })
      .Register(L);
  Class<LoadBundleTask>("Tessary.LoadBundleTask")
      .Method(
          "Init",
          [](LoadBundleTask& task, const ScriptNames& names,
             std::shared_ptr<const ResBundleIndices> indices, std::shared_ptr<BundleCache> cache) {
            // Passes the names member directly, where the loader wrappers call List(). The shared
            // pointers arrive by value, so moving them hands over the reference already held
            // instead of making another.
            task.Init(names.names, std::move(indices), std::move(cache));
          })
      .Method("Clean", &LoadBundleTask::Clean)
      .Property("Process", &LoadBundleTask::Process)
      .Property("CurBundleCount", &LoadBundleTask::CurBundleCount)
      .Property("TotalRequestBundleCount", &LoadBundleTask::TotalRequestBundleCount)
      .Property("LoadedBundleList",
                [](const LoadBundleTask& task) { return BundleTable{task.LoadedBundleList()}; })
      .Property("CurLoadBundleName",
                [](const LoadBundleTask& task) { return task.CurLoadBundleName(); })
      .Property("CurLoadBundle", [](const LoadBundleTask& task) { return task.CurLoadBundle(); })
      .Property("ErrorList", [](const LoadBundleTask& task) { return task.ErrorList(); })
      .Register(L);
  // AssetExist and GetTxtTable accept nil in place of a string and pass it through Key. ResIndices
  // returns a shared pointer, so the indices stay alive as long as a script holds them.
  Class<BaseResourceManager>("Tessary.BaseResourceManager")
      .Method("GetInfo", &BaseResourceManager::GetInfo)
      .Method("AssetExist",
              [](const BaseResourceManager& manager, const std::optional<std::string>& key) {
                return manager.AssetExist(Key(key));
              })
      .Method("GetBundleCache", &BaseResourceManager::GetBundleCache)
      .Method("GetTxtTable",
              [](BaseResourceManager& manager, const std::optional<std::string>& name) {
                return manager.GetTxtTable(Key(name));
              })
      .Property("ResIndices",
                [](const BaseResourceManager& manager) {
                  return std::shared_ptr<ResBundleIndices>(manager.ResIndices());
                })
      .Register(L);
}

void RegisterLoaders(lua_State* L) {
  // Scripts create a loader and call LoadAssets on it. The callbacks are told apart by position
  // alone: finish, afterFinish, then process.
  Class<AssetLoader>("Tessary.AssetLoader")
      .Constructor<>()
      .Method("LoadAssets",
              [](AssetLoader& loader, const ScriptNames& names, ScriptCallback finish,
                 ScriptCallback afterFinish, ScriptCallback process) {
                // The wrappers are by-value parameters of this lambda, so their functions can be
                // moved out rather than copied.
                loader.LoadAssets(names.List(), std::move(finish.function),
                                  std::move(afterFinish.function), std::move(process.function));
              })
      .Register(L);
  // Takes the same first three arguments as AssetLoader but has no process callback.
  Class<AssetLoader2>("Tessary.AssetLoader2")
      .Constructor<>()
      .Method("LoadAssets",
              [](AssetLoader2& loader, const ScriptNames& names, ScriptCallback finish,
                 ScriptCallback afterFinish) {
                loader.LoadAssets(names.List(), std::move(finish.function),
                                  std::move(afterFinish.function));
              })
      .Register(L);
}

void RegisterAssetLoaderUtil(lua_State* L) {
  using Util = AssetLoaderUtil;
  using OptionalKey = const std::optional<std::string>&;
  // Offers loading, lookup and release as static functions, so scripts need no loader object.
  // ResMgr has a getter only and cannot be replaced from a script.
  Class<Util>("Tessary.AssetLoaderUtil")
      .StaticProperty("ResMgr", &Util::ResMgr)
      .Static("LoadBundles",
              [](const ScriptNames& names, ScriptCallback finish, ScriptCallback process,
                 bool includeDeps) {
                // Here process follows finish directly, with the flag last, while LoadAssets below
                // has afterFinish in that place and process at the end. The callbacks share one
                // type, so the compiler would not notice two of them being swapped.
                Util::LoadBundles(names.List(), std::move(finish.function),
                                  std::move(process.function), includeDeps);
              })
      .Static("LoadAssets",
              [](const ScriptNames& names, ScriptCallback finish, ScriptCallback afterFinish,
                 ScriptCallback process) {
                Util::LoadAssets(names.List(), std::move(finish.function),
                                 std::move(afterFinish.function), std::move(process.function));
              })
      .Static("LoadAssets2",
              [](const ScriptNames& names, ScriptCallback finish, ScriptCallback afterFinish) {
                // Like LoadAssets but without a process callback, matching the argument list of
                // AssetLoader2.
                Util::LoadAssets2(names.List(), std::move(finish.function),
                                  std::move(afterFinish.function));
              })
      .Static("HasAsset", [](OptionalKey key) { return Util::HasAsset(Key(key)); })
      .Static("AssetExist", [](OptionalKey key) { return Util::AssetExist(Key(key)); })
      .Static("ReleaseBundle", [](OptionalKey name) { Util::ReleaseBundle(Key(name)); })
      .Static("SetBundlesPersist",
              [](const ScriptNames& bundles) { Util::SetBundlesPersist(bundles.List()); })
      .Static("GetAsset", [](OptionalKey key) { return Util::GetAsset(Key(key)); })
      .Static("LoadAssetSync", [](OptionalKey key) { return Util::LoadAssetSync(Key(key)); })
      .Static("DestroyAsset", [](OptionalKey key) { Util::DestroyAsset(Key(key)); })
      .Static("DestroyAllAssets", &Util::DestroyAllAssets)
      .Register(L);
}

}  // namespace

// Installs the package and manager classes first, then the loader objects and the static loading
// functions.
void OpenResourcesBindings(lua_State* L) {
  RegisterPackages(L);
  RegisterLoaders(L);
  RegisterAssetLoaderUtil(L);
}

}  // namespace Tessary
