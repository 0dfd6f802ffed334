#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "resources/bundle_cache.h"
#include "resources/load_asset_task.h"
#include "resources/load_unit.h"
#include "resources/res_bundle_indices.h"
#include "runtime/core/routine.h"

namespace Tessary {

// The device's asset load: the requested names grouped into one load unit per package, the
// units queued so that packages referenced least (and units sharing a first dependency, side by
// side) come first, then served in queue order. For each unit the dependencies and the package
// are requested (MaxLoadingSession requests of its own in flight, a soft limit: when full the
// routine waits one frame, then requests anyway), then the unit's assets load one at a time from
// <relative path>/<name>, the main asset first. A unit's references are given back 10 s of
// scaled time after it is done, by a timer on the engine's behaviour that holds the unit but not
// the task, and that finds nothing to give back once the package cache is gone. Names without a
// package record, names of a package that failed and assets a package lacks are named in
// ErrorList; the task always finishes. Main thread only.
class LoadBundleAssetTaskAsync : public LoadAssetTask {
 public:
  using ProxyRef = BundleCache::ProxyRef;
  using UnitRef = std::shared_ptr<LoadUnit>;
  // Seconds from a unit's end to the return of its references.
  static constexpr float kUnitReleaseDelay = 10.0f;

  // Builds and queues the units, taking their references. Throws ArgumentException when the
  // names (none), the indices or the cache are null.
  void Init(std::optional<std::span<const std::string>> assetNames,
            std::shared_ptr<const ResBundleIndices> bundleIndicies,
            std::shared_ptr<BundleCache> cache, std::string relativePath);

  rt::Routine CoroutineMethod() override;

  // Sets the unit's LoadOrder and SortHash from the reference counts its proxies have now.
  static void ComputerOrderAndHash(LoadUnit& unit);
  // Inserts the unit at its place in the queue; null is ignored.
  void AddUnitToQueue(const UnitRef& unit);
  // Gives back the unit's references to `cache` and forgets its proxies.
  static void CleanLoadUnit(BundleCache& cache, LoadUnit& unit);

  // The units still to be served, in order.
  const std::vector<UnitRef>& LoadingQueue() const { return m_LoadingQueue; }

 protected:
  // Gives back the references of the queued units (at once) and of the requests in flight.
  void OnCanceledClean() override;

 private:
  // Polls the requests in flight; a settled one gives back its in-flight reference.
  void ProcessLoadingSession();
  // MaxLoadingSession requests of this task are in flight, or more.
  bool SessionFull() const;
  // Starts the request of a proxy whose in-flight reference was just taken.
  void AddLoadSession(const ProxyRef& proxy);
  // Loads the assets of `bundle` one at a time, in order.
  rt::Routine LoadAssets(std::vector<std::string> names, ProxyRef bundle);
  // Gives the unit's references back after kUnitReleaseDelay.
  void ScheduleCleanLoadUnit(const UnitRef& unit);

  std::shared_ptr<const ResBundleIndices> m_ResBundleIndicies;
  std::shared_ptr<BundleCache> m_BundleCache;
  std::vector<UnitRef> m_LoadingQueue;
  std::vector<ProxyRef> m_LoadingSession;
  std::string m_RelativeAssetPath;
};

}  // namespace Tessary
