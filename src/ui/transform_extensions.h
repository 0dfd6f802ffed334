#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/scene_object.h"
#include "runtime/core/transform.h"
#include "runtime/types/component_type.h"
#include "runtime/ui/canvas.h"

// Hierarchy helpers on a transform: path lookups, deep searches, the object's path names,
// child inspection and clean-up, and the size of a UI rectangle.
class TransformExtensions {
 public:
  // The object at the path of child names below this one; none when a step is missing.
  static rt::Ref<rt::SceneObject> FindSceneObject(rt::Transform& self, std::string_view path);
  // Deep search for the exact name, inactive objects and this one included.
  static rt::Ref<rt::Transform> FindInDeep(rt::Transform& self, std::string_view name);
  // The object at path childName, then its component of the type.
  static rt::Ref<rt::Component> FindComponentInChildren(rt::Transform& self,
                                                        std::string_view childName,
                                                        const rt::ComponentType& type);

  // The names from the scene root down to this object joined by "/".
  static std::string GetFullPath(const rt::Transform& self);
  // The names from parent's child down to this object joined by "/"; "" for parent itself.
  // Throws std::invalid_argument when this object is neither parent nor below it.
  static std::string GetHierachyPathIn(const rt::Transform& self,
                                       const rt::Ref<rt::SceneObject>& parent);
  // The direct children in sibling order, inactive ones included.
  static std::vector<rt::Ref<rt::Transform>> GetAllChild(const rt::Transform& self);

  // Deactivates every direct child at once, then destroys them all.
  static void RemoveAllChildren(rt::Transform& self);
  // Destroys every direct child, last to first.
  static void ClearAllChildren(rt::Transform& self);
  // Destroys the first object of the deep search (inactive included, this one too) named name.
  static void ClearInDeep(rt::Transform& self, std::string_view name);

  // Size delta of a UI rectangle (both sides, the width, the height); nothing for a plain
  // transform.
  static void SetSizeDelta(rt::Transform& self, float xx, float yy);
  static void SetSizeDeltaWith(rt::Transform& self, float xx);
  static void SetSizeDeltaHeight(rt::Transform& self, float yy);
  // worldPos seen by the canvas's render camera (none: an overlay, world units are pixels),
  // taken into thisUiParent's rectangle, becomes this UI rectangle's anchored position; (0, 0)
  // when the screen point misses that rectangle's plane. Nothing when this transform or
  // thisUiParent is not a UI rectangle.
  static void WorldPosition2CanvasLocalPosition(rt::Transform& self, const rt::Vector3& worldPos,
                                                const rt::Canvas& uiCanvs,
                                                const rt::Transform& thisUiParent);

  TransformExtensions() = delete;
};

// Walks up from a transform to an ancestor and down again.
class TransformExtension {
 public:
  // The ancestor findTimes levels up (a findTimes below 1 counts as 1); none past the root.
  static rt::Ref<rt::Transform> FindComponentInParentRecursion(const rt::Ref<rt::Transform>& trans,
                                                               int findTimes);
  // From that ancestor, the object at path childName and its component of the type.
  static rt::Ref<rt::Component> FindComponentInParentChild(rt::Transform& self,
                                                           std::string_view childName,
                                                           const rt::ComponentType& type,
                                                           int findTimes);

  TransformExtension() = delete;
};
