#pragma once

#include "runtime/core/transform.h"
#include "runtime/math/vector3.h"

// One-axis edits of a transform, shared by the scripts' setter helpers: each reads the vector,
// replaces (or adds to) one component and writes it back. Euler angles are read back as the
// engine normalises them, so an addition accumulates through the normalised value.
namespace transform_edit {

enum Axis { kX = 0, kY = 1, kZ = 2 };

inline rt::Vector3 With(rt::Vector3 v, Axis axis, float value) {
  v[axis] = value;
  return v;
}

inline float Of(const rt::Vector3& v, Axis axis) { return v[axis]; }

inline void SetLocalPosition(rt::Transform& t, Axis axis, float value) {
  t.SetLocalPosition(With(t.localPosition(), axis, value));
}
inline void SetPosition(rt::Transform& t, Axis axis, float value) {
  t.SetPosition(With(t.position(), axis, value));
}
inline void SetLocalScale(rt::Transform& t, Axis axis, float value) {
  t.SetLocalScale(With(t.localScale(), axis, value));
}
inline void SetLocalEuler(rt::Transform& t, Axis axis, float value) {
  t.SetLocalEulerAngles(With(t.localEulerAngles(), axis, value));
}
inline void SetEuler(rt::Transform& t, Axis axis, float value) {
  t.SetEulerAngles(With(t.eulerAngles(), axis, value));
}
inline void AddLocalEuler(rt::Transform& t, Axis axis, float amount) {
  SetLocalEuler(t, axis, Of(t.localEulerAngles(), axis) + amount);
}
inline void AddEuler(rt::Transform& t, Axis axis, float amount) {
  SetEuler(t, axis, Of(t.eulerAngles(), axis) + amount);
}

}  // namespace transform_edit
