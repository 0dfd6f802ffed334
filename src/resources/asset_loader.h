#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>

#include "engine/lua_type_dictionaries.h"
#include "engine/lua_type_lists.h"
#include "resources/system_value.h"
#include "runtime/core/actions.h"
#include "runtime/core/system_object.h"

namespace Tessary {

// One asset load with caching through the engine's resource manager. Progress reaches
// processCallback as an ObjectDictionary with the integers "curNum" (assets loaded so far) and
// "totalNum" (names asked for, empty and repeated ones included); at the end each failed name is
// logged as a warning, finishCallback gets the StringList of the loaded names (each then in both
// asset caches), then afterFinishCallback gets none. Each callback is called at most once. Lives
// in a std::shared_ptr; the task it starts keeps it until its finish.
class AssetLoader : public std::enable_shared_from_this<AssetLoader> {
 public:
  // Throws ArgumentException for none and InvalidOperationException without a resource manager.
  void LoadAssets(std::optional<std::span<const std::string>> resNames,
                  ACTION_SYSOBJECT finishCallback, ACTION_SYSOBJECT afterFinishCallback,
                  ACTION_SYSOBJECT processCallback);

 private:
  void OnProcess(const std::shared_ptr<rt::SystemObject>& sender);
  void OnFinished(const std::shared_ptr<rt::SystemObject>& sender);

  ACTION_SYSOBJECT finishCallback;
  ACTION_SYSOBJECT afterFinishCallback;
  ACTION_SYSOBJECT processCallback;
  int totalLoadAssetNum = 0;
  std::shared_ptr<SystemValue<LuaType::StringList>> loadedAssetList;
};

// One asset load without caching on devices: finishCallback gets the UObjectDictionary of name
// to asset (which keeps the assets alive while the caller holds it), then afterFinishCallback
// gets none; failed names are logged as warnings. Lives in a std::shared_ptr; the task it
// starts keeps it until its finish.
class AssetLoader2 : public std::enable_shared_from_this<AssetLoader2> {
 public:
  // None throws ArgumentException on devices and does nothing in develop mode. Throws
  // InvalidOperationException without a resource manager.
  void LoadAssets(std::optional<std::span<const std::string>> resNames,
                  ACTION_SYSOBJECT finishCallback, ACTION_SYSOBJECT afterFinishCallback);

 private:
  void OnFinished(const std::shared_ptr<rt::SystemObject>& sender);

  ACTION_SYSOBJECT finishCallback;
  ACTION_SYSOBJECT afterFinishCallback;
  std::shared_ptr<SystemValue<LuaType::UObjectDictionary>> loadedAssetList;
};

}  // namespace Tessary
