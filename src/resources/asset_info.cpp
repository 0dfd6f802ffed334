/*
 * Turns the storage mode into fixed text and joins it with the name, path and inherited revision
 * text into one TAB-separated line.
 */
#include "resources/asset_info.h"

namespace Tessary {

AssetInfo::AssetInfo(std::string name, std::string virtualPath, StorageMode mode)
    : m_Name(std::move(name)), m_VirtualPath(std::move(virtualPath)), m_StorageMode(mode) {}

const char* AssetInfo::StorageModeName(StorageMode mode) {
  switch (mode) {
    case StorageMode::Resources:
      return "Resources";
    case StorageMode::Native:
      return "Native";
    case StorageMode::BundleFile:
      break;
  }
  // Shared by BundleFile and by values outside the enumeration, so the result is never null.
  return "BundleFile";
}

std::string AssetInfo::ToString() const {
  return m_Name + "\t" + m_VirtualPath + "\t" + StorageModeName(m_StorageMode) + "\t" +
         ReversionControl::ToString();
}

}  // namespace Tessary
