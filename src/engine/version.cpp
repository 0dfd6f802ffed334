#include "engine/version.h"

#include <map>
#include <mutex>
#include <stdexcept>
#include <tuple>

#include "engine/composite_format.h"
#include "engine/integer_parse.h"

namespace Tessary {
namespace {

// The table of versions made from texts, each entry held only while someone holds its
// version: downloaded indices choose the texts, and a text nobody uses any more must leave
// nothing behind. Worker threads read index files and make versions, so the table is locked.
// Never destroyed: a worker may still make or drop a version while the process ends.
struct VersionTable {
  struct Entry {
    std::weak_ptr<const Version> version;
    const Version* made = nullptr;  // which version the entry was made for
  };

  std::mutex mutex;
  std::map<std::string, Entry, std::less<>> s_AllVersion;
  std::shared_ptr<const Version> s_Empty;

  VersionTable() {
    s_Empty = std::make_shared<const Version>(0, 0, 0);
    s_AllVersion.emplace("0.0.0", Entry{s_Empty, s_Empty.get()});
  }
};

VersionTable& Table() {
  static VersionTable* table = new VersionTable();
  return *table;
}

// Deletes a version made from a text and takes its entry out of the table, unless the entry
// has been made again for another version meanwhile.
struct ForgetVersion {
  std::string text;

  void operator()(const Version* version) const {
    {
      VersionTable& table = Table();
      std::lock_guard lock(table.mutex);
      auto it = table.s_AllVersion.find(text);
      if (it != table.s_AllVersion.end() && it->second.made == version) {
        table.s_AllVersion.erase(it);
      }
    }
    delete version;
  }
};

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
  {
    std::lock_guard lock(table.mutex);
    if (auto it = table.s_AllVersion.find(text); it != table.s_AllVersion.end()) {
      if (std::shared_ptr<const Version> version = it->second.version.lock()) return version;
    }
  }
  int major, mid, min;
  if (!IsVersion(text, major, mid, min)) return nullptr;
  // Made and, when another thread was quicker, dropped outside the lock its deleter takes.
  std::shared_ptr<const Version> made(new Version(major, mid, min),
                                      ForgetVersion{std::string(text)});
  std::shared_ptr<const Version> found;
  {
    std::lock_guard lock(table.mutex);
    VersionTable::Entry& entry = table.s_AllVersion[std::string(text)];
    found = entry.version.lock();
    if (!found) entry = {made, made.get()};
  }
  return found ? found : made;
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
