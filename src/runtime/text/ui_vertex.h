#pragma once

#include "runtime/math/color.h"
#include "runtime/math/vector2.h"
#include "runtime/math/vector3.h"

namespace rt {

// One vertex of a UI mesh.
struct UIVertex {
  Vector3 position;
  Color color = Color::white();
  Vector2 uv0;
};

}  // namespace rt
