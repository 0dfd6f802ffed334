/*
 * Reads a named text by asking one package's proxy for the matching ".bytes" asset and returning
 * its contents; Init must supply the proxy first.
 */
#include "resources/text_file_cache.h"

#include <utility>

#include "engine/file_util.h"
#include "runtime/assets/text_asset.h"

namespace Tessary {

TextFileCache::TextFileCache(std::string bundlePath, std::string relativeAssetPath)
    : m_BundlePath(std::move(bundlePath)), m_RelativeAssetPath(std::move(relativeAssetPath)) {}

void TextFileCache::Init(std::shared_ptr<BundleCache> bundleCache) {
  m_BundleCache = std::move(bundleCache);
  // A null package cache leaves the proxy null too, and reads then give nothing.
  m_MainProxy = m_BundleCache ? m_BundleCache->CreateProxy(m_BundlePath) : nullptr;
}

std::optional<std::string> TextFileCache::LoadFileContent(const std::string& name) {
  return LoadFileFromBundle(name, m_MainProxy);
}

std::optional<std::string> TextFileCache::LoadFileFromBundle(const std::string& name,
                                                             const BundleCache::ProxyRef& proxy) {
  if (!proxy) return std::nullopt;
  const rt::Ref<rt::Object> asset =
      proxy->LoadAsset(FileUtil::PathCombine(m_RelativeAssetPath, name + ".bytes"));
  // The cast gives null both for a missing asset and for one of another type, so one test covers
  // the two.
  const auto* text = dynamic_cast<const rt::TextAsset*>(asset.get());
  if (text == nullptr) return std::nullopt;
  return text->bytes();
}

}  // namespace Tessary
