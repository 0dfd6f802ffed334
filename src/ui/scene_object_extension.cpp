#include "ui/scene_object_extension.h"

#include "engine/lua_behaviour.h"
#include "runtime/core/debug_log.h"
#include "runtime/core/layer_mask.h"
#include "runtime/ui/button.h"
#include "runtime/ui/ui_components.h"
#include "ui/hierarchy_search.h"
#include "ui/transform_extensions.h"

namespace {

void ResetLocalPose(rt::Transform& transform) {
  transform.SetLocalPosition(rt::Vector3::zero());
  transform.SetLocalRotation(rt::Quaternion::identity());
  transform.SetLocalScale(rt::Vector3::one());
}

rt::Ref<rt::Transform> TransformOrNone(const rt::Ref<rt::SceneObject>& object) {
  return object ? object->transform() : rt::Ref<rt::Transform>();
}

}  // namespace

rt::Ref<rt::Component> SceneObjectExtension::GetOrAddComponent(rt::SceneObject& self,
                                                               const rt::ComponentType& t) {
  return t.GetOrAddTo(self);
}

rt::Ref<rt::Transform> SceneObjectExtension::SetParentAlign(rt::SceneObject& self,
                                                            const rt::Ref<rt::SceneObject>& parent,
                                                            bool worldPositionStays) {
  rt::Ref<rt::Transform> transform = self.transform();
  transform->SetParent(TransformOrNone(parent), worldPositionStays);
  transform->SetLocalEulerAngles(rt::Vector3::zero());
  transform->SetLocalPosition(rt::Vector3::zero());
  transform->SetLocalScale(rt::Vector3::one());
  return transform;
}

rt::Ref<rt::RectTransform> SceneObjectExtension::SetParentRect(
    rt::SceneObject& self, const rt::Ref<rt::SceneObject>& parent) {
  self.transform()->SetParent(TransformOrNone(parent), false);
  return self.GetComponent<rt::RectTransform>();
}

void SceneObjectExtension::OnButtonClick(const rt::Ref<rt::SceneObject>& self,
                                         ACTION_SCENEOBJECT callback) {
  if (!self) return;
  auto button = self->GetComponent<rt::Button>();
  if (!button) return;
  rt::Ref<rt::SceneObject> weak = self.Weak();
  button->onClick().AddListener([weak, callback = std::move(callback)] {
    if (callback) callback(weak);
  });
}

void SceneObjectExtension::SetTimeOut(rt::SceneObject& self, ACTION_SCENEOBJECT callback,
                                      float delay) {
  self.GetOrAddComponent<Quillory::LuaBehaviour>()->StartDelayCallback(delay, std::move(callback));
}

void SceneObjectExtension::LuaStopAllRoutines(rt::SceneObject& self) {
  self.GetOrAddComponent<Quillory::LuaBehaviour>()->StopAllCoroutines();
}

void SceneObjectExtension::AttachToParent(rt::SceneObject& self,
                                          const rt::Ref<rt::SceneObject>& parent) {
  rt::Ref<rt::Transform> transform = self.transform();
  transform->SetParent(TransformOrNone(parent));
  ResetLocalPose(*transform);
  if (parent) self.SetLayer(parent->layer());
}

void SceneObjectExtension::AttachToParentAt(rt::SceneObject& self,
                                            const rt::Ref<rt::SceneObject>& parent, int idx) {
  rt::Ref<rt::Transform> transform = self.transform();
  transform->SetParent(TransformOrNone(parent));
  transform->SetSiblingIndex(idx);
  ResetLocalPose(*transform);
  if (parent) self.SetLayer(parent->layer());
}

rt::Ref<rt::SceneObject> SceneObjectExtension::GetOrCreateChild(
    const rt::Ref<rt::SceneObject>& self, const std::string& name) {
  rt::Ref<rt::SceneObject> found =
      self ? FindFirstInHierarchy(*self, false,
                                  [&name](const std::string& own) { return own == name; })
           : rt::SceneObject::Find(name);
  if (found) return found;
  rt::Ref<rt::SceneObject> child = rt::SceneObject::Create(name);
  child->transform()->SetParent(TransformOrNone(self), false);
  ResetLocalPose(*child->transform());
  return child;
}

void SceneObjectExtension::SetLayerRecursively(rt::SceneObject& self, int layerNumber) {
  if (layerNumber < 0 || layerNumber >= rt::LayerMask::kLayerCount) {
    rt::Debug::LogError("SetLayerRecursively: no layer " + std::to_string(layerNumber));
    return;
  }
  self.VisitHierarchy(true, [layerNumber](rt::SceneObject& object) {
    object.SetLayer(layerNumber);
    return true;
  });
}

void SceneObjectExtension::SetCaption(rt::SceneObject& self, const std::string& content) {
  auto child = TransformExtensions::FindSceneObject(*self.transform(), "Text");
  if (!child) return;
  if (auto text = child->GetComponent<rt::Text>()) text->SetText(content);
}

void SceneObjectExtension::RemoveAllChildren(rt::SceneObject& self) {
  for (const auto& child : TransformExtensions::GetAllChild(*self.transform())) {
    child->SetParent(rt::Ref<rt::Transform>());
    rt::Object::Destroy(child->gameObject());
  }
}
