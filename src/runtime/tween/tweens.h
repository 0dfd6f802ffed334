#pragma once

#include <memory>
#include <vector>

#include "runtime/core/player.h"
#include "runtime/tween/sequence.h"
#include "runtime/tween/tweener.h"

namespace rt {

// The active tweens and their frame step. Tweens made by To and MakeSequence are active at once
// and step from the next update on. Main thread only.
class Tweens {
 public:
  // Steps the tweens in the player's Update phase, after the behaviours' Update, with the frame's
  // scaled and unscaled times. Drops the tweens of an earlier player. Call once per player.
  static void Attach(Player& player);

  // Advances every active tween; tweens made during the update step from the next one.
  static void Update(float deltaTime, float unscaledDeltaTime);

  // A tweener of the value from the getter's value at start to endValue.
  template <class T>
  static std::shared_ptr<Tweener<T>> To(typename Tweener<T>::Getter getter,
                                        typename Tweener<T>::Setter setter, const T& endValue,
                                        float duration) {
    auto tween = std::make_shared<Tweener<T>>(std::move(getter), std::move(setter), endValue,
                                              duration);
    Add(tween);
    return tween;
  }
  static std::shared_ptr<Sequence> MakeSequence();
  // Makes a tween built elsewhere active.
  static void Adopt(std::shared_ptr<Tween> tween) { Add(std::move(tween)); }

  // Kills every active tween whose target is exactly target (a scene object and its transform
  // are different targets); with complete they complete first. Returns how many.
  static int Kill(const Object* target, bool complete = false);
  static int Kill(const Ref<Object>& target, bool complete = false) {
    return Kill(target.get(), complete);
  }
  static void KillAll(bool complete = false);
  static bool IsTweening(const Object* target);
  // The active tweens (not counting those inside sequences).
  static int ActiveCount();

 private:
  static void Add(std::shared_ptr<Tween> tween);
};

}  // namespace rt
