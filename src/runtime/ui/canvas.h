#pragma once

#include <string>
#include <string_view>

#include "runtime/core/behaviour.h"
#include "runtime/core/camera.h"
#include "runtime/math/vector2.h"
#include "runtime/ui/graphic_raycaster.h"

namespace rt {

class RectTransform;

// Where a canvas draws: over everything in screen pixels, in front of a camera at a plane
// distance (the whole view filled), or as an object of the world.
enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// Extra vertex streams a canvas hands its shaders, as bits.
enum class AdditionalCanvasShaderChannels {
  None = 0,
  TexCoord1 = 1,
  TexCoord2 = 2,
  TexCoord3 = 4,
  Normal = 8,
  Tangent = 16,
};

// The root of a tree of UI elements. A root canvas in a screen-space mode lays out its own
// rectangle: the screen's size divided by the scale factor, centred on the screen (overlay: one
// world unit a pixel) or on the render camera's view at the plane distance, filling it. A
// screen-space-camera canvas without a camera lays out as an overlay. It follows the screen and
// the camera on every change of its settings and once a frame.
class Canvas : public Behaviour {
 public:
  RenderMode renderMode() const { return render_mode_; }
  void SetRenderMode(RenderMode mode);
  const Ref<Camera>& worldCamera() const { return world_camera_; }
  void SetWorldCamera(const Ref<Camera>& camera);
  float planeDistance() const { return plane_distance_; }
  void SetPlaneDistance(float distance);
  // Canvas units per pixel's reciprocal: 2 draws every element twice as large.
  float scaleFactor() const { return scale_factor_; }
  // Values at or below 0 are ignored.
  void SetScaleFactor(float factor);

  const std::string& sortingLayerName() const { return sorting_layer_name_; }
  // A name the sorting layer table does not hold logs a warning and selects "Default".
  void SetSortingLayerName(std::string_view name);
  // The layer's place in the sorting layer table.
  int sortingLayerValue() const;
  int sortingOrder() const { return sorting_order_; }
  void SetSortingOrder(int order) { sorting_order_ = order; }
  bool overrideSorting() const { return override_sorting_; }
  void SetOverrideSorting(bool value) { override_sorting_ = value; }
  int additionalShaderChannels() const { return additional_shader_channels_; }
  void SetAdditionalShaderChannels(int channels) { additional_shader_channels_ = channels; }

  // No canvas above it in the hierarchy.
  bool isRootCanvas() const;
  // The topmost canvas of its hierarchy (itself for a root).
  Ref<Canvas> rootCanvas() const;
  // The camera the canvas is seen through: none for an overlay (and for a camera canvas without
  // one), the render camera otherwise.
  Ref<Camera> eventCamera() const;

  // Lays the root rectangle out for the current screen, camera and settings.
  void Refresh();

 protected:
  void Awake() override { Refresh(); }
  void OnEnable() override { Refresh(); }
  void LateUpdate() override { Refresh(); }

 private:
  RenderMode render_mode_ = RenderMode::ScreenSpaceOverlay;
  Ref<Camera> world_camera_;
  float plane_distance_ = 100.0f;
  float scale_factor_ = 1.0f;
  std::string sorting_layer_name_ = "Default";
  int sorting_order_ = 0;
  bool override_sorting_ = false;
  int additional_shader_channels_ = 0;
};

// Sets the scale factor of the canvas on its object from the screen size.
class CanvasScaler : public Behaviour {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  // With the screen size: blend the width and height ratios (in log space), or take the smaller
  // ratio so the whole reference fits (expand), or the larger so it fills the screen (shrink).
  enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

  ScaleMode uiScaleMode() const { return ui_scale_mode_; }
  void SetUiScaleMode(ScaleMode mode);
  float scaleFactor() const { return scale_factor_; }
  void SetScaleFactor(float factor);
  const Vector2& referenceResolution() const { return reference_resolution_; }
  void SetReferenceResolution(const Vector2& resolution);
  ScreenMatchMode screenMatchMode() const { return screen_match_mode_; }
  void SetScreenMatchMode(ScreenMatchMode mode);
  // 0 matches the width, 1 the height; clamped to [0, 1].
  float matchWidthOrHeight() const { return match_width_or_height_; }
  void SetMatchWidthOrHeight(float match);
  float referencePixelsPerUnit() const { return reference_pixels_per_unit_; }
  void SetReferencePixelsPerUnit(float value) { reference_pixels_per_unit_ = value; }

  // The factor for a screen of that size.
  float ComputeScaleFactor(float screenWidth, float screenHeight) const;
  // Hands the factor for the current screen to the canvas of this object.
  void Handle();

 protected:
  void OnEnable() override { Handle(); }
  void Update() override { Handle(); }

 private:
  ScaleMode ui_scale_mode_ = ScaleMode::ConstantPixelSize;
  float scale_factor_ = 1.0f;
  Vector2 reference_resolution_{800.0f, 600.0f};
  ScreenMatchMode screen_match_mode_ = ScreenMatchMode::MatchWidthOrHeight;
  float match_width_or_height_ = 0.0f;
  float reference_pixels_per_unit_ = 100.0f;
};

// Alpha and interaction for a UI element and everything under it.
class CanvasGroup : public Behaviour {
 public:
  // Between 0 and 1; values outside are clamped.
  float alpha() const { return alpha_; }
  void SetAlpha(float alpha);
  bool interactable() const { return interactable_; }
  void SetInteractable(bool value) { interactable_ = value; }
  bool blocksRaycasts() const { return blocks_raycasts_; }
  void SetBlocksRaycasts(bool value) { blocks_raycasts_ = value; }
  bool ignoreParentGroups() const { return ignore_parent_groups_; }
  void SetIgnoreParentGroups(bool value) { ignore_parent_groups_ = value; }

 private:
  float alpha_ = 1.0f;
  bool interactable_ = true;
  bool blocks_raycasts_ = true;
  bool ignore_parent_groups_ = false;
};

}  // namespace rt
