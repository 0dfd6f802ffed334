/*
 * Gives Lua scripts the localization table and the type writer. Small wrapper structs mark the
 * argument and result shapes, and their Stack specializations convert between those structs and
 * Lua values when a bound method is called. Language-change listeners take a second path:
 * Subscribe stores the id of each added listener in the Lua registry under table and function, and
 * Unsubscribe looks it up there to remove it. Both must therefore use the same key layout, which
 * PushListenerIds alone knows.
 */
#include <lua.hpp>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/lua_type_dictionaries.h"
#include "engine/lua_type_lists.h"
#include "lua/bindings.h"
#include "lua/callback_field.h"
#include "runtime/lua/class_binder.h"
#include "runtime/lua/delegate.h"
#include "runtime/lua/lua_function_ref.h"
#include "runtime/lua/stack.h"
#include "ui/localization.h"
#include "ui/localization_types.h"
#include "ui/type_writer.h"

namespace Tessary {
namespace {

// Texts by name from the scripts: a Lua table of text (or number) values, or a
// StringStringDictionary; nil is none.
struct TextParameters {
  // Empty for nil, but set for an empty Lua table, so GetText can tell no arguments from an empty
  // set of them.
  std::optional<Quillory::Localization::TextArgs> args;
};

// Texts in order from the scripts: a Lua sequence of texts, or a StringList; nil is empty.
struct TextSequence {
  std::vector<std::string> items;
};

// Texts in order to the scripts, as a Lua sequence.
struct TextArray {
  std::vector<std::string> items;
};

// The language-change event of one table as the scripts hold it.
struct LanguageChangedEvent {
  // Weak, so a script that keeps the event does not keep the table alive; once the table is gone,
  // Add and Remove do nothing.
  std::weak_ptr<Quillory::Localization> table;
};

}  // namespace
}  // namespace Tessary

namespace rt::lua {

template <>
struct Stack<Tessary::TextParameters> {
  using Dictionary = const Tessary::LuaType::StringStringDictionary*;
  // Ranks an argument when overloads are compared: a Lua table fits exactly, nil only loosely, and
  // anything else scores as the dictionary does.
  static int Score(lua_State* L, int index) {
    if (lua_isnil(L, index)) return kLooseMatch;
    if (lua_istable(L, index)) return kExactMatch;
    return Stack<Dictionary>::Score(L, index);
  }
  static Tessary::TextParameters Get(lua_State* L, int index) {
    if (lua_isnil(L, index)) return {};
    Quillory::Localization::TextArgs args;
    if (!lua_istable(L, index)) {
      for (const auto& [name, value] : Stack<Dictionary>::Get(L, index)->Entries())
        args.emplace(name, value);
      return {std::move(args)};
    }
    // The index must be absolute: the key pushed next would shift a relative one, so that -1 would
    // name the key instead of the table.
    const int table = lua_absindex(L, index);
    lua_pushnil(L);
    while (lua_next(L, table)) {
      // The key is tested by its real type because lua_tostring converts a number in place, which
      // would confuse lua_next. A numeric value is fine, as only its stack copy is converted: {n =
      // 5} yields n = "5".
      if (lua_type(L, -2) != LUA_TSTRING || !lua_isstring(L, -1))
        luaL_error(L, "text parameters map texts to texts");
      args.emplace(lua_tostring(L, -2), lua_tostring(L, -1));
      // Drops the value but leaves the key, from which lua_next continues.
      lua_pop(L, 1);
    }
    return {std::move(args)};
  }
};

template <>
struct Stack<Tessary::TextSequence> {
  using List = const Tessary::LuaType::StringList*;
  static int Score(lua_State* L, int index) {
    if (lua_isnil(L, index)) return kLooseMatch;
    if (lua_istable(L, index)) return kExactMatch;
    return Stack<List>::Score(L, index);
  }
  static Tessary::TextSequence Get(lua_State* L, int index) {
    if (lua_isnil(L, index)) return {};
    if (!lua_istable(L, index)) {
      List list = Stack<List>::Get(L, index);
      return {std::vector<std::string>(list->begin(), list->end())};
    }
    Tessary::TextSequence sequence;
    // Covers 1 to the length Lua reports. Numbers are accepted as text; a hole within that length
    // raises the error with its position.
    const lua_Integer count = luaL_len(L, index);
    for (lua_Integer i = 1; i <= count; ++i) {
      lua_geti(L, index, i);
      if (!lua_isstring(L, -1))
        luaL_error(L, "item %d of the list is no text", static_cast<int>(i));
      sequence.items.emplace_back(lua_tostring(L, -1));
      lua_pop(L, 1);
    }
    return sequence;
  }
};

template <>
struct Stack<Tessary::TextArray> {
  static void Push(lua_State* L, const Tessary::TextArray& array) {
    // Sized up front; an empty array becomes an empty table, not nil.
    lua_createtable(L, static_cast<int>(array.items.size()), 0);
    lua_Integer i = 0;
    for (const std::string& item : array.items) {
      lua_pushlstring(L, item.data(), item.size());
      // Incremented before use, so the first item lands at index 1 as Lua expects.
      lua_seti(L, -2, ++i);
    }
  }
};

}  // namespace rt::lua

