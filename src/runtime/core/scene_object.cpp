/*
 * Keeps the tree of scene objects, where the owning pointer to an object sits in its parent's
 * children_ or, for a root, in its scene's roots. Changes to the active switch, the parent or the
 * scene take effect through RefreshActive, which works out the state from the top down and tells
 * the components. DestroyNow takes a subtree through deactivation, destroy handlers, marking and
 * detaching, in that order. Walks that may call outside code go over copies of the lists, because
 * that code can change the tree.
 */
#include "runtime/core/scene_object.h"

#include <algorithm>
#include <string>
#include <utility>

#include "runtime/core/player.h"
#include "runtime/core/scene_manager.h"

namespace rt {

// The transform is put in slot 0 of components_; ReplaceTransform and CloneTree rely on finding it
// there.
SceneObject::SceneObject(Key, std::string name, std::shared_ptr<Transform> transform)
    : Object(std::move(name)) {
  if (!transform) {
    transform = std::make_shared<Transform>();
    SetCloner<Transform>(*transform);
  }
  transform->owner_ = this;
  // Taken before the move below empties the pointer; components_ does the owning.
  transform_ = transform.get();
  components_.push_back(std::move(transform));
}

// Components can be held by others and outlive the object, so their pointer back to it is cleared.
SceneObject::~SceneObject() {
  for (const std::shared_ptr<Component>& component : components_) {
    component->owner_ = nullptr;
  }
}

Ref<SceneObject> SceneObject::Create(std::string name) {
  SceneManager::Get();  // throws when no player runs
  auto object = std::make_shared<SceneObject>(Key{}, std::move(name));
  // Attaching uses shared_from_this, which does not work inside the constructor, and it must
  // precede RefreshActive, which asks the parent or scene. In a scene still being built the object
  // stays inactive until LoadNow refreshes the roots.
  object->AttachTo(nullptr);
  object->RefreshActive();
  return Ref<SceneObject>(std::move(object));
}

void SceneObject::SetActive(bool value) {
  if (IsDestroyed() || active_self_ == value) {
    return;
  }
  // This is only the object's own switch. Under an inactive parent RefreshActive finds no change,
  // and no component is told.
  active_self_ = value;
  RefreshActive();
}

void SceneObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Debug::LogError(
        "A game object can only be in one layer. The layer needs to be in the range "
        "[0...31]");
    return;
  }
  layer_ = layer;
}

// For a root, the scene takes the parent's place. A parent's stored state is read as it stands, so
// parents must be refreshed before their children.
bool SceneObject::ParentActive() const {
  if (Transform* parent = transform_->parent_) {
    return parent->owner_ && parent->owner_->active_in_hierarchy_;
  }
  SceneManager* scenes = SceneManager::TryGet();
  return scenes && scenes->IsLive(scene_handle_);
}

// An object is active when its own switch and its parent are on and it is not being destroyed. If
// the result is unchanged the subtree is left alone, since the children depend on nothing else
// above them.
void SceneObject::RefreshActive() {
  const bool active = !dying_ && !IsDestroyed() && active_self_ && ParentActive();
  if (active == active_in_hierarchy_) {
    return;
  }
  // Stored before the callbacks, so they see the new state, and a nested change shows up in the
  // check inside the loop.
  active_in_hierarchy_ = active;
  const std::vector<std::shared_ptr<Component>> components = components_;
  for (const std::shared_ptr<Component>& component : components) {
    if (active_in_hierarchy_ != active) {
      break;  // a callback changed the state again; that change told the rest
    }
    // An earlier callback may have removed this component or begun to destroy it.
    if (component->owner_ != this || component->IsDestroying()) {
      continue;
    }
    if (active) {
      component->HandleActivated();
    } else {
      component->HandleDeactivated();
    }
  }
  const std::vector<std::shared_ptr<SceneObject>> children = transform_->children_;
  for (const std::shared_ptr<SceneObject>& child : children) {
    // A child that a callback moved elsewhere no longer depends on this object.
    if (child->transform_->parent_ == transform_) {
      child->RefreshActive();
    }
  }
}

void SceneObject::SetSceneRecursive(int handle) {
  scene_handle_ = handle;
  for (const std::shared_ptr<SceneObject>& child : transform_->children_) {
    child->SetSceneRecursive(handle);
  }
}

// Finds the list that holds the owning pointer to this object: the parent's children, else the
// roots of its scene. Null for a root without a scene or without a running player.
std::vector<std::shared_ptr<SceneObject>>* SceneObject::SiblingList() const {
  if (Transform* parent = transform_->parent_) {
    return &parent->children_;
  }
  SceneManager* scenes = SceneManager::TryGet();
  if (!scenes || scene_handle_ == 0) {
    return nullptr;
  }
  SceneManager::SceneData* scene = scenes->Find(scene_handle_);
  return scene ? &scene->roots : nullptr;
}

