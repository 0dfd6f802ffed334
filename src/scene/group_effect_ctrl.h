#pragma once

#include <functional>
#include <string>
#include <vector>

#include "runtime/assets/runtime_animator_controller.h"
#include "runtime/core/behaviour.h"
#include "runtime/math/color.h"
#include "scene/animator_item.h"
#include "scene/unlock_node.h"

// An authored group of a controller: its objects share one animation controller and one
// trigger, whose state is tagged with the trigger's name.
struct AnimatorRefGroup {
  std::string entry;
  std::string trigger;
  std::string final;
  rt::Ref<rt::RuntimeAnimatorController> controller;
  std::vector<rt::Ref<rt::SceneObject>> objects;
  bool fold_out = false;
};

// The unlock of one part of a region: its objects change from their ruined look to their
// repaired look at once, or through the controller's unlock steps, which sweep a front across
// them and fire each object's animation as it passes. Main thread only.
class GroupEffectCtrl : public rt::Behaviour {
 public:
  std::vector<AnimatorRefGroup> groups;
  std::vector<UnlockNode> unlockActions;
  std::string effectPath;
  float effect_delay = 0.0f;
  float effect_duration = 0.0f;

  // Repairs every object now (callback before returning) or runs the animated unlock.
  virtual void Trigger(bool immediately, ACTION callback) = 0;
  // Authoring: puts every object back into its exported, ruined state; drops gone objects.
  virtual void PrepairForExport();
  // Runs every unlock step side by side over the groups' objects; onFinish once, after the last
  // step reports (at once for a controller without steps).
  virtual void TriggerUnlockAction(ACTION onFinish);
  // Gives obj an animator with the controller, fires the trigger and removes the animator once
  // the tagged state has finished; then callback with obj.
  virtual void TriggerObject(const rt::Ref<rt::SceneObject>& obj,
                             const rt::Ref<rt::RuntimeAnimatorController>& controller,
                             const std::string& trigger, float delay,
                             const ACTION_SCENEOBJECT& callback);
  // Removes a rubbish heap lying on obj, else swaps its ruined look for the repaired one.
  static void DoImmediately(const rt::Ref<rt::SceneObject>& obj);
  int GetObjectCount() const;

  // Makes the five kinds addable by name, with their groups, unlock steps and effect settings
  // as fields scene files fill; once.
  static void RegisterTypes();

 protected:
  // The items of an animated run: the objects of the groups with a trigger, or of every group.
  AnimatorItems MakeItems(bool everyGroup = false);
  void RunSteps(const AnimatorItems& items, ACTION onFinish) const;
  // The immediate repair of the four repair kinds.
  void RepairAll(const ACTION& callback);
  // Drops the gone objects of each group, then calls prepare on every object left with its group.
  void ForEachExported(
      const std::function<void(const AnimatorRefGroup&, const rt::Ref<rt::SceneObject>&)>& prepare);

 private:
  void DoTriggerObject(const rt::Ref<rt::SceneObject>& obj,
                       const rt::Ref<rt::RuntimeAnimatorController>& controller,
                       const std::string& trigger, const ACTION_SCENEOBJECT& callback);
};

// The four repair kinds share the base's behaviour at run time and differ in how they are
// put back into their exported look.
class FloorsCtrl : public GroupEffectCtrl {
 public:
  static const rt::Color ruinedColor;
  using GroupEffectCtrl::Trigger;
  void Trigger(bool immediately, ACTION callback) override;
  // One tile by name, from the first group holding it: repaired now, or its animation fired
  // after delay seconds; either way it leaves its group. An unknown name does nothing.
  void Trigger(const std::string& floorName, float delay, bool immediately);
  void PrepairForExport() override;
};
class RoadsCtrl : public GroupEffectCtrl {
 public:
  static const rt::Color ruinedColor;
  void Trigger(bool immediately, ACTION callback) override;
  void PrepairForExport() override;
};
class WallsCtrl : public GroupEffectCtrl {
 public:
  static const rt::Color ruinedColor;
  void Trigger(bool immediately, ACTION callback) override;
  void PrepairForExport() override;
};
class RailsCtrl : public GroupEffectCtrl {
 public:
  void Trigger(bool immediately, ACTION callback) override;
  void PrepairForExport() override;
};

// The rubbish piles of a region: an immediate unlock removes the whole root; an animated one
// fires every heap, also of groups without a trigger, and destroys each heap when it is done.
class RubishCtrl : public GroupEffectCtrl {
 public:
  void Trigger(bool immediately, ACTION callback) override;
  void TriggerUnlockAction(ACTION onFinish) override;
  // Always through the scheduler, so even a delay of 0 fires at its next frame; the heap's
  // animator is left in place for the callback to destroy with the heap.
  void TriggerObject(const rt::Ref<rt::SceneObject>& obj,
                     const rt::Ref<rt::RuntimeAnimatorController>& controller,
                     const std::string& trigger, float delay,
                     const ACTION_SCENEOBJECT& callback) override;
};

// An authored tag on scene objects; nothing reads it at run time.
class BindingObject : public rt::Behaviour {
 public:
  std::string id;
};
