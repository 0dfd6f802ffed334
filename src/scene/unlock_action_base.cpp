/*
 * Collects the items within the sweep's range, moves a front with a tween and fires items as it
 * passes them. Excute fills the selection, tween updates go through Check, and Check hands passed
 * items to TriggerItem, which may show an effect. The selection and the front are shared state, so
 * an object still sweeping must not get a second Excute.
 */
#include "scene/unlock_action_base.h"

#include <utility>

#include "runtime/core/debug_log.h"
#include "runtime/core/transform.h"
#include "runtime/tween/tweens.h"
#include "scene/effect_pool.h"
#include "ui/vector_helpers.h"

namespace {

UnlockActionBase::SchedulerSource& Source() {
  static UnlockActionBase::SchedulerSource source;
  return source;
}

}  // namespace

void UnlockActionBase::SetSchedulerSource(SchedulerSource source) { Source() = std::move(source); }

rt::Ref<Quillory::Scheduler> UnlockActionBase::scheduler() {
  return Source() ? Source()() : nullptr;
}

void UnlockActionBase::Excute(const AnimatorItems& items, ACTION onFinish) {
  selected_.clear();
  for (const auto& item : items) {
    // Value must run here for each item before any Passed test: the point kinds store their
    // distance in it.
    if (item && item->render && MathUtil::InRange(start, end, Value(*item))) {
      selected_.push_back(item);
    }
  }
  org_ = start;
  front_ = start;
  std::shared_ptr<UnlockActionBase> self = shared_from_this();
  auto tween = rt::Tweens::To<float>([self] { return self->front_; },
                                     [self](float v) { self->front_ = v; }, end, duration);
  tween->SetEase(rt::Ease::Linear).SetDelay(delay);
  tween->OnUpdate([self] { self->Check(self->front_); });
  tween->OnComplete([self, onFinish = std::move(onFinish)] {
    if (onFinish) onFinish();
  });
}

void UnlockActionBase::Check(float front) {
  const float moved = forward() ? front - org_ : org_ - front;
  // With check_step 0.5 from start 0, a front at 0.3 is skipped, one at 0.6 is checked, and the
  // next check waits until past 1.1. The end value always gets through, so the last stretch is
  // tested too.
  if (front != end && !(moved > check_step)) return;
  org_ = front;
  for (const auto& item : selected_) {
    if (!item->triggered && item->render && Passed(*item, front)) TriggerItem(*item);
  }
}

void UnlockActionBase::TriggerItem(AnimatorItem& item) {
  item.Trigger();
  if (!effectPath.empty() && item.render) ShowEffect(item.render->transform()->position());
}

void UnlockActionBase::ShowEffect(const rt::Vector3& position) {
  rt::Ref<rt::SceneObject> effect = EffectPool::Instance().GetSceneObject(effectPath);
  const rt::Ref<Quillory::Scheduler> scheduler = UnlockActionBase::scheduler();
  if (!scheduler) {
    rt::Debug::LogError("UnlockActionBase.ShowEffect: no scheduler");
    return;
  }
  // The timeouts may run after the sweep is gone, so they hold copies of its settings, not the
  // sweep. The scheduler is held weakly because it stores the callback itself.
  const std::string path = effectPath;
  const float lifetime = effect_duration;
  const rt::Ref<Quillory::Scheduler> weakScheduler = scheduler.Weak();
  scheduler->AddTimeout(
      [effect, position, path, lifetime, weakScheduler](float) {
        if (!effect) return;
        effect->transform()->SetPosition(position);
        effect->SetActive(true);
        if (!weakScheduler) return;
        weakScheduler->AddTimeout(
            [effect, path](float) {
              if (!effect) return;
              effect->SetActive(false);
              EffectPool::Instance().RecycleSceneObject(path, effect);
            },
            lifetime, "UnlockActionBase.ShowEffect");
      },
      effect_delay, "UnlockActionBase.ShowEffect");
}
