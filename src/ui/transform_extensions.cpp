/*
 * Implements lookups, path names, child clean-up and UI placement on top of a transform's parent
 * and child links. Lookups come in two kinds: by path from a given transform, through
 * FindSceneObject, and by exact name through the whole subtree, through FindFirstInHierarchy. They
 * return an empty reference when nothing matches, which callers must test. The UI setters first
 * check that the transform is a rectangle.
 */
#include "ui/transform_extensions.h"

#include <stdexcept>

#include "runtime/ui/rect_transform.h"
#include "runtime/ui/rect_transform_utility.h"
#include "ui/hierarchy_search.h"

rt::Ref<rt::SceneObject> TransformExtensions::FindSceneObject(rt::Transform& self,
                                                              std::string_view path) {
  auto found = self.Find(path);
  return found ? found->gameObject() : rt::Ref<rt::SceneObject>();
}

rt::Ref<rt::Transform> TransformExtensions::FindInDeep(rt::Transform& self, std::string_view name) {
  auto found = FindFirstInHierarchy(*self.gameObject(), true,
                                    [name](const std::string& own) { return own == name; });
  return found ? found->transform() : rt::Ref<rt::Transform>();
}

rt::Ref<rt::Component> TransformExtensions::FindComponentInChildren(rt::Transform& self,
                                                                    std::string_view childName,
                                                                    const rt::ComponentType& type) {
  // childName is resolved as a path from self, not searched for at every depth.
  auto child = FindSceneObject(self, childName);
  return child ? child->GetComponent(type.Filter()) : rt::Ref<rt::Component>();
}

std::string TransformExtensions::GetFullPath(const rt::Transform& self) {
  std::string path = self.name();
  // Names are put in front while climbing: for C under B under A the path grows from "C" to "B/C"
  // to "A/B/C".
  for (auto parent = self.parent(); parent; parent = parent->parent()) {
    path = parent->name() + "/" + path;
  }
  return path;
}

std::string TransformExtensions::GetHierachyPathIn(const rt::Transform& self,
                                                   const rt::Ref<rt::SceneObject>& parent) {
  // With no parent given, stop is null and matches no transform in the walk, so the call ends in
  // the exception.
  const rt::Transform* stop = parent ? parent->transform().get() : nullptr;
  std::string path;
  for (const rt::Transform* t = &self; t != nullptr; t = t->parent().get()) {
    // The test comes before the name is added, which keeps the parent's own name out: for C under
    // B under A, with A as parent, the result is "B/C".
    if (t == stop) return path;
    path = path.empty() ? t->name() : t->name() + "/" + path;
  }
  throw std::invalid_argument("It's Not A Child Of The Parent You Pass In!!!");
}

std::vector<rt::Ref<rt::Transform>> TransformExtensions::GetAllChild(const rt::Transform& self) {
  std::vector<rt::Ref<rt::Transform>> children;
  children.reserve(self.childCount());
  for (int i = 0; i < self.childCount(); ++i) children.push_back(self.GetChild(i));
  return children;
}

void TransformExtensions::RemoveAllChildren(rt::Transform& self) {
  // The children are copied first, so handlers that run on deactivation can change the child list
  // without upsetting the loops. Every child is inactive before the first one is destroyed.
  const auto children = GetAllChild(self);
  for (const auto& child : children) child->gameObject()->SetActive(false);
  for (const auto& child : children) rt::Object::Destroy(child->gameObject());
}

void TransformExtensions::ClearAllChildren(rt::Transform& self) {
  // Going backwards keeps the remaining indices right even if a destroyed child leaves the list at
  // once. Unlike RemoveAllChildren, this does not deactivate the children.
  for (int i = self.childCount() - 1; i >= 0; --i)
    rt::Object::Destroy(self.GetChild(i)->gameObject());
}

void TransformExtensions::ClearInDeep(rt::Transform& self, std::string_view name) {
  auto found = FindFirstInHierarchy(*self.gameObject(), true,
                                    [name](const std::string& own) { return own == name; });
  // One match is destroyed per call; further objects of the same name stay.
  if (found) rt::Object::Destroy(found);
}

void TransformExtensions::SetSizeDelta(rt::Transform& self, float xx, float yy) {
  if (auto* rect = dynamic_cast<rt::RectTransform*>(&self)) rect->SetSizeDelta({xx, yy});
}

void TransformExtensions::SetSizeDeltaWith(rt::Transform& self, float xx) {
  if (auto* rect = dynamic_cast<rt::RectTransform*>(&self))
    rect->SetSizeDelta({xx, rect->sizeDelta().y});
}

void TransformExtensions::SetSizeDeltaHeight(rt::Transform& self, float yy) {
  if (auto* rect = dynamic_cast<rt::RectTransform*>(&self))
    rect->SetSizeDelta({rect->sizeDelta().x, yy});
}

void TransformExtensions::WorldPosition2CanvasLocalPosition(rt::Transform& self,
                                                            const rt::Vector3& worldPos,
                                                            const rt::Canvas& uiCanvs,
                                                            const rt::Transform& thisUiParent) {
  auto* rect = dynamic_cast<rt::RectTransform*>(&self);
  const auto* parent = dynamic_cast<const rt::RectTransform*>(&thisUiParent);
  if (!rect || !parent) return;
  // The same camera must serve both conversions, world to screen and screen to rectangle, or the
  // point would be read back through a different view.
  const rt::Camera* camera = uiCanvs.worldCamera().get();
  rt::Vector2 screen = rt::RectTransformUtility::WorldToScreenPoint(camera, worldPos);
  rect->SetAnchoredPosition(
      rt::RectTransformUtility::ScreenPointToLocalPointInRectangle(*parent, screen, camera)
          .value_or(rt::Vector2::zero()));
}

rt::Ref<rt::Transform> TransformExtension::FindComponentInParentRecursion(
    const rt::Ref<rt::Transform>& trans, int findTimes) {
  rt::Ref<rt::Transform> current = trans;
  // From C under B under A, a findTimes of 2 gives A, 0 gives B like 1, and 3 gives none. An empty
  // start gives none as well.
  for (int step = 0; step < (findTimes < 1 ? 1 : findTimes) && current; ++step) {
    current = current->parent();
  }
  return current;
}

rt::Ref<rt::Component> TransformExtension::FindComponentInParentChild(rt::Transform& self,
                                                                      std::string_view childName,
                                                                      const rt::ComponentType& type,
                                                                      int findTimes) {
  // The climb starts at self's parent, so childName is a path below an ancestor and never below
  // self itself.
  auto ancestor = FindComponentInParentRecursion(rt::Ref<rt::Transform>(&self), findTimes);
  return ancestor ? TransformExtensions::FindComponentInChildren(*ancestor, childName, type)
                  : rt::Ref<rt::Component>();
}