// Hands the owning pointer to the caller; if it is the last one, dropping the result deletes the
// object.
std::shared_ptr<SceneObject> SceneObject::DetachFromSiblings() {
  std::vector<std::shared_ptr<SceneObject>>* siblings = SiblingList();
  if (!siblings) {
    return nullptr;
  }
  auto it = std::find_if(siblings->begin(), siblings->end(),
                         [this](const std::shared_ptr<SceneObject>& s) { return s.get() == this; });
  if (it == siblings->end()) {
    return nullptr;
  }
  std::shared_ptr<SceneObject> owned = std::move(*it);
  siblings->erase(it);
  // Cleared only now, because SiblingList needs the parent to find the list.
  transform_->parent_ = nullptr;
  return owned;
}

// Appends the object as the last sibling. It must have been detached before, or two lists would
// own it. The active state is not touched, so the caller has to refresh it. Without a parent the
// object goes to the current creation target, whichever scene it was in before.
void SceneObject::AttachTo(Transform* parent) {
  auto self = std::static_pointer_cast<SceneObject>(shared_from_this());
  if (parent) {
    parent->children_.push_back(self);
    transform_->parent_ = parent;
    SetSceneRecursive(parent->owner_->scene_handle_);
  } else {
    SceneManager::SceneData& scene = SceneManager::Get().CreationTarget();
    scene.roots.push_back(self);
    SetSceneRecursive(scene.handle);
  }
}

void SceneObject::AttachComponent(std::shared_ptr<Component> component) {
  component->owner_ = this;
  components_.push_back(component);
  // On an inactive object the component is told later, when RefreshActive turns the object on.
  if (active_in_hierarchy_) {
    component->HandleActivated();
  }
}

// Swaps in another transform with the same local values, parent and children. The parent's list
// needs no change, because it holds scene objects, not transforms, but each child points at its
// parent's transform and has to be redirected.
void SceneObject::ReplaceTransform(std::shared_ptr<Transform> transform) {
  Transform* old = transform_;
  transform->owner_ = this;
  transform->local_position_ = old->local_position_;
  transform->local_rotation_ = old->local_rotation_;
  transform->local_scale_ = old->local_scale_;
  transform->parent_ = old->parent_;
  transform->children_ = std::move(old->children_);
  old->children_.clear();
  old->parent_ = nullptr;
  for (const std::shared_ptr<SceneObject>& child : transform->children_) {
    child->transform_->parent_ = transform.get();
  }
  // Keeps the old transform alive once its slot is overwritten, as it is still used below.
  std::shared_ptr<Component> old_owned = components_.front();
  components_.front() = transform;
  transform_ = transform.get();
  old->MarkDestroyed();
  old->owner_ = nullptr;
  if (Player* player = Player::Current()) {
    player->Bury(std::move(old_owned));
  }
}

// Does nothing for a component that is not in the list. Without a player, the owning pointer is
// dropped on return, and the component may then be gone.
void SceneObject::DetachComponent(Component& component) {
  auto it = std::find_if(
      components_.begin(), components_.end(),
      [&component](const std::shared_ptr<Component>& c) { return c.get() == &component; });
  if (it == components_.end()) {
    return;
  }
  std::shared_ptr<Component> owned = std::move(*it);
  components_.erase(it);
  if (Player* player = Player::Current()) {
    player->Bury(std::move(owned));
  }
}

void SceneObject::VisitInChildren(bool include_inactive, const ComponentVisitor& visit) const {
  const_cast<SceneObject*>(this)->VisitTree(include_inactive, [&visit](SceneObject& object) {
    const std::vector<std::shared_ptr<Component>> components = object.components_;
    for (const std::shared_ptr<Component>& component : components) {
      if (!visit(*component)) {
        return false;
      }
    }
    return true;
  });
}

// Starts with this object and goes up to the root. An inactive object is passed over without
// ending the walk: below an active parent, an inactive object's own components are skipped but the
// parent's are visited.
void SceneObject::VisitInParents(bool include_inactive, const ComponentVisitor& visit) const {
  for (const Transform* t = transform_; t; t = t->parent_) {
    const SceneObject* object = t->owner_;
    if (!object || (!include_inactive && !object->active_in_hierarchy_)) {
      continue;
    }
    const std::vector<std::shared_ptr<Component>> components = object->components_;
    for (const std::shared_ptr<Component>& component : components) {
      if (!visit(*component)) {
        return;
      }
    }
  }
}

