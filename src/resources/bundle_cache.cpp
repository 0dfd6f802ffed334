#include "resources/bundle_cache.h"

namespace Tessary {

BundleCache::ProxyRef BundleCache::CreateProxy(const std::string& name) {
  if (name.empty()) return nullptr;
  ProxyRef& proxy = m_BundleProxyCache[name];
  if (!proxy) proxy = std::make_shared<BundleProxy>(name);
  proxy->IncRefCount();
  return proxy;
}

BundleCache::ProxyRef BundleCache::CopyProxy(const ProxyRef& proxy) {
  if (proxy) proxy->IncRefCount();
  return proxy;
}

void BundleCache::ReleaseProxy(const ProxyRef& proxy) {
  if (!proxy) return;
  proxy->DecRefCount();
  if (proxy->RefCount() > 0) return;
  // Only this very proxy leaves the cache: a stale one, given back after a newer proxy of its
  // name was made, must not take that one with it.
  const auto entry = m_BundleProxyCache.find(proxy->Name());
  if (entry != m_BundleProxyCache.end() && entry->second == proxy) {
    m_BundleProxyCache.erase(entry);
  }
  proxy->Close();
}

void BundleCache::ReleaseProxyByName(const std::string& name) {
  if (name.empty()) return;
  const auto entry = m_BundleProxyCache.find(name);
  if (entry == m_BundleProxyCache.end()) return;
  const ProxyRef proxy = entry->second;
  ReleaseProxy(proxy);
}

bool BundleCache::IsLoaded(const std::string& name) const {
  if (name.empty()) return false;
  const auto entry = m_BundleProxyCache.find(name);
  return entry != m_BundleProxyCache.end() && entry->second->Loaded();
}

void BundleCache::SetPersist(const std::string& bundleName) {
  const ProxyRef proxy = CreateProxy(bundleName);
  if (!proxy) return;
  proxy->SetPersist();
  proxy->DecRefCount();
}

bool BundleCache::IsShared(const ProxyRef& proxy) { return proxy && proxy->RefCount() > 1; }

}  // namespace Tessary
