#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reversion_control.h"

namespace Tessary {

// One file-index record: a content package file with its content hash, MD5, size, the assets
// inside and the packages it needs first. Written as one TAB-separated line.
class BundleFileInfo : public ReversionControl {
 public:
  // The least number of fields a record line must have.
  static constexpr int Min_Property = 4;
  // The file name of the record that lists assets of the built-in resources.
  static constexpr std::string_view kResourcesName = "Resources";

  explicit BundleFileInfo(std::string fileName);

  const std::string& FileName() const { return m_FileName; }
  const std::string& ContentHash() const { return m_ContentHash; }
  const std::string& FileMd5() const { return m_FileMd5; }
  std::int32_t Size() const { return m_Size; }
  // Names in the order first added, each once.
  const std::vector<std::string>& AssetNames() const { return m_AssetNames; }
  const std::vector<std::string>& Dependences() const { return m_DependenceFiles; }
  const std::string& LocationPath() const { return m_LocationPath; }
  // Ignored for none; an empty text is a value like any other.
  void SetLocationPath(const std::string* path);
  void SetLocationPath(std::string path) { m_LocationPath = std::move(path); }
  bool IsResourceFile() const { return m_FileName == kResourcesName; }

  void SetContentHash(std::string hash) { m_ContentHash = std::move(hash); }
  void SetFileMd5(std::string md5) { m_FileMd5 = std::move(md5); }
  void SetSize(std::int32_t size) { m_Size = size; }
  // Adds each name not yet present, keeping first-added order.
  void AddAssetName(std::string_view name);
  void AddDependence(std::string_view name);

  // Fields 0 to 5 of the record line: name, hash, MD5, size, assets and dependencies joined
  // with ";", separated by TABs.
  std::string ToCsv() const;
  // Appends ToCsv() to out (no allocation of its own for the line).
  void AppendCsv(std::string& out) const;
  // The record of one line, or none (logged) for a line with too few fields or no name. A line
  // of 4 or 5 fields throws std::out_of_range, which ends the reading of a whole index.
  static std::shared_ptr<BundleFileInfo> FromCsv(std::string_view csv);
  // ToCsv(), TAB, LocationPath, TAB, the language, resolution and version.
  std::string ToString() const override;

 private:
  std::string m_FileName;
  std::string m_ContentHash;
  std::string m_FileMd5;
  std::int32_t m_Size = 0;
  std::vector<std::string> m_AssetNames;
  std::vector<std::string> m_DependenceFiles;
  std::string m_LocationPath;
};

}  // namespace Tessary