// Visits an object before its children, depth first. False means that the visitor ended the whole
// walk. An inactive object returns true, so its siblings are still visited, while its subtree is
// left out because everything below it is inactive too.
bool SceneObject::VisitTree(bool include_inactive, const std::function<bool(SceneObject&)>& visit) {
  if (!include_inactive && !active_in_hierarchy_) {
    return true;
  }
  if (!visit(*this)) {
    return false;
  }
  const std::vector<std::shared_ptr<SceneObject>> children = transform_->children_;
  for (const std::shared_ptr<SceneObject>& child : children) {
    if (!child->VisitTree(include_inactive, visit)) {
      return false;
    }
  }
  return true;
}

// Compares names from the last part of the path upwards. For "A/B", an object B is checked first,
// then its parent A, and whatever is above A does not matter. For "/A/B", A must also be a root.
bool SceneObject::MatchesPath(std::string_view path) const {
  const bool from_root = !path.empty() && path.front() == '/';
  if (from_root) {
    path.remove_prefix(1);
  }
  const SceneObject* object = this;
  while (true) {
    const std::size_t slash = path.rfind('/');
    const std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // The object is null when the path has more parts than there are ancestors.
    if (!object || object->name() != last) {
      return false;
    }
    const Transform* parent = object->transform_->parent_;
    if (slash == std::string_view::npos) {
      return !from_root || !parent;
    }
    path = path.substr(0, slash);
    object = parent ? parent->owner_ : nullptr;
  }
}

Ref<Component> SceneObject::GetComponent(const ComponentFilter& filter) const {
  for (const std::shared_ptr<Component>& component : components_) {
    if (filter(*component)) return Ref<Component>(component.get());
  }
  return {};
}

std::vector<Ref<Component>> SceneObject::GetComponents(const ComponentFilter& filter) const {
  std::vector<Ref<Component>> found;
  for (const std::shared_ptr<Component>& component : components_) {
    if (filter(*component)) found.emplace_back(component.get());
  }
  return found;
}

Ref<Component> SceneObject::GetComponentInChildren(const ComponentFilter& filter,
                                                   bool includeInactive) const {
  Ref<Component> found;
  VisitInChildren(includeInactive, [&](Component& component) {
    // True means "go on" to the visitor and false ends the walk, so the first match in walking
    // order wins.
    if (!filter(component)) return true;
    found = Ref<Component>(&component);
    return false;
  });
  return found;
}

std::vector<Ref<Component>> SceneObject::GetComponentsInChildren(const ComponentFilter& filter,
                                                                 bool includeInactive) const {
  std::vector<Ref<Component>> found;
  VisitInChildren(includeInactive, [&](Component& component) {
    if (filter(component)) found.emplace_back(&component);
    return true;
  });
  return found;
}

Ref<Component> SceneObject::GetComponentInParent(const ComponentFilter& filter,
                                                 bool includeInactive) const {
  Ref<Component> found;
  VisitInParents(includeInactive, [&](Component& component) {
    if (!filter(component)) return true;
    found = Ref<Component>(&component);
    return false;
  });
  return found;
}

std::vector<Ref<Component>> SceneObject::GetComponentsInParent(const ComponentFilter& filter,
                                                               bool includeInactive) const {
  std::vector<Ref<Component>> found;
  VisitInParents(includeInactive, [&](Component& component) {
    if (filter(component)) found.emplace_back(&component);
    return true;
  });
  return found;
}

// Looks through the scenes in load order, the persistent one last, and skips inactive objects. A
// name with a slash is taken as a path, so an object whose own name contains a slash is not found.
Ref<SceneObject> SceneObject::Find(std::string_view name) {
  const bool is_path = name.find('/') != std::string_view::npos;
  Ref<SceneObject> result;
  for (SceneManager::SceneData* scene : SceneManager::Get().LoadedScenes()) {
    const std::vector<std::shared_ptr<SceneObject>> roots = scene->roots;
    for (const std::shared_ptr<SceneObject>& root : roots) {
      root->VisitTree(false, [&result, name, is_path](SceneObject& object) {
        if (is_path ? object.MatchesPath(name) : object.name() == name) {
          result = Ref<SceneObject>(&object);
          return false;
        }
        return true;
      });
      if (result) {
        return result;
      }
    }
  }
  return result;
}

Ref<SceneObject> SceneObject::FindWithTag(std::string_view tag) {
  std::vector<Ref<SceneObject>> found = FindGameObjectsWithTag(tag);
  return found.empty() ? Ref<SceneObject>() : found.front();
}