namespace Tessary {
namespace {

using Quillory::Localization;
using Quillory::TypeWriter;
using rt::lua::Class;
using rt::lua::LuaFunctionRef;

// Where the ids of the scripts' language-change listeners are kept, so that a function can be
// unsubscribed: registry[kListenerIds][table address][function] = ids, the latest last.
constexpr const char* kListenerIds = "Quillory.Localization.listenerIds";

// Pushes the id list of the function for the table, made when `create`; false (nothing pushed)
// when there is none.
bool PushListenerIds(lua_State* L, const Localization* table, const LuaFunctionRef& function,
                     bool create) {
  // A return of 0 means the root table was just created, so a mere lookup can stop at once: it
  // cannot hold any ids yet.
  if (luaL_getsubtable(L, LUA_REGISTRYINDEX, kListenerIds) == 0 && !create) {
    lua_pop(L, 1);
    return false;
  }
  lua_pushlightuserdata(L, const_cast<Localization*>(table));
  if (lua_rawget(L, -2) != LUA_TTABLE) {
    lua_pop(L, 1);
    if (!create) {
      lua_pop(L, 1);
      return false;
    }
    lua_newtable(L);
    // The stack is root, new table, key, copy of the new table; -4 is thus the root. The copy is
    // consumed by the store and the original stays for the next step.
    lua_pushlightuserdata(L, const_cast<Localization*>(table));
    lua_pushvalue(L, -2);
    lua_rawset(L, -4);
  }
  // The function value itself is the key, so two closures made from the same source text have
  // separate lists.
  function.Push(L);
  if (lua_rawget(L, -2) != LUA_TTABLE) {
    lua_pop(L, 1);
    if (!create) {
      lua_pop(L, 2);
      return false;
    }
    lua_newtable(L);
    function.Push(L);
    lua_pushvalue(L, -2);
    lua_rawset(L, -4);
  }
  // Turns root, functions, ids into just ids: the list is moved into the root's slot and the
  // functions table is popped. The caller gets exactly one new value and must pop it.
  lua_replace(L, -3);
  lua_pop(L, 1);
  return true;
}

void Subscribe(const LanguageChangedEvent& event, lua_State* L,
               const std::shared_ptr<LuaFunctionRef>& function) {
  const std::shared_ptr<Localization> table = event.table.lock();
  if (!table || !function) return;
  // The listener is added first because its id exists only afterwards. Subscribing one function
  // twice gives two ids, say {7, 8}, and so takes two removals.
  const std::uint64_t id = table->AddLanguageChangedListener(rt::lua::MakeDelegate<void>(function));
  PushListenerIds(L, table.get(), *function, true);
  lua_pushinteger(L, static_cast<lua_Integer>(id));
  // Appends: the length is read while the list still lies below the id, and an empty list gets its
  // first id at index 1.
  lua_seti(L, -2, luaL_len(L, -2) + 1);
  lua_pop(L, 1);
}

// Removes the function's latest subscription; nothing when it has none.
void Unsubscribe(const LanguageChangedEvent& event, lua_State* L,
                 const std::shared_ptr<LuaFunctionRef>& function) {
  const std::shared_ptr<Localization> table = event.table.lock();
  if (!table || !function || !PushListenerIds(L, table.get(), *function, false)) return;
  // With ids {7, 8} this removes listener 8 and leaves {7}. The emptied list itself stays in the
  // registry, hence the test for zero.
  const lua_Integer last = luaL_len(L, -1);
  if (last > 0) {
    lua_geti(L, -1, last);
    table->RemoveLanguageChangedListener(static_cast<std::uint64_t>(lua_tointeger(L, -1)));
    lua_pop(L, 1);
    lua_pushnil(L);
    lua_seti(L, -2, last);
  }
  lua_pop(L, 1);
}

void RegisterLocalization(lua_State* L) {
  using Args = const TextParameters&;
  Class<Localization>("Quillory.Localization")
      .StaticProperty("Instance", [] { return Localization::Instance(); })
      .Static("New", &Localization::New)
      .Method("Init", &Localization::Init)
      .Method("Reload", &Localization::Reload)
      .Method("ReloadWithLang", &Localization::ReloadWithLang)
      .Method("SetTransferValue", &Localization::SetTransferValue)
      .Method("GetText",
              [](const Localization& table, const std::string& key) { return table.GetText(key); })
      .Method("GetText",
              [](const Localization& table, const std::string& key, Args args) {
                // Passes a null pointer when the script gave nil, otherwise the address of the
                // converted arguments, which live until the call returns.
                return table.GetText(key, args.args ? &*args.args : nullptr);
              })
      .Method("GetTextKeys",
              [](const Localization& table, const std::string& fileName) {
                return TextArray{table.GetTextKeys(fileName)};
              })
      .Method("LoadFile", &Localization::LoadFile)
      .Method("LoadFiles",
              [](Localization& table, const TextSequence& syncPaths, const TextSequence& paths) {
                table.LoadFiles(syncPaths.items, paths.items);
              })
      .Method("OnLanguageChanged", &Localization::OnLanguageChanged)
      .Property("onLanguageChanged",
                [](Localization& table) { return LanguageChangedEvent{table.weak_from_this()}; })
      .Register(L);
  // Add and Remove are free functions: the event is the object, the Lua state is supplied by the
  // binder, and the script passes just the function.
  Class<LanguageChangedEvent>("Quillory.Localization.LanguageChangedEvent")
      .Method("Add", &Subscribe)
      .Method("Remove", &Unsubscribe)
      .Register(L);
}

void RegisterTypeWriter(lua_State* L) {
  // Runs before the class below asks the registry for its properties.
  Quillory::RegisterLocalizationTypes();
  Class<TypeWriter>("Quillory.TypeWriter")
      .Base<rt::Behaviour>()
      .PropertiesFromRegistry()
      .Method("SetParagraphs",
              [](TypeWriter& writer, const std::string& content) { writer.SetParagraphs(content); })
      .Method("SetParagraphs", [](TypeWriter& writer, const std::string& content,
                                  const TextParameters&) { writer.SetParagraphs(content); })
      .Method("IsFinished", &TypeWriter::IsFinished)
      .Method("HandleClick", &TypeWriter::HandleClick)
      .Method("ResetParams", &TypeWriter::ResetParams)
      .Method("HasNext", &TypeWriter::HasNext)
      .Method("Destroy", &TypeWriter::Destroy)
      .Property(
          "AwakeCallback",
          [](const TypeWriter& writer) { return CallbackField{writer.AwakeCallback}; },
          [](TypeWriter& writer, const CallbackField& value) {
            // Replaces the previous callback; the getter wraps the same action again for the
            // script.
            writer.AwakeCallback = value.action;
          })
      .Register(L);
}

}  // namespace

void OpenLocalizationBindings(lua_State* L) {
  RegisterLocalization(L);
  RegisterTypeWriter(L);
}

}  // namespace Tessary
