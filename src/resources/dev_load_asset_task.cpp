/*
 * Loads the queued names one per LoadProcess call until none is left, which a true return reports.
 * Init must run first, as it fills the queue and supplies the indices that LoadProcess uses. A
 * name ends either in the asset container or in the error list.
 */
#include "resources/dev_load_asset_task.h"

#include <exception>
#include <utility>

#include "engine/exceptions.h"
#include "engine/log.h"
#include "resources/utils.h"

namespace Tessary {

void DevLoadAssetTask::Init(std::span<const std::string> assetNames,
                            std::shared_ptr<const ResBundleIndices> indices,
                            std::string prefixPath) {
  if (!indices) throw ArgumentException("Value cannot be null.", "indices");
  m_LoadingQueue.clear();
  for (const std::string& name : assetNames) {
    if (!name.empty()) m_LoadingQueue.push_back(name);
  }
  SetTotalRequestAssetCount(static_cast<int>(m_LoadingQueue.size()));
  m_ResBundleIndicies = std::move(indices);
  m_PrefixPath = std::move(prefixPath);
}

bool DevLoadAssetTask::LoadProcess() {
  if (m_LoadingQueue.empty()) return true;
  // The name leaves the queue before its load, so one that fails is not tried again.
  const std::string name = std::move(m_LoadingQueue.front());
  m_LoadingQueue.pop_front();
  const std::string path = m_ResBundleIndicies->GetNativeAssetPath(name, m_PrefixPath);
  rt::Ref<rt::Object> asset;
  // An exception leaves asset empty, so it is handled like a missing resource and the remaining
  // names still get their turn.
  try {
    asset = Utils::InstantiateFromResourcesPath(name);
  } catch (const std::exception& e) {
    Log::LogException(e);
  }
  if (asset) {
    AddAssetToContainer(name, asset);
  } else {
    Log::LogWarning("Can't Load Asset in " + path);
    AddtoError(name);
  }
  return m_LoadingQueue.empty();
}

void DevLoadAssetTask::OnCanceledClean() { m_LoadingQueue.clear(); }

}  // namespace Tessary
