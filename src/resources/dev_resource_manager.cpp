/*
 * Reads packages within the call itself and hands asset loads to a task. LoadBundles has called
 * its callback by the time it returns, while LoadAssets attaches its listeners to a
 * DevLoadAssetTask and runs it. LoadAssetSync only looks in the cache, so an asset has to be
 * loaded through LoadAssets first.
 */
#include "resources/dev_resource_manager.h"

#include <utility>

#include "engine/engine_system.h"
#include "engine/exceptions.h"
#include "engine/file_util.h"
#include "resources/dev_load_asset_task.h"

namespace Tessary {

void DevResourceManager::SetBundlePersist(const std::string& /*bundleName*/,
                                          bool /*includeDependencies*/) {}

rt::Ref<rt::Object> DevResourceManager::LoadAssetSync(const std::string& assetName) {
  return GetAssetFromCache(assetName);
}

void DevResourceManager::LoadBundles(NameList bundleNames, ACTION_SYSOBJECT finishCallback,
                                     ACTION_SYSOBJECT /*processCallback*/, bool /*includeDeps*/) {
  // Without a name list finishCallback is not called either, so a caller must not wait for it.
  if (!bundleNames) return;
  for (const std::string& name : *bundleNames) {
    if (name.empty()) continue;
    const BundleCache::ProxyRef proxy = m_BundleCache->CreateProxy(name);
    if (!proxy->Loaded()) proxy->ImmediatelyLoad(EngineSystem::kRelativeAssetPath);
  }
  // This also runs when a package could not be read, and it carries no result; the outcome is
  // found in the proxies.
  if (finishCallback) finishCallback(nullptr);
}

void DevResourceManager::LoadAssets(NameList objNames, bool /*needCache*/,
                                    ACTION_SYSOBJECT finishCallback,
                                    ACTION_SYSOBJECT processCallback) {
  if (!objNames) return;
  if (m_EngineSystem == nullptr) {
    throw InvalidOperationException("DevResourceManager is not initialised");
  }
  const auto task = std::make_shared<DevLoadAssetTask>();
  // Listeners are added before Run, so they cannot miss an event raised while the task starts.
  task->PreFinishedEvent.AddListener(CacheFiller());
  if (finishCallback) task->FinishedEvent.AddListener(std::move(finishCallback));
  if (processCallback) task->ProcessEvent.AddListener(std::move(processCallback));
  task->Init(*objNames, m_ResBundleIndices,
             FileUtil::PathCombine("Assets", m_EngineSystem->RelativePath()));
  task->Run();
}

}  // namespace Tessary
