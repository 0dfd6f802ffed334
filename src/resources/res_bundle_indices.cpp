#include "resources/res_bundle_indices.h"

#include "engine/file_util.h"
#include "engine/log.h"

namespace Tessary {

ResBundleIndices::BundleRef ResBundleIndices::GetBundleFileInfo(std::string_view name) const {
  auto it = m_BundleIndex.find(name);
  return it == m_BundleIndex.end() ? nullptr : m_BundleFileInfos[it->second];
}

bool ResBundleIndices::HasBundleFileInfo(std::string_view name) const {
  return m_BundleIndex.contains(name);
}

ResBundleIndices::AssetRef ResBundleIndices::GetAssetInfo(std::string_view name) const {
  auto it = m_AssetIndex.find(name);
  return it == m_AssetIndex.end() ? nullptr : m_AssetInfos[it->second];
}

bool ResBundleIndices::HasAssetInfo(std::string_view name) const {
  return m_AssetIndex.contains(name);
}

std::string ResBundleIndices::GetBundleURL(std::string_view bundleName) const {
  BundleRef info = GetBundleFileInfo(bundleName);
  return info ? info->LocationPath() : std::string();
}

std::string ResBundleIndices::GetBundleURL(std::string_view bundleName, std::string& guid) const {
  BundleRef info = GetBundleFileInfo(bundleName);
  guid = info ? info->ContentHash() : std::string();
  return info ? info->LocationPath() : std::string();
}

std::string ResBundleIndices::GetNativeAssetPath(std::string_view assetName,
                                                 std::string_view filePrefix) const {
  std::string path(assetName);
  if (AssetRef info = GetAssetInfo(assetName)) {
    if (info->Storage() == AssetInfo::StorageMode::Native)
      path = info->VirtualPath();
    else
      Log::LogError("Load Not Native. Use Origin: " + std::string(assetName));
  }
  return FileUtil::PathCombine(filePrefix, path);
}

void ResBundleIndices::BuildBoundFileInfo(BundleRef info) {
  if (!info || info->FileName().empty()) return;
  if (info->IsResourceFile()) {
    m_ResourceFileInfos.push_back(std::move(info));
    return;
  }
  auto [it, added] = m_BundleIndex.try_emplace(info->FileName(), m_BundleFileInfos.size());
  if (added)
    m_BundleFileInfos.push_back(std::move(info));
  else
    m_BundleFileInfos[it->second] = std::move(info);
}

void ResBundleIndices::BuildAssetInfo(std::string_view name, std::string_view fileName,
                                      AssetInfo::StorageMode mode) {
  if (name.empty()) return;
  auto entry = std::make_shared<AssetInfo>(std::string(name), std::string(fileName), mode);
  auto [it, added] = m_AssetIndex.try_emplace(std::string(name), m_AssetInfos.size());
  if (added)
    m_AssetInfos.push_back(std::move(entry));
  else
    m_AssetInfos[it->second] = std::move(entry);
}

void ResBundleIndices::BuildAssetFromFile() {
  for (const auto& record : m_ResourceFileInfos)
    for (const auto& asset : record->AssetNames())
      BuildAssetInfo(asset, BundleFileInfo::kResourcesName, AssetInfo::StorageMode::Resources);
  for (const auto& record : m_BundleFileInfos)
    for (const auto& asset : record->AssetNames())
      BuildAssetInfo(asset, record->FileName(), AssetInfo::StorageMode::BundleFile);
}

std::string ResBundleIndices::ToString() const {
  std::string text = "AssetInfo:\n";
  for (const auto& asset : m_AssetInfos) text += asset->ToString() + "\n";
  text += "Bundle AssetFileInfo:\n";
  for (const auto& record : m_BundleFileInfos) text += record->ToString() + "\n";
  text += "Resources AssetFileInfo:\n";
  for (const auto& record : m_ResourceFileInfos) text += record->ToString() + "\n";
  return text;
}

}  // namespace Tessary
