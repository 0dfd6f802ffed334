#pragma once

#include "runtime/assets/material.h"
#include "runtime/core/actions.h"
#include "runtime/core/behaviour.h"
#include "runtime/ui/ui_components.h"

namespace Quillory {

// Dissolves a video picture in or out through the "UI/Dissolve" material, whose "_Threshold"
// runs from 0 (fully shown) to 1 (fully dissolved) on unscaled time. Destroying the effect gives
// the picture its own material back.
class VideoDissolveEffect : public rt::Behaviour {
 public:
  static constexpr const char* kShaderName = "UI/Dissolve";
  static constexpr const char* kMaskTexture = "Core/Effect/dissolve";
  static constexpr const char* kThreshold = "_Threshold";
  static constexpr const char* kMask = "_MaskTex";

  rt::Ref<rt::Material> oringinalMaterial;
  rt::Ref<rt::Material> effectMaterial;
  ACTION finishCallback;
  rt::Ref<rt::RawImage> cgImage;
  // Of the threshold, per second.
  float speed = 0.0f;

  // Gives the picture the effect's material, remembering its own.
  void Attach(const rt::Ref<rt::RawImage>& image);
  // Direction above 0 dissolves in (1 to 0), otherwise out (0 to 1); finishCallback then runs.
  // An effect with no picture only calls finishCallback, with a warning.
  void Play(int direction, ACTION finishCallback, float speed);

 protected:
  void OnDestroy() override;

 private:
  rt::Routine Dissolve();

  rt::Coroutine routine;
};

}  // namespace Quillory