std::vector<Ref<SceneObject>> SceneObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<Ref<SceneObject>> found;
  for (SceneManager::SceneData* scene : SceneManager::Get().LoadedScenes()) {
    // The visitor only compares tags and cannot change the tree, so the roots are read without a
    // copy.
    for (const std::shared_ptr<SceneObject>& root : scene->roots) {
      root->VisitTree(false, [&found, tag](SceneObject& object) {
        if (object.tag_ == tag) {
          found.emplace_back(&object);
        }
        return true;
      });
    }
  }
  return found;
}

// Marks the objects only. Components are marked one at a time, just before their destroy handler
// runs, so that RefreshActive does not skip them while deactivating.
void SceneObject::MarkDyingRecursive() {
  dying_ = true;
  MarkDestroying();
  for (const std::shared_ptr<SceneObject>& child : transform_->children_) {
    child->MarkDyingRecursive();
  }
}

void SceneObject::CallDestroyHandlersRecursive() {
  // Callbacks may add or destroy components and add children; every one is handled once.
  while (true) {
    auto next =
        std::find_if(components_.begin(), components_.end(),
                     [](const std::shared_ptr<Component>& c) { return !c->IsDestroying(); });
    if (next == components_.end()) {
      break;
    }
    std::shared_ptr<Component> component = *next;
    // Marked before the handler runs, so the next search, which starts again from the front,
    // passes over it.
    component->MarkDestroying();
    component->HandleDestroyed();
  }
  // The size is read anew in each round, so children that callbacks append are reached too. Such a
  // child missed the first marking, hence the call inside the loop.
  for (std::size_t i = 0; i < transform_->children_.size(); ++i) {
    std::shared_ptr<SceneObject> child = transform_->children_[i];
    child->MarkDyingRecursive();
    child->CallDestroyHandlersRecursive();
  }
}

// Runs after the destroy handlers in DestroyNow, and without them in DestroySilently. The active
// flag is cleared directly, so no component is told.
void SceneObject::MarkDestroyedRecursive() {
  for (const std::shared_ptr<Component>& component : components_) {
    component->MarkDestroyed();
  }
  for (const std::shared_ptr<SceneObject>& child : transform_->children_) {
    child->MarkDestroyedRecursive();
  }
  active_in_hierarchy_ = false;
  MarkDestroyed();
}

// The order matters. The dying mark makes RefreshActive turn the subtree off, which must come
// before the destroy handlers because it skips components already being destroyed. Detaching comes
// last, so the callbacks still find the object under its parent or scene.
void SceneObject::DestroyNow() {
  // Also stops a callback from destroying an object again while it, or the tree above it, is
  // already going.
  if (IsDestroying()) {
    return;
  }
  MarkDyingRecursive();
  RefreshActive();
  CallDestroyHandlersRecursive();
  MarkDestroyedRecursive();
  std::shared_ptr<SceneObject> owned = DetachFromSiblings();
  // There is nothing to bury when the object was in no list.
  if (Player* player = Player::Current(); player && owned) {
    player->Bury(std::move(owned));
  }
}

// Leaves the object in its sibling list; DestroyRoots and DestroyAll clear that list afterwards.
void SceneObject::DestroySilently() { MarkDestroyedRecursive(); }

// Copies the object and everything below it, except components and children that are being
// destroyed. The copy is put in no scene and under no parent here, so the caller has to attach it
// and then refresh its active state.
std::shared_ptr<SceneObject> SceneObject::CloneTree() const {
  auto copy = std::make_shared<SceneObject>(
      Key{}, name(), std::static_pointer_cast<Transform>(transform_->Clone()));
  copy->SetHideFlags(hideFlags());
  copy->active_self_ = active_self_;
  copy->layer_ = layer_;
  copy->tag_ = tag_;
  // Slot 0 is the transform, which was already cloned for the constructor above.
  for (std::size_t i = 1; i < components_.size(); ++i) {
    if (!components_[i]->IsDestroying()) {
      std::shared_ptr<Component> component = components_[i]->Clone();
      // Linked by hand instead of through AttachComponent, which could activate the component
      // before the tree is complete.
      component->owner_ = copy.get();
      copy->components_.push_back(std::move(component));
    }
  }
  for (const std::shared_ptr<SceneObject>& child : transform_->children_) {
    if (!child->IsDestroying()) {
      std::shared_ptr<SceneObject> child_copy = child->CloneTree();
      // The child's scene handle is not set here; SetSceneRecursive fills it in for the whole tree
      // when the copy is attached.
      child_copy->transform_->parent_ = copy->transform_;
      copy->transform_->children_.push_back(std::move(child_copy));
    }
  }
  return copy;
}

}  // namespace rt
