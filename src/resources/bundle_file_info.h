#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/reversion_control.h"
#include "resources/name_list.h"

namespace Tessary {

class FileIndices;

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
  const NameList& AssetNames() const { return m_AssetNames; }
  const NameList& Dependences() const { return m_DependenceFiles; }
  const std::string& LocationPath() const;
  // Ignored for none; an empty text is a value like any other.
  void SetLocationPath(const std::string* path);
  void SetLocationPath(std::string path);
  // One location text shared by many records (an index's folder URL).
  void ShareLocationPath(std::shared_ptr<const std::string> path);
  bool IsResourceFile() const { return m_FileName == kResourcesName; }

  void SetContentHash(std::string hash) { m_ContentHash = std::move(hash); }
  void SetFileMd5(std::string md5) { m_FileMd5 = std::move(md5); }
  void SetSize(std::int32_t size) { m_Size = size; }
  // Adds each name not yet present, keeping first-added order (a name holding ";" is split
  // there, as the line reader would).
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
  friend class FileIndices;
  static constexpr std::size_t kMaxFieldsRead = 7;
  struct CsvFields {
    std::array<std::string_view, kMaxFieldsRead> field;
    std::size_t count = 0;
  };
  // The fields of a line that holds a record; false (logged as FromCsv says) for one that does
  // not. Throws std::out_of_range for a line of 4 or 5 fields.
  static bool SplitCsv(std::string_view csv, CsvFields& fields);
  // Fields 1 to 6 (field 0 is the file name given to the constructor). The name lists view the
  // line when `lineOutlives` says its text stays unchanged for the record's life.
  void FillFromCsv(const CsvFields& fields, bool lineOutlives);

  std::string m_FileName;
  std::string m_ContentHash;
  std::string m_FileMd5;
  std::int32_t m_Size = 0;
  NameList m_AssetNames;
  NameList m_DependenceFiles;
  std::shared_ptr<const std::string> m_LocationPath;
};

}  // namespace Tessary
