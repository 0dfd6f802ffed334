/*
 * Turns groups of ruined scene objects into repaired ones, at once or as an animated sweep.
 * Trigger chooses: the immediate way changes the objects within the call, while
 * TriggerUnlockAction has MakeItems build one item per object and RunSteps hand the items to the
 * unlockActions. An item that fires comes back through TriggerObject, which waits out the delay on
 * the shared scheduler and then plays the group's trigger on an animator. Objects and controllers
 * may be destroyed while a sweep runs, so the items hold both weakly. PrepairForExport takes the
 * groups' animators off again.
 */
#include "scene/group_effect_ctrl.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <utility>

#include "engine/scheduler.h"
#include "resources/asset_loader_util.h"
#include "runtime/anim/animator.h"
#include "runtime/assets/prefab.h"
#include "runtime/core/transform.h"
#include "runtime/render/sprite_renderer.h"
#include "runtime/types/component_adders.h"
#include "runtime/types/type_registry.h"
#include "scene/animator_extension.h"

namespace {

// Needs a live obj. A missing child gives null, which lets the callers treat each look as
// optional.
rt::Ref<rt::SceneObject> Child(const rt::Ref<rt::SceneObject>& obj, const char* name) {
  const rt::Ref<rt::Transform> child = obj->transform()->Find(name);
  return child ? child->gameObject() : nullptr;
}

rt::Ref<Quillory::Scheduler> Scheduler() { return UnlockActionBase::scheduler(); }

void SetColor(const rt::Ref<rt::SceneObject>& obj, const rt::Color& color) {
  if (const auto sprite = obj->GetComponent<rt::SpriteRenderer>()) sprite->SetColor(color);
}

void SetChildActive(const rt::Ref<rt::SceneObject>& obj, const char* name, bool active) {
  if (const auto child = Child(obj, name)) child->SetActive(active);
}

// Shows "shit" and "ruined" and hides "repaired", each only if present.
void ShowRuined(const rt::Ref<rt::SceneObject>& obj) {
  SetChildActive(obj, "shit", true);
  SetChildActive(obj, "ruined", true);
  SetChildActive(obj, "repaired", false);
}

// obj's animator if it plays the group's controller, else none.
rt::Ref<rt::Animator> GroupAnimator(const AnimatorRefGroup& group,
                                    const rt::Ref<rt::SceneObject>& obj) {
  rt::Ref<rt::Animator> animator = obj->GetComponent<rt::Animator>();
  if (!animator || animator->runtimeAnimatorController() != group.controller) return nullptr;
  return animator;
}

// An animator that plays some other controller is left on the object.
void RemoveGroupAnimator(const AnimatorRefGroup& group, const rt::Ref<rt::SceneObject>& obj) {
  if (const auto animator = GroupAnimator(group, obj)) rt::Object::DestroyImmediate(animator);
}

// Roads and walls: only an object still unlocking goes back to its ruined look and tint.
void PrepareRoadOrWall(const AnimatorRefGroup& group, const rt::Ref<rt::SceneObject>& obj,
                       const rt::Color& ruinedColor) {
  const rt::Ref<rt::Animator> animator = GroupAnimator(group, obj);
  if (!animator) return;
  ShowRuined(obj);
  SetColor(obj, ruinedColor);
  rt::Object::DestroyImmediate(animator);
}

// obj's animator, added if it has none, playing controller; none when obj is gone or the
// animator could not be added.
rt::Ref<rt::Animator> AnimatorFor(const rt::Ref<rt::SceneObject>& obj,
                                  const rt::Ref<rt::RuntimeAnimatorController>& controller) {
  if (!obj) return nullptr;
  rt::Ref<rt::Animator> animator = obj->GetComponent<rt::Animator>();
  if (!animator) animator = obj->AddComponent<rt::Animator>();
  if (animator) animator->SetRuntimeAnimatorController(controller);
  return animator;
}

constexpr rt::Color kRuinedColor{0.9434f, 0.92687f, 0.88555f, 1.0f};

// Enters a kind in both registries, the types and the component adders. The word template before
// Base is required, because the type it is called on depends on T.
template <class T>
void RegisterKind(const char* name) {
  rt::TypeRegistry::Register<T>(name).template Base<GroupEffectCtrl>();
  rt::ComponentAdders::Register<T>();
}

}  // namespace

