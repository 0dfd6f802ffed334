/*
 * Reduces every box to two opposite corners and a mapping into world space, then draws its edges
 * as editor lines. DrawEdges does the shared work, and the drawing functions keep no state, so
 * they need no instance. The way-point records live in the component that Instance finds or
 * creates, and storing one draws nothing.
 */
#include "ui/gizmos_helper.h"

#include <array>

#include "runtime/core/scene_object.h"
#include "runtime/render/gizmos.h"

namespace {

// The static is built on first use, and Instance fills it only with Weak() references.
rt::Ref<GizmosHelper>& StoredInstance() {
  static rt::Ref<GizmosHelper> _ins;
  return _ins;
}

// The edges of a box by its corners' indices (bit 0: x max, bit 1: y max, bit 2: z max).
constexpr std::array<std::array<int, 2>, 12> kEdges{{{0, 1},
                                                     {2, 3},
                                                     {4, 5},
                                                     {6, 7},
                                                     {0, 2},
                                                     {1, 3},
                                                     {4, 6},
                                                     {5, 7},
                                                     {0, 4},
                                                     {1, 5},
                                                     {2, 6},
                                                     {3, 7}}};

template <class Map>
void DrawEdges(const rt::Vector3& lo, const rt::Vector3& hi, const Map& map) {
  std::array<rt::Vector3, 8> corners;
  for (int i = 0; i < 8; ++i) {
    // Index 5 is binary 101, so it takes hi.x, lo.y and hi.z. kEdges relies on this bit order: the
    // two ends of an edge differ in one bit.
    corners[i] = map(rt::Vector3(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z));
  }
  for (const auto& edge : kEdges) rt::Gizmos::DrawLine(corners[edge[0]], corners[edge[1]]);
}

}  // namespace

rt::Ref<GizmosHelper> GizmosHelper::Instance() {
  rt::Ref<GizmosHelper>& _ins = StoredInstance();
  // Once the stored reference tests false, the search and, if need be, the creation run again.
  if (_ins) return _ins;
  if (auto found = rt::Object::FindObjectOfType<GizmosHelper>()) {
    _ins = found.Weak();
    return found;
  }
  rt::Ref<GizmosHelper> made =
      rt::SceneObject::Create("GizmosHelper")->AddComponent<GizmosHelper>();
  _ins = made.Weak();
  return made;
}

void GizmosHelper::DrawNodes(int index, const std::vector<rt::Vector3>& path, const rt::Color& c,
                             const rt::Vector3& offset) {
  // A new index gets an empty record here first. The path is copied, so later changes to the
  // caller's vector do not reach the record.
  waypoints& record = paths[index];
  record.path = path;
  record.color = c;
  record.offset = offset;
}

void GizmosHelper::DrawBox(const rt::Transform& transform, const rt::Vector3& center,
                           const rt::Vector3& size) {
  const rt::Matrix4x4 m = transform.localToWorldMatrix();
  // Centre (1, 0, 0) and size (2, 2, 2) give the local corners (0, -1, -1) and (2, 1, 1).
  DrawEdges(center - size * 0.5f, center + size * 0.5f,
            [&m](const rt::Vector3& p) { return m.MultiplyPoint3x4(p); });
}

void GizmosHelper::DrawBoxCollider(const rt::Ref<rt::Transform>& transform,
                                   const rt::Ref<rt::BoxCollider>& box) {
  if (!transform || !box) return;
  DrawBox(*transform, box->center(), box->size());
}

void GizmosHelper::DrawBounds(const rt::Ref<rt::Transform>& transform, const rt::Bounds& bounds) {
  const rt::Transform* at = transform.get();
  DrawEdges(bounds.min(), bounds.max(),
            [at](const rt::Vector3& p) { return at ? at->TransformPoint(p) : p; });
}

void GizmosHelper::DrawBounds(const rt::Bounds& bounds) { DrawBounds({}, bounds); }
