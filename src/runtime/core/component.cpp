/*
 * Answers name, tag and transform queries from the scene object a component is attached to, with
 * fallbacks while it is detached. Cloning goes through the stored cloner_, and destruction
 * notifies the component before the owner lets go of it.
 */
#include "runtime/core/component.h"

#include <stdexcept>

#include "runtime/core/scene_object.h"
#include "runtime/core/transform.h"

namespace rt {
namespace {

// Static because tag() returns a reference, which must stay valid after the call.
const std::string& Untagged() {
  static const std::string untagged = SceneObject::kUntagged;
  return untagged;
}

}  // namespace

Ref<SceneObject> Component::gameObject() const {
  return owner_ ? Ref<SceneObject>(owner_) : Ref<SceneObject>();
}

Ref<Transform> Component::transform() const {
  return owner_ ? owner_->transform() : Ref<Transform>();
}

const std::string& Component::name() const { return owner_ ? owner_->name() : Object::name(); }

void Component::SetName(std::string name) {
  if (owner_) {
    owner_->SetName(std::move(name));
  } else {
    Object::SetName(std::move(name));
  }
}

const std::string& Component::tag() const { return owner_ ? owner_->tag() : Untagged(); }

void Component::SetTag(std::string tag) {
  if (owner_) {
    owner_->SetTag(std::move(tag));
  }
}

bool Component::CompareTag(std::string_view tag) const { return this->tag() == tag; }

std::shared_ptr<Component> Component::Clone() const {
  if (!cloner_) {
    throw std::logic_error("Components of type '" + detail::TypeName(*this) +
                           "' cannot be copied: the type has no copy constructor and no Clone.");
  }
  return cloner_(*this);
}

void Component::DestroyNow() {
  if (IsDestroying()) {
    return;
  }
  // Marked before the handlers run, so a DestroyNow call made from one of them returns at the
  // check above.
  MarkDestroying();
  if (owner_ && owner_->activeInHierarchy()) {
    HandleDeactivated();
  }
  HandleDestroyed();
  MarkDestroyed();
  // Detaching comes last, so the handlers can still reach the owner.
  if (owner_) {
    owner_->DetachComponent(*this);
  }
}

}  // namespace rt
