#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/lua_type_lists.h"
#include "engine/object_value.h"
#include "runtime/core/object.h"
#include "runtime/core/transform.h"

namespace Tessary::LuaType {

// A map from text keys to values, one value per key, enumerated in insertion order (entries are
// only ever added, replaced or cleared all at once). Native code reads it through Entries().
template <class V>
class KeyedValues {
 public:
  using Entry = std::pair<std::string, V>;

  int GetCount() const { return static_cast<int>(entries_.size()); }
  // Whether the key is present.
  bool HasHey(std::string_view key) const { return Find(key) != nullptr; }
  // Adds the entry, or replaces the value of an existing key in its place.
  void SetValue(std::string key, V value) {
    const auto found = index_.find(key);
    if (found != index_.end()) {
      entries_[found->second].second = std::move(value);
      return;
    }
    index_.emplace(key, entries_.size());
    entries_.emplace_back(std::move(key), std::move(value));
  }
  // The value of the key, or null.
  const V* Find(std::string_view key) const {
    const auto found = index_.find(key);
    return found == index_.end() ? nullptr : &entries_[found->second].second;
  }
  const std::vector<Entry>& Entries() const { return entries_; }

 protected:
  void Clear() {
    entries_.clear();
    index_.clear();
  }

 private:
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const {
      return std::hash<std::string_view>{}(key);
    }
  };

  std::vector<Entry> entries_;
  std::unordered_map<std::string, std::size_t, KeyHash, std::equal_to<>> index_;
};

// A map with a free text `name` for the scripts' use, and its keys and values read into lists.
template <class V, class ValueList>
class NamedDictionary : public KeyedValues<V> {
 public:
  std::string name;

  // Empties `list`, then appends every key.
  void GetKeys(StringList& list) const {
    list.clear();
    for (const auto& entry : this->Entries()) list.push_back(entry.first);
  }
  // Appends every key to `keys` and its value to `values`, in the same order, without emptying
  // either list first.
  void GetKeyValues(StringList& keys, ValueList& values) const {
    for (const auto& [key, value] : this->Entries()) {
      keys.push_back(key);
      values.push_back(value);
    }
  }
};

class ObjectDictionary : public NamedDictionary<ObjectValue, ObjectList> {
 public:
  // Nothing when the key is missing.
  ObjectValue GetValue(std::string_view key) const;
  // A new map with the same entries (the values shared, not copied); its name is not copied.
  std::shared_ptr<ObjectDictionary> Copy() const;
};

class StringStringDictionary : public NamedDictionary<std::string, StringList> {
 public:
  // Nothing when the key is missing.
  std::optional<std::string> GetValue(std::string_view key) const;
};

class StringIntDictionary : public NamedDictionary<int, IntList> {
 public:
  // -1 when the key is missing.
  int GetValue(std::string_view key) const;
};

class StringFloatDictionary : public NamedDictionary<float, FloatList> {
 public:
  // -1 when the key is missing.
  float GetValue(std::string_view key) const;
};

// Engine objects by name. The empty key is ignored: setting it does nothing, reading it gives
// none.
class UObjectDictionary : public KeyedValues<rt::Ref<rt::Object>> {
 public:
  void SetValue(std::string key, rt::Ref<rt::Object> value);
  // None when the key is missing or empty.
  rt::Ref<rt::Object> GetValue(std::string_view key) const;
  // A new list of the keys, and one of the values, in order.
  std::shared_ptr<StringList> GetAllKeys() const;
  std::shared_ptr<UObjectList> GetAllValues() const;
  void Clearup() { Clear(); }
};

// Transforms by name, with the empty key ignored as in UObjectDictionary.
class UTransformDictionary : public KeyedValues<rt::Ref<rt::Transform>> {
 public:
  void SetValue(std::string key, rt::Ref<rt::Transform> value);
  // None when the key is missing or empty.
  rt::Ref<rt::Transform> GetValue(std::string_view key) const;
  void ClearAll() { Clear(); }
};

}  // namespace Tessary::LuaType
