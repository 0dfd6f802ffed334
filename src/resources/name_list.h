#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace Tessary {

// The asset or dependency names of an index record: each name once, none empty, in the order
// first added, kept as their ";"-joined text (the record line's field). A list read from an
// index views the index's text when that field is already clean; otherwise it owns its text.
// Names never hold ";": one given with it is split there, as the index reader would.
class NameList {
 public:
  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using pointer = const std::string_view*;
    using reference = std::string_view;

    const_iterator() = default;
    std::string_view operator*() const { return m_Name; }
    const std::string_view* operator->() const { return &m_Name; }
    const_iterator& operator++();
    const_iterator operator++(int);
    friend bool operator==(const const_iterator& a, const const_iterator& b) {
      return a.m_Name.data() == b.m_Name.data();
    }

   private:
    friend class NameList;
    const_iterator(const char* at, const char* end);
    std::string_view m_Name;  // begins at m_End at the end
    const char* m_End = nullptr;
  };
  using iterator = const_iterator;
  using value_type = std::string_view;
  using size_type = std::size_t;

  NameList() = default;
  NameList(NameList&&) noexcept = default;
  NameList& operator=(NameList&&) noexcept = default;
  NameList(const NameList&) = delete;
  NameList& operator=(const NameList&) = delete;

  const_iterator begin() const;
  const_iterator end() const;
  std::size_t size() const { return m_Count; }
  bool empty() const { return m_Count == 0; }
  // The first name; the list must not be empty.
  std::string_view front() const { return *begin(); }
  // The names joined with ";".
  std::string_view Joined() const { return m_Joined; }
  std::vector<std::string> ToVector() const;

  // Adds each name not yet present. Linear in the list's size over any number of calls.
  void Add(std::string_view names);
  // Replaces the list by the names of a ";"-joined field, dropping empty names and repeats in
  // time linear in the field's length. A clean field is viewed in place when `fieldOutlives`
  // says its text stays unchanged for the list's life, else copied.
  void AssignField(std::string_view field, bool fieldOutlives);

  friend bool operator==(const NameList& a, const NameList& b) { return a.m_Joined == b.m_Joined; }
  friend bool operator==(const NameList& list, const std::vector<std::string>& names);

 private:
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  struct Owned {
    std::string text;
    // Every name, once the list has grown past a short scan.
    std::unordered_set<std::string, NameHash, std::equal_to<>> seen;
  };
  bool Contains(std::string_view name);
  Owned& Own();

  std::string_view m_Joined;
  std::uint32_t m_Count = 0;
  std::unique_ptr<Owned> m_Owned;
};

}  // namespace Tessary
