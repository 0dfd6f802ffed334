#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/assets/material.h"
#include "runtime/core/actions.h"
#include "runtime/core/camera.h"
#include "runtime/core/scene_object.h"
#include "runtime/math/color.h"
#include "runtime/math/vector3.h"
#include "runtime/render/renderer.h"
#include "runtime/types/component_type.h"
#include "ui/blur_effect.h"
#include "ui/circle_wipe.h"
#include "ui/circle_wipe_circle.h"
#include "ui/dissolve_wipe.h"
#include "ui/distort_effect.h"
#include "ui/dream_effect.h"
#include "ui/gray_effect.h"
#include "ui/line_effect.h"

namespace Tessary {

// What the scripts call to put screen effects on the right camera.
class EffectExtension {
 public:
  static constexpr const char* SceneCameraName = "SceneCamera";

  // The first enabled camera named "SceneCamera", else the main camera.
  static rt::Ref<rt::Camera> GetSceneCamera();
  // Main camera: its gray effect, added if missing.
  static void AddGrayEffect();
  static void AddScreenTwistEffect() {}
  // Scene camera: its distortion, added if missing.
  static void AddDistortEffect();
  // Scene camera: one more blur pulse on every call.
  static void AddBlurEffect();
  // Scene camera: a new dream effect, or the running one's twist started again.
  static void BeginDreamEffect();
  // Scene camera: its dream effect plays back and then removes itself.
  static void EndDreamEffect();
  // go's redraw after the screen effects, added if missing.
  static void AddRenderAfterPostEffect(const rt::Ref<rt::SceneObject>& go);
  // Main camera: a new wipe at the rate 1 / duration (1 when duration is not above 0).
  static void AddCircleWipe(float duration);
  // As AddCircleWipe, focused on the position's point on the screen.
  static void AddCircleWipeWithPosition(float duration, const rt::Vector3& position);
  // Main camera: a new two-point wipe at the same rate, closing on posLhs's screen point and
  // opening on posRhs's, in the HTML colour (opaque black when the text does not parse).
  static void AddCircleWipeCircleWithPosition(float duration, const rt::Vector3& posLhs,
                                              const rt::Vector3& posRhs,
                                              const std::string& htmlStringRGBA);

  // None without a main camera or a texture; else a new dissolve into tex on the main camera.
  static rt::Ref<XEffect::tools::DissolveWipe> AddDissolveWipe(const rt::Ref<rt::Texture>& tex);
  static void RemoveDissolveWipe();
  // Main camera: a new line highlight started at startPos; none without a main camera.
  static rt::Ref<XEffect::tools::LineEffect> AddLineEffect(const rt::Vector3& startPos, float width,
                                                           float height);

  // Character materials and mesh fades.
  // The renderer kinds a mesh fade takes, in order: skinned mesh renderers, then mesh renderers.
  static const std::array<rt::ComponentType, 2>& ProperRendererType();
  // Gives the own materials of the first skinned mesh renderer on go or below it the shader and
  // render queue; mat gets those materials and the result their former shaders' names. Without
  // the shader or a material: logged, mat and the result none.
  static std::optional<std::vector<std::string>> SetMaterialShaderForCharacter(
      const rt::Ref<rt::SceneObject>& go, std::string_view shaderName, int renderQueue,
      std::optional<std::vector<rt::Ref<rt::Material>>>& mat);
  // Puts shaders back by name, material i taking shaderNames[i]; nothing unless the counts match.
  static void SetMaterialShaderForCharacter(const rt::Ref<rt::SceneObject>& go,
                                            const std::vector<std::string>& shaderNames,
                                            int renderQueue);
  static void SetShaderParams(const std::vector<rt::Ref<rt::Material>>& mats,
                              std::string_view paramName, const rt::Color& value);
  static void SetShaderParams(const rt::Ref<rt::Material>& mat, std::string_view paramName,
                              float value);
  // Every renderer of each kind of ProperRendererType on go and below it, kind by kind.
  static std::vector<rt::Ref<rt::Renderer>> GetAllProperRenderers(
      const rt::Ref<rt::SceneObject>& go);
  // Fades every renderer's object of go in or out; finishCallback runs once per faded object.
  // Without a renderer: logged, and finishCallback never runs.
  static void FbxFadeIn(const rt::Ref<rt::SceneObject>& go, float duration, ACTION finishCallback);
  static void FbxFadeOut(const rt::Ref<rt::SceneObject>& go, float duration, ACTION finishCallback);

  EffectExtension() = delete;

 private:
  static rt::Ref<XEffect::tools::CircleWipe> NewCircleWipe(float duration);
};

}  // namespace Tessary
