#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "resources/bundle_proxy.h"

namespace Tessary {

// The proxies of the content packages in use, one per package name, reference counted: a
// package stays loaded while anybody holds a reference and is unloaded when the last one is
// given back, unless it is persistent. Every holder gives back what it took. A proxy that has
// left the cache (its count reached 0) is stale: giving it back again, or too often, never
// touches a newer proxy of the same name. Main thread only.
class BundleCache {
 public:
  using ProxyRef = std::shared_ptr<BundleProxy>;

  // The proxy of the name, made (unloaded, count 0) when absent, with its count raised by one;
  // null for an empty name.
  ProxyRef CreateProxy(const std::string& name);
  // The same proxy with its count raised by one; null passes through.
  ProxyRef CopyProxy(const ProxyRef& proxy);
  // Lowers the count by one; at 0 or below the proxy leaves the cache and is closed (see
  // BundleProxy::Close). Null is ignored.
  void ReleaseProxy(const ProxyRef& proxy);
  // ReleaseProxy of the name's proxy; an empty or absent name is ignored.
  void ReleaseProxyByName(const std::string& name);
  // Whether the name's proxy holds its package; false for an empty or absent name.
  bool IsLoaded(const std::string& name) const;
  // Marks the name's package persistent, making its proxy when absent: one reference more, kept
  // for good. An empty name is ignored.
  void SetPersist(const std::string& bundleName);
  // The proxy exists and more than one reference is held on it.
  static bool IsShared(const ProxyRef& proxy);

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };

  std::unordered_map<std::string, ProxyRef, Hash, std::equal_to<>> m_BundleProxyCache;
};

}  // namespace Tessary
