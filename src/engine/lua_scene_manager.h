#pragma once

#include <string>

#include "engine/lua_type_lists.h"
#include "runtime/core/actions.h"
#include "runtime/core/behaviour.h"
#include "runtime/core/routine.h"

namespace Quillory {

// The scripts' asynchronous scene loads and unloads, each run as a routine of this behaviour
// (which lives on the persistent root object), with a list of preloaded scenes: a load made with
// isPreLoad remembers its scene, and the next load of that name only reports success and
// forgets it again. Callbacks receive the scene name and 1 on success, the name and the engine's
// progress (0 to 1) while a load is under way; each may be absent. Main thread only.
class LuaSceneManager : public rt::Behaviour {
 public:
  // Names of the scenes preloaded and not claimed yet, oldest first.
  Tessary::LuaType::StringList loadSceneList;

  // A name in loadSceneList: calls finishCallback at once and removes the first such entry.
  // Otherwise starts loading the scene, replacing the loaded scenes (mode 0) or adding it (mode
  // 1); from this frame on, each frame calls processCallback until the load is done, then adds
  // the name to loadSceneList when isPreLoad and calls finishCallback. An unknown scene (the
  // engine logs its error) or another mode (logged here) calls nothing.
  void LoadSceneAsync(const std::string& sceneName, int mode, ACTION_STRING_FLOAT finishCallback,
                      ACTION_STRING_FLOAT processCallback, bool isPreLoad);
  // Starts unloading the scene and calls finishCallback once that is done; a scene the engine
  // refuses to unload (it logs why) calls nothing.
  void UnloadSceneAsync(const std::string& sceneName, ACTION_STRING_FLOAT finishCallback);

 private:
  rt::Routine LoadRoutine(std::string sceneName, int mode, ACTION_STRING_FLOAT finishCallback,
                          ACTION_STRING_FLOAT processCallback, bool isPreLoad);
  static rt::Routine UnloadRoutine(std::string sceneName, ACTION_STRING_FLOAT finishCallback);
};

// Registers Quillory.LuaSceneManager with the type registry. Safe to call more than once.
void RegisterLuaSceneManagerType();

}  // namespace Quillory
