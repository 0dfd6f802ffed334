#pragma once

#include <string_view>

#include "runtime/assets/material.h"
#include "runtime/assets/shader.h"
#include "runtime/core/camera.h"
#include "runtime/math/vector2.h"
#include "runtime/math/vector3.h"
#include "runtime/render/camera_rendering.h"

namespace XEffect::tools {

// A full-screen effect on a camera: draws the camera's finished image through a material made
// from a shader found by name, driven by a time value the effect advances each frame. On a
// legacy device at most two run at once; further ones switch themselves off at their start.
class PostEffectsBase : public rt::CameraHook {
 public:
  // Effects that passed their start check and have not ended.
  static inline int s_RuningCounter = 0;

  // The camera's screen point of a world position, over the screen's size.
  static rt::Vector2 ScreenFraction(const rt::Camera& camera, const rt::Vector3& position);

  // Made from `shader` on first use, neither shown in the scene nor saved; none without a shader.
  rt::Ref<rt::Material> material();

  rt::Ref<rt::Shader> shader;
  float m_TimeAcc = 0.0f;

 protected:
  // Loads the subclass's shader and textures; a reactivated effect takes its start check again.
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnRenderImage(const rt::Ref<rt::RenderTexture>& source,
                     const rt::Ref<rt::RenderTexture>& destination) override;

  // Finds the subclass's shader and textures.
  virtual void LoadResources() {}
  // The start check: counts the effect in, or switches it off.
  virtual void CheckResources();
  // The ending when the effect is disabled or removed.
  virtual void OnEffectEnd();
  // Finds the subclass's shader by name.
  void FindShader(std::string_view name);
  // A texture of the application's built-in resources ("Core/Effect/dissolve"); none when
  // missing.
  static rt::Ref<rt::Texture> BuiltinTexture(std::string_view name);
  // A temporary of the source's size divided by 2^downSample, no depth, the source's format.
  static rt::Ref<rt::RenderTexture> ReducedTemporary(const rt::RenderTexture& source,
                                                     int downSample);
  // `iterations` times: "_offsets" = (0, radius) drawing a into b, then (radius, 0) drawing b
  // back into a, both through pass 0.
  static void BlurBothWays(const rt::Ref<rt::RenderTexture>& a, const rt::Ref<rt::RenderTexture>& b,
                           const rt::Ref<rt::Material>& through, float radius, int iterations);
  // Destroys this behaviour now.
  void RemoveSelf();

 private:
  rt::Ref<rt::Material> m_Material;
  bool started_ = false;
  bool counted_ = false;
};

}  // namespace XEffect::tools
