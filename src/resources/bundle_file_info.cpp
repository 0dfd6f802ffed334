#include "resources/bundle_file_info.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "engine/integer_parse.h"
#include "engine/log.h"

namespace Tessary {
namespace {

constexpr std::size_t kMaxFieldsRead = 7;

void AddUnique(std::vector<std::string>& names, std::string_view name) {
  if (std::find(names.begin(), names.end(), name) == names.end()) names.emplace_back(name);
}

// Splits a ";"-joined list, dropping empty names and repeats.
void AddSplitNames(std::vector<std::string>& names, std::string_view list) {
  names.reserve(names.size() + std::count(list.begin(), list.end(), ';') + 1);
  while (!list.empty()) {
    std::size_t cut = list.find(';');
    std::string_view name = list.substr(0, cut);
    if (!name.empty()) AddUnique(names, name);
    if (cut == std::string_view::npos) break;
    list.remove_prefix(cut + 1);
  }
}

void AppendJoined(std::string& out, const std::vector<std::string>& names) {
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i != 0) out += ';';
    out += names[i];
  }
}

}  // namespace

BundleFileInfo::BundleFileInfo(std::string fileName) : m_FileName(std::move(fileName)) {}

void BundleFileInfo::SetLocationPath(const std::string* path) {
  if (path != nullptr) m_LocationPath = *path;
}

void BundleFileInfo::AddAssetName(std::string_view name) { AddUnique(m_AssetNames, name); }

void BundleFileInfo::AddDependence(std::string_view name) { AddUnique(m_DependenceFiles, name); }

std::string BundleFileInfo::ToCsv() const {
  std::string line;
  AppendCsv(line);
  return line;
}

void BundleFileInfo::AppendCsv(std::string& out) const {
  out.append(m_FileName).append("\t").append(m_ContentHash).append("\t").append(m_FileMd5);
  out.append("\t").append(std::to_string(m_Size)).append("\t");
  AppendJoined(out, m_AssetNames);
  out += '\t';
  AppendJoined(out, m_DependenceFiles);
}

std::shared_ptr<BundleFileInfo> BundleFileInfo::FromCsv(std::string_view csv) {
  if (csv.empty()) return nullptr;

  std::array<std::string_view, kMaxFieldsRead> fields;
  std::size_t count = 0;
  std::string_view rest = csv;
  for (;;) {
    std::size_t tab = rest.find('\t');
    if (count < kMaxFieldsRead) fields[count] = rest.substr(0, tab);
    ++count;
    if (tab == std::string_view::npos) break;
    rest.remove_prefix(tab + 1);
  }

  if (count < Min_Property) {
    Log::LogError("Error AssetFileInfo Small than Min_Property: " + std::string(csv));
    return nullptr;
  }
  if (fields[0].empty()) {
    Log::LogError("Error AssetFileInfo Empty or Null Name: " + std::string(csv));
    return nullptr;
  }

  auto info = std::make_shared<BundleFileInfo>(std::string(fields[0]));
  info->m_ContentHash = fields[1];
  info->m_FileMd5 = fields[2];
  int size = 0;
  info->m_Size = TryParseInt32(fields[3], size) ? size : 0;
  if (count < 6)
    throw std::out_of_range("Index record has " + std::to_string(count) +
                            " fields, needs the asset and dependency fields: " + std::string(csv));
  AddSplitNames(info->m_AssetNames, fields[4]);
  AddSplitNames(info->m_DependenceFiles, fields[5]);
  if (count >= 7) {
    if (auto version = Version::FromString(fields[6])) info->SetVersion(std::move(version));
  }
  return info;
}

std::string BundleFileInfo::ToString() const {
  return ToCsv() + "\t" + m_LocationPath + "\t" + ReversionControl::ToString();
}

}  // namespace Tessary
