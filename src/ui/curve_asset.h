#pragma once

#include "runtime/core/object.h"
#include "runtime/math/animation_curve.h"

// A data asset holding one curve, read from a package's data member of type "CurveAsset".
class CurveAsset : public rt::Object {
 public:
  rt::AnimationCurve curve;
};
