/*
 * Fetches one package either through a polled request or by reading its bytes within the call, and
 * holds it until Close. The CreateLoader variants end in CreateLoaderWithName, which starts the
 * request; TryLoadBundleFromLoader must then be called until it returns true, since nothing else
 * moves a finished request's package into m_Bundle. ImmediatelyLoad fills m_Bundle itself. A
 * failure stays in m_Failed until a new request, a successful immediate load or Close clears it.
 */
#include "resources/bundle_proxy.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

#include "engine/file_util.h"
#include "engine/log.h"
#include "runtime/io/content_name.h"
#include "runtime/io/file_system.h"

namespace Tessary {
namespace {

// The package file at the path, or none when its name is not a plain content name, it is
// larger than a package may be, or it cannot be read.
std::optional<std::string> ReadPackageFile(const std::string& path, const std::string& name) {
  if (!rt::IsValidContentName(name)) return std::nullopt;
  rt::FileSystem& fs = rt::FileSystem::Current();
  rt::Result<std::uint64_t> size = fs.FileSize(path);
  // The size is asked first, so a file over the limit is turned away before its bytes are read
  // into memory.
  if (!size || size.value() > rt::AssetBundle::limits().max_file_size) return std::nullopt;
  rt::Result<std::string> bytes = fs.ReadFile(path);
  if (!bytes) return std::nullopt;
  return std::move(bytes).value();
}

// Lets go of a request. The runtime cannot stop a load under way, so a request still pending
// unloads its package the moment it arrives: otherwise that package would hold its name and
// make a newer request of the same name fail.
void DropRequest(std::shared_ptr<rt::AssetBundleCreateRequest>& request) {
  if (request && !request->isDone()) {
    // The listener captures nothing and takes the request from its argument, so it still works
    // when the proxy that started the load has been destroyed.
    request->completed().AddListener([](rt::AsyncOperation& done) {
      const rt::Ref<rt::AssetBundle> bundle =
          static_cast<rt::AssetBundleCreateRequest&>(done).assetBundle();
      if (bundle) bundle->Unload(false);
    });
  }
  request.reset();
}

}  // namespace

BundleProxy::BundleProxy(std::string name) : m_Name(std::move(name)) {
  if (m_Name.empty()) throw std::invalid_argument("BundleProxy needs a package name");
}

BundleProxy::~BundleProxy() { DropRequest(m_Loader); }

void BundleProxy::SetPersist() {
  m_Persist = true;
  // This reference has no matching release here, so balanced IncRefCount and DecRefCount calls
  // cannot bring the count down to 0.
  ++m_RefCount;
}

rt::Ref<rt::Object> BundleProxy::LoadAsset(const std::string& name) {
  if (name.empty() || !Loaded()) return {};
  return m_Bundle->LoadAsset(name);
}

std::shared_ptr<rt::AssetBundleRequest> BundleProxy::LoadAssetAsync(const std::string& name) {
  if (name.empty() || !Loaded()) return nullptr;
  return m_Bundle->LoadAssetAsync(name);
}

void BundleProxy::CreateLoaderWithName(const std::string& url, const std::string& name) {
  if (m_Loader) Log::LogWarning("Loader Aleady exist:" + name);
  DropRequest(m_Loader);
  m_Failed = false;
  m_LoaderUrl = FileUtil::PathCombine(url, name);
  if (url.empty() || !rt::IsValidContentName(name)) {
    Log::LogError("Load Bundle Failed:" + m_LoaderUrl + " reason:" +
                  (url.empty() ? "the package has no location" : "not a valid package file name"));
    Fail();
    return;
  }
  m_Loader = rt::AssetBundle::LoadFromFileAsync(m_LoaderUrl);
}

void BundleProxy::CreateLoader(const std::string& url) { CreateLoaderWithName(url, m_Name); }

void BundleProxy::CreateLoaderWithGUID(const std::string& url, const std::string& guidFix) {
  // The hash goes before the last dot: "a.b.x" with 9f3c becomes "a.b.9f3c.x". A name without a
  // dot gets it at the end, so "main" becomes "main.9f3c".
  const std::size_t dot = m_Name.rfind('.');
  const std::string name = dot == std::string::npos
                               ? m_Name + "." + guidFix
                               : m_Name.substr(0, dot) + "." + guidFix + m_Name.substr(dot);
  CreateLoaderWithName(url, name);
}

bool BundleProxy::TryLoadBundleFromLoader() {
  // A settled proxy answers at once, so polling again neither repeats the warning nor changes the
  // outcome.
  if (Loaded() || m_Failed) return true;
  if (!m_Loader) {
    m_Failed = true;
    return true;
  }
  if (!m_Loader->isDone()) return false;
  m_Bundle = m_Loader->assetBundle();
  m_Failed = !m_Bundle;
  if (m_Failed) Log::LogWarning("Load Bundle " + m_Name + " Failed. At: " + m_LoaderUrl);
  m_Loader.reset();
  return true;
}

void BundleProxy::ImmediatelyLoad(const std::string& url) {
  if (Loaded()) return;
  const std::string path = FileUtil::PathCombine(url, m_Name);
  Log::LogInfo("[ImmediatelyLoad]:" + path);
  const std::optional<std::string> bytes = ReadPackageFile(path, m_Name);
  if (!bytes) {
    Log::LogError("BundleProxy Immediately Read Failed From File " + path);
    Fail();
    return;
  }
  m_Bundle = rt::AssetBundle::LoadFromMemory(*bytes);
  if (!m_Bundle) {
    Log::LogError("BundleProxy Immediately Load Failed From bytes at File " + path);
    Fail();
    return;
  }
  m_Failed = false;
}

void BundleProxy::Close() {
  // The request and the failure are cleared even for a persistent package; only its count and the
  // package itself are spared below.
  DropRequest(m_Loader);
  m_Failed = false;
  if (m_Persist) {
    Log::LogError("Close a Persist AssetsBundle: " + m_Name);
    return;
  }
  // The count is reset before the Loaded test, so a proxy whose load never succeeded loses its
  // references too.
  m_RefCount = 0;
  if (!Loaded()) {
    Log::LogWarning("ReClose AssetsBundleL " + m_Name);
    return;
  }
  m_Bundle->Unload(m_UnloadAllLoadedObjects);
  m_Bundle = {};
}

void BundleProxy::Fail() {
  m_Failed = true;
  DropRequest(m_Loader);
}

}  // namespace Tessary
