/*
 * Opens the debug log and the editor label helpers to Lua. Most functions are bound directly; the
 * two formatting ones take any number of arguments, so they are raw Lua functions that read the
 * stack themselves. There LogFormat checks the format string, FormatArgs collects the remaining
 * values, and the chosen XDebug function is called through CallNative.
 */
#include <string>
#include <vector>

#include "engine/composite_format.h"
#include "engine/x_debug.h"
#include "engine/x_editor.h"
#include "lua/bindings.h"
#include "runtime/lua/class_binder.h"
#include "runtime/lua/native_call.h"

namespace Tessary {
namespace {

// The arguments from `first` on as format arguments: nil as nothing, booleans, integers,
// numbers and strings as themselves, anything else as its tostring text.
std::vector<FormatArg> FormatArgs(lua_State* L, int first) {
  std::vector<FormatArg> args;
  // The top of the stack counts explicit nils, so trailing ones are kept as arguments.
  for (int i = first; i <= lua_gettop(L); ++i) {
    switch (lua_type(L, i)) {
      case LUA_TNIL:
        // An empty argument holds the place, so the values after a nil keep their positions.
        args.emplace_back();
        break;
      case LUA_TBOOLEAN:
        args.emplace_back(lua_toboolean(L, i) != 0);
        break;
      case LUA_TNUMBER:
        // Lua's integer and float subtypes stay apart: 3 is passed as a long long, 3.0 as a
        // double.
        if (lua_isinteger(L, i))
          args.emplace_back(static_cast<long long>(lua_tointeger(L, i)));
        else
          args.emplace_back(static_cast<double>(lua_tonumber(L, i)));
        break;
      default: {
        std::size_t length = 0;
        // Strings come through here as well. The call honours __tostring and pushes its result,
        // which is copied with its length before the pop.
        const char* text = luaL_tolstring(L, i, &length);
        args.emplace_back(std::string(text, length));
        // The loop rereads the stack top each round; without this pop the pushed text would be
        // taken for another argument.
        lua_pop(L, 1);
      }
    }
  }
  return args;
}

// XDebug.LogInfoFormat(format, ...) / XDebug.LogErrorFormat(format, ...); a format that does not
// fit its arguments raises the formatting error.
template <void (*Log)(std::string_view, std::span<const FormatArg>)>
int LogFormat(lua_State* L) {
  // Log is a template argument, so each instantiation is a plain function that RawStatic can bind.
  // Argument 1 must be a string or a number, else Lua raises an argument error.
  const std::string format = luaL_checkstring(L, 1);
  const std::vector<FormatArg> args = FormatArgs(L, 2);
  rt::lua::CallNative(L, [&] { Log(format, args); });
  return 0;
}

void RegisterXDebug(lua_State* L) {
  rt::lua::Class<XDebug>("XDebug")
      .Constant("CHANNEL_MAIN", std::string(XDebug::CHANNEL_MAIN))
      .Constant("CHANNEL_DYNAMIC", std::string(XDebug::CHANNEL_DYNAMIC))
      .Constant("CHANNEL_LUA", std::string(XDebug::CHANNEL_LUA))
      .Constant("CHANNEL_COMMON", std::string(XDebug::CHANNEL_COMMON))
      .Constant("CHANNEL_NET", std::string(XDebug::CHANNEL_NET))
      .Constant("CHANNEL_MATCH", std::string(XDebug::CHANNEL_MATCH))
      .Constant("CHANNEL_PAYMENT", std::string(XDebug::CHANNEL_PAYMENT))
      .Constant("CHANNEL_LOGIN", std::string(XDebug::CHANNEL_LOGIN))
      .Static("LogTrace", &XDebug::LogTrace)
      .Static("LogInfo", &XDebug::LogInfo)
      .RawStatic("LogInfoFormat", &LogFormat<&XDebug::LogInfoFormat>)
      .Static("LogWarning", &XDebug::LogWarning)
      .Static("LogError", &XDebug::LogError)
      .Static("LogException", &XDebug::LogException)
      .RawStatic("LogErrorFormat", &LogFormat<&XDebug::LogErrorFormat>)
      .Static("BegMetric", &XDebug::BegMetric)
      .Static("PeekMetric", &XDebug::PeekMetric)
      .Static("EndMetric", &XDebug::EndMetric)
      .Static("LogDataString", &XDebug::LogDataString)
      .Register(L);
}

void RegisterXEditor(lua_State* L) {
  // Two overloads, so that scripts may leave out the colour.
  rt::lua::Class<XEditor>("XEditor")
      .Static("Label", [](const rt::Vector3& position,
                          const std::string& label) { XEditor::Label(position, label); })
      .Static("Label", [](const rt::Vector3& position, const std::string& label,
                          const rt::Color& color) { XEditor::Label(position, label, color); })
      .Register(L);
}

}  // namespace

void OpenLoggingBindings(lua_State* L) {
  RegisterXDebug(L);
  RegisterXEditor(L);
}

}  // namespace Tessary
