/*
 * Provides coroutines that wait and then call an action, and one shared hidden behaviour on which
 * the Start methods run them. The routines take their callables by value, so these live in the
 * coroutine across its waits and the caller need not keep them.
 */
#include "engine/delay_to_invoke.h"

#include <utility>

#include "runtime/core/hide_flags.h"
#include "runtime/core/scene_object.h"

namespace Tessary {
namespace {

rt::Ref<DelayToInvoke>& instance() {
  static rt::Ref<DelayToInvoke> live;
  return live;
}

}  // namespace

rt::Ref<DelayToInvoke> DelayToInvoke::Instance() {
  rt::Ref<DelayToInvoke>& live = instance();
  // The reference tests false before first use and after the object was destroyed, and both cases
  // build a new holder.
  if (!live) {
    rt::Ref<rt::SceneObject> holder = rt::SceneObject::Create("DelayInvoker");
    holder->SetHideFlags(rt::HideFlags::HideInHierarchy | rt::HideFlags::DontSave);
    live = holder->AddComponent<DelayToInvoke>().Weak();
  }
  return live;
}

rt::Routine DelayToInvoke::DelayToInvokeDo(ACTION action, float delaySeconds) {
  co_yield rt::WaitForSeconds{delaySeconds};
  // action is called without a test, so it must be set, unlike the callback of WaitUntill.
  action();
}

rt::Routine DelayToInvoke::InvokeNextFrame(ACTION action) {
  co_yield nullptr;
  action();
}

rt::Routine DelayToInvoke::WaitUntill(ACTION callback, std::function<bool()> condition) {
  if (!condition) co_return;
  // Yielded as a named value: GCC 12 destroys a braced temporary in co_yield twice, which frees a
  // condition too large for std::function's own storage twice.
  rt::WaitUntil wait{std::move(condition)};
  co_yield wait;
  if (callback) callback();
}

rt::Routine DelayToInvoke::RepeatUpdate(ACTION update, ACTION onFinished, float interval,
                                        float duration) {
  if (!update) {
    co_yield rt::WaitForSeconds{duration};
  } else {
    float lifetime = 0.0f;
    const rt::WaitForSeconds wait{interval};
    // lifetime adds up nominal intervals, not measured time. With interval 0.5 and duration 1.2 it
    // reaches 0.5, 1.0 and 1.5, so update runs three times.
    while (lifetime < duration) {
      co_yield wait;
      lifetime += interval;
      update();
    }
  }
  if (onFinished) onFinished();
}

void DelayToInvoke::StartWait(ACTION action, float delaySeconds) {
  StartCoroutine(DelayToInvokeDo(std::move(action), delaySeconds));
}

void DelayToInvoke::StartWaitUntill(ACTION action, std::function<bool()> condition) {
  StartCoroutine(WaitUntill(std::move(action), std::move(condition)));
}

void DelayToInvoke::StartUpdate(ACTION update, ACTION onFinished, float interval, float duration) {
  if (interval < duration) {
    StartCoroutine(RepeatUpdate(std::move(update), std::move(onFinished), interval, duration));
  } else if (update) {
    update();
  }
}

}  // namespace Tessary
