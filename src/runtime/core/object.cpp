/*
 * Carries out destruction, cloning, scene transfer and lookup for engine objects. Destroy hands
 * the object to the running player's queue, while DestroyImmediate calls DestroyNow on the spot;
 * both stop at objects already being destroyed. Cloning works on whole scene objects, so a
 * component is copied through its owner and then found again in the copy. Searches walk the
 * scenes' root lists and stop as soon as the visitor returns false.
 */
#include "runtime/core/object.h"

#include <cxxabi.h>

#include <atomic>
#include <cstdlib>
#include <typeinfo>

#include "runtime/core/component.h"
#include "runtime/core/debug_log.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_manager.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/transform.h"

namespace rt {
namespace {

// Atomic, so concurrent constructions still get distinct ids. Counting starts at 1, which leaves 0
// unused.
std::int64_t NextInstanceId() {
  static std::atomic<std::int64_t> next{1};
  return next.fetch_add(1);
}

}  // namespace

namespace detail {

std::string TypeName(const Object& object) { return TypeName(typeid(object)); }

std::string TypeName(const std::type_info& type) {
  const char* raw = type.name();
  int status = 0;
  char* demangled = abi::__cxa_demangle(raw, nullptr, nullptr, &status);
  // The demangled buffer comes from malloc, so its text is copied before the free below. When
  // demangling fails the raw name is used, and freeing a null pointer does nothing.
  std::string name = status == 0 && demangled ? demangled : raw;
  std::free(demangled);
  return name;
}

void ThrowMissingReference(const Object* object) {
  if (!object) {
    throw MissingReferenceError("Object reference not set to an instance of an object");
  }
  throw MissingReferenceError("The object of type '" + TypeName(*object) +
                              "' has been destroyed but you are still trying to access it.");
}

}  // namespace detail

Object::Object() : instance_id_(NextInstanceId()) {}

Object::Object(std::string name) : instance_id_(NextInstanceId()), name_(std::move(name)) {}

std::string Object::ToString() const { return name() + " (" + detail::TypeName(*this) + ")"; }

// The shared_from_this base starts fresh because the copy gets its own shared_ptr owner. The three
// destroy flags are left at their false defaults, so copying an object that is queued for
// destruction gives a live one.
Object::Object(const Object& other)
    : std::enable_shared_from_this<Object>(),
      instance_id_(NextInstanceId()),
      name_(other.name_),
      hide_flags_(other.hide_flags_) {}

void Object::Destroy(const Ref<Object>& obj) {
  Object* object = obj.get();
  // The queued flag makes a second Destroy in the same frame a no-op, so the object enters the
  // queue once.
  if (!object || object->destroy_queued_ || object->IsDestroying()) {
    return;
  }
  if (!object->Destroyable()) {
    Debug::LogError("Can't destroy Transform component of '" + object->name() +
                    "'. If you want to destroy the game object, please call 'Destroy' on the game "
                    "object instead. Destroying the transform component is not allowed.");
    return;
  }
  Player* player = Player::Current();
  if (!player) {
    object->DestroyNow();
    return;
  }
  object->destroy_queued_ = true;
  player->QueueDestroy(object->shared_from_this());
}

void Object::DestroyImmediate(const Ref<Object>& obj) {
  Object* object = obj.get();
  // A queued object is still accepted here. Its queue entry remains, and Player::ProcessDestroys
  // skips it later because IsDestroying is then true.
  if (!object || object->IsDestroying()) {
    return;
  }
  if (!object->Destroyable()) {
    Debug::LogError("Destroying the transform component of '" + object->name() +
                    "' is not allowed.");
    return;
  }
  object->DestroyNow();
}

void Object::DontDestroyOnLoad(const Ref<Object>& obj) {
  Object* object = obj.get();
  if (!object) {
    return;
  }
  SceneObject* scene_object = dynamic_cast<SceneObject*>(object);
  // A component stands for the scene object that owns it.
  if (auto* component = dynamic_cast<Component*>(object)) {
    scene_object = component->gameObject().get();
  }
  if (!scene_object) {
    return;
  }
  if (scene_object->transform_->parent()) {
    Debug::LogWarning(
        "DontDestroyOnLoad only works for root GameObjects or components on root "
        "GameObjects.");
    return;
  }
  SceneManager& scenes = SceneManager::Get();
  SceneManager::SceneData& persistent = scenes.Persistent();
  if (scene_object->scene_handle_ == persistent.handle) {
    return;
  }
  // The local shared_ptr holds the object between leaving its old list and joining the persistent
  // roots. An empty result ends the move before anything is added.
  std::shared_ptr<SceneObject> owned = scene_object->DetachFromSiblings();
  if (!owned) {
    return;
  }
  persistent.roots.push_back(owned);
  owned->SetSceneRecursive(persistent.handle);
  owned->RefreshActive();
}

std::shared_ptr<Object> Object::InstantiateObject(const Object* original, Transform* parent) {
  if (!original) {
    throw std::invalid_argument("The Object you want to instantiate is null.");
  }
  const auto* component = dynamic_cast<const Component*>(original);
  const SceneObject* source =
      component ? component->gameObject().get() : dynamic_cast<const SceneObject*>(original);
  if (!source) {
    throw std::invalid_argument("Objects of type '" + detail::TypeName(*original) +
                                "' cannot be instantiated.");
  }
  std::shared_ptr<SceneObject> copy = source->CloneTree();
  copy->SetName(source->name() + "(Clone)");
  SceneObject* parent_object = parent ? parent->gameObject().get() : nullptr;
  if (!parent_object) {
    // Without a parent, local and world space coincide, so the source's world pose can be written
    // as the local pose. A source at local x 1 under a parent at x 10, unrotated and unscaled,
    // gives a copy at x 11.
    copy->transform_->SetLocalPosition(source->transform_->position());
    copy->transform_->SetLocalRotation(source->transform_->rotation());
  }
  copy->AttachTo(parent_object ? parent_object->transform_ : nullptr);
  std::shared_ptr<Object> result = copy;
  if (component) {
    // Components are matched by index, which relies on CloneTree keeping their order.
    for (std::size_t i = 0; i < source->components_.size(); ++i) {
      if (source->components_[i].get() == component) {
        result = copy->components_[i];
      }
    }
  }
  // Comes last, after the copy is named, posed, attached and the result chosen, because activation
  // can run user callbacks that see the copy.
  copy->RefreshActive();
  return result;
}

void Object::VisitLoadedObjects(bool include_inactive, const std::function<bool(Object&)>& visit) {
  for (SceneManager::SceneData* scene : SceneManager::Get().LoadedScenes()) {
    // A copy of the list, so the loop stays valid and the roots stay in memory if the visitor
    // changes the scene's roots.
    const std::vector<std::shared_ptr<SceneObject>> roots = scene->roots;
    for (const std::shared_ptr<SceneObject>& root : roots) {
      bool more = root->VisitTree(include_inactive, [&visit](SceneObject& object) {
        if (!visit(object)) {
          return false;
        }
        for (const std::shared_ptr<Component>& component : object.components_) {
          if (!visit(*component)) {
            return false;
          }
        }
        return true;
      });
      if (!more) {
        return;
      }
    }
  }
}

}  // namespace rt
