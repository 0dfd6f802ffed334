/*
 * Moves bundle proxies from a queue, through the requests in flight, into the map of loaded
 * bundles. Init fills the queue, each LoadProcess call advances what it can, and Clean returns the
 * references left in all three places. At every handover the new reference is copied before the
 * old one is released, so the count does not drop in between.
 */
#include "resources/load_bundle_task.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "engine/engine_config.h"
#include "engine/exceptions.h"

namespace Tessary {

void LoadBundleTask::Init(std::span<const std::string> bundleNames,
                          std::shared_ptr<const ResBundleIndices> bundleIndices,
                          std::shared_ptr<BundleCache> bundleCache) {
  if (!bundleIndices) throw ArgumentException("Value cannot be null.", "bundleIndices");
  if (!bundleCache) throw ArgumentException("Value cannot be null.", "bundleCache");
  // Must precede the assignment of m_BundleCache: the old references go back to the cache they
  // came from.
  Clean();
  m_ResBundleIndicies = std::move(bundleIndices);
  m_BundleCache = std::move(bundleCache);
  for (const std::string& name : bundleNames) {
    if (ProxyRef proxy = m_BundleCache->CreateProxy(name)) {
      m_LoadingQueue.push_back(std::move(proxy));
    } else {
      AddtoError(name);
    }
  }
  // Names without a proxy are left out of the total: three names with one refused give 2.
  SetTotalRequestBundleCount(static_cast<int>(m_LoadingQueue.size()));
}

void LoadBundleTask::Clean() {
  OnCanceledClean();
  if (m_BundleCache) {
    for (const auto& [name, proxy] : m_LoadedBundles) m_BundleCache->ReleaseProxy(proxy);
  }
  m_LoadedBundles.clear();
}

// A failed or repeated bundle stays in the total but not in the loaded count: two requests with
// one failure end at 0.5.
float LoadBundleTask::Process() const {
  if (m_TotalRequestBundleCount == 0) return 1.0f;
  return std::min(
      1.0f, static_cast<float>(CurBundleCount()) / static_cast<float>(m_TotalRequestBundleCount));
}

void LoadBundleTask::SetTotalRequestBundleCount(int count) {
  m_TotalRequestBundleCount = std::max(count, 0);
}

// Polling the session first frees slots for the queue walk that follows.
bool LoadBundleTask::LoadProcess() {
  // Each entry leaves its list before the process event fires, so a handler that cleans or
  // re-initialises the task leaves nothing behind for this walk.
  for (std::size_t i = 0; i < m_LoadingSession.size();) {
    const ProxyRef proxy = m_LoadingSession[i];
    proxy->TryLoadBundleFromLoader();
    if (!proxy->Loaded() && !proxy->Failed()) {
      ++i;
      continue;
    }
    m_LoadingSession.erase(m_LoadingSession.begin() + static_cast<std::ptrdiff_t>(i));
    AddLoadedBundle(m_BundleCache->CopyProxy(proxy));
    m_BundleCache->ReleaseProxy(proxy);
  }

  for (std::size_t i = 0; i < m_LoadingQueue.size();) {
    const ProxyRef proxy = m_LoadingQueue[i];
    const bool settled = proxy->Loaded() || proxy->Failed();
    if (!settled && proxy->IsLoading()) {
      proxy->TryLoadBundleFromLoader();
      ++i;
      continue;
    }
    // With the session full, the walk stops at the first proxy that needs a request; entries
    // behind it wait for the next call, even settled ones.
    if (!settled && static_cast<int>(m_LoadingSession.size()) >= m_MaxLoadingSession) {
      return false;
    }
    m_LoadingQueue.erase(m_LoadingQueue.begin() + static_cast<std::ptrdiff_t>(i));
    if (settled) {
      AddLoadedBundle(m_BundleCache->CopyProxy(proxy));
    } else {
      AddLoadSession(m_BundleCache->CopyProxy(proxy));
    }
    m_BundleCache->ReleaseProxy(proxy);
  }
  return m_LoadingQueue.empty() && m_LoadingSession.empty();
}

void LoadBundleTask::OnCanceledClean() {
  if (m_BundleCache) {
    for (const ProxyRef& proxy : m_LoadingQueue) m_BundleCache->ReleaseProxy(proxy);
    for (const ProxyRef& proxy : m_LoadingSession) m_BundleCache->ReleaseProxy(proxy);
  }
  m_LoadingQueue.clear();
  m_LoadingSession.clear();
}

void LoadBundleTask::AddLoadSession(const ProxyRef& proxy) {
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

void LoadBundleTask::AddLoadedBundle(const ProxyRef& proxy) {
  // A repeated name is caught before emplace, which would keep the old entry and leave the extra
  // reference with no owner.
  if (!proxy->Loaded() || m_LoadedBundles.contains(proxy->Name())) {
    AddtoError(proxy->Name());
    m_BundleCache->ReleaseProxy(proxy);
    return;
  }
  m_LoadedBundles.emplace(proxy->Name(), proxy);
  m_CurLoadBundleName = proxy->Name();
  m_CurLoadBundle = proxy;
  OnProcess();
}

}  // namespace Tessary
