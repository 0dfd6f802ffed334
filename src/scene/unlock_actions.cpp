/*
 * Supplies the position values the sweeps compare with their front: the X and Z kinds read the
 * object's position on each call, the point kinds compute a distance once and store it.
 */
#include "scene/unlock_actions.h"

#include "runtime/core/transform.h"
#include "ui/vector_helpers.h"

namespace {

float X(const AnimatorItem& item) { return item.render->transform()->position().x; }
float Z(const AnimatorItem& item) { return item.render->transform()->position().z; }

// Unique for the whole run, unlike an address a later sweep may reuse.
int NextExtrasKey() {
  static int next = 0;
  return ++next;
}

}  // namespace

float X_ForwardAction::Value(AnimatorItem& item) { return X(item); }
float X_BackAction::Value(AnimatorItem& item) { return X(item); }
float Z_ForwardAction::Value(AnimatorItem& item) { return Z(item); }
float Z_BackAction::Value(AnimatorItem& item) { return Z(item); }

PointActionBase::PointActionBase() : key_(NextExtrasKey()) {}

// Runs while the sweep selects its items, and Stored relies on that. A ground offset of (3, 4)
// from point stores 5.
float PointActionBase::Value(AnimatorItem& item) {
  const rt::Vector3 ground =
      Vector3Extensions::Flat(item.render->transform()->position(), 0.0f);
  const float d = rt::Vector2::Distance(Vector3Extensions::XZ(ground), Vector3Extensions::XZ(point));
  item.extras[key_] = d;
  return d;
}
