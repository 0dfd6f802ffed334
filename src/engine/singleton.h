#pragma once

#include <atomic>
#include <mutex>
#include <string>

#include "runtime/core/behaviour.h"
#include "runtime/core/debug_log.h"
#include "runtime/core/object.h"
#include "runtime/core/scene_object.h"

// Gives a behaviour type T one shared instance kept across scene loads: `class
// BuildingTransparentManager : public Singleton<BuildingTransparentManager>`. Instance() finds
// the behaviour of type T in the loaded scenes or makes one on a new object "(singleton) <T>"
// (T's demangled C++ name) kept across scene loads. Once any T has been destroyed (as every
// object is when the application quits) it makes no more and returns none. The lock is taken
// only when the instance is missing, and is recursive, so T's Awake may read Instance() while
// it is being made. Scene objects are main-thread only: the lock only makes the creation single.
template <typename T>
class Singleton : public rt::Behaviour {
 public:
  static rt::Ref<T> Instance() {
    if (applicationIsQuitting) {
      rt::Debug::LogWarning("[Singleton] Instance " + rt::detail::TypeName(typeid(T)) +
                            " already destroyed on application quit.Won't create again - "
                            "returning null.");
      return {};
    }
    if (instance) return instance;
    std::lock_guard lock(lock_);
    if (!instance) {
      instance = rt::Object::FindObjectOfType<T>().Weak();
      if (!instance) {
        rt::Ref<rt::SceneObject> singleton = rt::SceneObject::Create();
        instance = singleton->AddComponent<T>().Weak();
        singleton->SetName("(singleton) " + rt::detail::TypeName(typeid(T)));
        rt::Object::DontDestroyOnLoad(singleton);
      }
    }
    return instance;
  }

 protected:
  Singleton() = default;

  // Marks the application as quitting for T. A T with an OnDestroy of its own calls this one.
  void OnDestroy() override { applicationIsQuitting = true; }

 private:
  static inline rt::Ref<T> instance;
  static inline std::recursive_mutex lock_;
  static inline std::atomic<bool> applicationIsQuitting{false};
};
