#pragma once

#include <memory>
#include <string>

#include "runtime/anim/animator.h"
#include "runtime/assets/runtime_animator_controller.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/tween/tweens.h"

namespace animtest {

// Frames of 1/8 s: exact in binary, so normalized times add up exactly.
constexpr float kFrame = 0.125f;

// idle (loops, 1 s); "open" fires into the state tagged open (0.5 s, no loop); "spin" into the
// tagged looping state spin (0.5 s); "nothing" into the untagged state plain. The crow's and
// walker's clips are states of their own names.
inline constexpr const char* kController = R"({
  "parameters": [{"name": "open", "type": "Trigger"}, {"name": "spin", "type": "Trigger"},
                 {"name": "nothing", "type": "Trigger"}, {"name": "walk_speed", "type": "Float"}],
  "clips": [{"name": "idle", "length": 1, "loop": true}, {"name": "open", "length": 0.5},
            {"name": "spin", "length": 0.5, "loop": true}, {"name": "plain", "length": 20},
            {"name": "defaultIdle", "length": 1, "loop": true},
            {"name": "takeoff", "length": 0.5}, {"name": "takeoff_slow", "length": 0.75},
            {"name": "terrified_takeoff", "length": 0.25}, {"name": "fly", "length": 0.5, "loop": true},
            {"name": "flyquick", "length": 0.25, "loop": true}, {"name": "terrified_fly", "length": 0.5, "loop": true},
            {"name": "glide", "length": 1, "loop": true}, {"name": "glide_land", "length": 0.5},
            {"name": "land", "length": 0.25}, {"name": "terrified_crash", "length": 0.75},
            {"name": "big_leap", "length": 1}, {"name": "little_leap", "length": 1}],
  "layers": [{"name": "Base Layer", "defaultState": "idle", "states": [
    {"name": "idle", "clip": "idle"},
    {"name": "open", "tag": "open", "clip": "open"},
    {"name": "spin", "tag": "spin", "clip": "spin"},
    {"name": "plain", "clip": "plain"},
    {"name": "defaultIdle", "clip": "defaultIdle"}, {"name": "takeoff", "clip": "takeoff"},
    {"name": "takeoff_slow", "clip": "takeoff_slow"},
    {"name": "terrified_takeoff", "clip": "terrified_takeoff"}, {"name": "fly", "clip": "fly"},
    {"name": "flyquick", "clip": "flyquick"}, {"name": "terrified_fly", "clip": "terrified_fly"},
    {"name": "glide", "clip": "glide"}, {"name": "glide_land", "clip": "glide_land"},
    {"name": "land", "clip": "land"}, {"name": "terrified_crash", "clip": "terrified_crash"},
    {"name": "big_leap", "clip": "big_leap"}, {"name": "little_leap", "clip": "little_leap"}],
    "anyStateTransitions": [
      {"to": "open", "conditions": [{"parameter": "open"}]},
      {"to": "spin", "conditions": [{"parameter": "spin"}]},
      {"to": "plain", "conditions": [{"parameter": "nothing"}]}]}]
})";

inline std::shared_ptr<rt::RuntimeAnimatorController> Controller() {
  static auto controller = std::make_shared<rt::RuntimeAnimatorController>("test", kController);
  return controller;
}

// A player with animators and tweens stepping, as the host composes it.
struct AnimatedWorld {
  AnimatedWorld() {
    rt::Animators::Attach(player);
    rt::Tweens::Attach(player);
  }
  void Frames(int count, float frame = kFrame) {
    for (int i = 0; i < count; ++i) player.Step(frame);
  }
  rt::Ref<rt::Animator> Animated(const rt::Ref<rt::SceneObject>& go) {
    rt::Ref<rt::Animator> animator = go->AddComponent<rt::Animator>();
    animator->SetRuntimeAnimatorController(Controller());
    return animator;
  }

  rt::Player player;
};

}  // namespace animtest
