/*
 * Builds the button's shared material and pushes gray and highlight values to its graphics. Init
 * runs from Awake, or earlier through SetButtonGray if the interactable state is changed first.
 * Gray and highlight calls then walk the stored graphics list, which is filled a single time, so
 * graphics added to the button later are not reached.
 */
#include "ui/button_component.h"

#include <exception>
#include <memory>
#include <string>

#include "resources/asset_loader_util.h"
#include "runtime/assets/runtime_animator_controller.h"
#include "runtime/assets/shader.h"
#include "runtime/core/debug_log.h"
#include "runtime/core/scene_object.h"

namespace Quillory {

void ButtonComponent::Awake() {
  rt::Button::Awake();
  Init();
  SetNavigationMode(NavigationMode::None);
}

void ButtonComponent::Init() {
  if (material && graphics_gathered_) return;
  try {
    if (!material) {
      rt::Ref<rt::Shader> shader = rt::Shader::Find(kShaderName);
      if (!shader) rt::Debug::LogError("Shader:" + gameObject()->name());
      material = rt::Ref<rt::Material>(std::make_shared<rt::Material>(shader));
    }
    if (!graphics_gathered_) {
      graphics = gameObject()->GetComponentsInChildren<rt::Graphic>(true);
      // Set before SetButtonGray runs at the end of this method; with the flag still false, that
      // call would enter Init again.
      graphics_gathered_ = true;
      for (const rt::Ref<rt::Graphic>& graphic : graphics) {
        // A graphic with a material of its own keeps it but stays in the list, so gray and
        // highlight values are written to that material too.
        if (graphic->material() == rt::Graphic::defaultGraphicMaterial()) {
          graphic->SetMaterial(material);
        }
      }
      mAnimator = gameObject()->GetComponent<rt::Animator>();
      // An animator already on the object keeps its controller; the default one is loaded just for
      // an animator added here.
      if (!mAnimator) {
        mAnimator = gameObject()->AddComponent<rt::Animator>();
        auto controller = rt::Ref<rt::RuntimeAnimatorController>(
            dynamic_cast<rt::RuntimeAnimatorController*>(
                Tessary::AssetLoaderUtil::LoadAssetSync(kControllerPath).get()));
        // The cast also gives null for an asset of another type, which is logged like a failed
        // load.
        if (controller) {
          mAnimator->SetRuntimeAnimatorController(controller);
        } else {
          rt::Debug::LogError("Button animator controller not loaded!");
        }
      }
      const auto& controller = mAnimator->runtimeAnimatorController();
      if (controller && controller->name() == "Button") SetTransition(Transition::Animation);
    }
    SetButtonGray(interactable());
  } catch (const std::exception& e) {
    rt::Debug::LogError(std::string("ButtonComponent:") + e.what());
  }
}

void ButtonComponent::SetInteractable(bool value) {
  rt::Button::SetInteractable(value);
  SetButtonGray(value);
}

void ButtonComponent::SetButtonGray(bool interactable) {
  if (!graphics_gathered_) Init();
  for (const rt::Ref<rt::Graphic>& graphic : graphics) {
    if (!graphic) continue;
    if (rt::Ref<rt::Material> drawn = graphic->material()) {
      drawn->SetFloat("_Gray", interactable ? 0.0f : 1.0f);
    }
  }
}

// Before the graphics are gathered the list is empty and this does nothing, as it does not call
// Init itself.
void ButtonComponent::SetHighLight(const rt::Color& color) {
  for (const rt::Ref<rt::Graphic>& graphic : graphics) {
    if (!graphic) continue;
    if (rt::Ref<rt::Material> drawn = graphic->materialForRendering()) {
      drawn->SetColor("_HighLight", color);
    }
  }
}

void ButtonComponent::OnPointerDown(rt::PointerEventData& eventData) {
  rt::Button::OnPointerDown(eventData);
  if (interactable()) SetHighLight(highLightColor);
}

void ButtonComponent::OnPointerUp(rt::PointerEventData& eventData) {
  rt::Button::OnPointerUp(eventData);
  if (interactable()) SetHighLight(rt::Color::black());
}

void ButtonComponent::OnDestroy() {
  if (material) rt::Object::DestroyImmediate(material);
  material = nullptr;
}

}  // namespace Quillory
