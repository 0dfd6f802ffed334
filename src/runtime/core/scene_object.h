#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "runtime/core/component.h"
#include "runtime/core/debug_log.h"
#include "runtime/core/object.h"
#include "runtime/core/scene.h"
#include "runtime/core/transform.h"

namespace rt {

// An object of a scene: a name, an active flag, a layer, a tag, and components, the first of
// which is always its Transform. Made by Create (or Object::Instantiate) into the active scene;
// needs a running Player.
class SceneObject final : public Object {
  struct Key {
    explicit Key() = default;
  };

 public:
  static constexpr const char* kDefaultName = "New Game Object";
  static constexpr const char* kUntagged = "Untagged";

  // A new active root object of the active scene (of the scene being built, inside a scene
  // builder). Throws std::logic_error when no Player runs.
  static Ref<SceneObject> Create(std::string name = kDefaultName);

  // For Create and Instantiate only (the key is private); transform null for a plain one.
  SceneObject(Key, std::string name, std::shared_ptr<Transform> transform = nullptr);
  ~SceneObject() override;

  Ref<Transform> transform() const { return Ref<Transform>(transform_); }
  Scene scene() const { return Scene(scene_handle_); }

  bool activeSelf() const { return active_self_; }
  // Active itself, under active parents, in a loaded scene.
  bool activeInHierarchy() const { return active_in_hierarchy_; }
  void SetActive(bool value);

  int layer() const { return layer_; }
  // A layer outside 0..31 logs an error and is ignored.
  void SetLayer(int layer);
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  // Adds a new T (default-constructed). On an active object a behaviour's Awake and OnEnable
  // run before this returns. A T derived from Transform replaces the object's transform,
  // keeping its pose, parent and children. On a destroyed object this logs an error and
  // returns none.
  template <class T>
  Ref<T> AddComponent();
  // The first component that is a T (T or derived from it), or none.
  template <class T>
  Ref<T> GetComponent() const;
  template <class T>
  std::vector<Ref<T>> GetComponents() const;
  template <class T>
  Ref<T> GetOrAddComponent();
  // Searches this object and its descendants in depth-first pre-order (this object first),
  // skipping objects inactive in the hierarchy unless includeInactive.
  template <class T>
  Ref<T> GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const;
  // Searches this object and then its ancestors, nearest first, with the same rule.
  template <class T>
  Ref<T> GetComponentInParent(bool includeInactive = false) const;
  template <class T>
  std::vector<Ref<T>> GetComponentsInParent(bool includeInactive = false) const;

  // The same queries for components a filter accepts (a type known only at run time: a type
  // object from the scripts, a type name), in the same orders.
  using ComponentFilter = std::function<bool(Component&)>;
  Ref<Component> GetComponent(const ComponentFilter& filter) const;
  std::vector<Ref<Component>> GetComponents(const ComponentFilter& filter) const;
  Ref<Component> GetComponentInChildren(const ComponentFilter& filter,
                                        bool includeInactive = false) const;
  std::vector<Ref<Component>> GetComponentsInChildren(const ComponentFilter& filter,
                                                      bool includeInactive = false) const;
  Ref<Component> GetComponentInParent(const ComponentFilter& filter,
                                      bool includeInactive = false) const;
  std::vector<Ref<Component>> GetComponentsInParent(const ComponentFilter& filter,
                                                    bool includeInactive = false) const;

  // Calls visit for this object and each descendant in depth-first pre-order (this object
  // first) until it returns false, skipping objects inactive in the hierarchy (and their
  // subtrees) unless includeInactive; false when stopped.
  bool VisitHierarchy(bool includeInactive, const std::function<bool(SceneObject&)>& visit) {
    return VisitTree(includeInactive, visit);
  }

  // The first active object with this name in the loaded scenes. A name with "/" is a path:
  // "a/b" is an object b under an object a, "/a/b" the same with a a root object.
  static Ref<SceneObject> Find(std::string_view name);
  // The first / every active object with this tag in the loaded scenes.
  static Ref<SceneObject> FindWithTag(std::string_view tag);
  static std::vector<Ref<SceneObject>> FindGameObjectsWithTag(std::string_view tag);

 private:
  friend class Object;
  friend class Transform;
  friend class Component;
  friend class SceneManager;

  using ComponentVisitor = std::function<bool(Component&)>;

  template <class T>
  static std::shared_ptr<Component> CopyComponent(const Component& component) {
    return std::make_shared<T>(static_cast<const T&>(component));
  }
  template <class T>
  static void SetCloner(Component& component) {
    if constexpr (std::is_copy_constructible_v<T>) {
      component.cloner_ = &CopyComponent<T>;
    }
  }

