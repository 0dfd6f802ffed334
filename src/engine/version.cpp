#include "engine/version.h"

#include <map>
#include <mutex>
#include <stdexcept>
#include <tuple>

#include "engine/composite_format.h"
#include "engine/integer_parse.h"

namespace Tessary {
namespace {

// The table of versions made from texts. Worker threads read index files and make versions, so
// the table is locked. Never destroyed: a worker may still make a version while the process ends.
struct VersionTable {
  std::mutex mutex;
  std::map<std::string, std::shared_ptr<const Version>, std::less<>> s_AllVersion;
  std::shared_ptr<const Version> s_Empty;

  VersionTable() {
    s_Empty = std::make_shared<const Version>(0, 0, 0);
    s_AllVersion.emplace("0.0.0", s_Empty);
  }
};

VersionTable& Table() {
  static VersionTable* table = new VersionTable();
  return *table;
}

auto Fields(const Version& v) {
  return std::make_tuple(v.MajorVersion(), v.MidVersion(), v.MinVersion());
}

}  // namespace

Version::Version(int major, int mid, int min)
    : m_MajorVersion(major), m_MidVersion(mid), m_MinVersion(min) {}

const std::shared_ptr<const Version>& Version::Empty() { return Table().s_Empty; }

std::shared_ptr<const Version> Version::FromString(std::string_view text) {
  if (text.empty()) return nullptr;
  VersionTable& table = Table();
  std::lock_guard lock(table.mutex);
  if (auto it = table.s_AllVersion.find(text); it != table.s_AllVersion.end()) return it->second;
  int major, mid, min;
  if (!IsVersion(text, major, mid, min)) return nullptr;
  auto version = std::make_shared<const Version>(major, mid, min);
  table.s_AllVersion.emplace(std::string(text), version);
  return version;
}

bool Version::IsVersion(std::string_view text, int& major, int& mid, int& min) {
  major = mid = min = 0;
  if (text.empty()) return false;
  int values[3];
  int count = 0;
  std::size_t start = 0;
  while (true) {
    std::size_t dot = text.find('.', start);
    std::string_view piece = text.substr(start, dot == std::string_view::npos ? dot : dot - start);
    if (count == 3 || !TryParseInt32(piece, values[count]) || values[count] < 0) return false;
    ++count;
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  if (count != 3) return false;
  major = values[0];
  mid = values[1];
  min = values[2];
  return true;
}

std::string Version::ToString() const {
  return ToString(m_MajorVersion, m_MidVersion, m_MinVersion);
}

std::string Version::ToString(int major, int mid, int min) {
  return FormatComposite("{0}.{1}.{2}", {major, mid, min});
}

bool Version::IsNullOrEmpty(const std::shared_ptr<const Version>& version) {
  return version == nullptr || version == Empty();
}

std::shared_ptr<const Version> Version::DecideCurrentLocalVersion(
    const std::shared_ptr<const Version>& appBundleVer,
    const std::shared_ptr<const Version>& dynamicUpdateVer) {
  if (appBundleVer == nullptr || dynamicUpdateVer == nullptr)
    throw std::invalid_argument("DecideCurrentLocalVersion needs two versions");
  return *appBundleVer > *dynamicUpdateVer ? appBundleVer : dynamicUpdateVer;
}

bool operator<(const Version& a, const Version& b) { return Fields(a) < Fields(b); }
bool operator>(const Version& a, const Version& b) { return Fields(b) < Fields(a); }
bool operator>=(const Version& a, const Version& b) { return !(a < b); }

}  // namespace Tessary
