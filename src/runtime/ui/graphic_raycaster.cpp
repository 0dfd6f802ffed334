#include "runtime/ui/graphic_raycaster.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <typeinfo>
#include <utility>

#include "runtime/core/scene_object.h"
#include "runtime/core/transform.h"
#include "runtime/math/quaternion.h"
#include "runtime/math/ray.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/rect_transform_utility.h"
#include "runtime/ui/ui_components.h"

namespace rt {
namespace {

// Weak references: a raycaster that is gone without being disabled drops out on the next read.
std::vector<Ref<GraphicRaycaster>>& Registered() {
  static std::vector<Ref<GraphicRaycaster>> raycasters;
  return raycasters;
}

// A node's local-to-world map as its image of the three axes and of the origin; children are
// composed from their parent's without building or multiplying matrices.
struct Affine {
  Vector3 x, y, z, origin;

  Vector3 Vector(const Vector3& v) const { return x * v.x + y * v.y + z * v.z; }
  Vector3 Point(const Vector3& p) const { return origin + Vector(p); }
  Affine Child(const Transform& node) const {
    Quaternion rotation = node.localRotation();
    Vector3 scale = node.localScale();
    return {Vector(rotation * Vector3(scale.x, 0, 0)), Vector(rotation * Vector3(0, scale.y, 0)),
            Vector(rotation * Vector3(0, 0, scale.z)), Point(node.localPosition())};
  }
  static Affine Of(const Transform& node) {
    return {node.TransformVector(Vector3::right()), node.TransformVector(Vector3::up()),
            node.TransformVector(Vector3::forward()), node.position()};
  }
};

// Where the ray meets the plane of a rectangle: the local (x, y) of the point and the point
// itself; none when the ray runs parallel to the plane or meets it behind its origin. Solves
// origin + t * direction = map(x, y, 0) directly, so nothing is inverted.
struct PlaneHit {
  Vector2 local;
  Vector3 world;
};

std::optional<PlaneHit> IntersectRectPlane(const Ray& ray, const Affine& map) {
  Vector3 back = -ray.direction;
  Vector3 b = ray.origin - map.origin;
  float det = Vector3::Dot(map.x, Vector3::Cross(map.y, back));
  if (std::abs(det) < 1e-12f) return std::nullopt;
  float t = Vector3::Dot(map.x, Vector3::Cross(map.y, b)) / det;
  if (t < 0.0f) return std::nullopt;
  Vector2 local(Vector3::Dot(b, Vector3::Cross(map.y, back)) / det,
                Vector3::Dot(map.x, Vector3::Cross(b, back)) / det);
  return PlaneHit{local, ray.origin + ray.direction * t};
}

// What a ray cast needs of one object: its graphic and whether it roots a nested canvas.
struct NodeParts {
  Graphic* graphic = nullptr;
  bool canvas = false;
};

// One pass over the object's components. Whether a component type is a graphic or a canvas is
// worked out once per type and then looked up by its type_info, since dynamic casts compare
// type names and would cost more than the rest of the test.
NodeParts PartsOf(const SceneObject& object) {
  enum class Kind { Other, Graphic, Canvas };
  static thread_local std::vector<std::pair<const std::type_info*, Kind>> kinds;
  NodeParts parts;
  object.GetComponent([&parts](Component& component) {
    const std::type_info* type = &typeid(component);
    auto known = std::ranges::find(kinds, type, &std::pair<const std::type_info*, Kind>::first);
    Kind kind = Kind::Other;
    if (known != kinds.end()) {
      kind = known->second;
    } else {
      if (dynamic_cast<Graphic*>(&component)) kind = Kind::Graphic;
      if (dynamic_cast<Canvas*>(&component)) kind = Kind::Canvas;
      kinds.emplace_back(type, kind);
    }
    if (kind == Kind::Graphic && !parts.graphic) parts.graphic = static_cast<Graphic*>(&component);
    if (kind == Kind::Canvas) parts.canvas = true;
    return false;
  });
  return parts;
}

// A depth-first walk of one canvas in draw order, carrying each node's local-to-world map down
// so that no transform walks its parents.
struct Walk {
  const Vector2& point;
  const Ray& ray;
  const Camera* camera;
  const Ref<GraphicRaycaster>& module;
  int sortingLayer;
  int sortingOrder;
  std::vector<RaycastResult>& results;
  int depth = 0;

  void Visit(const Transform& node, const Affine* parentMap) {
    SceneObject& object = *node.gameObject();
    if (!object.activeInHierarchy()) return;
    NodeParts parts = PartsOf(object);
    if (parentMap && parts.canvas) return;
    auto* rect = dynamic_cast<const RectTransform*>(&node);
    // Reading the rectangle first brings a moved rectangle's local position up to date.
    Rect area = rect ? rect->rect() : Rect();
    Affine map = parentMap ? parentMap->Child(node) : Affine::Of(node);
    if (Graphic* graphic = parts.graphic) {
      int order = depth++;
      if (rect && graphic->raycastTarget() && graphic->isActiveAndEnabled()) {
        Test(*graphic, area, map, order);
      }
    }
    for (int i = 0; i < node.childCount(); ++i) Visit(*node.GetChild(i), &map);
  }

  void Test(const Graphic& graphic, const Rect& area, const Affine& map, int order) {
    std::optional<PlaneHit> hit = IntersectRectPlane(ray, map);
    if (!hit || !area.Contains(hit->local)) return;
    if (!graphic.Raycast(point, camera)) return;
    RaycastResult result;
    result.gameObject = graphic.gameObject();
    result.module = module;
    result.depth = order;
    result.sortingLayer = sortingLayer;
    result.sortingOrder = sortingOrder;
    result.screenPosition = point;
    result.worldPosition = hit->world;
    results.push_back(std::move(result));
  }
};

}  // namespace

Ref<Camera> GraphicRaycaster::eventCamera() const {
  Ref<Canvas> canvas = gameObject() ? gameObject()->GetComponent<Canvas>() : nullptr;
  return canvas ? canvas->rootCanvas()->eventCamera() : nullptr;
}

void GraphicRaycaster::Raycast(const Vector2& screenPoint, std::vector<RaycastResult>& results) {
  Ref<SceneObject> owner = gameObject();
  Ref<Canvas> canvas = owner ? owner->GetComponent<Canvas>() : nullptr;
  if (!canvas) return;
  Ref<Canvas> root = canvas->rootCanvas();
  const Canvas& sorting = canvas->overrideSorting() ? *canvas : *root;
  Ref<Camera> camera = root->eventCamera();
  Ray ray = RectTransformUtility::ScreenPointToRay(camera.get(), screenPoint);
  Walk walk{screenPoint,
            ray,
            camera.get(),
            Ref<GraphicRaycaster>(this),
            sorting.sortingLayerValue(),
            sorting.sortingOrder(),
            results};
  walk.Visit(*owner->transform(), nullptr);
}

std::vector<Ref<GraphicRaycaster>> GraphicRaycaster::Active() {
  auto& raycasters = Registered();
  std::erase_if(raycasters, [](const Ref<GraphicRaycaster>& r) { return !r; });
  return raycasters;
}

void GraphicRaycaster::OnEnable() { Registered().push_back(Ref<GraphicRaycaster>(this).Weak()); }

void GraphicRaycaster::OnDisable() {
  std::erase_if(Registered(), [this](const Ref<GraphicRaycaster>& r) {
    return !r || r.get() == this;
  });
}

}  // namespace rt
