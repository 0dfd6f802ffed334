#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "engine/object_value.h"
#include "runtime/core/object.h"
#include "runtime/core/scene_object.h"
#include "runtime/math/vector2.h"
#include "runtime/math/vector3.h"

namespace Tessary::LuaType {

// Throws the index error of GetItem (std::out_of_range).
[[noreturn]] void ThrowIndexOutOfRange();

// A growable list in insertion order with the scripts' accessors. Native code uses it as the
// std::vector it is.
template <class T>
class ItemList : public std::vector<T> {
 public:
  using std::vector<T>::vector;

  int GetItemCount() const { return static_cast<int>(this->size()); }
  // The element at index i counted from 0; an index outside 0 to count - 1 throws
  // std::out_of_range.
  const T& GetItem(int i) const {
    if (i < 0 || static_cast<std::size_t>(i) >= this->size()) ThrowIndexOutOfRange();
    return (*this)[static_cast<std::size_t>(i)];
  }
};

class IntList : public ItemList<int> {
 public:
  using ItemList::ItemList;
  void AddItem(int n) { push_back(n); }
};

class FloatList : public ItemList<float> {
 public:
  using ItemList::ItemList;
  void AddItem(float f) { push_back(f); }
};

class StringList : public ItemList<std::string> {
 public:
  using ItemList::ItemList;
  void AddItem(std::string s) { push_back(std::move(s)); }
  // The element at index i counted from 1 (GetItem(i - 1)); an index outside 1 to count throws
  // std::out_of_range.
  const std::string& GetItemEx(int i) const;
};

class ObjectList : public ItemList<ObjectValue> {
 public:
  using ItemList::ItemList;
  void AddItem(ObjectValue obj) { push_back(std::move(obj)); }
};

// Engine objects; a destroyed one reads as none.
class UObjectList : public ItemList<rt::Ref<rt::Object>> {
 public:
  using ItemList::ItemList;
  void AddItem(rt::Ref<rt::Object> obj) { push_back(std::move(obj)); }
};

class USceneObjectList : public ItemList<rt::Ref<rt::SceneObject>> {
 public:
  using ItemList::ItemList;
  void AddItem(rt::Ref<rt::SceneObject> obj) { push_back(std::move(obj)); }
  void ClearAll() { clear(); }
};

class Vector2List : public ItemList<rt::Vector2> {
 public:
  using ItemList::ItemList;
  void AddItem(float x, float y) { emplace_back(x, y); }
};

class Vector3List : public ItemList<rt::Vector3> {
 public:
  using ItemList::ItemList;
  void AddItem(float x, float y, float z) { emplace_back(x, y, z); }
};

}  // namespace Tessary::LuaType