  void AttachComponent(std::shared_ptr<Component> component);
  void ReplaceTransform(std::shared_ptr<Transform> transform);
  void DetachComponent(Component& component);
  // Calls visit for each component of each object, in order, until it returns false.
  void VisitInChildren(bool include_inactive, const ComponentVisitor& visit) const;
  void VisitInParents(bool include_inactive, const ComponentVisitor& visit) const;
  // Calls visit for this object and each descendant in pre-order until it returns false;
  // returns false when stopped.
  bool VisitTree(bool include_inactive, const std::function<bool(SceneObject&)>& visit);

  // Recomputes the active-in-hierarchy state and, where it changed, tells components and
  // children.
  void RefreshActive();
  bool ParentActive() const;
  // True when this object's name and its ancestors' names end in the path ("a/b": named b,
  // under a); a leading "/" requires the first name to be a root's.
  bool MatchesPath(std::string_view path) const;
  void SetSceneRecursive(int handle);
  // The list holding this object: its parent's children or its scene's roots; null while the
  // object is detached.
  std::vector<std::shared_ptr<SceneObject>>* SiblingList() const;
  // Takes this object out of its sibling list and returns the owning pointer.
  std::shared_ptr<SceneObject> DetachFromSiblings();
  // Puts this detached object last under parent, or last among the roots of the scene new
  // objects go to; does not refresh the active state.
  void AttachTo(Transform* parent);

  void DestroyNow() override;
  void MarkDyingRecursive();
  void CallDestroyHandlersRecursive();
  void MarkDestroyedRecursive();
  // Marks this object and its subtree destroyed without any callback (player shut-down).
  void DestroySilently();

  // A detached copy of this object's subtree: same settings and components, no callbacks yet.
  std::shared_ptr<SceneObject> CloneTree() const;

  std::vector<std::shared_ptr<Component>> components_;
  Transform* transform_ = nullptr;
  bool active_self_ = true;
  bool active_in_hierarchy_ = false;
  bool dying_ = false;
  int layer_ = 0;
  std::string tag_ = kUntagged;
  int scene_handle_ = 0;
};

template <class T>
Ref<T> SceneObject::AddComponent() {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
  if (IsDestroying()) {
    Debug::LogError("AddComponent on the destroyed object '" + name() + "' is not possible.");
    return {};
  }
  if constexpr (std::is_base_of_v<Transform, T>) {
    if (T* current = dynamic_cast<T*>(transform_)) {
      return Ref<T>(current);
    }
    auto transform = std::make_shared<T>();
    SetCloner<T>(*transform);
    ReplaceTransform(transform);
    return Ref<T>(std::move(transform));
  } else {
    auto component = std::make_shared<T>();
    SetCloner<T>(*component);
    AttachComponent(component);
    return Ref<T>(std::move(component));
  }
}

template <class T>
Ref<T> SceneObject::GetComponent() const {
  for (const std::shared_ptr<Component>& component : components_) {
    if (auto* match = dynamic_cast<T*>(component.get())) {
      return Ref<T>(match);
    }
  }
  return {};
}

template <class T>
std::vector<Ref<T>> SceneObject::GetComponents() const {
  std::vector<Ref<T>> found;
  for (const std::shared_ptr<Component>& component : components_) {
    if (auto* match = dynamic_cast<T*>(component.get())) {
      found.emplace_back(match);
    }
  }
  return found;
}

template <class T>
Ref<T> SceneObject::GetOrAddComponent() {
  Ref<T> found = GetComponent<T>();
  return found ? found : AddComponent<T>();
}

template <class T>
Ref<T> SceneObject::GetComponentInChildren(bool includeInactive) const {
  Ref<T> found;
  VisitInChildren(includeInactive, [&found](Component& component) {
    if (auto* match = dynamic_cast<T*>(&component)) {
      found = Ref<T>(match);
      return false;
    }
    return true;
  });
  return found;
}

template <class T>
std::vector<Ref<T>> SceneObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<Ref<T>> found;
  VisitInChildren(includeInactive, [&found](Component& component) {
    if (auto* match = dynamic_cast<T*>(&component)) {
      found.emplace_back(match);
    }
    return true;
  });
  return found;
}

template <class T>
Ref<T> SceneObject::GetComponentInParent(bool includeInactive) const {
  Ref<T> found;
  VisitInParents(includeInactive, [&found](Component& component) {
    if (auto* match = dynamic_cast<T*>(&component)) {
      found = Ref<T>(match);
      return false;
    }
    return true;
  });
  return found;
}

template <class T>
std::vector<Ref<T>> SceneObject::GetComponentsInParent(bool includeInactive) const {
  std::vector<Ref<T>> found;
  VisitInParents(includeInactive, [&found](Component& component) {
    if (auto* match = dynamic_cast<T*>(&component)) {
      found.emplace_back(match);
    }
    return true;
  });
  return found;
}

}  // namespace rt
