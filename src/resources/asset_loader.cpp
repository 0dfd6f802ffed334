/*
 * Two one-shot loaders start a load through the resource manager and turn the finished task into
 * script-friendly values. LoadAssets stores the callbacks and hands the manager closures that own
 * the loader; OnFinished later reads the task, logs the failures and runs the callbacks in order.
 * AssetLoader passes on names and also relays progress, while AssetLoader2 passes on the assets
 * themselves.
 */
#include "resources/asset_loader.h"

#include <cstdint>
#include <utility>

#include "engine/exceptions.h"
#include "engine/log.h"
#include "resources/asset_loader_util.h"
#include "resources/load_asset_task.h"

namespace Tessary {
namespace {

void WarnFailed(const LuaType::StringList& errors) {
  for (const std::string& entry : errors) {
    Log::LogWarning("ResourceManagerLoader:loadFinishedEventHandler ### Asset: '" + entry +
                    "' is Loaded Failed!");
  }
}

// Calls the callback, which is emptied first, with the object.
void CallOnce(ACTION_SYSOBJECT& callback, const std::shared_ptr<rt::SystemObject>& object) {
  // The member is emptied before the call, so code that re-enters the loader from the callback
  // can't run it twice. The explicit null matters because moving from a callback need not leave it
  // empty.
  ACTION_SYSOBJECT call = std::move(callback);
  callback = nullptr;
  if (call) call(object);
}

}  // namespace

void AssetLoader::LoadAssets(std::optional<std::span<const std::string>> resNames,
                             ACTION_SYSOBJECT finish, ACTION_SYSOBJECT afterFinish,
                             ACTION_SYSOBJECT process) {
  // Checked before anything is stored, so a null list leaves the loader unchanged. An empty list
  // passes and gives a total of 0.
  if (!resNames) throw ArgumentException("Value cannot be null.", "resNames");
  finishCallback = std::move(finish);
  afterFinishCallback = std::move(afterFinish);
  processCallback = std::move(process);
  totalLoadAssetNum = static_cast<int>(resNames->size());
  // The closures own the loader, which may have no other owner once this call returns. The loader
  // holds no reference to the task, so it forms no cycle by itself.
  const std::shared_ptr<AssetLoader> self = shared_from_this();
  AssetLoaderUtil::Manager().LoadAssets(
      resNames, true, [self](const auto& sender) { self->OnFinished(sender); },
      [self](const auto& sender) { self->OnProcess(sender); });
}

void AssetLoader::OnProcess(const std::shared_ptr<rt::SystemObject>& sender) {
  if (!processCallback) return;
  const auto task = std::dynamic_pointer_cast<LoadAssetTask>(sender);
  auto progress =
      std::make_shared<SystemValue<LuaType::ObjectDictionary>>(LuaType::ObjectDictionary());
  // With three names asked for and one loaded, the report reads curNum 1 and totalNum 3. A sender
  // of another type counts as 0 loaded.
  progress->SetValue("curNum", static_cast<std::int64_t>(task ? task->CurAssetCount() : 0));
  progress->SetValue("totalNum", static_cast<std::int64_t>(totalLoadAssetNum));
  processCallback(progress);
}

void AssetLoader::OnFinished(const std::shared_ptr<rt::SystemObject>& sender) {
  const auto task = std::dynamic_pointer_cast<LoadAssetTask>(sender);
  LuaType::StringList names;
  if (task) {
    for (const auto& entry : task->LoadedAssetList().Entries()) names.AddItem(entry.first);
    WarnFailed(task->ErrorList());
  }
  loadedAssetList = std::make_shared<SystemValue<LuaType::StringList>>(std::move(names));
  CallOnce(finishCallback, loadedAssetList);
  CallOnce(afterFinishCallback, nullptr);
  // Dropped only now, which frees whatever the callback captured and makes OnProcess ignore later
  // reports.
  processCallback = nullptr;
}

void AssetLoader2::LoadAssets(std::optional<std::span<const std::string>> resNames,
                              ACTION_SYSOBJECT finish, ACTION_SYSOBJECT afterFinish) {
  finishCallback = std::move(finish);
  afterFinishCallback = std::move(afterFinish);
  const std::shared_ptr<AssetLoader2> self = shared_from_this();
  // A null list goes to the manager unchecked, unlike in AssetLoader. The null last argument means
  // that no progress is relayed.
  AssetLoaderUtil::Manager().LoadAssets(
      resNames, false, [self](const auto& sender) { self->OnFinished(sender); }, nullptr);
}

void AssetLoader2::OnFinished(const std::shared_ptr<rt::SystemObject>& sender) {
  const auto task = std::dynamic_pointer_cast<LoadAssetTask>(sender);
  LuaType::UObjectDictionary assets;
  if (task) {
    // Strong references: the caller keeps what it was given alive.
    for (const auto& [name, asset] : task->LoadedAssetList().Entries()) {
      rt::Object* live = asset.get();
      // An asset that is already gone keeps its name in the dictionary, with an empty reference.
      assets.SetValue(name, live ? rt::Ref<rt::Object>(live) : rt::Ref<rt::Object>());
    }
    WarnFailed(task->ErrorList());
  }
  loadedAssetList = std::make_shared<SystemValue<LuaType::UObjectDictionary>>(std::move(assets));
  CallOnce(finishCallback, loadedAssetList);
  CallOnce(afterFinishCallback, nullptr);
}

}  // namespace Tessary
