#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "runtime/core/actions.h"
#include "runtime/core/behaviour.h"
#include "runtime/io/file_watcher.h"

// Develop mode's hot reload: watches the project's script folder and, once per frame, reloads
// every script module whose file changed through the Lua global "hotfix", which it defines. A
// reloaded module keeps its table (the one other modules hold) with the new functions inside,
// and the state its functions keep in upvalues.
class LuaFileWatcher : public rt::Behaviour {
 public:
  // <working folder>/Assets/WendMoor/LuaScript: develop mode's script folder, the one its
  // script cache reads (develop mode runs in the project folder).
  static std::filesystem::path ScriptFolder();
  // The module of a script file below the folder: its path below the folder without ".lua",
  // each '/' (or '\') turned into '.'; "ui/main.lua" is the module ui.main. None for a path
  // that is not a ".lua" file below the folder.
  static std::optional<std::string> ModuleName(const std::filesystem::path& folder,
                                               std::string_view fullPath);

 protected:
  // Watches the script folder with its subfolders for ".lua" files written (a folder that cannot
  // be watched is logged), then defines "hotfix" by running the reload chunk as "hotfix".
  void Start() override;
  // Reloads each changed module once ("Reload:" and the name in the log), then forgets them all,
  // also when a reload fails.
  void Update() override;
  // Stops watching.
  void OnDestroy() override;
  // A change event (the watcher's thread): notes the module of the changed file, once.
  void OnChanged(const std::string& fullPath);

 private:
  // The reload chunk: "hotfix", "update_func" and "update_table".
  static const std::string_view _hotfix;

  std::filesystem::path folder_;
  // Guards _changedFiles.
  std::mutex _changedFilesLock;
  std::set<std::string> _changedFiles;
  ACTION_STRING ReloadFunction;
  // Last, so that it stops before the set goes.
  std::unique_ptr<rt::FileSystemWatcher> _watcher;
};
