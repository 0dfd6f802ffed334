#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scheduler.h"
#include "runtime/core/actions.h"
#include "runtime/math/vector3.h"
#include "scene/animator_item.h"

using AnimatorItems = std::vector<std::shared_ptr<AnimatorItem>>;

// A sweep: a front moves from start to end over duration seconds (after delay) across the
// objects of an unlock, and fires each one it passes, with a pooled effect at the object when
// effectPath names one. The front's tween keeps the sweep alive until it completes. Main thread
// only.
class UnlockActionBase : public std::enable_shared_from_this<UnlockActionBase> {
 public:
  virtual ~UnlockActionBase() = default;

  float delay = 0.0f;
  float duration = 3.0f;
  float start = 0.0f;
  float end = 0.0f;
  // How far the front moves between two firing checks.
  float check_step = 0.5f;
  std::string effectPath;
  float effect_delay = 0.0f;
  float effect_duration = 0.0f;

  // Selects the items whose value lies between start and end (both included), then runs the
  // front; onFinish once its tween completes. Every kind runs this sweep with its own item
  // value, firing test and direction.
  virtual void Excute(const AnimatorItems& items, ACTION onFinish);
  // Fires the item and shows the effect at its object.
  void TriggerItem(AnimatorItem& item);
  // Shows one pooled effect at position for effect_duration, after effect_delay.
  void ShowEffect(const rt::Vector3& position);

  // Where the effect delays are scheduled; installed by the composition root.
  using SchedulerSource = std::function<rt::Ref<Quillory::Scheduler>()>;
  static void SetSchedulerSource(SchedulerSource source);
  // The installed scheduler, or none.
  static rt::Ref<Quillory::Scheduler> scheduler();

 protected:
  virtual float Value(AnimatorItem& item) = 0;
  virtual bool Passed(AnimatorItem& item, float front) = 0;
  virtual bool forward() const = 0;

 private:
  void Check(float front);

  AnimatorItems selected_;
  float org_ = 0.0f;
  float front_ = 0.0f;
};
