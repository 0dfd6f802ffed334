/*
 * Gives scripts the local key-value storage, with its keys as an enum, and the single LogicContext
 * object that holds the user's name, id, session and language.
 */
#include <string>

#include "engine/local_storage.h"
#include "engine/logic_context.h"
#include "lua/bindings.h"
#include "runtime/lua/class_binder.h"

namespace Tessary {
namespace {

void RegisterLocalStorage(lua_State* L) {
  using Key = LocalStorage::StorageKey;
  rt::lua::EnumEntries keys;
  // Names come from KeyName and values from the enum, so neither is repeated here. The list itself
  // is written by hand: a new StorageKey is invisible to scripts until it is added.
  for (Key key : {Key::kUID, Key::kUserName, Key::kAppBundle, Key::kRecentLog, Key::kHasQuitFlag,
                  Key::kLanguage, Key::kSession, Key::kAPM})
    keys.emplace_back(std::string(LocalStorage::KeyName(key)), static_cast<lua_Integer>(key));
  rt::lua::Class<LocalStorage>("Tessary.LocalStorage")
      .Enum("StorageKey", std::move(keys))
      .Static("GetString", &LocalStorage::GetString)
      .Static("SetString", &LocalStorage::SetString)
      .Static("GetInt", &LocalStorage::GetInt)
      .Static("SetInt", &LocalStorage::SetInt)
      .Register(L);
}

void RegisterLogicContext(lua_State* L) {
  // The explicit reference return type matters: without it the lambda would return a LogicContext
  // by value instead of the shared instance. Session has no setter, so scripts can read it but not
  // assign it.
  rt::lua::Class<LogicContext>("LogicContext")
      .StaticProperty("Instance", []() -> LogicContext& { return LogicContext::Instance(); })
      .Method("Init", &LogicContext::Init)
      .Property("UserName", &LogicContext::UserName, &LogicContext::SetUserName)
      .Property("UID", &LogicContext::UID, &LogicContext::SetUID)
      .Property("Session", &LogicContext::Session)
      .Property("Language", &LogicContext::Language, &LogicContext::SetLanguage)
      .Method("GetDefaultLanguage", &LogicContext::GetDefaultLanguage)
      .Register(L);
}

}  // namespace

void OpenStorageBindings(lua_State* L) {
  RegisterLocalStorage(L);
  RegisterLogicContext(L);
}

}  // namespace Tessary
