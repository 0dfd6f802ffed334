#pragma once

#include <vector>

#include "runtime/anim/animator.h"
#include "runtime/math/color.h"
#include "runtime/ui/button.h"
#include "runtime/ui/ui_components.h"

namespace Quillory {

// A button whose graphics share one button material ("UI/Button"): "_Gray" turns it gray while
// it is not interactable and "_HighLight" lights it while pressed. It gets the default press
// animation when it has no state machine. The material is the button's own and is released
// with it.
class ButtonComponent : public rt::Button {
 public:
  static constexpr const char* kShaderName = "UI/Button";
  static constexpr const char* kControllerPath = "Prefab/Buildin/Animator/Button.controller";

  bool Interactable() const { return interactable(); }
  void SetInteractable(bool value);
  // "_Gray" 0 when interactable, else 1, on the material of every gathered graphic.
  void SetButtonGray(bool interactable);
  // The material, the graphics and the state machine, once any is missing.
  void Init();

  void OnPointerDown(rt::PointerEventData& eventData) override;
  void OnPointerUp(rt::PointerEventData& eventData) override;

  rt::Color highLightColor{0.08f, 0.08f, 0.08f, 1.0f};
  rt::Ref<rt::Material> material;
  std::vector<rt::Ref<rt::Graphic>> graphics;
  rt::Ref<rt::Animator> mAnimator;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void SetHighLight(const rt::Color& color);

  bool graphics_gathered_ = false;
};

}  // namespace Quillory
