#pragma once

#include <string>

#include "engine/reversion_control.h"

namespace Tessary {

// Where one named asset lives: in the built-in resources, in a project file (develop mode) or
// inside a content package.
class AssetInfo : public ReversionControl {
 public:
  enum class StorageMode { Resources = 0, Native = 1, BundleFile = 2 };

  AssetInfo(std::string name, std::string virtualPath, StorageMode mode);

  const std::string& Name() const { return m_Name; }
  // The package file name, "Resources", or a path below the project's asset folder.
  const std::string& VirtualPath() const { return m_VirtualPath; }
  StorageMode Storage() const { return m_StorageMode; }

  static const char* StorageModeName(StorageMode mode);
  // Name, TAB, virtual path, TAB, storage mode name, TAB, language, resolution and version.
  std::string ToString() const override;

 private:
  std::string m_Name;
  std::string m_VirtualPath;
  StorageMode m_StorageMode;
};

}  // namespace Tessary
