/*
 * Converts one package record between its TAB-separated index line and an object. Reading runs in
 * two steps: SplitCsv cuts the line into views and checks them, then FillFromCsv converts those
 * views into members. Writing emits six fields in the order in which they are read. The location
 * path isn't part of that line and can be shared between records.
 */
#include "resources/bundle_file_info.h"

#include <stdexcept>

#include "engine/integer_parse.h"
#include "engine/log.h"

namespace Tessary {
namespace {

const std::string& EmptyText() {
  // A static string lets LocationPath return a reference even when no path is set.
  static const std::string empty;
  return empty;
}

}  // namespace

BundleFileInfo::BundleFileInfo(std::string fileName) : m_FileName(std::move(fileName)) {}

const std::string& BundleFileInfo::LocationPath() const {
  return m_LocationPath ? *m_LocationPath : EmptyText();
}

void BundleFileInfo::SetLocationPath(const std::string* path) {
  if (path != nullptr) SetLocationPath(*path);
}

void BundleFileInfo::SetLocationPath(std::string path) {
  // A new string is allocated instead of changing the old one, which other records may share.
  m_LocationPath = std::make_shared<const std::string>(std::move(path));
}

void BundleFileInfo::ShareLocationPath(std::shared_ptr<const std::string> path) {
  if (path != nullptr) m_LocationPath = std::move(path);
}

void BundleFileInfo::AddAssetName(std::string_view name) { m_AssetNames.Add(name); }

void BundleFileInfo::AddDependence(std::string_view name) { m_DependenceFiles.Add(name); }

std::string BundleFileInfo::ToCsv() const {
  std::string line;
  AppendCsv(line);
  return line;
}

void BundleFileInfo::AppendCsv(std::string& out) const {
  // The version, an optional seventh field on reading, isn't written here.
  out.append(m_FileName).append("\t").append(m_ContentHash).append("\t").append(m_FileMd5);
  out.append("\t").append(std::to_string(m_Size)).append("\t");
  out.append(m_AssetNames.Joined());
  out += '\t';
  out.append(m_DependenceFiles.Joined());
}

bool BundleFileInfo::SplitCsv(std::string_view csv, CsvFields& fields) {
  if (csv.empty()) return false;
  std::string_view rest = csv;
  for (;;) {
    std::size_t tab = rest.find('\t');
    // Fields past the limit are counted but not stored. Empty ones count too: "a", TAB, TAB, "b"
    // gives three fields, the second empty. The views point into the caller's line, which must
    // outlive their use.
    if (fields.count < kMaxFieldsRead) fields.field[fields.count] = rest.substr(0, tab);
    ++fields.count;
    if (tab == std::string_view::npos) break;
    rest.remove_prefix(tab + 1);
  }
  if (fields.count < Min_Property) {
    Log::LogError("Error AssetFileInfo Small than Min_Property: " + std::string(csv));
    return false;
  }
  if (fields.field[0].empty()) {
    Log::LogError("Error AssetFileInfo Empty or Null Name: " + std::string(csv));
    return false;
  }
  // A line that meets Min_Property but has fewer than six fields throws, while the failures above
  // return false, so callers must expect both.
  if (fields.count < 6)
    throw std::out_of_range("Index record has " + std::to_string(fields.count) +
                            " fields, needs the asset and dependency fields: " + std::string(csv));
  return true;
}

void BundleFileInfo::FillFromCsv(const CsvFields& fields, bool lineOutlives) {
  m_ContentHash = fields.field[1];
  m_FileMd5 = fields.field[2];
  int size = 0;
  // Text that isn't a valid 32-bit integer gives size 0, and the record is still accepted.
  m_Size = TryParseInt32(fields.field[3], size) ? size : 0;
  m_AssetNames.AssignField(fields.field[4], lineOutlives);
  m_DependenceFiles.AssignField(fields.field[5], lineOutlives);
  if (fields.count >= 7) {
    // A version that can't be parsed leaves the record's current one in place.
    if (auto version = Version::FromString(fields.field[6])) SetVersion(std::move(version));
  }
}

std::shared_ptr<BundleFileInfo> BundleFileInfo::FromCsv(std::string_view csv) {
  CsvFields fields;
  if (!SplitCsv(csv, fields)) return nullptr;
  auto info = std::make_shared<BundleFileInfo>(std::string(fields.field[0]));
  // False because nothing is known here about how long the caller's text lives.
  info->FillFromCsv(fields, false);
  return info;
}

std::string BundleFileInfo::ToString() const {
  // Meant for display: the location path comes seventh here, where FromCsv would look for the
  // version.
  return ToCsv() + "\t" + LocationPath() + "\t" + ReversionControl::ToString();
}

}  // namespace Tessary
