#pragma once

#include <string>
#include <vector>

#include "runtime/anim/state_machine_behaviour.h"
#include "runtime/render/sprite_renderer.h"

// Keeps the sprites below a named child of the animated object at that child's alpha, each
// scaled by the alpha it had when the state was first entered, so an animation fading the child
// fades everything lying on it. Main thread only.
class ChildrenFade : public rt::StateMachineBehaviour {
 public:
  void OnStateEnter(rt::Animator& animator, const rt::AnimatorStateInfo& stateInfo,
                    int layerIndex) override;
  void OnStateUpdate(rt::Animator& animator, const rt::AnimatorStateInfo& stateInfo,
                     int layerIndex) override;
  void OnStateExit(rt::Animator& animator, const rt::AnimatorStateInfo& stateInfo,
                   int layerIndex) override;

  // Makes the behaviour known to the controllers under "ChildrenFade", with "child_name" read
  // from its entries.
  static void Register();

  std::string child_name = "shit";
  rt::Ref<rt::SpriteRenderer> sprite;
  std::vector<rt::Ref<rt::SpriteRenderer>> sprites;
  bool initialized = false;
  std::vector<float> alphas;

 private:
  void SetUp(rt::Animator& animator);
  void Apply() const;

  // Set when the animated object has no such child: the behaviour does nothing from then on.
  bool removed_ = false;
};
