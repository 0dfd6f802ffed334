#pragma once

#include <span>
#include <string>

#include "engine/coroutine_task.h"
#include "engine/engine_config.h"
#include "engine/lua_type_lists.h"
#include "engine/task_event.h"
#include "runtime/core/routine.h"

namespace Tessary {

// Base of the package and asset load tasks. Its body calls LoadProcess once per frame, from the
// frame after Run, until it returns true. At the end it raises, with the task, PreFinishedEvent
// (where the resource manager fills its caches), FinishedEvent (the caller) and then
// PostFinishedEvent; after a cancel the same without FinishedEvent, followed by
// OnCanceledClean. What failed is named in ErrorList; the task as a whole never fails.
// Main thread only.
class LoadTask : public CoroutineTask {
 public:
  TaskEvent PreFinishedEvent;
  TaskEvent FinishedEvent;
  TaskEvent PostFinishedEvent;
  // Raised with the task for each package or asset it adds.
  TaskEvent ProcessEvent;

  const LuaType::StringList& ErrorList() const { return m_ErrorList; }
  // How many package requests this task keeps in flight.
  int MaxLoadingSession() const { return m_MaxLoadingSession; }

  // Appends the text to the error list and logs it as an error; the empty text is ignored.
  void AddtoError(const std::string& name);
  void AddtoErrorRange(std::span<const std::string> names);

  void OnFinished() override;
  void OnCanceled() override;
  rt::Routine CoroutineMethod() override;

 protected:
  // Gives back what a cancelled task still holds.
  virtual void OnCanceledClean() {}
  // One frame's work; true when the task is done.
  virtual bool LoadProcess() { return true; }
  virtual void OnProcess();

  LuaType::StringList m_ErrorList;
  int m_MaxLoadingSession = EngineConfig::Max_Asset_Load_Session_Count;

 private:
  void Raise(const TaskEvent& event);
};

}  // namespace Tessary