void GroupEffectCtrl::RegisterTypes() {
  static std::once_flag once;
  // Makes repeated calls do nothing, from several threads too. GroupEffectCtrl and the value types
  // it uses are registered before the five kinds, which name it as their base.
  std::call_once(once, [] {
    rt::TypeRegistry::RegisterEnum<UnlockType>("UnlockType")
        .Value("X_Forward", UnlockType::X_Forward)
        .Value("X_Back", UnlockType::X_Back)
        .Value("Z_Forward", UnlockType::Z_Forward)
        .Value("Z_Back", UnlockType::Z_Back)
        .Value("Point_Spread", UnlockType::Point_Spread)
        .Value("Point_Shrink", UnlockType::Point_Shrink);
    rt::TypeRegistry::Register<UnlockNode>("UnlockNode")
        .Property("type", &UnlockNode::type)
        .Property("args", &UnlockNode::args);
    rt::TypeRegistry::Register<AnimatorRefGroup>("AnimatorRefGroup")
        .Property("entry", &AnimatorRefGroup::entry)
        .Property("trigger", &AnimatorRefGroup::trigger)
        .Property("final", &AnimatorRefGroup::final)
        .Property("controller", &AnimatorRefGroup::controller)
        .Property("objects", &AnimatorRefGroup::objects)
        .Property("fold_out", &AnimatorRefGroup::fold_out);
    rt::TypeRegistry::Register<GroupEffectCtrl>("GroupEffectCtrl")
        .Property("groups", &GroupEffectCtrl::groups)
        .Property("unlockActions", &GroupEffectCtrl::unlockActions)
        .Property("effectPath", &GroupEffectCtrl::effectPath)
        .Property("effect_delay", &GroupEffectCtrl::effect_delay)
        .Property("effect_duration", &GroupEffectCtrl::effect_duration);
    RegisterKind<FloorsCtrl>("FloorsCtrl");
    RegisterKind<RoadsCtrl>("RoadsCtrl");
    RegisterKind<WallsCtrl>("WallsCtrl");
    RegisterKind<RailsCtrl>("RailsCtrl");
    RegisterKind<RubishCtrl>("RubishCtrl");
  });
}

// An object with a "shit" child loses just that child, and the early return leaves "ruined" and
// "repaired" as they are. Otherwise "ruined" is destroyed and "repaired" shown, each if present.
// The tint is left to the caller.
void GroupEffectCtrl::DoImmediately(const rt::Ref<rt::SceneObject>& obj) {
  if (const auto shit = Child(obj, "shit")) {
    rt::Object::Destroy(shit);
    return;
  }
  if (const auto ruined = Child(obj, "ruined")) rt::Object::Destroy(ruined);
  if (const auto repaired = Child(obj, "repaired")) repaired->SetActive(true);
}

// Counts list entries, empty ones included, so it can exceed the number of items in a sweep:
// groups of 3 and 2 entries with one null give 5, while MakeItems makes at most 4.
int GroupEffectCtrl::GetObjectCount() const {
  int count = 0;
  for (const AnimatorRefGroup& group : groups) count += static_cast<int>(group.objects.size());
  return count;
}

void GroupEffectCtrl::RepairAll(const ACTION& callback) {
  for (const AnimatorRefGroup& group : groups) {
    for (const rt::Ref<rt::SceneObject>& obj : group.objects) {
      if (!obj) continue;
      DoImmediately(obj);
      SetColor(obj, rt::Color::white());
    }
  }
  // Runs before RepairAll returns, also when there was nothing to repair.
  if (callback) callback();
}

// Builds the items in group and list order from what the groups hold now; later changes to the
// groups do not reach them. A group without a trigger is left out unless everyGroup is set, as
// RubishCtrl does.
AnimatorItems GroupEffectCtrl::MakeItems(bool everyGroup) {
  AnimatorItems items;
  const rt::Ref<GroupEffectCtrl> self = rt::Ref<GroupEffectCtrl>(this).Weak();
  for (const AnimatorRefGroup& group : groups) {
    if (group.trigger.empty() && !everyGroup) continue;
    for (const rt::Ref<rt::SceneObject>& obj : group.objects) {
      if (!obj) continue;
      auto item = std::make_shared<AnimatorItem>();
      item->render = obj.Weak();
      item->trigger = group.trigger;
      item->controller = group.controller;
      // If the controller has gone by the time the item fires, the callback is still called with
      // the object, so whoever waits for the item is not left hanging.
      item->onTrigger = [self](const auto& o, const auto& c, const auto& t, float d,
                               const auto& cb) {
        if (self) {
          self->TriggerObject(o, c, t, d, cb);
        } else if (cb) {
          cb(o);
        }
      };
      items.push_back(std::move(item));
    }
  }
  return items;
}

