#pragma once

#include <memory>

#include "runtime/core/actions.h"
#include "runtime/core/transform.h"
#include "runtime/tween/tween.h"

namespace Bridge {

// The scripts' two movement tweens. Main thread only.
class Tweening {
 public:
  // The world position to endValue over duration seconds with the default ease; cb (when
  // given) runs on completion.
  static std::shared_ptr<rt::Tween> DoMove(const rt::Ref<rt::Transform>& trans,
                                           const rt::Vector3& endValue, float duration,
                                           ACTION cb);
  // An arced move: a Catmull-Rom path from the world position through the midpoint raised by
  // a fifth of the height difference to endVal, easing out (quartic); equal heights give no arc.
  static void DoSpellMove(const rt::Ref<rt::Transform>& trans, const rt::Vector3& endVal,
                          float duration, ACTION callback);

  Tweening() = delete;
};

}  // namespace Bridge
