#include <optional>
#include <string>

#include "engine/lua_type_dictionaries.h"
#include "engine/lua_type_lists.h"
#include "lua/bindings.h"
#include "lua/object_value_stack.h"
#include "runtime/lua/class_binder.h"

namespace Tessary {
namespace {

using namespace LuaType;
using rt::lua::Class;

// Constructor, GetItemCount and GetItem (counted from 0), shared by every list.
template <class List>
Class<List> ListClass(const char* name) {
  Class<List> cls(std::string("Tessary.LuaType.") + name);
  cls.template Constructor<>()
      .Method("GetItemCount", [](const List& list) { return list.GetItemCount(); })
      .Method("GetItem",
              [](const List& list, int i) -> typename List::value_type { return list.GetItem(i); });
  return cls;
}

void RegisterLists(lua_State* L) {
  ListClass<IntList>("IntList").Method("AddItem", &IntList::AddItem).Register(L);
  ListClass<FloatList>("FloatList").Method("AddItem", &FloatList::AddItem).Register(L);
  ListClass<StringList>("StringList")
      .Method("AddItem", &StringList::AddItem)
      .Method("GetItemEx", &StringList::GetItemEx)
      .Register(L);
  ListClass<ObjectList>("ObjectList").Method("AddItem", &ObjectList::AddItem).Register(L);
  ListClass<UObjectList>("UObjectList").Method("AddItem", &UObjectList::AddItem).Register(L);
  ListClass<USceneObjectList>("USceneObjectList")
      .Method("AddItem", &USceneObjectList::AddItem)
      .Method("ClearAll", &USceneObjectList::ClearAll)
      .Register(L);
  ListClass<Vector2List>("Vector2List").Method("AddItem", &Vector2List::AddItem).Register(L);
  ListClass<Vector3List>("Vector3List").Method("AddItem", &Vector3List::AddItem).Register(L);
}

// Constructor, GetCount, HasHey, GetKeys, GetValue, SetValue, GetKeyValues and the field `name`
// of the four maps that have a name. A nil key is an error.
template <class Map, class ValueList>
Class<Map> NamedDictionaryClass(const char* name) {
  using Value = typename Map::Entry::second_type;
  Class<Map> cls(std::string("Tessary.LuaType.") + name);
  cls.template Constructor<>()
      .Method("GetCount", [](const Map& map) { return map.GetCount(); })
      .Method("HasHey", [](const Map& map, const std::string& key) { return map.HasHey(key); })
      .Method("GetKeys", [](const Map& map, StringList& list) { map.GetKeys(list); })
      .Method("GetValue", [](const Map& map, const std::string& key) { return map.GetValue(key); })
      .Method("SetValue", [](Map& map, std::string key,
                             Value value) { map.SetValue(std::move(key), std::move(value)); })
      .Method("GetKeyValues", [](const Map& map, StringList& keys,
                                 ValueList& values) { map.GetKeyValues(keys, values); })
      .Property(
          "name", [](const Map& map) { return map.name; },
          [](Map& map, std::string value) { map.name = std::move(value); });
  return cls;
}

void RegisterNamedDictionaries(lua_State* L) {
  NamedDictionaryClass<ObjectDictionary, ObjectList>("ObjectDictionary")
      .Method("Copy", &ObjectDictionary::Copy)
      .Register(L);
  NamedDictionaryClass<StringStringDictionary, StringList>("StringStringDictionary").Register(L);
  NamedDictionaryClass<StringIntDictionary, IntList>("StringIntDictionary").Register(L);
  NamedDictionaryClass<StringFloatDictionary, FloatList>("StringFloatDictionary").Register(L);
}

// The two maps of engine objects ignore a nil key as they ignore the empty one.
void RegisterObjectDictionaries(lua_State* L) {
  using Object = rt::Ref<rt::Object>;
  using Transform = rt::Ref<rt::Transform>;
  using Key = std::optional<std::string>;
  Class<UObjectDictionary>("Tessary.LuaType.UObjectDictionary")
      .Constructor<>()
      .Method("GetCount", [](const UObjectDictionary& map) { return map.GetCount(); })
      .Method("GetAllKeys", &UObjectDictionary::GetAllKeys)
      .Method("GetAllValues", &UObjectDictionary::GetAllValues)
      .Method("HasHey",
              [](const UObjectDictionary& map, const std::string& key) { return map.HasHey(key); })
      .Method("GetValue", [](const UObjectDictionary& map,
                             const Key& key) { return key ? map.GetValue(*key) : Object(); })
      .Method("SetValue",
              [](UObjectDictionary& map, Key key, Object value) {
                if (key) map.SetValue(std::move(*key), std::move(value));
              })
      .Method("Clearup", &UObjectDictionary::Clearup)
      .Register(L);
  Class<UTransformDictionary>("Tessary.LuaType.UTransformDictionary")
      .Constructor<>()
      .Method("GetCount", [](const UTransformDictionary& map) { return map.GetCount(); })
      .Method("ClearAll", &UTransformDictionary::ClearAll)
      .Method("HasHey", [](const UTransformDictionary& map,
                           const std::string& key) { return map.HasHey(key); })
      .Method("GetValue", [](const UTransformDictionary& map,
                             const Key& key) { return key ? map.GetValue(*key) : Transform(); })
      .Method("SetValue",
              [](UTransformDictionary& map, Key key, Transform value) {
                if (key) map.SetValue(std::move(*key), std::move(value));
              })
      .Register(L);
}

}  // namespace

void OpenContainerBindings(lua_State* L) {
  RegisterLists(L);
  RegisterNamedDictionaries(L);
  RegisterObjectDictionaries(L);
}

}  // namespace Tessary
