#pragma once

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "resources/bundle_cache.h"
#include "resources/load_task.h"
#include "resources/res_bundle_indices.h"

namespace Tessary {

// Loads a set of content packages, at most MaxLoadingSession requests of its own in flight; a
// package that another holder is already loading is polled instead of being requested again.
// Each package is requested from the folder its index record names, on devices
// (EngineConfig::PackagesNameWithGUID) under its hash-bearing file name. The task holds one
// reference per package it got until Clean; a package that failed, or that was asked for twice,
// is named in ErrorList and the task still finishes.
class LoadBundleTask : public LoadTask {
 public:
  using ProxyRef = BundleCache::ProxyRef;
  using BundleMap = std::map<std::string, ProxyRef, std::less<>>;

  // Clean(), then queues the names' proxies (one reference each) in order. Throws
  // ArgumentException when the indices or the cache are null.
  void Init(std::span<const std::string> bundleNames,
            std::shared_ptr<const ResBundleIndices> bundleIndices,
            std::shared_ptr<BundleCache> bundleCache);
  // Gives back every reference the task holds and forgets the packages it got.
  void Clean();

  // Loaded packages over requested ones, at most 1; 1 when none was requested.
  float Process() const;
  int CurBundleCount() const { return static_cast<int>(m_LoadedBundles.size()); }
  int TotalRequestBundleCount() const { return m_TotalRequestBundleCount; }
  // Stores max(count, 0).
  void SetTotalRequestBundleCount(int count);
  // The packages the task got, by name.
  const BundleMap& LoadedBundleList() const { return m_LoadedBundles; }
  // The last package added to LoadedBundleList.
  const std::string& CurLoadBundleName() const { return m_CurLoadBundleName; }
  const ProxyRef& CurLoadBundle() const { return m_CurLoadBundle; }

 protected:
  bool LoadProcess() override;
  // Gives back the references of the queue and of the requests in flight.
  void OnCanceledClean() override;

 private:
  void AddLoadSession(const ProxyRef& proxy);
  // Keeps the reference just taken on a settled proxy, or gives it back with an error.
  void AddLoadedBundle(const ProxyRef& proxy);

  std::shared_ptr<const ResBundleIndices> m_ResBundleIndicies;
  std::shared_ptr<BundleCache> m_BundleCache;
  std::vector<ProxyRef> m_LoadingQueue;
  std::vector<ProxyRef> m_LoadingSession;
  BundleMap m_LoadedBundles;
  std::string m_CurLoadBundleName;
  ProxyRef m_CurLoadBundle;
  int m_TotalRequestBundleCount = 0;
};

}  // namespace Tessary