// Starts all steps in one go and calls onFinish when the last one reports: with three steps that
// is the third report, whichever step it comes from. Without steps no report would come, so
// onFinish is called at once.
void GroupEffectCtrl::RunSteps(const AnimatorItems& items, ACTION onFinish) const {
  if (unlockActions.empty()) {
    if (onFinish) onFinish();
    return;
  }
  // The counter and onFinish live on the heap and are shared by the step callbacks, which may run
  // after this method has returned.
  auto finished = std::make_shared<std::size_t>(0);
  const std::size_t total = unlockActions.size();
  auto shared = std::make_shared<ACTION>(std::move(onFinish));
  // The loop runs over a copy so that it does not depend on this object: if a step reports at
  // once, onFinish may change or destroy the controller before the loop ends.
  const std::vector<UnlockNode> steps = unlockActions;
  for (const UnlockNode& step : steps) {
    step.Do(items, [finished, total, shared] {
      if (++*finished == total && *shared) (*shared)();
    });
  }
}

// With an effect path the sweep starts when the load reports, even if it gave no prefab, but it
// does not wait for the effect itself. The effect appears effect_delay after the load and is
// destroyed effect_duration after that: 0.5 and 2 remove it 2.5 after the load.
void GroupEffectCtrl::TriggerUnlockAction(ACTION onFinish) {
  AnimatorItems items = MakeItems();
  if (effectPath.empty()) {
    RunSteps(items, std::move(onFinish));
    return;
  }
  const rt::Ref<GroupEffectCtrl> self = rt::Ref<GroupEffectCtrl>(this).Weak();
  // Copied into locals because the controller may be gone when the load reports, and the effect is
  // still shown then.
  const std::string path = effectPath;
  const float delay = effect_delay;
  const float lifetime = effect_duration;
  const std::vector<std::string> names{path};
  Tessary::AssetLoaderUtil::LoadAssets(
      names,
      [self, path, delay, lifetime, items = std::move(items),
       onFinish = std::move(onFinish)](const auto&) mutable {
        const rt::Ref<rt::Object> asset = Tessary::AssetLoaderUtil::GetAsset(path);
        const rt::Ref<Quillory::Scheduler> scheduler = Scheduler();
        if (auto* prefab = dynamic_cast<rt::Prefab*>(asset.get()); prefab && scheduler) {
          const rt::Ref<rt::Prefab> kept(prefab);
          // A task that held its own scheduler strongly would form a cycle with it, hence the weak
          // reference.
          const rt::Ref<Quillory::Scheduler> weak = scheduler.Weak();
          scheduler->AddTimeout(
              [kept, lifetime, weak](float) {
                const rt::Ref<rt::SceneObject> copy = kept->Instantiate();
                if (!weak) return;
                weak->AddTimeout([copy](float) { if (copy) rt::Object::Destroy(copy); },
                                 lifetime, "GroupEffectCtrl.TriggerUnlockAction");
              },
              delay, "GroupEffectCtrl.TriggerUnlockAction");
        }
        // Without the controller there are no steps to run, but onFinish is still called so that
        // the caller can go on.
        if (self) {
          self->RunSteps(items, std::move(onFinish));
        } else if (onFinish) {
          onFinish();
        }
      },
      nullptr, nullptr);
}

