#pragma once

namespace rt {

// The ease curves, numbered as the scripts pass them (1 linear, 2-4 sine, ..., 18 OutExpo, ...).
// Unset stands for the default ease.
enum class Ease {
  Unset = 0,
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
};

// The ease a tween takes when none is set.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// How a looping tween starts its next pass: from the start again, back and forth, or from where
// the previous pass ended (each pass adds the whole change once more).
enum class LoopType { Restart = 0, Yoyo = 1, Incremental = 2 };

// The eased progress at t (0..1) of the curve; Unset is the default ease. Each curve is 0 at
// t = 0 and 1 at t = 1; elastic and back curves overshoot in between.
float EaseValue(Ease ease, float t);
// The default ease's curve, for the frame step's fast path.
inline float OutQuadValue(float t) { return -t * (t - 2.0f); }

// True for the integers that name a curve (0 to 31).
bool IsEase(int value);

}  // namespace rt
