/*
 * Binds four methods of the scheduler to the script class "Quillory.Scheduler", so scripts can add
 * one-shot or repeating callbacks and cancel them.
 */
#include "engine/scheduler.h"
#include "lua/bindings.h"
#include "runtime/lua/class_binder.h"

namespace Tessary {

void OpenSchedulerBindings(lua_State* L) {
  using Quillory::Scheduler;
  rt::lua::Class<Scheduler>("Quillory.Scheduler")
      .Method("AddTimeout", &Scheduler::AddTimeout)
      .Method("AddRepeat", &Scheduler::AddRepeat)
      .Method("CancelTimeout", &Scheduler::CancelTimeout)
      .Method("Clear", &Scheduler::Clear)
      .Register(L);
}

}  // namespace Tessary
