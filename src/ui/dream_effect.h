#pragma once

#include "ui/post_effects_base.h"

namespace XEffect::tools {

// A dream look: the screen blurs in and twists, and holds; rewound, it plays back and removes
// itself. While it runs, every object tagged "Player" is drawn again on top of it.
class DreamEffect : public PostEffectsBase {
 public:
  static constexpr const char* ShaderName = "WendMoor/Dream";
  static constexpr const char* Mask = "Core/Effect/dream_mask";
  static constexpr const char* Distort = "Core/Effect/Distort";
  static constexpr const char* PlayerTag = "Player";

  // Plays the effect the other way.
  void Rewind() { m_timeScale = -m_timeScale; }
  // Starts the twist again from 0.
  void ResetTwist() { m_twistStrength = 0.0f; }

  float m_timeScale = 0.35f;
  rt::Ref<rt::Texture> MaskTex;
  rt::Ref<rt::Texture> DistortTex;
  float BlurRadius = 1.0f;
  int downSample = 1;
  int iteration = 2;
  float m_twistStrength = 0.0f;

 protected:
  void LoadResources() override;
  void Update() override;
  // Passes 0 and 1 at the source's size, then the blur at the source's size / 2^downSample.
  void OnRenderImage(const rt::Ref<rt::RenderTexture>& source,
                     const rt::Ref<rt::RenderTexture>& destination) override;
  // Takes the redraws off the players first.
  void OnEffectEnd() override;

 private:
  // Moves value at the rate, held above 1 while rising; false once it fell below 0.
  bool Advance(float& value, const char* property);

  bool ending_ = false;
};

}  // namespace XEffect::tools
