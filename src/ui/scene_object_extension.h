#pragma once

#include <string>
#include <string_view>

#include "runtime/core/actions.h"
#include "runtime/core/scene_object.h"
#include "runtime/types/component_type.h"
#include "runtime/ui/rect_transform.h"

// Component, parent and child helpers on a scene object.
class SceneObjectExtension {
 public:
  static rt::Ref<rt::Component> GetOrAddComponent(rt::SceneObject& self,
                                                  const rt::ComponentType& t);
  // Reparents under parent (keeping the world position only when worldPositionStays), then
  // resets the local pose; returns the object's transform.
  static rt::Ref<rt::Transform> SetParentAlign(rt::SceneObject& self,
                                               const rt::Ref<rt::SceneObject>& parent,
                                               bool worldPositionStays);
  // Reparents without keeping the world position; the object's UI rectangle, or none.
  static rt::Ref<rt::RectTransform> SetParentRect(rt::SceneObject& self,
                                                  const rt::Ref<rt::SceneObject>& parent);
  // When the object has a button, one more click listener calling callback with the object.
  static void OnButtonClick(const rt::Ref<rt::SceneObject>& self, ACTION_SCENEOBJECT callback);
  // After delay seconds the callback is called with no object, through the object's
  // LuaBehaviour (added when missing).
  static void SetTimeOut(rt::SceneObject& self, ACTION_SCENEOBJECT callback, float delay);
  // Stops every routine of the object's LuaBehaviour (added when missing), pending time-outs
  // included.
  static void LuaStopAllRoutines(rt::SceneObject& self);

  // parent becomes the parent; then the local pose is reset and the object takes parent's layer
  // (its descendants keep theirs). The At form sets the sibling index right after reparenting.
  static void AttachToParent(rt::SceneObject& self, const rt::Ref<rt::SceneObject>& parent);
  static void AttachToParentAt(rt::SceneObject& self, const rt::Ref<rt::SceneObject>& parent,
                               int idx);
  // The first active object of that name in self's hierarchy (self included), or, without self,
  // in the loaded scenes; else a new child of self (of the scene root without self) with a reset
  // local pose.
  static rt::Ref<rt::SceneObject> GetOrCreateChild(const rt::Ref<rt::SceneObject>& self,
                                                   const std::string& name);
  // The object and all its descendants, inactive ones included; a layer outside 0..31 is
  // logged and changes nothing.
  static void SetLayerRecursively(rt::SceneObject& self, int layerNumber);
  // The direct child named "Text", when it has a UI text, shows content.
  static void SetCaption(rt::SceneObject& self, const std::string& content);
  // Every direct child is moved to the scene root and destroyed.
  static void RemoveAllChildren(rt::SceneObject& self);

  SceneObjectExtension() = delete;
};