// Fires within the call when the delay is zero or negative, else through the scheduler. In both
// cases the callback gets the object, also when the controller or the animator is missing.
void GroupEffectCtrl::TriggerObject(const rt::Ref<rt::SceneObject>& obj,
                                    const rt::Ref<rt::RuntimeAnimatorController>& controller,
                                    const std::string& trigger, float delay,
                                    const ACTION_SCENEOBJECT& callback) {
  if (delay <= 0.0f) {
    DoTriggerObject(obj, controller, trigger, callback);
    return;
  }
  const rt::Ref<Quillory::Scheduler> scheduler = Scheduler();
  // Without a scheduler the delay is given up rather than the trigger.
  if (!scheduler) {
    DoTriggerObject(obj, controller, trigger, callback);
    return;
  }
  const rt::Ref<GroupEffectCtrl> self = rt::Ref<GroupEffectCtrl>(this).Weak();
  scheduler->AddTimeout(
      [self, obj, controller, trigger, callback](float) {
        if (self) {
          self->DoTriggerObject(obj, controller, trigger, callback);
        } else if (callback) {
          callback(obj);
        }
      },
      delay, "GroupEffectCtrl.TriggerObject");
}

void GroupEffectCtrl::DoTriggerObject(const rt::Ref<rt::SceneObject>& obj,
                                      const rt::Ref<rt::RuntimeAnimatorController>& controller,
                                      const std::string& trigger,
                                      const ACTION_SCENEOBJECT& callback) {
  const rt::Ref<rt::Animator> animator = AnimatorFor(obj, controller);
  // No animation will run to report back, so the callback is called here.
  if (!animator) {
    if (callback) callback(obj);
    return;
  }
  // The animator serves this one animation: when the trigger reports, it is destroyed first and
  // then the callback runs. It is held weakly because it may go with its object before that. An
  // animator the object had beforehand is reused by AnimatorFor and removed in the same way.
  const rt::Ref<rt::Animator> weak = animator.Weak();
  Tessary::AnimatorExtension::CallbackTrigger(
      obj, trigger,
      [weak, obj, callback] {
        if (weak) rt::Object::Destroy(weak);
        if (callback) callback(obj);
      },
      false, "");
}

// The sweep takes over the callback and may call it much later; the immediate way calls it before
// Trigger returns. Roads, walls and rails follow the same rule.
void FloorsCtrl::Trigger(bool immediately, ACTION callback) {
  if (!immediately) return TriggerUnlockAction(std::move(callback));
  RepairAll(callback);
}
void RoadsCtrl::Trigger(bool immediately, ACTION callback) {
  if (!immediately) return TriggerUnlockAction(std::move(callback));
  RepairAll(callback);
}
void WallsCtrl::Trigger(bool immediately, ACTION callback) {
  if (!immediately) return TriggerUnlockAction(std::move(callback));
  RepairAll(callback);
}
void RailsCtrl::Trigger(bool immediately, ACTION callback) {
  if (!immediately) return TriggerUnlockAction(std::move(callback));
  RepairAll(callback);
}

void GroupEffectCtrl::ForEachExported(
    const std::function<void(const AnimatorRefGroup&, const rt::Ref<rt::SceneObject>&)>& prepare) {
  for (AnimatorRefGroup& group : groups) {
    // Empty entries are removed from the groups for good, so prepare can use each obj without a
    // null test.
    std::erase_if(group.objects, [](const rt::Ref<rt::SceneObject>& obj) { return !obj; });
    for (const rt::Ref<rt::SceneObject>& obj : group.objects) prepare(group, obj);
  }
}

// Takes off only the groups' animators and leaves looks and tints alone; the overrides below put
// back more.
void GroupEffectCtrl::PrepairForExport() {
  ForEachExported([](const AnimatorRefGroup& group, const rt::Ref<rt::SceneObject>& obj) {
    RemoveGroupAnimator(group, obj);
  });
}

const rt::Color FloorsCtrl::ruinedColor = kRuinedColor;
const rt::Color RoadsCtrl::ruinedColor = kRuinedColor;
const rt::Color WallsCtrl::ruinedColor = kRuinedColor;

