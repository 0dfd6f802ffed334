#include "scene/group_effect_ctrl.h"

#include <memory>
#include <utility>

#include "engine/scheduler.h"
#include "runtime/anim/animator.h"
#include "runtime/assets/prefab.h"
#include "runtime/core/transform.h"
#include "runtime/render/sprite_renderer.h"
#include "resources/asset_loader_util.h"
#include "scene/animator_extension.h"

namespace {

rt::Ref<rt::SceneObject> Child(const rt::Ref<rt::SceneObject>& obj, const char* name) {
  const rt::Ref<rt::Transform> child = obj->transform()->Find(name);
  return child ? child->gameObject() : nullptr;
}

rt::Ref<Quillory::Scheduler> Scheduler() { return UnlockActionBase::scheduler(); }

}  // namespace

void GroupEffectCtrl::DoImmediately(const rt::Ref<rt::SceneObject>& obj) {
  if (const auto shit = Child(obj, "shit")) {
    rt::Object::Destroy(shit);
    return;
  }
  if (const auto ruined = Child(obj, "ruined")) rt::Object::Destroy(ruined);
  if (const auto repaired = Child(obj, "repaired")) repaired->SetActive(true);
}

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
      if (const auto sprite = obj->GetComponent<rt::SpriteRenderer>()) {
        sprite->SetColor(rt::Color::white());
      }
    }
  }
  if (callback) callback();
}

AnimatorItems GroupEffectCtrl::MakeItems() {
  AnimatorItems items;
  const rt::Ref<GroupEffectCtrl> self = rt::Ref<GroupEffectCtrl>(this).Weak();
  for (const AnimatorRefGroup& group : groups) {
    if (group.trigger.empty()) continue;
    for (const rt::Ref<rt::SceneObject>& obj : group.objects) {
      if (!obj) continue;
      auto item = std::make_shared<AnimatorItem>();
      item->render = obj.Weak();
      item->trigger = group.trigger;
      item->controller = group.controller;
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

void GroupEffectCtrl::RunSteps(const AnimatorItems& items, ACTION onFinish) const {
  if (unlockActions.empty()) {
    if (onFinish) onFinish();
    return;
  }
  auto finished = std::make_shared<std::size_t>(0);
  const std::size_t total = unlockActions.size();
  auto shared = std::make_shared<ACTION>(std::move(onFinish));
  const std::vector<UnlockNode> steps = unlockActions;
  for (const UnlockNode& step : steps) {
    step.Do(items, [finished, total, shared] {
      if (++*finished == total && *shared) (*shared)();
    });
  }
}

void GroupEffectCtrl::TriggerUnlockAction(ACTION onFinish) {
  AnimatorItems items = MakeItems();
  if (effectPath.empty()) {
    RunSteps(items, std::move(onFinish));
    return;
  }
  const rt::Ref<GroupEffectCtrl> self = rt::Ref<GroupEffectCtrl>(this).Weak();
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
        if (self) {
          self->RunSteps(items, std::move(onFinish));
        } else if (onFinish) {
          onFinish();
        }
      },
      nullptr, nullptr);
}

void GroupEffectCtrl::TriggerObject(const rt::Ref<rt::SceneObject>& obj,
                                    const rt::Ref<rt::RuntimeAnimatorController>& controller,
                                    const std::string& trigger, float delay,
                                    const ACTION_SCENEOBJECT& callback) {
  if (delay <= 0.0f) {
    DoTriggerObject(obj, controller, trigger, callback);
    return;
  }
  const rt::Ref<Quillory::Scheduler> scheduler = Scheduler();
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
  rt::Ref<rt::Animator> animator = obj ? obj->GetComponent<rt::Animator>() : nullptr;
  if (obj && !animator) animator = obj->AddComponent<rt::Animator>();
  if (!animator) {
    if (callback) callback(obj);
    return;
  }
  animator->SetRuntimeAnimatorController(controller);
  const rt::Ref<rt::Animator> weak = animator.Weak();
  Tessary::AnimatorExtension::CallbackTrigger(
      obj, trigger,
      [weak, obj, callback] {
        if (weak) rt::Object::Destroy(weak);
        if (callback) callback(obj);
      },
      false, "");
}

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
