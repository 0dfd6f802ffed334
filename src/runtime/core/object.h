#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "runtime/core/hide_flags.h"

namespace rt {

template <class T>
class Ref;
class Transform;

// Thrown when code reaches through an empty Ref or through one whose object was destroyed.
class MissingReferenceError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// Base of every engine object: scene objects, components and assets. Objects live in
// std::shared_ptr and are held through Ref. Each has an instance id from a process-wide counter,
// never reused. Once destroyed an object stays in memory while something holds it, but every
// Ref to it tests false.
class Object : public std::enable_shared_from_this<Object> {
 public:
  virtual ~Object() = default;
  Object& operator=(const Object&) = delete;

  std::int64_t GetInstanceID() const { return instance_id_; }
  virtual const std::string& name() const { return name_; }
  virtual void SetName(std::string name) { name_ = std::move(name); }
  HideFlags hideFlags() const { return hide_flags_; }
  void SetHideFlags(HideFlags flags) { hide_flags_ = flags; }
  // The object's text as the engine writes it: "name (Type)", the type demangled.
  std::string ToString() const;

  // Destroys the object at the end of the current frame (at once when no player runs). A scene
  // object takes its components and children with it. The transform of a scene object cannot be
  // destroyed on its own: that logs an error.
  static void Destroy(const Ref<Object>& obj);
  // Destroys the object now, with the same callbacks as Destroy.
  static void DestroyImmediate(const Ref<Object>& obj);
  // Moves a root scene object (or the object of a component) to the persistent scene, which
  // single scene loads keep. A non-root object logs a warning and stays where it is.
  static void DontDestroyOnLoad(const Ref<Object>& obj);

  // A copy of a scene object with its components and children, or of a component (the copy of
  // its whole scene object; the result is the copy's matching component). The copy's root is
  // named "<name>(Clone)". Without a parent it goes to the root of the active scene at the
  // original's world position and rotation; with one it keeps the original's local pose under
  // the parent. Awake and OnEnable run once the whole copy is in place. Throws
  // std::invalid_argument when the original is none, and std::logic_error when one of its
  // components cannot be copied.
  template <class T>
  static Ref<T> Instantiate(const Ref<T>& original);
  template <class T>
  static Ref<T> Instantiate(const Ref<T>& original, const Ref<Transform>& parent);

  // The first / every scene object or component of type T in the loaded scenes (the persistent
  // one included), scene by scene in depth-first pre-order; objects inactive in the hierarchy
  // only when includeInactive is set.
  template <class T>
  static Ref<T> FindObjectOfType(bool includeInactive = false);
  template <class T>
  static std::vector<Ref<T>> FindObjectsOfType(bool includeInactive = false);

 protected:
  Object();
  explicit Object(std::string name);
  // A copy with the same name and hide flags, a new instance id, not destroyed.
  Object(const Object& other);

  // False for objects that cannot be destroyed on their own (a scene object's transform).
  virtual bool Destroyable() const { return true; }
  // Destruction with its callbacks; the base only marks the object destroyed.
  virtual void DestroyNow() { MarkDestroyed(); }

  bool IsDestroyed() const { return destroyed_; }
  // True from the first destroy callback on.
  bool IsDestroying() const { return destroying_ || destroyed_; }
  void MarkDestroying() { destroying_ = true; }
  void MarkDestroyed() { destroyed_ = true; }

 private:
  template <class>
  friend class Ref;
  friend class Player;

  static std::shared_ptr<Object> InstantiateObject(const Object* original, Transform* parent);
  static void VisitLoadedObjects(bool include_inactive, const std::function<bool(Object&)>& visit);

  std::int64_t instance_id_;
  std::string name_;
  HideFlags hide_flags_ = HideFlags::None;
  bool destroy_queued_ = false;
  bool destroying_ = false;
  bool destroyed_ = false;
};

namespace detail {
// The object's dynamic type, demangled ("rt::SceneObject").
std::string TypeName(const Object& object);
// The type, demangled.
std::string TypeName(const std::type_info& type);
// Throws MissingReferenceError for an empty reference (object null) or a destroyed object.
[[noreturn]] void ThrowMissingReference(const Object* object);
}  // namespace detail

// A reference to an engine object: strong (a std::shared_ptr) or weak (a std::weak_ptr, which
// does not keep the object in memory). It tests false when empty, when a weak reference has
// lost its object, and once the object is destroyed. Two references are equal when they name
// the same live object or when both test false, as the engine compares objects.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  template <class U>
  requires std::convertible_to<U*, T*> Ref(std::shared_ptr<U> object)
      : strong_(std::move(object)) {}
  template <class U>
  requires std::convertible_to<U*, T*> Ref(std::weak_ptr<U> object) : weak_(std::move(object)) {}
  // An object already held by a std::shared_ptr (a component's `this`, for instance).
  Ref(T* object)
      : strong_(object ? std::shared_ptr<T>(object->shared_from_this(), object) : nullptr) {}
  template <class U>
  requires std::convertible_to<U*, T*> Ref(const Ref<U>& other)
      : strong_(other.strong_), weak_(other.weak_) {}

  // A weak reference to the same object.
  Ref Weak() const {
    Ref weak;
    weak.weak_ = strong_ ? std::weak_ptr<T>(strong_) : weak_;
    return weak;
  }
  bool IsWeak() const { return !strong_; }

  // The object, or nullptr when this reference tests false.
  T* get() const {
    T* object = raw();
    return object && !static_cast<const Object*>(object)->destroyed_ ? object : nullptr;
  }
  explicit operator bool() const { return get() != nullptr; }
  // Throw MissingReferenceError when this reference tests false.
  T* operator->() const { return checked(); }
  T& operator*() const { return *checked(); }

  template <class U>
  bool operator==(const Ref<U>& other) const {
    return static_cast<const Object*>(get()) == static_cast<const Object*>(other.get());
  }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

 private:
  template <class>
  friend class Ref;

  T* raw() const { return strong_ ? strong_.get() : weak_.lock().get(); }
  T* checked() const {
    T* object = raw();
    if (!object || static_cast<const Object*>(object)->destroyed_) {
      detail::ThrowMissingReference(object);
    }
    return object;
  }

  std::shared_ptr<T> strong_;
  std::weak_ptr<T> weak_;
};

template <class T>
Ref<T> Object::Instantiate(const Ref<T>& original) {
  return Ref<T>(std::dynamic_pointer_cast<T>(InstantiateObject(original.get(), nullptr)));
}

template <class T>
Ref<T> Object::Instantiate(const Ref<T>& original, const Ref<Transform>& parent) {
  return Ref<T>(std::dynamic_pointer_cast<T>(InstantiateObject(original.get(), parent.get())));
}

template <class T>
Ref<T> Object::FindObjectOfType(bool includeInactive) {
  Ref<T> found;
  VisitLoadedObjects(includeInactive, [&found](Object& object) {
    if (T* match = dynamic_cast<T*>(&object)) {
      found = Ref<T>(match);
      return false;
    }
    return true;
  });
  return found;
}

template <class T>
std::vector<Ref<T>> Object::FindObjectsOfType(bool includeInactive) {
  std::vector<Ref<T>> found;
  VisitLoadedObjects(includeInactive, [&found](Object& object) {
    if (T* match = dynamic_cast<T*>(&object)) {
      found.emplace_back(match);
    }
    return true;
  });
  return found;
}

}  // namespace rt
