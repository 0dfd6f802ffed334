#include "ui/game_util.h"

#include <string>

#include "runtime/core/debug_log.h"
#include "runtime/core/layer_mask.h"
#include "runtime/math/quaternion.h"
#include "ui/object_extensions.h"
#include "ui/transform_edit.h"

namespace Quillory {
namespace {

using transform_edit::kX;
using transform_edit::kY;
using transform_edit::kZ;

// The transform of a live scene object, or null.
rt::Transform* TransformOf(const rt::Ref<rt::SceneObject>& go) {
  return go ? go->transform().get() : nullptr;
}

}  // namespace

rt::Vector3 GameUtil::RotateVector(const rt::Vector3& target, const rt::Vector3& axis,
                                   float angle) {
  return rt::Quaternion::AngleAxis(angle, axis) * target;
}

rt::Vector3 GameUtil::RotateVector3(const rt::Vector3& v, const rt::Vector3& eulerAngle) {
  return rt::Quaternion::Euler(eulerAngle) * v;
}

void GameUtil::SetLocalPosition(const rt::Ref<rt::SceneObject>& go, float x, float y, float z) {
  if (auto* t = TransformOf(go)) t->SetLocalPosition({x, y, z});
}
void GameUtil::SetPosition(const rt::Ref<rt::SceneObject>& go, float x, float y, float z) {
  if (auto* t = TransformOf(go)) t->SetPosition({x, y, z});
}
void GameUtil::SetLocalPositionZero(const rt::Ref<rt::SceneObject>& go) {
  if (auto* t = TransformOf(go)) t->SetLocalPosition(rt::Vector3::zero());
}
void GameUtil::SetPositionZero(const rt::Ref<rt::SceneObject>& go) {
  if (auto* t = TransformOf(go)) t->SetPosition(rt::Vector3::zero());
}
void GameUtil::SetLocalPositionX(const rt::Ref<rt::SceneObject>& go, float value) {
  if (auto* t = TransformOf(go)) transform_edit::SetLocalPosition(*t, kX, value);
}
void GameUtil::SetLocalPositionY(const rt::Ref<rt::SceneObject>& go, float value) {
  if (auto* t = TransformOf(go)) transform_edit::SetLocalPosition(*t, kY, value);
}
void GameUtil::SetLocalPositionZ(const rt::Ref<rt::SceneObject>& go, float value) {
  if (auto* t = TransformOf(go)) transform_edit::SetLocalPosition(*t, kZ, value);
}
void GameUtil::SetPositionX(const rt::Ref<rt::SceneObject>& go, float value) {
  if (auto* t = TransformOf(go)) transform_edit::SetPosition(*t, kX, value);
}
void GameUtil::SetPositionY(const rt::Ref<rt::SceneObject>& go, float value) {
  if (auto* t = TransformOf(go)) transform_edit::SetPosition(*t, kY, value);
}
void GameUtil::SetPositionZ(const rt::Ref<rt::SceneObject>& go, float value) {
  if (auto* t = TransformOf(go)) transform_edit::SetPosition(*t, kZ, value);
}
void GameUtil::MoveLocalPositionX(const rt::Ref<rt::SceneObject>& go, float delta) {
  if (auto* t = TransformOf(go))
    transform_edit::SetLocalPosition(*t, kX, t->localPosition().x + delta);
}
void GameUtil::SetLocalRotation(const rt::Ref<rt::SceneObject>& go, float x, float y, float z,
                                float w) {
  if (auto* t = TransformOf(go)) t->SetLocalRotation({x, y, z, w});
}
void GameUtil::SetRotation(const rt::Ref<rt::SceneObject>& go, float x, float y, float z, float w) {
  if (auto* t = TransformOf(go)) t->SetRotation({x, y, z, w});
}
void GameUtil::SetEulerAngles(const rt::Ref<rt::SceneObject>& go, float x, float y, float z) {
  if (auto* t = TransformOf(go)) t->SetEulerAngles({x, y, z});
}
void GameUtil::SetLocalEulerAnglesZero(const rt::Ref<rt::SceneObject>& go) {
  if (auto* t = TransformOf(go)) t->SetLocalEulerAngles(rt::Vector3::zero());
}
void GameUtil::SetLocalEulerAnglesX(const rt::Ref<rt::SceneObject>& go, float value) {
  if (auto* t = TransformOf(go)) transform_edit::SetLocalEuler(*t, kX, value);
}
void GameUtil::SetLocalEulerAnglesY(const rt::Ref<rt::SceneObject>& go, float value) {
  if (auto* t = TransformOf(go)) transform_edit::SetLocalEuler(*t, kY, value);
}
void GameUtil::SetLocalEulerAnglesZ(const rt::Ref<rt::SceneObject>& go, float value) {
  if (auto* t = TransformOf(go)) transform_edit::SetLocalEuler(*t, kZ, value);
}
void GameUtil::SetLocalEulerAnglesX_Add(const rt::Ref<rt::SceneObject>& go, float xAdd) {
  if (auto* t = TransformOf(go)) transform_edit::AddLocalEuler(*t, kX, xAdd);
}
void GameUtil::SetLocalEulerAnglesY_Add(const rt::Ref<rt::SceneObject>& go, float yAdd) {
  if (auto* t = TransformOf(go)) transform_edit::AddLocalEuler(*t, kY, yAdd);
}
void GameUtil::SetLocalEulerAnglesZ_Add(const rt::Ref<rt::Object>& go, float zAdd) {
  if (auto* t = TransformOf(ObjectExtensions::GetSceneObject(go)))
    transform_edit::AddLocalEuler(*t, kZ, zAdd);
}
void GameUtil::SetEulerAnglesX(const rt::Ref<rt::SceneObject>& go, float value) {
  if (auto* t = TransformOf(go)) transform_edit::SetEuler(*t, kX, value);
}
void GameUtil::SetEulerAnglesY(const rt::Ref<rt::SceneObject>& go, float value) {
  if (auto* t = TransformOf(go)) transform_edit::SetEuler(*t, kY, value);
}
void GameUtil::SetEulerAnglesZ(const rt::Ref<rt::SceneObject>& go, float value) {
  if (auto* t = TransformOf(go)) transform_edit::SetEuler(*t, kZ, value);
}
void GameUtil::SetEulerAnglesX_Add(const rt::Ref<rt::SceneObject>& go, float amount) {
  if (auto* t = TransformOf(go)) transform_edit::AddEuler(*t, kX, amount);
}
void GameUtil::SetEulerAnglesY_Add(const rt::Ref<rt::SceneObject>& go, float amount) {
  if (auto* t = TransformOf(go)) transform_edit::AddEuler(*t, kY, amount);
}
void GameUtil::SetEulerAnglesZ_Add(const rt::Ref<rt::SceneObject>& go, float amount) {
  if (auto* t = TransformOf(go)) transform_edit::AddEuler(*t, kZ, amount);
}
void GameUtil::SetLocalScale(const rt::Ref<rt::SceneObject>& go, float x, float y, float z) {
  if (auto* t = TransformOf(go)) t->SetLocalScale({x, y, z});
}
void GameUtil::SetLocalScaleOne(const rt::Ref<rt::SceneObject>& go) {
  if (auto* t = TransformOf(go)) t->SetLocalScale(rt::Vector3::one());
}
void GameUtil::SetLocalScaleX(const rt::Ref<rt::SceneObject>& go, float value) {
  if (auto* t = TransformOf(go)) transform_edit::SetLocalScale(*t, kX, value);
}
void GameUtil::SetLocalScaleY(const rt::Ref<rt::SceneObject>& go, float value) {
  if (auto* t = TransformOf(go)) transform_edit::SetLocalScale(*t, kY, value);
}
void GameUtil::SetLocalScaleZ(const rt::Ref<rt::SceneObject>& go, float value) {
  if (auto* t = TransformOf(go)) transform_edit::SetLocalScale(*t, kZ, value);
}

void GameUtil::ModifySceneObjectLayer(const rt::Ref<rt::SceneObject>& go,
                                      std::string_view layerName) {
  if (!go) return;
  const int layer = rt::LayerMask::NameToLayer(layerName);
  if (layer < 0) {
    rt::Debug::LogError("ModifySceneObjectLayer: no layer named \"" + std::string(layerName) +
                        "\"");
    return;
  }
  go->SetLayer(layer);
}

}  // namespace Quillory
