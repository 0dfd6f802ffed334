/*
 * Lays out the rectangle of a root canvas and computes the scale factor that layout uses. The
 * canvas setters that affect layout store their value and call Refresh, which reads every setting
 * afresh, so they can be called in any order. Control runs one way from the scaler: it derives a
 * factor from the screen size and passes it to the canvas on its own object, which then lays
 * itself out. A nested canvas is neither laid out nor given a factor by the scaler.
 */
#include "runtime/ui/canvas.h"

#include <cmath>

#include "runtime/core/debug_log.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/screen.h"
#include "runtime/math/mathf.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/sorting_layer.h"

namespace rt {

void Canvas::SetRenderMode(RenderMode mode) {
  render_mode_ = mode;
  Refresh();
}

void Canvas::SetWorldCamera(const Ref<Camera>& camera) {
  world_camera_ = camera;
  Refresh();
}

void Canvas::SetPlaneDistance(float distance) {
  plane_distance_ = distance;
  Refresh();
}

void Canvas::SetScaleFactor(float factor) {
  // The negated comparison also turns away NaN, and keeps the divisor in Refresh above zero. An
  // unchanged factor returns early, so the scaler's call on each update costs no extra layout.
  if (!(factor > 0.0f) || factor == scale_factor_) return;
  scale_factor_ = factor;
  Refresh();
}

void Canvas::SetSortingLayerName(std::string_view name) {
  if (!SortingLayer::IsValid(name)) {
    Debug::LogWarning("Canvas: no sorting layer \"" + std::string(name) + "\"; using \"" +
                      SortingLayer::kDefault + "\"");
    sorting_layer_name_ = SortingLayer::kDefault;
    return;
  }
  sorting_layer_name_ = std::string(name);
}

int Canvas::sortingLayerValue() const {
  return SortingLayer::GetLayerValueFromName(sorting_layer_name_);
}

bool Canvas::isRootCanvas() const {
  if (!gameObject()) return true;
  for (Ref<Transform> t = transform()->parent(); t; t = t->parent()) {
    if (t->gameObject()->GetComponent<Canvas>()) return false;
  }
  return true;
}

Ref<Canvas> Canvas::rootCanvas() const {
  Ref<Canvas> root(const_cast<Canvas*>(this));
  if (!gameObject()) return root;
  for (Ref<Transform> t = transform()->parent(); t; t = t->parent()) {
    // The walk does not stop at the first canvas found; each one higher up replaces the last,
    // which leaves the topmost.
    if (Ref<Canvas> above = t->gameObject()->GetComponent<Canvas>()) root = above;
  }
  return root;
}

Ref<Camera> Canvas::eventCamera() const {
  if (render_mode_ == RenderMode::ScreenSpaceOverlay) return nullptr;
  return world_camera_;
}

void Canvas::Refresh() {
  Ref<SceneObject> owner = gameObject();
  // A world-space canvas keeps the transform it was given, and a nested one is left untouched.
  if (!owner || render_mode_ == RenderMode::WorldSpace || !isRootCanvas()) return;
  Ref<RectTransform> rect = owner->GetComponent<RectTransform>();
  if (!rect) rect = owner->AddComponent<RectTransform>();

  Ref<Camera> camera = eventCamera();
  Rect pixels = camera ? camera->pixelRect()
                       : Rect(0.0f, 0.0f, static_cast<float>(Screen::width()),
                              static_cast<float>(Screen::height()));
  rect->SetAnchorMin(Vector2::zero());
  rect->SetAnchorMax(Vector2::zero());
  rect->SetPivot({0.5f, 0.5f});
  // The size is in canvas units and the scale set below undoes the division: 1920x1080 pixels at
  // factor 2 give 960x540 units, drawn at scale 2 to cover 1920x1080 again.
  rect->SetSizeDelta(Vector2(pixels.width, pixels.height) / scale_factor_);
  if (!camera) {
    rect->SetPosition({pixels.width * 0.5f, pixels.height * 0.5f, 0.0f});
    rect->SetRotation(Quaternion::identity());
    rect->SetLocalScale(Vector3::one() * scale_factor_);
    return;
  }
  Ref<Transform> view = camera->transform();
  // The height of the camera's view at the plane distance, in world units. The orthographic size
  // is half the height; in perspective, a 60 degree field of view at distance 100 gives 2 * 100 *
  // tan(30°), about 115.5.
  float worldHeight = camera->orthographic()
                          ? 2.0f * camera->orthographicSize()
                          : 2.0f * plane_distance_ *
                                std::tan(camera->fieldOfView() * Mathf::Deg2Rad * 0.5f);
  rect->SetPosition(view->position() + view->forward() * plane_distance_);
  rect->SetRotation(view->rotation());
  // The scale factor cancels out against the size: with 1080 pixels and factor 2, 540 units times
  // 115.5 * 2 / 1080 is 115.5, the full view height.
  rect->SetLocalScale(Vector3::one() * (worldHeight * scale_factor_ / pixels.height));
}

void CanvasScaler::SetUiScaleMode(ScaleMode mode) {
  ui_scale_mode_ = mode;
  Handle();
}

void CanvasScaler::SetScaleFactor(float factor) {
  scale_factor_ = factor;
  Handle();
}

void CanvasScaler::SetReferenceResolution(const Vector2& resolution) {
  reference_resolution_ = resolution;
  Handle();
}

void CanvasScaler::SetScreenMatchMode(ScreenMatchMode mode) {
  screen_match_mode_ = mode;
  Handle();
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
  match_width_or_height_ = Mathf::Clamp01(match);
  Handle();
}

float CanvasScaler::ComputeScaleFactor(float screenWidth, float screenHeight) const {
  if (ui_scale_mode_ == ScaleMode::ConstantPixelSize) return scale_factor_;
  float widthRatio = screenWidth / reference_resolution_.x;
  float heightRatio = screenHeight / reference_resolution_.y;
  switch (screen_match_mode_) {
    case ScreenMatchMode::Expand:
      return Mathf::Min(widthRatio, heightRatio);
    case ScreenMatchMode::Shrink:
      return Mathf::Max(widthRatio, heightRatio);
    case ScreenMatchMode::MatchWidthOrHeight:
      break;
  }
  // Blending logarithms treats doubling and halving as opposites: an 800x600 reference on a
  // 1600x300 screen has ratios 2 and 0.5, and a match of 0.5 gives 1, where a plain average would
  // give 1.25.
  float logBlend = Mathf::Lerp(std::log2(widthRatio), std::log2(heightRatio),
                               match_width_or_height_);
  return std::exp2(logBlend);
}

void CanvasScaler::Handle() {
  Ref<SceneObject> owner = gameObject();
  if (!owner) return;
  Ref<Canvas> canvas = owner->GetComponent<Canvas>();
  if (!canvas || !canvas->isRootCanvas()) return;
  // The canvas ignores a factor at or below 0, so a constant factor of 0 leaves its former one in
  // place.
  canvas->SetScaleFactor(ComputeScaleFactor(static_cast<float>(Screen::width()),
                                            static_cast<float>(Screen::height())));
}

void CanvasGroup::SetAlpha(float alpha) { alpha_ = Mathf::Clamp01(alpha); }

}  // namespace rt
