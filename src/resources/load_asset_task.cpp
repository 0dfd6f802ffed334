/*
 * Keeps the named assets of a load task, storing each name once and setting the current asset
 * before OnProcess so handlers see it.
 */
#include "resources/load_asset_task.h"

#include <algorithm>

namespace Tessary {

void LoadAssetTask::SetTotalRequestAssetCount(int count) {
  m_TotalRequestAssetCount = std::max(count, 0);
}

void LoadAssetTask::AddAssetToContainer(const std::string& name, const rt::Ref<rt::Object>& asset) {
  if (name.empty() || m_LoadedAsset.HasHey(name)) return;
  m_LoadedAsset.SetValue(name, asset);
  m_CurLoadAssetName = name;
  m_CurLoadAsset = asset;
  OnProcess();
}

}  // namespace Tessary
