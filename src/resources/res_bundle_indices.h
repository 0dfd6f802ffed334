#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "resources/asset_info.h"
#include "resources/bundle_file_info.h"
#include "resources/name_slots.h"

namespace Tessary {

// The live lookups from package file name to its record and from asset name to where the
// asset lives, built once from the shipped and the local index. Names are exact and
// case-sensitive; a missing name gives none, false or the empty text.
//
// An asset entry derived from the records is a few bytes pointing at the name in its record;
// GetAssetInfo makes the AssetInfo it describes on request.
class ResBundleIndices {
 public:
  using BundleRef = std::shared_ptr<BundleFileInfo>;
  using AssetRef = std::shared_ptr<AssetInfo>;

  // Package records, "Resources" records not counted.
  int BundleCount() const { return static_cast<int>(m_BundleFileInfos.size()); }
  BundleRef GetBundleFileInfo(std::string_view name) const;
  bool HasBundleFileInfo(std::string_view name) const;
  AssetRef GetAssetInfo(std::string_view name) const;
  bool HasAssetInfo(std::string_view name) const;
  // The record's location URL, or the empty text.
  std::string GetBundleURL(std::string_view bundleName) const;
  // As above, and `guid` = the record's content hash (empty without a record).
  std::string GetBundleURL(std::string_view bundleName, std::string& guid) const;
  // The project file path of an asset in develop mode: prefix joined with the entry's virtual
  // path (Native entries) or the asset name.
  std::string GetNativeAssetPath(std::string_view assetName, std::string_view filePrefix) const;

  // Adds a record: "Resources" records are all kept in order; a package record replaces one of
  // the same name in that name's first place. None and empty names are skipped.
  void BuildBoundFileInfo(BundleRef info);
  void BuildAssetInfo(std::string_view name, std::string_view fileName,
                      AssetInfo::StorageMode mode);
  // Asset entries from the records: built-in resource assets first, then package assets in the
  // packages' order, so a later registration of a name wins.
  void BuildAssetFromFile();

  // Package records in first-added order.
  const std::vector<BundleRef>& Bundles() const { return m_BundleFileInfos; }
  const std::vector<BundleRef>& ResourceFileInfos() const { return m_ResourceFileInfos; }

  std::string ToString() const;

 private:
  // One asset entry: the name at `offset` in the joined asset names of the record at `source`
  // in m_AssetSources, or, for kOwned, the AssetInfo at `offset` in m_OwnedAssets.
  struct AssetEntry {
    static constexpr std::uint32_t kOwned = 0xFFFFFFFF;
    std::uint32_t source = kOwned;
    std::uint32_t offset = 0;
  };
  std::string_view AssetName(const AssetEntry& entry) const;
  AssetRef MakeAssetInfo(const AssetEntry& entry) const;
  // Enters the entry under its name, replacing an entry of the name in its place.
  void PutAsset(const AssetEntry& entry);

  std::vector<BundleRef> m_BundleFileInfos;
  NameSlots m_BundleIndex;
  std::vector<AssetEntry> m_AssetInfos;
  NameSlots m_AssetIndex;
  std::vector<AssetRef> m_OwnedAssets;
  // The records asset entries were derived from (kept alive by the lists here).
  std::vector<const BundleFileInfo*> m_AssetSources;
  std::vector<BundleRef> m_ResourceFileInfos;
  // Package records replaced after asset entries were derived from them.
  std::vector<BundleRef> m_Replaced;
};

}  // namespace Tessary
