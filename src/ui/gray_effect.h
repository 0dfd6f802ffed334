#pragma once

#include "ui/post_effects_base.h"

namespace XEffect::tools {

// Fades the camera's image to gray over five seconds and holds it there.
class GrayEffect : public PostEffectsBase {
 public:
  static constexpr const char* ShaderName = "WendMoor/GrayEffect";

  float m_timeScale = 0.2f;
  rt::Ref<rt::RenderTexture> renderTexture;
  rt::Ref<rt::Camera> boardCamera;

 protected:
  void LoadResources() override;
  void Update() override;
  // The camera draws into a screen-sized temporary, which is drawn gray to the screen after.
  void OnPreRender() override;
  void OnPostRender() override;
  void OnRenderImage(const rt::Ref<rt::RenderTexture>& source,
                     const rt::Ref<rt::RenderTexture>& destination) override;
};

}  // namespace XEffect::tools
