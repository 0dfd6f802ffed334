#include "resources/name_list.h"

#include <array>
#include <cstring>

namespace Tessary {
namespace {

// Lists up to this size are searched by a scan; longer ones by a hash set.
constexpr std::size_t kScanLimit = 16;

const char* NextSeparator(const char* at, const char* end) {
  if (at == end) return end;
  const void* found = std::memchr(at, ';', static_cast<std::size_t>(end - at));
  return found ? static_cast<const char*>(found) : end;
}

template <class Visit>
void ForEachPiece(std::string_view text, Visit&& visit) {
  const char* at = text.data();
  const char* end = at + text.size();
  while (at < end) {
    const char* cut = NextSeparator(at, end);
    visit(std::string_view(at, static_cast<std::size_t>(cut - at)));
    at = cut + 1;
  }
}

}  // namespace

NameList::const_iterator::const_iterator(const char* at, const char* end) : m_End(end) {
  m_Name = std::string_view(at, static_cast<std::size_t>(NextSeparator(at, end) - at));
}

NameList::const_iterator& NameList::const_iterator::operator++() {
  const char* next = m_Name.data() + m_Name.size();
  if (next != m_End) ++next;
  m_Name = std::string_view(next, static_cast<std::size_t>(NextSeparator(next, m_End) - next));
  return *this;
}

NameList::const_iterator NameList::const_iterator::operator++(int) {
  const_iterator before = *this;
  ++*this;
  return before;
}

NameList::const_iterator NameList::begin() const {
  return const_iterator(m_Joined.data(), m_Joined.data() + m_Joined.size());
}

NameList::const_iterator NameList::end() const {
  const char* end = m_Joined.data() + m_Joined.size();
  return const_iterator(end, end);
}

std::vector<std::string> NameList::ToVector() const {
  std::vector<std::string> names;
  names.reserve(m_Count);
  for (std::string_view name : *this) names.emplace_back(name);
  return names;
}

bool operator==(const NameList& list, const std::vector<std::string>& names) {
  if (list.size() != names.size()) return false;
  auto expected = names.begin();
  for (std::string_view name : list) {
    if (name != *expected++) return false;
  }
  return true;
}

NameList::Owned& NameList::Own() {
  if (!m_Owned) m_Owned = std::make_unique<Owned>();
  if (m_Joined.data() != m_Owned->text.data()) {
    m_Owned->text.assign(m_Joined);
    m_Joined = m_Owned->text;
  }
  return *m_Owned;
}

bool NameList::Contains(std::string_view name) {
  if (m_Count < kScanLimit) {
    for (std::string_view present : *this) {
      if (present == name) return true;
    }
    return false;
  }
  Owned& owned = Own();
  if (owned.seen.empty()) {
    owned.seen.reserve(m_Count * 2);
    for (std::string_view present : *this) owned.seen.emplace(present);
  }
  return owned.seen.contains(name);
}

void NameList::Add(std::string_view names) {
  ForEachPiece(names, [this](std::string_view name) {
    if (name.empty() || Contains(name)) return;
    Owned& owned = Own();
    if (!owned.seen.empty()) owned.seen.emplace(name);
    if (!owned.text.empty()) owned.text += ';';
    owned.text.append(name);
    m_Joined = owned.text;
    ++m_Count;
  });
}

void NameList::AssignField(std::string_view field, bool fieldOutlives) {
  m_Owned.reset();
  m_Joined = {};
  m_Count = 0;

  // Keeps a name not seen before: a scan over the first few, a hash set past them.
  std::array<std::string_view, kScanLimit> early;
  std::unordered_set<std::string_view> seen;
  std::uint32_t count = 0;
  const auto keep = [&](std::string_view name) {
    if (name.empty()) return false;
    if (count < kScanLimit) {
      for (std::uint32_t i = 0; i < count; ++i) {
        if (early[i] == name) return false;
      }
      early[count] = name;
      if (count + 1 == kScanLimit) seen.insert(early.begin(), early.end());
    } else if (!seen.insert(name).second) {
      return false;
    }
    ++count;
    return true;
  };

  // A trailing ";" ends in an empty name, which the piece walk does not visit.
  bool clean = field.empty() || field.back() != ';';
  ForEachPiece(field, [&](std::string_view name) { clean = keep(name) && clean; });
  if (clean) {
    m_Count = count;
    if (fieldOutlives) {
      m_Joined = field;
    } else if (count != 0) {
      m_Owned = std::make_unique<Owned>();
      m_Owned->text.assign(field);
      m_Joined = m_Owned->text;
    }
    return;
  }

  count = 0;
  seen.clear();
  m_Owned = std::make_unique<Owned>();
  std::string& text = m_Owned->text;
  text.reserve(field.size());
  ForEachPiece(field, [&](std::string_view name) {
    if (!keep(name)) return;
    if (!text.empty()) text += ';';
    text.append(name);
  });
  m_Count = count;
  m_Joined = text;
}

}  // namespace Tessary
