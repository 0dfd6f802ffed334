#pragma once

#include <atomic>
#include <exception>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "engine/composite_format.h"
#include "platform/sdk_action_list.h"
#include "runtime/core/behaviour.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/time.h"

// True when every argument is present and, trimmed of white space at both ends, holds no space.
bool ValidSdkInitParams(std::initializer_list<std::optional<std::string_view>> params);

// The facade of an SDK bridge: a behaviour on a persistent scene object of its own that owns
// the bridge's static state (the facade, its action list, the initialised flag) and drains the
// list once per frame. Facade supplies kObjectName, kNotInitText, Log(text) (the bridge's log)
// and LogDrainFailure(exception) (what a failing closure writes).
template <class Facade>
class SdkFacade : public rt::Behaviour {
 public:
  static inline rt::Ref<Facade> instance;
  static inline std::atomic<bool> isInit{false};

  // Made when the class is first used, never replaced.
  static SdkActionList& actionlist() {
    static SdkActionList list;
    return list;
  }

  // The facade: the one known, else the one on the scene object of the facade's name, made
  // (and kept across scene loads) when there is none.
  static rt::Ref<Facade> getInstance() {
    if (instance) return instance;
    rt::Ref<rt::SceneObject> holder = rt::SceneObject::Find(Facade::kObjectName);
    if (!holder) {
      holder = rt::SceneObject::Create(Facade::kObjectName);
      rt::Object::DontDestroyOnLoad(holder);
    }
    instance = holder->GetOrAddComponent<Facade>();
    return instance;
  }

  // Logs "Invalid parameters" and gives false unless ValidSdkInitParams.
  static bool checkInitParams(std::initializer_list<std::optional<std::string_view>> params) {
    if (ValidSdkInitParams(params)) return true;
    Facade::Log("Invalid parameters");
    return false;
  }

  // Logs the not-initialised text and gives false until the init has reached Java.
  static bool checkAvailable() {
    if (isInit) return true;
    Facade::Log(Facade::kNotInitText);
    return false;
  }

 protected:
  // Runs the closures Java threads queued, each with the frame time as text.
  void Update() override {
    actionlist().Drain(Tessary::FormatArg(rt::Time::time()).ToString(),
                       [](const std::exception_ptr& failure) { Facade::LogDrainFailure(failure); });
  }
};
