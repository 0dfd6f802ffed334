#include "engine/lua_behaviour.h"

#include <mutex>
#include <utility>

#include "runtime/core/object.h"
#include "runtime/core/scene_object.h"
#include "runtime/types/component_adders.h"
#include "runtime/types/type_registry.h"

namespace Quillory {
namespace {

// Calls a copy, so that a callback may clear or replace its own field while it runs.
void CallIfSet(const ACTION& callback) {
  if (!callback) return;
  const ACTION running = callback;
  running();
}

}  // namespace

void LuaBehaviour::StartDelayCallback(float delay, ACTION_SCENEOBJECT callback) {
  StartCoroutine(DelayCallback(delay, std::move(callback)));
}

void LuaBehaviour::Start() { CallIfSet(startCallback); }

void LuaBehaviour::Update() { CallIfSet(updateCallback); }

void LuaBehaviour::FixedUpdate() { CallIfSet(fixedUpdateCallback); }

void LuaBehaviour::OnDestroy() {
  const ACTION destroyed = std::exchange(onDestroyCallback, nullptr);
  startCallback = nullptr;
  updateCallback = nullptr;
  fixedUpdateCallback = nullptr;
  if (destroyed) destroyed();
}

rt::Routine LuaBehaviour::DelayCallback(float delay, ACTION_SCENEOBJECT callback) {
  co_yield rt::WaitForSeconds{delay};
  callback(rt::Ref<rt::SceneObject>());
}

void RegisterLuaBehaviourType() {
  static std::once_flag once;
  std::call_once(once, [] {
    rt::TypeRegistry::Register<LuaBehaviour>("Quillory.LuaBehaviour");
    rt::ComponentAdders::Register<LuaBehaviour>();
  });
}

}  // namespace Quillory
