#include "resources/res_bundle_indices.h"

#include "engine/file_util.h"
#include "engine/log.h"

namespace Tessary {

namespace {

constexpr std::string_view kResources = BundleFileInfo::kResourcesName;

}  // namespace

ResBundleIndices::BundleRef ResBundleIndices::GetBundleFileInfo(std::string_view name) const {
  auto position = m_BundleIndex.Find(
      name, [this](std::uint32_t at) -> std::string_view { return m_BundleFileInfos[at]->FileName(); });
  return position ? m_BundleFileInfos[*position] : nullptr;
}

bool ResBundleIndices::HasBundleFileInfo(std::string_view name) const {
  return GetBundleFileInfo(name) != nullptr;
}

std::string_view ResBundleIndices::AssetName(const AssetEntry& entry) const {
  if (entry.source == AssetEntry::kOwned) return m_OwnedAssets[entry.offset]->Name();
  const std::string_view names =
      m_AssetSources[entry.source]->AssetNames().Joined().substr(entry.offset);
  return names.substr(0, names.find(';'));
}

ResBundleIndices::AssetRef ResBundleIndices::MakeAssetInfo(const AssetEntry& entry) const {
  if (entry.source == AssetEntry::kOwned) return m_OwnedAssets[entry.offset];
  const BundleFileInfo& record = *m_AssetSources[entry.source];
  const bool resource = record.IsResourceFile();
  return std::make_shared<AssetInfo>(
      std::string(AssetName(entry)), resource ? std::string(kResources) : record.FileName(),
      resource ? AssetInfo::StorageMode::Resources : AssetInfo::StorageMode::BundleFile);
}

ResBundleIndices::AssetRef ResBundleIndices::GetAssetInfo(std::string_view name) const {
  auto position = m_AssetIndex.Find(
      name, [this](std::uint32_t at) { return AssetName(m_AssetInfos[at]); });
  return position ? MakeAssetInfo(m_AssetInfos[*position]) : nullptr;
}

bool ResBundleIndices::HasAssetInfo(std::string_view name) const {
  return m_AssetIndex
      .Find(name, [this](std::uint32_t at) { return AssetName(m_AssetInfos[at]); })
      .has_value();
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
  const auto [position, added] = m_BundleIndex.Insert(
      info->FileName(), static_cast<std::uint32_t>(m_BundleFileInfos.size()),
      [this](std::uint32_t at) -> std::string_view { return m_BundleFileInfos[at]->FileName(); });
  if (added) {
    m_BundleFileInfos.push_back(std::move(info));
    return;
  }
  if (!m_AssetInfos.empty()) m_Replaced.push_back(m_BundleFileInfos[position]);
  m_BundleFileInfos[position] = std::move(info);
}

void ResBundleIndices::PutAsset(const AssetEntry& entry) {
  const auto [position, added] =
      m_AssetIndex.Insert(AssetName(entry), static_cast<std::uint32_t>(m_AssetInfos.size()),
                          [this](std::uint32_t at) { return AssetName(m_AssetInfos[at]); });
  if (added)
    m_AssetInfos.push_back(entry);
  else
    m_AssetInfos[position] = entry;
}

void ResBundleIndices::BuildAssetInfo(std::string_view name, std::string_view fileName,
                                      AssetInfo::StorageMode mode) {
  if (name.empty()) return;
  m_OwnedAssets.push_back(std::make_shared<AssetInfo>(std::string(name), std::string(fileName), mode));
  PutAsset({AssetEntry::kOwned, static_cast<std::uint32_t>(m_OwnedAssets.size() - 1)});
}

void ResBundleIndices::BuildAssetFromFile() {
  const auto derive = [this](const BundleRef& record) {
    if (record->AssetNames().empty()) return;
    const auto source = static_cast<std::uint32_t>(m_AssetSources.size());
    m_AssetSources.push_back(record.get());
    const std::string_view joined = record->AssetNames().Joined();
    for (std::string_view asset : record->AssetNames()) {
      PutAsset({source, static_cast<std::uint32_t>(asset.data() - joined.data())});
    }
  };
  for (const auto& record : m_ResourceFileInfos) derive(record);
  for (const auto& record : m_BundleFileInfos) derive(record);
}

std::string ResBundleIndices::ToString() const {
  std::string text = "AssetInfo:\n";
  for (const auto& asset : m_AssetInfos) text += MakeAssetInfo(asset)->ToString() + "\n";
  text += "Bundle AssetFileInfo:\n";
  for (const auto& record : m_BundleFileInfos) text += record->ToString() + "\n";
  text += "Resources AssetFileInfo:\n";
  for (const auto& record : m_ResourceFileInfos) text += record->ToString() + "\n";
  return text;
}

}  // namespace Tessary
