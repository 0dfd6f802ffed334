#include "lua/lua_file_watcher.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "lua/lua_script_mgr.h"
#include "runtime/core/debug_log.h"

namespace {

constexpr std::size_t kEventBufferSize = 10240;
constexpr std::string_view kScriptExtension = ".lua";

}  // namespace

// Reloading keeps the module's old table, the one other modules hold: its functions are replaced
// by the new ones, which first take over the values of the old functions' upvalues of the same
// name; keys the old table lacks are added; other values it has stay. Only Lua functions have
// their upvalues copied: those of native functions are no script state. A module that is no table
// (one that returned nothing) has no table to update: running its file again is the reload.
const std::string_view LuaFileWatcher::_hotfix = R"lua(
function hotfix(filename)
  local oldModule = package.loaded[filename]
  if oldModule == nil then
    print('this file nevev loaded: ' .. filename)
    return
  end
  package.loaded[filename] = nil
  local ok, err = pcall(require, filename)
  if not ok then
    package.loaded[filename] = oldModule
    print('reload lua file failed.', err)
    return
  end
  local newModule = package.loaded[filename]
  package.loaded[filename] = oldModule
  if type(oldModule) == 'table' and type(newModule) == 'table' then
    update_table(newModule, oldModule, {})
    if oldModule.OnReload then
      oldModule:OnReload()
    end
  end
  print('replaced succeed')
end

function update_func(new_func, old_func)
  local old_upvalues = {}
  for i = 1, math.huge do
    local name, value = debug.getupvalue(old_func, i)
    if name == nil then break end
    old_upvalues[name] = { value }
  end
  for i = 1, math.huge do
    local name = debug.getupvalue(new_func, i)
    if name == nil then break end
    print('set up value: name:', name)
    local old = old_upvalues[name]
    if old ~= nil then
      debug.setupvalue(new_func, i, old[1])
    end
  end
end

local function is_lua_function(value)
  return type(value) == 'function' and debug.getinfo(value, 'S').what ~= 'C'
end

function update_table(new_table, old_table, updated_tables)
  updated_tables[new_table] = true
  for key, value in pairs(new_table) do
    local old_value = rawget(old_table, key)
    if type(value) == 'function' then
      if is_lua_function(value) and is_lua_function(old_value) then
        update_func(value, old_value)
      end
      rawset(old_table, key, value)
    elseif old_value == nil then
      rawset(old_table, key, value)
    elseif type(value) == 'table' and type(old_value) == 'table' and not updated_tables[value] then
      update_table(value, old_value, updated_tables)
    end
  end
  local old_meta = debug.getmetatable(old_table)
  local new_meta = debug.getmetatable(new_table)
  if type(old_meta) == 'table' and type(new_meta) == 'table' and not updated_tables[new_meta] then
    update_table(new_meta, old_meta, updated_tables)
  end
end
)lua";

std::filesystem::path LuaFileWatcher::ScriptFolder() {
  std::error_code error;
  return std::filesystem::current_path(error) / "Assets" / "WendMoor" / "LuaScript";
}

std::optional<std::string> LuaFileWatcher::ModuleName(const std::filesystem::path& folder,
                                                      std::string_view fullPath) {
  std::string_view root = folder.native();
  while (root.size() > 1 && root.ends_with('/')) root.remove_suffix(1);
  if (fullPath.size() <= root.size() + 1 || !fullPath.starts_with(root) ||
      fullPath[root.size()] != '/') {
    return std::nullopt;
  }
  std::string_view relative = fullPath.substr(root.size() + 1);
  if (relative.size() <= kScriptExtension.size() || !relative.ends_with(kScriptExtension)) {
    return std::nullopt;
  }
  relative.remove_suffix(kScriptExtension.size());
  std::string name(relative);
  std::replace(name.begin(), name.end(), '/', '.');
  std::replace(name.begin(), name.end(), '\\', '.');
  return name;
}

void LuaFileWatcher::Start() {
  std::error_code error;
  folder_ = std::filesystem::absolute(ScriptFolder(), error);
  if (error) folder_ = ScriptFolder();
  _watcher = std::make_unique<rt::FileSystemWatcher>(folder_, "*.lua");
  _watcher->SetIncludeSubdirectories(true);
  _watcher->SetNotifyFilter(rt::NotifyFilters::LastWrite);
  _watcher->SetInternalBufferSize(kEventBufferSize);
  _watcher->SetChanged([this](const std::string& fullPath) { OnChanged(fullPath); });
  _watcher->SetEnableRaisingEvents(true);
  Tessary::LuaScriptMgr& scriptMgr = Tessary::LuaScriptMgr::Instance();
  scriptMgr.DoString(std::string(_hotfix), "hotfix");
  ReloadFunction = scriptMgr.GetFunctionString("hotfix");
}

void LuaFileWatcher::OnChanged(const std::string& fullPath) {
  std::optional<std::string> module = ModuleName(folder_, fullPath);
  if (!module) return;
  std::lock_guard lock(_changedFilesLock);
  _changedFiles.insert(std::move(*module));
}

void LuaFileWatcher::Update() {
  std::lock_guard lock(_changedFilesLock);
  if (_changedFiles.empty()) return;
  // Emptied however the pass ends: a failing name waits for its file to change again.
  struct Emptier {
    std::set<std::string>& names;
    ~Emptier() { names.clear(); }
  } emptier{_changedFiles};
  for (const std::string& name : _changedFiles) {
    rt::Debug::Log("Reload:" + name);
    if (ReloadFunction) ReloadFunction(name);
  }
}

void LuaFileWatcher::OnDestroy() { _watcher.reset(); }
