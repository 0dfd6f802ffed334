#pragma once

#include "scene/unlock_action_base.h"

// The six sweeps. The X and Z kinds test the object's current world x or z; the point kinds the
// ground distance from `point`, taken once when the sweep starts.

class X_ForwardAction : public UnlockActionBase {
 protected:
  float Value(AnimatorItem& item) override;
  bool Passed(AnimatorItem& item, float front) override { return front > Value(item); }
  bool forward() const override { return true; }
};

class X_BackAction : public UnlockActionBase {
 protected:
  float Value(AnimatorItem& item) override;
  bool Passed(AnimatorItem& item, float front) override { return front < Value(item); }
  bool forward() const override { return false; }
};

class Z_ForwardAction : public UnlockActionBase {
 protected:
  float Value(AnimatorItem& item) override;
  // At equality too.
  bool Passed(AnimatorItem& item, float front) override { return front >= Value(item); }
  bool forward() const override { return true; }
};

class Z_BackAction : public UnlockActionBase {
 protected:
  float Value(AnimatorItem& item) override;
  bool Passed(AnimatorItem& item, float front) override { return front < Value(item); }
  bool forward() const override { return false; }
};

// A ring around a ground point: the object's distance from it, in the ground plane, after
// sliding the object along the view axis to height 0. Each sweep keeps its distances in the
// items' extras under a key of its own, so one item can take part in several at once.
class PointActionBase : public UnlockActionBase {
 public:
  PointActionBase();

  rt::Vector3 point;

 protected:
  float Value(AnimatorItem& item) override;
  float Stored(AnimatorItem& item) const { return item.extras[key_]; }

 private:
  int key_;
};

class Point_SpreadAction : public PointActionBase {
 protected:
  bool Passed(AnimatorItem& item, float front) override { return front > Stored(item); }
  bool forward() const override { return true; }
};

class Point_ShrinkAction : public PointActionBase {
 protected:
  bool Passed(AnimatorItem& item, float front) override { return front < Stored(item); }
  bool forward() const override { return false; }
};
