#pragma once

#include "runtime/core/actions.h"
#include "runtime/math/vector3.h"
#include "runtime/math/vector4.h"
#include "ui/post_effects_base.h"

namespace XEffect::tools {

// Highlights a line or spot of the screen until it is stopped.
class LineEffect : public PostEffectsBase {
 public:
  static constexpr const char* ShaderName = "Effect/LineEffect";

  // curPostion = (pos, 0) as given, and the highlight's size.
  void StartEffect(const rt::Vector3& pos, float w, float h);
  // curPostion = the main camera's screen point of pos over the screen size; unchanged without
  // a main camera.
  void SetCurrentPosition(const rt::Vector3& pos);
  // Destroys the effect.
  void StopEffect();

  float totalFactor = 1.0f;
  float radius = 0.2f;
  rt::Vector4 curPostion{0.5f, 0.5f, 0.0f, 0.0f};
  // Kept for the scripts; the effect never calls it.
  ACTION finishedCallback;
  float width = 1.0f;
  float height = 1.0f;

 protected:
  void LoadResources() override;
  void OnRenderImage(const rt::Ref<rt::RenderTexture>& source,
                     const rt::Ref<rt::RenderTexture>& destination) override;
};

}  // namespace XEffect::tools
