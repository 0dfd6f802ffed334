/*
 * Loads named assets out of bundles by way of a queue of load units. Init resolves names to
 * packages, takes proxy references and queues the units; CoroutineMethod then walks the queue pass
 * after pass, requesting what is not yet loading and serving a unit once its bundles are settled.
 * Two kinds of reference are kept apart: the unit's own, returned by CleanLoadUnit, and one per
 * request in flight, returned by ProcessLoadingSession. Init must run before the routine.
 */
#include "resources/load_bundle_asset_task_async.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <unordered_map>
#include <utility>

#include "engine/delay_to_invoke.h"
#include "engine/engine_config.h"
#include "engine/engine_system.h"
#include "engine/exceptions.h"
#include "engine/file_util.h"
#include "runtime/assets/asset_bundle.h"
#include "runtime/core/behaviour.h"

namespace Tessary {
namespace {

bool Settled(const BundleCache::ProxyRef& proxy) { return proxy->Loaded() || proxy->Failed(); }

}  // namespace

void LoadBundleAssetTaskAsync::Init(std::optional<std::span<const std::string>> assetNames,
                                    std::shared_ptr<const ResBundleIndices> bundleIndicies,
                                    std::shared_ptr<BundleCache> cache, std::string relativePath) {
  // All three checks come before the first assignment, so a throw leaves the task as it was. An
  // empty list of names passes: it queues nothing and the routine ends at once.
  if (!assetNames) throw ArgumentException("Value cannot be null.", "assetNames");
  if (!bundleIndicies) throw ArgumentException("Value cannot be null.", "bundleIndicies");
  if (!cache) throw ArgumentException("Value cannot be null.", "cache");
  m_ResBundleIndicies = std::move(bundleIndicies);
  m_BundleCache = std::move(cache);
  m_RelativeAssetPath = std::move(relativePath);

  // Units in the order their package first appeared.
  std::vector<UnitRef> units;
  // Maps a package file name to its index in units. Assets in packages P, Q, P make two units, and
  // the third asset joins the unit at index 0.
  std::unordered_map<std::string, std::size_t> unitOfPackage;
  int requested = 0;
  for (const std::string& name : *assetNames) {
    if (name.empty()) continue;
    // Counts names without a record too, but not empty ones: "", "x" and an unknown "y" give 2,
    // with "y" in the error list.
    ++requested;
    const ResBundleIndices::AssetRef asset = m_ResBundleIndicies->GetAssetInfo(name);
    const ResBundleIndices::BundleRef record =
        asset ? m_ResBundleIndicies->GetBundleFileInfo(asset->VirtualPath()) : nullptr;
    if (!record || record->FileName().empty()) {
      AddtoError(name);
      continue;
    }
    const auto known = unitOfPackage.find(record->FileName());
    if (known != unitOfPackage.end()) {
      LoadUnit& unit = *units[known->second];
      if (!unit.AssetNames) unit.AssetNames.emplace();
      unit.AssetNames->push_back(name);
      continue;
    }
    auto unit = std::make_shared<LoadUnit>();
    unit->MainBundleProxy = m_BundleCache->CreateProxy(record->FileName());
    unit->MainAssetName = name;
    if (!record->Dependences().empty()) {
      unit->BundleProxyDeps.emplace();
      for (const std::string& dependency : record->Dependences().ToVector()) {
        if (ProxyRef proxy = m_BundleCache->CreateProxy(dependency)) {
          unit->BundleProxyDeps->push_back(std::move(proxy));
        } else {
          AddtoError(name);
        }
      }
    }
    unitOfPackage.emplace(record->FileName(), units.size());
    units.push_back(std::move(unit));
  }
  SetTotalRequestAssetCount(requested);

  // Ordered only now, so that the counts include every reference this task took.
  m_LoadingQueue.clear();
  for (const UnitRef& unit : units) AddUnitToQueue(unit);
}

// Sums the references on the main bundle and its dependencies: a main count of 1 with dependencies
// at 1 and 3 gives 5. A unit with no dependencies and a main count below 2 gets kNoOrder. SortHash
// is set only where a dependency exists, from the name of the first one.
void LoadBundleAssetTaskAsync::ComputerOrderAndHash(LoadUnit& unit) {
  const bool hasDependencies = unit.BundleProxyDeps && !unit.BundleProxyDeps->empty();
  if (!hasDependencies && (!unit.MainBundleProxy || unit.MainBundleProxy->RefCount() < 2)) {
    unit.LoadOrder = LoadUnit::kNoOrder;
    return;
  }
  unit.LoadOrder = unit.MainBundleProxy ? unit.MainBundleProxy->RefCount() : 0;
  if (!hasDependencies) return;
  unit.SortHash = static_cast<int>(std::hash<std::string>{}(unit.BundleProxyDeps->front()->Name()));
  for (const ProxyRef& dependency : *unit.BundleProxyDeps) unit.LoadOrder += dependency->RefCount();
}

void LoadBundleAssetTaskAsync::AddUnitToQueue(const UnitRef& unit) {
  if (!unit) return;
  ComputerOrderAndHash(*unit);
  if (unit->LoadOrder == LoadUnit::kNoOrder) {
    m_LoadingQueue.push_back(unit);
    return;
  }
  // Keeps ordered units in ascending LoadOrder ahead of the kNoOrder units, which stay in arrival
  // order at the back. On a tie the unit goes directly before a queued one with the same SortHash,
  // or else behind the whole tie: into orders 2, 3, 5, a new 3 with another hash lands before the
  // 5.
  const auto place =
      std::find_if(m_LoadingQueue.begin(), m_LoadingQueue.end(), [&unit](const UnitRef& queued) {
        return queued->LoadOrder == LoadUnit::kNoOrder || unit->LoadOrder < queued->LoadOrder ||
               (unit->LoadOrder == queued->LoadOrder && unit->SortHash == queued->SortHash);
      });
  m_LoadingQueue.insert(place, unit);
}

void LoadBundleAssetTaskAsync::CleanLoadUnit(BundleCache& cache, LoadUnit& unit) {
  if (unit.BundleProxyDeps) {
    for (const ProxyRef& dependency : *unit.BundleProxyDeps) cache.ReleaseProxy(dependency);
    unit.BundleProxyDeps->clear();
  }
  cache.ReleaseProxy(unit.MainBundleProxy);
  unit.MainBundleProxy.reset();
}

rt::Routine LoadBundleAssetTaskAsync::CoroutineMethod() {
  while (!m_LoadingQueue.empty()) {
    ProcessLoadingSession();
    for (std::size_t i = 0; i < m_LoadingQueue.size();) {
      // Copies, not references: the routine may be suspended below while the unit leaves the queue
      // or CleanLoadUnit empties its dependency list.
      const UnitRef unit = m_LoadingQueue[i];

      // Stays false for this pass even if a dependency settles during the walk, so assets load
      // only on a pass that found every dependency settled. A failed dependency counts as settled
      // and does not hold the unit back.
      bool ready = true;
      const std::vector<ProxyRef> dependencies =
          unit->BundleProxyDeps ? *unit->BundleProxyDeps : std::vector<ProxyRef>();
      for (const ProxyRef& dependency : dependencies) {
        if (Settled(dependency)) continue;
        ready = false;
        if (dependency->IsLoading()) {
          dependency->TryLoadBundleFromLoader();
          continue;
        }
        if (SessionFull()) {
          co_yield nullptr;
          // Another holder may have requested or loaded it meanwhile: never request twice.
          if (Settled(dependency) || dependency->IsLoading()) continue;
        }
        AddLoadSession(m_BundleCache->CopyProxy(dependency));
      }

      // The main bundle is requested without waiting for the dependencies; only the loading of
      // assets waits for them.
      const ProxyRef main = unit->MainBundleProxy;
      if (Settled(main)) {
        if (!ready) {
          ++i;
          continue;
        }
        if (main->Loaded()) {
          std::vector<std::string> names{unit->MainAssetName};
          if (unit->AssetNames)
            names.insert(names.end(), unit->AssetNames->begin(), unit->AssetNames->end());
          co_yield LoadAssets(std::move(names), main);
        } else {
          AddtoError(unit->MainAssetName);
          if (unit->AssetNames) AddtoErrorRange(*unit->AssetNames);
        }
        ScheduleCleanLoadUnit(unit);
        // Removed by value, since the queue may have changed while LoadAssets was suspended. i
        // stays put because the next unit moves into this slot.
        std::erase(m_LoadingQueue, unit);
        continue;
      }
      if (main->IsLoading()) {
        main->TryLoadBundleFromLoader();
        ++i;
        continue;
      }
      if (SessionFull()) {
        co_yield nullptr;
        if (Settled(main) || main->IsLoading()) {
          ++i;
          continue;
        }
      }
      AddLoadSession(m_BundleCache->CopyProxy(main));
      ++i;
    }
    if (!m_LoadingQueue.empty()) co_yield nullptr;
  }
}

// Units already served are out of the queue and return their references through their timers, so
// nothing is given back twice.
void LoadBundleAssetTaskAsync::OnCanceledClean() {
  if (!m_BundleCache) return;
  for (const UnitRef& unit : m_LoadingQueue) CleanLoadUnit(*m_BundleCache, *unit);
  m_LoadingQueue.clear();
  for (const ProxyRef& proxy : m_LoadingSession) m_BundleCache->ReleaseProxy(proxy);
  m_LoadingSession.clear();
}

void LoadBundleAssetTaskAsync::ProcessLoadingSession() {
  for (std::size_t i = 0; i < m_LoadingSession.size();) {
    const ProxyRef proxy = m_LoadingSession[i];
    proxy->TryLoadBundleFromLoader();
    if (!Settled(proxy)) {
      ++i;
      continue;
    }
    m_LoadingSession.erase(m_LoadingSession.begin() + static_cast<std::ptrdiff_t>(i));
    m_BundleCache->ReleaseProxy(proxy);
  }
}

bool LoadBundleAssetTaskAsync::SessionFull() const {
  return static_cast<int>(m_LoadingSession.size()) >= m_MaxLoadingSession;
}

void LoadBundleAssetTaskAsync::AddLoadSession(const ProxyRef& proxy) {
  const std::string& name = proxy->Name();
  if (EngineConfig::PackagesNameWithGUID) {
    std::string hash;
    const std::string url = m_ResBundleIndicies->GetBundleURL(name, hash);
    proxy->CreateLoaderWithGUID(url, hash);
  } else {
    proxy->CreateLoaderWithName(m_ResBundleIndicies->GetBundleURL(name), name);
  }
  m_LoadingSession.push_back(proxy);
}

// Both parameters are taken by value because the routine outlives the call that creates it. A null
// request counts as a missing asset: it is reported and the next name is tried.
rt::Routine LoadBundleAssetTaskAsync::LoadAssets(std::vector<std::string> names, ProxyRef bundle) {
  for (const std::string& name : names) {
    const std::string path = FileUtil::PathCombine(m_RelativeAssetPath, name);
    const std::shared_ptr<rt::AssetBundleRequest> request = bundle->LoadAssetAsync(path);
    if (request) co_yield request;
    const rt::Ref<rt::Object> asset = request ? request->asset() : rt::Ref<rt::Object>();
    if (asset) {
      AddAssetToContainer(name, asset);
    } else {
      AddtoError("Load Asset " + name + " in " + path);
    }
  }
}

// The unit is captured by value since the caller drops it from the queue right after.
// CleanLoadUnit is static, so the timer needs nothing from the task.
void LoadBundleAssetTaskAsync::ScheduleCleanLoadUnit(const UnitRef& unit) {
  const std::weak_ptr<BundleCache> cache = m_BundleCache;
  ACTION release = [cache, unit] {
    if (const std::shared_ptr<BundleCache> live = cache.lock()) CleanLoadUnit(*live, *unit);
  };
  EngineSystem::Instance()->Delay()->StartCoroutine(
      DelayToInvoke::DelayToInvokeDo(std::move(release), kUnitReleaseDelay));
}

}  // namespace Tessary
