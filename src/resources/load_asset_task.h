#pragma once

#include <string>

#include "engine/lua_type_dictionaries.h"
#include "resources/load_task.h"
#include "runtime/core/object.h"

namespace Tessary {

// Base of the asset load tasks: the assets loaded, by the names they were asked for.
class LoadAssetTask : public LoadTask {
 public:
  const LuaType::UObjectDictionary& LoadedAssetList() const { return m_LoadedAsset; }
  // Whether the resource manager caches what this task loaded. True unless set.
  bool NeedCache() const { return m_NeedCache; }
  void SetNeedCache(bool needCache) { m_NeedCache = needCache; }
  int TotalRequestAssetCount() const { return m_TotalRequestAssetCount; }
  // Stores max(count, 0).
  void SetTotalRequestAssetCount(int count);
  int CurAssetCount() const { return m_LoadedAsset.GetCount(); }
  // The last asset added and its name.
  const std::string& CurLoadAssetName() const { return m_CurLoadAssetName; }
  const rt::Ref<rt::Object>& CurLoadAsset() const { return m_CurLoadAsset; }

  // Adds the asset under the name, makes it the current one and raises the process event; an
  // empty name and a name already held are ignored.
  virtual void AddAssetToContainer(const std::string& name, const rt::Ref<rt::Object>& asset);

 protected:
  LuaType::UObjectDictionary m_LoadedAsset;
  bool m_NeedCache = true;
  std::string m_CurLoadAssetName;
  rt::Ref<rt::Object> m_CurLoadAsset;
  int m_TotalRequestAssetCount = 0;
};

}  // namespace Tessary
