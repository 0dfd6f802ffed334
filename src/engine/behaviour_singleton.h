#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "runtime/core/behaviour.h"
#include "runtime/core/debug_log.h"
#include "runtime/core/hide_flags.h"
#include "runtime/core/object.h"
#include "runtime/core/scene_object.h"

// Gives a behaviour type T one shared instance: `class ObjectManager : public
// BehaviourSingleton<ObjectManager>`. Instance() finds the behaviour of type T in the loaded
// scenes or makes one on a new object "(singleton) <T>" (T's demangled C++ name) kept across
// scene loads. Every access takes T's lock; the lock is recursive, so T's Awake may read
// Instance() while it is being made. Scene objects are main-thread only: the lock only makes the
// creation single.
template <typename T>
class BehaviourSingleton : public rt::Behaviour {
 public:
  // The live instance, found or made when there is none. With more than one T in the scenes
  // logs an error and returns the first found, as it is.
  static rt::Ref<T> Instance() {
    std::lock_guard lock(lock_);
    if (!instance) {
      std::vector<rt::Ref<T>> found = rt::Object::FindObjectsOfType<T>();
      instance = found.empty() ? rt::Ref<T>() : found.front().Weak();
      if (found.size() > 1) {
        rt::Debug::LogError(
            "[Singleton] Something went really wrong  - there should never be more than 1 "
            "singleton! Reopening the scene might fix it.");
        return instance;
      }
      if (!instance) {
        rt::Ref<rt::SceneObject> singleton = rt::SceneObject::Create();
        instance = singleton->AddComponent<T>().Weak();
        singleton->SetName("(singleton) " + rt::detail::TypeName(typeid(T)));
        singleton->SetHideFlags(rt::HideFlags::None);
        rt::Object::DontDestroyOnLoad(singleton);
        rt::Debug::Log("[Singleton] An instance of " + rt::detail::TypeName(typeid(T)) +
                       " is needed in the scene, so '" + singleton->ToString() +
                       "' was created with DontDestroyOnLoad.");
      } else {
        rt::Debug::Log("[Singleton] Using instance already created: " +
                       instance->gameObject()->name());
      }
    }
    instance->SetHideFlags(rt::HideFlags::None);
    return instance;
  }

 protected:
  BehaviourSingleton() = default;

 private:
  static inline rt::Ref<T> instance;
  static inline std::recursive_mutex lock_;
};
