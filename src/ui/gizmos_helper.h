#pragma once

#include <map>
#include <vector>

#include "runtime/core/behaviour.h"
#include "runtime/core/transform.h"
#include "runtime/math/bounds.h"
#include "runtime/math/color.h"
#include "runtime/math/rect.h"
#include "runtime/math/vector3.h"
#include "runtime/physics/box_collider.h"

// Editor drawing for developers: box edges as editor lines, and way-point records kept by index.
class GizmosHelper : public rt::Behaviour {
 public:
  struct waypoints {
    std::vector<rt::Vector3> path;
    rt::Color color;
    rt::Vector3 offset;
  };

  // The stored instance, else the first in the loaded scenes, else a new object "GizmosHelper"
  // with the component.
  static rt::Ref<GizmosHelper> Instance();

  // Stores the record of index (replacing an existing one's fields).
  void DrawNodes(int index, const std::vector<rt::Vector3>& path, const rt::Color& c,
                 const rt::Vector3& offset);
  const std::map<int, waypoints>& Paths() const { return paths; }

  // The 12 edges of a box given by its centre and size in transform's local space.
  static void DrawBox(const rt::Transform& transform, const rt::Vector3& center,
                      const rt::Vector3& size);
  // The 12 edges of box in its own space, mapped by transform; nothing without either.
  static void DrawBoxCollider(const rt::Ref<rt::Transform>& transform,
                              const rt::Ref<rt::BoxCollider>& box);
  // The 12 edges of bounds; each corner mapped by transform as a point, or in world space
  // without one.
  static void DrawBounds(const rt::Ref<rt::Transform>& transform, const rt::Bounds& bounds);
  static void DrawBounds(const rt::Bounds& bounds);

 private:
  std::map<int, waypoints> paths;
};

namespace GizmosUtils {

// Editor drawing hooks of the particle movers; drawing a rectangle does nothing.
class GizmosExtension {
 public:
  static void DrawRect(const rt::Rect& /*rect*/, float /*z*/) {}

  GizmosExtension() = delete;
};

}  // namespace GizmosUtils
