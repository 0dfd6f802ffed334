/*
 * Copies the alpha of one animated sprite onto the sprites below it while an animator state runs.
 * The first state entry looks up the child and records the other renderers with their alphas; each
 * enter, update and exit then reapplies the product.
 */
#include "scene/children_fade.h"

#include <algorithm>
#include <memory>

#include "runtime/anim/animator.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/transform.h"

void ChildrenFade::Register() {
  rt::StateMachineBehaviour::Register("ChildrenFade", [](const rt::StateBehaviourDefinition& entry) {
    auto fade = std::make_unique<ChildrenFade>();
    if (auto found = entry.strings.find("child_name"); found != entry.strings.end()) {
      fade->child_name = found->second;
    }
    return std::unique_ptr<rt::StateMachineBehaviour>(std::move(fade));
  });
}

void ChildrenFade::SetUp(rt::Animator& animator) {
  // Set before the lookup, so a missing child is not searched for again on later entries.
  initialized = true;
  const rt::Ref<rt::Transform> child = animator.gameObject()->transform()->Find(child_name);
  if (!child) {
    removed_ = true;
    return;
  }
  const rt::Ref<rt::SceneObject> object = child->gameObject();
  sprite = object->GetComponent<rt::SpriteRenderer>().Weak();
  for (const auto& renderer : object->GetComponentsInChildren<rt::SpriteRenderer>(true)) {
    // The child's own renderer is the source of the alpha; writing the product back to it would
    // feed into the next frame.
    if (renderer == sprite) continue;
    sprites.push_back(renderer.Weak());
    alphas.push_back(renderer->color().a);
  }
}

void ChildrenFade::Apply() const {
  if (removed_ || !sprite) return;
  const float alpha = sprite->color().a;
  for (std::size_t i = 0; i < sprites.size(); ++i) {
    if (!sprites[i]) continue;
    rt::Color color = sprites[i]->color();
    // Scaling the recorded alpha, not the current one, keeps repeated calls from compounding: 0.5
    // times a recorded 0.8 stays 0.4.
    color.a = alpha * alphas[i];
    sprites[i]->SetColor(color);
  }
}

void ChildrenFade::OnStateEnter(rt::Animator& animator, const rt::AnimatorStateInfo&, int) {
  if (!initialized) SetUp(animator);
  Apply();
}

void ChildrenFade::OnStateUpdate(rt::Animator&, const rt::AnimatorStateInfo&, int) { Apply(); }

void ChildrenFade::OnStateExit(rt::Animator&, const rt::AnimatorStateInfo&, int) { Apply(); }
