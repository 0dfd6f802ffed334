#pragma once

#include <vector>

#include "runtime/math/color.h"
#include "runtime/math/vector3.h"

namespace rt {

// One editor line, in world space.
struct GizmoLine {
  Vector3 from;
  Vector3 to;
  Color color;
};

// The editor's drawing of helper lines. Nothing is shown: the lines are collected, so tests and
// tools can read what was drawn. Main thread only.
class Gizmos {
 public:
  static Color color();
  static void SetColor(const Color& color);
  static void DrawLine(const Vector3& from, const Vector3& to);
  // Every line drawn since the last Clear, in order.
  static const std::vector<GizmoLine>& lines();
  static void Clear();

  Gizmos() = delete;
};

}  // namespace rt
