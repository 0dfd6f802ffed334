#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "runtime/core/object.h"

namespace rt {

class SceneObject;
class Transform;

// Base of everything attached to a scene object. Name and tag are the scene object's.
class Component : public Object {
 public:
  // The scene object this component is attached to; none for a detached component.
  Ref<SceneObject> gameObject() const;
  Ref<Transform> transform() const;

  const std::string& name() const override;
  void SetName(std::string name) override;
  const std::string& tag() const;
  void SetTag(std::string tag);
  bool CompareTag(std::string_view tag) const;

 protected:
  Component() = default;
  // Copies the component's settings; the copy is attached to no object.
  Component(const Component& other) : Object(other), cloner_(other.cloner_) {}

  // A new component of this one's type with its settings, attached to no object. The default
  // uses the copy constructor of the type AddComponent created; a component type without one
  // overrides this to be copyable by Instantiate.
  virtual std::shared_ptr<Component> Clone() const;

  // Called by the owner when it becomes active in the hierarchy (or when the component is added
  // to an active owner), and when it stops being active or the component is being destroyed.
  virtual void HandleActivated() {}
  virtual void HandleDeactivated() {}
  // Called once when the component is destroyed, before it is marked destroyed.
  virtual void HandleDestroyed() {}

  SceneObject* owner() const { return owner_; }

  void DestroyNow() override;

 private:
  friend class SceneObject;
  using Cloner = std::shared_ptr<Component> (*)(const Component&);

  SceneObject* owner_ = nullptr;
  Cloner cloner_ = nullptr;
};

}  // namespace rt
