/*
 * Wraps transform changes so that callers may pass an object that is missing. Most functions fetch
 * the transform through TransformOf and stop on null, while the two that need the object itself
 * test the reference first. No state is kept between calls. BeforeRecyle combines the reset, the
 * child clean-up and a rename.
 */
#include "ui/go_util.h"

#include <string>

#include "runtime/core/debug_log.h"
#include "runtime/core/layer_mask.h"
#include "runtime/math/quaternion.h"
#include "ui/scene_object_extension.h"

namespace Quillory {
namespace {

// The raw pointer is meant for use within the calling function only; null stands for a missing
// object.
rt::Transform* TransformOf(const rt::Ref<rt::SceneObject>& go) {
  return go ? go->transform().get() : nullptr;
}

}  // namespace

void GOUtil::SetPos(const rt::Ref<rt::SceneObject>& go, float x, float y) {
  if (auto* t = TransformOf(go)) t->SetPosition({x, y, t->position().z});
}

void GOUtil::SetPosWithTarget(const rt::Ref<rt::SceneObject>& go,
                              const rt::Ref<rt::SceneObject>& target) {
  auto* t = TransformOf(go);
  auto* other = TransformOf(target);
  // Copies z as well, unlike SetPos, which keeps the object's own depth.
  if (t && other) t->SetPosition(other->position());
}

void GOUtil::SetRotationWithTarget(const rt::Ref<rt::SceneObject>& go,
                                   const rt::Ref<rt::SceneObject>& target) {
  auto* t = TransformOf(go);
  auto* other = TransformOf(target);
  if (t && other) t->SetRotation(other->rotation());
}

void GOUtil::SetRotate(const rt::Ref<rt::SceneObject>& go, float zAngle) {
  // An angle of 0 gives a z rotation of -90, which turns up from +y to +x; 90 gives no rotation.
  if (auto* t = TransformOf(go)) t->SetRotation(rt::Quaternion::Euler(0.0f, 0.0f, zAngle - 90.0f));
}

void GOUtil::Translate(const rt::Ref<rt::SceneObject>& go, float x, float y, float speed) {
  if (auto* t = TransformOf(go)) t->Translate(rt::Vector3(x, y, 0.0f) * speed);
}

void GOUtil::TranslateTo(const rt::Ref<rt::SceneObject>& go, float x, float y, float speed) {
  auto* t = TransformOf(go);
  if (!t) return;
  const rt::Vector3 position = t->position();
  // Normalizing makes speed alone set the length of the move: an offset of (3, 4) becomes (0.6,
  // 0.8), and speed 2 then moves by (1.2, 1.6). The z difference is left out, so depth does not
  // shorten the step.
  const rt::Vector3 step = rt::Vector3(x - position.x, y - position.y, 0.0f).normalized();
  t->Translate(step * speed);
}

void GOUtil::RotateToDirection(const rt::Ref<rt::SceneObject>& go, float x, float y) {
  if (auto* t = TransformOf(go))
    t->SetRotation(t->rotation() * rt::Quaternion::FromToRotation(t->up(), {x, y, 0.0f}));
}

void GOUtil::RotateAngle(const rt::Ref<rt::SceneObject>& go, float zAngle) {
  if (auto* t = TransformOf(go)) t->Rotate(rt::Vector3(0.0f, 0.0f, zAngle));
}

void GOUtil::SetLocalRotation2D(const rt::Ref<rt::SceneObject>& go, float zAngle) {
  if (auto* t = TransformOf(go)) t->SetLocalRotation(rt::Quaternion::Euler(0.0f, 0.0f, zAngle));
}

void GOUtil::ResetLocalTransform(const rt::Ref<rt::SceneObject>& go) {
  auto* t = TransformOf(go);
  if (!t) return;
  t->SetLocalPosition(rt::Vector3::zero());
  t->SetLocalScale(rt::Vector3::one());
  t->SetLocalRotation(rt::Quaternion::identity());
}

rt::Vector3 GOUtil::WorldPositionToLocal(const rt::Ref<rt::SceneObject>& go,
                                         const rt::Vector3& worldPos) {
  auto* t = TransformOf(go);
  // The inverse transform divides by the object's own scale and the product puts it back. For an
  // unparented, unrotated object at the origin with scale 2, world x 4 becomes 2 and then 4 again.
  // LocalPositionToWorld applies the scale, so the two are inverses only at local scale 1.
  return t ? rt::Vector3::Scale(t->InverseTransformPoint(worldPos), t->localScale()) : worldPos;
}

rt::Vector3 GOUtil::LocalPositionToWorld(const rt::Ref<rt::SceneObject>& go,
                                         const rt::Vector3& localPos) {
  auto* t = TransformOf(go);
  return t ? t->TransformPoint(localPos) : localPos;
}

void GOUtil::ClearChildren(const rt::Ref<rt::SceneObject>& go, std::string_view skipPrefixName) {
  auto* t = TransformOf(go);
  if (!t) return;
  // Counting upwards by index works because destruction waits for the end of the frame, so the
  // children do not shift during the loop. An empty prefix matches every name and so keeps all
  // children.
  for (int i = 0; i < t->childCount(); ++i) {
    auto child = t->GetChild(i);
    if (!child->name().starts_with(skipPrefixName)) rt::Object::Destroy(child->gameObject());
  }
}

void GOUtil::SetLayer(const rt::Ref<rt::SceneObject>& go, std::string_view layerName) {
  if (!go) return;
  const int layer = rt::LayerMask::NameToLayer(layerName);
  // Checked before anything is changed, so an unknown name leaves the whole hierarchy as it was.
  if (layer < 0) {
    rt::Debug::LogError("GOUtil.SetLayer: no layer named \"" + std::string(layerName) + "\"");
    return;
  }
  SceneObjectExtension::SetLayerRecursively(*go, layer);
}

void GOUtil::SetLocalPostion(const rt::Ref<rt::SceneObject>& go, float x, float y, float z) {
  if (auto* t = TransformOf(go)) t->SetLocalPosition({x, y, z});
}

void GOUtil::SetScale(const rt::Ref<rt::SceneObject>& go, float x, float y, float z) {
  if (auto* t = TransformOf(go)) t->SetLocalScale({x, y, z});
}

void GOUtil::BeforeRecyle(const rt::Ref<rt::SceneObject>& go, const std::string& name,
                          std::string_view skipPrefixName) {
  // Needed for SetName below; the two calls before it do their own check.
  if (!go) return;
  ResetLocalTransform(go);
  ClearChildren(go, skipPrefixName);
  go->SetName(name);
}

}  // namespace Quillory