// Repairs a single tile by name, the first match in group order, and takes it out of its group so
// that a later call or sweep does not handle it again. An unknown name does nothing.
void FloorsCtrl::Trigger(const std::string& floorName, float delay, bool immediately) {
  for (AnimatorRefGroup& group : groups) {
    const auto found = std::find_if(group.objects.begin(), group.objects.end(),
                                    [&floorName](const rt::Ref<rt::SceneObject>& obj) {
                                      return obj && obj->name() == floorName;
                                    });
    if (found == group.objects.end()) continue;
    const rt::Ref<rt::SceneObject> tile = *found;
    if (immediately) {
      DoImmediately(tile);
      SetColor(tile, rt::Color::white());
      group.objects.erase(found);
      return;
    }
    const rt::Ref<rt::Animator> animator = tile->AddComponent<rt::Animator>();
    // The tile stays in its group here, so a later call can still find it.
    if (!animator) return;
    const rt::Ref<rt::Animator> weak = animator.Weak();
    // Holds copies of the controller and trigger, so it does not need the group or this object
    // when the delay ends. The controller is set just before the trigger, which has to exist in
    // it.
    auto fire = [weak, controller = group.controller, trigger = group.trigger](float) {
      if (!weak) return;
      weak->SetRuntimeAnimatorController(controller);
      Tessary::AnimatorExtension::CallbackTrigger(weak, trigger, nullptr, false, "");
    };
    if (const rt::Ref<Quillory::Scheduler> scheduler = Scheduler()) {
      scheduler->AddTimeout(std::move(fire), delay, "FloorsCtrl.Trigger");
    } else {
      fire(0.0f);
    }
    group.objects.erase(found);
    return;
  }
}

// Floors get only their tint back, and only where the group's animator is still on the tile; the
// children are not switched as they are for roads and walls.
void FloorsCtrl::PrepairForExport() {
  ForEachExported([](const AnimatorRefGroup& group, const rt::Ref<rt::SceneObject>& obj) {
    const rt::Ref<rt::Animator> animator = GroupAnimator(group, obj);
    if (!animator) return;
    SetColor(obj, ruinedColor);
    rt::Object::DestroyImmediate(animator);
  });
}

void RoadsCtrl::PrepairForExport() {
  ForEachExported([](const AnimatorRefGroup& group, const rt::Ref<rt::SceneObject>& obj) {
    PrepareRoadOrWall(group, obj, ruinedColor);
  });
}

void WallsCtrl::PrepairForExport() {
  ForEachExported([](const AnimatorRefGroup& group, const rt::Ref<rt::SceneObject>& obj) {
    PrepareRoadOrWall(group, obj, ruinedColor);
  });
}

// Rails go back to the ruined look whether or not they carry the group's animator, and their tint
// is not touched.
void RailsCtrl::PrepairForExport() {
  ForEachExported([](const AnimatorRefGroup& group, const rt::Ref<rt::SceneObject>& obj) {
    ShowRuined(obj);
    RemoveGroupAnimator(group, obj);
  });
}

// The immediate way destroys the object that holds this component, not the listed heaps one by
// one. The callback is a parameter, so calling it afterwards reads no member.
void RubishCtrl::Trigger(bool immediately, ACTION callback) {
  if (!immediately) return TriggerUnlockAction(std::move(callback));
  rt::Object::Destroy(gameObject());
  if (callback) callback();
}

// Takes every group, with or without a trigger, and shows no effect, as effectPath is not read.
// Each item gets a callback that destroys its heap.
void RubishCtrl::TriggerUnlockAction(ACTION onFinish) {
  AnimatorItems items = MakeItems(true);
  for (const auto& item : items) {
    item->callback = [](const rt::Ref<rt::SceneObject>& heap) {
      if (heap) rt::Object::Destroy(heap);
    };
  }
  RunSteps(items, std::move(onFinish));
}

// Differs from the base in three ways: work does not capture this, so it still plays when the
// controller has gone; a zero delay goes through the scheduler too; and the animator is not
// removed, since the heap is meant to be destroyed as a whole by its item's callback.
void RubishCtrl::TriggerObject(const rt::Ref<rt::SceneObject>& obj,
                               const rt::Ref<rt::RuntimeAnimatorController>& controller,
                               const std::string& trigger, float delay,
                               const ACTION_SCENEOBJECT& callback) {
  auto work = [obj, controller, trigger, callback](float) {
    const rt::Ref<rt::Animator> animator = AnimatorFor(obj, controller);
    if (!animator) {
      if (callback) callback(obj);
      return;
    }
    Tessary::AnimatorExtension::CallbackTrigger(
        animator, trigger, [obj, callback] { if (callback) callback(obj); }, false, "");
  };
  const rt::Ref<Quillory::Scheduler> scheduler = Scheduler();
  if (!scheduler) return work(0.0f);
  scheduler->AddTimeout(std::move(work), delay, "RubishCtrl.TriggerObject");
}
