#pragma once

#include <vector>

#include "runtime/assets/material.h"
#include "runtime/core/actions.h"
#include "runtime/core/behaviour.h"
#include "runtime/render/renderer.h"

namespace Quillory {

// Fades a model in or out through a transparency shader's "_Alpha". A fade out ends with the
// object inactive and its materials opaque again, ready to be shown.
class FbxTransparency : public rt::Behaviour {
 public:
  static constexpr const char* TransparencyShaderName = "WendMoor/FbxTransparency";
  static constexpr const char* CharacterTransparencyShaderName = "WendMoor/CharacterTransparency";

  // From alpha 0; the renderer stays off until the first faded frame draws it.
  void FadeIn(float duration, ACTION finishCallback);
  void FadeOut(float duration, ACTION finishCallback);
  // Takes the renderer's own materials onto a transparency shader at startAlpha.
  void SetTranspacencyShader();
  // Idle: no callback, alphas and times 0.
  void Reset();

  std::vector<rt::Ref<rt::Material>> mats;
  rt::Ref<rt::Renderer> meshRenderer;
  ACTION callback;
  float startAlpha = 0.0f;
  float endAlpha = 0.0f;
  float timePassed = 0.0f;
  float totalDuration = 0.0f;
  bool started = false;

 protected:
  void Update() override;

 private:
  void Start(float duration, ACTION finishCallback, float from, float to);
  void SetAlpha(float alpha);
};

}  // namespace Quillory
