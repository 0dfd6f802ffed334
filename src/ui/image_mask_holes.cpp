/*
 * Feeds a mask material with the holes to cut, some at fixed places and some following transforms.
 * Each kind is kept in parallel lists where one index describes one hole, so entries must be added
 * to all lists of a kind together. Update moves the hands every frame, but recomputes the holes
 * only after a change or a new screen size; ComputeHoles then converts them to design units and
 * uploads them.
 */
#include "ui/image_mask_holes.h"

#include "runtime/core/camera.h"
#include "runtime/core/screen.h"
#include "runtime/core/transform.h"
#include "runtime/ui/rect_transform_utility.h"

namespace {

// Null for a list that is too short, so callers can skip an incomplete entry.
template <class T>
const T* At(const std::vector<T>& list, std::size_t index) {
  return index < list.size() ? &list[index] : nullptr;
}

}  // namespace

void ImageMaskHoles::AddHole(float x, float y, float radius) {
  HoleCenters.emplace_back(x, y, 0.0f, 0.0f);
  Widths.push_back(radius);
  // A circle stores its radius in both lists, keeping them the same length as for rectangles.
  Heights.push_back(radius);
  HoleTypes.push_back(Circle);
  MarkChanged();
}

void ImageMaskHoles::AddRect(float x, float y, float width, float height) {
  HoleCenters.emplace_back(x, y, 0.0f, 0.0f);
  Widths.push_back(width);
  Heights.push_back(height);
  HoleTypes.push_back(Rect);
  MarkChanged();
}

void ImageMaskHoles::AddTransform(const rt::Ref<rt::Transform>& trans, float radius,
                                  const rt::Ref<rt::SceneObject>& hand) {
  AddFollowing(trans, {radius, radius}, Circle, hand);
}

void ImageMaskHoles::AddTransformRect(const rt::Ref<rt::Transform>& trans, float width,
                                      float height, const rt::Ref<rt::SceneObject>& hand) {
  AddFollowing(trans, {width, height}, Rect, hand);
}

void ImageMaskHoles::AddFollowing(const rt::Ref<rt::Transform>& trans, const rt::Vector2& size,
                                  int type, const rt::Ref<rt::SceneObject>& hand) {
  HoleTransforms.push_back(trans);
  TransformRadiuses.push_back(size);
  TransformHoleTypes.push_back(type);
  // Added even when null, so that later hands keep the index of their transforms.
  Hands.push_back(hand);
  if (hand) hand->transform()->SetParent(transform(), false);
  MarkChanged();
}

void ImageMaskHoles::SetFeather(float feather) {
  Feather = feather;
  if (mat) mat->SetFloat("_Feather", feather);
}

void ImageMaskHoles::SetMaskOpacity(float opacity) {
  // Fetched on demand, because this may be called before Start.
  if (!img) img = gameObject()->GetComponent<rt::Image>();
  if (!img) return;
  rt::Color color = img->color();
  color.a = opacity;
  img->SetColor(color);
}

void ImageMaskHoles::Start() {
  img = gameObject()->GetComponent<rt::Image>();
  mat = img ? img->material() : nullptr;
  finalHoles.reserve(kMaxHoles);
  finalWidths.reserve(kMaxHoles);
  finalHeights.reserve(kMaxHoles);
  finalHoleTypes.reserve(kMaxHoles);
  MarkChanged();
  fScreenWidth = static_cast<float>(rt::Screen::width());
  fScreenHeight = static_cast<float>(rt::Screen::height());
  if (mat) {
    mat->SetFloat("_DesignWidth", DesignScreenWidth);
    mat->SetFloat("_DesignHeight", DesignScreenHeight);
    mat->SetFloat("_Feather", Feather);
  }
}

void ImageMaskHoles::Update() {
  // Comes before the early return, so the hands follow their targets even when no hole is
  // recomputed.
  MoveHands();
  float width = static_cast<float>(rt::Screen::width());
  float height = static_cast<float>(rt::Screen::height());
  if (!bPropertyChanged && width == fScreenWidth && height == fScreenHeight) return;
  bPropertyChanged = false;
  fScreenWidth = width;
  fScreenHeight = height;
  ComputeHoles();
}

void ImageMaskHoles::MoveHands() {
  for (std::size_t i = 0; i < HoleTransforms.size(); ++i) {
    const rt::Ref<rt::SceneObject>* hand = At(Hands, i);
    if (HoleTransforms[i] && hand && *hand) {
      (*hand)->transform()->SetPosition(HoleTransforms[i]->position());
    }
  }
}

void ImageMaskHoles::ComputeHoles() {
  float W = fScreenWidth;
  float H = fScreenHeight;
  // Avoids dividing by zero. The size was stored by Update, so the first real screen size differs
  // from it and triggers a new pass.
  if (W <= 0.0f || H <= 0.0f) return;
  // Above 16:9 the scale follows the height alone; below, the width limits it. At 4:3 the second
  // factor is 1.3333 * 0.5625 = 0.75, and at 16:9 both branches give 1.
  float f = (H / DesignScreenHeight) * (W / H > 1.7777778f ? 1.0f : (W / H) * 0.5625f);
  // Needed although the lists are cleared after the upload, since a pass without a material
  // returns before that. They are then filled up to kMaxHoles with zero-sized circles, so each
  // upload has the same length and overwrites holes from the last one.
  finalHoles.clear();
  finalWidths.clear();
  finalHeights.clear();
  finalHoleTypes.clear();
  auto take = [&](const rt::Vector4& centre, float width, float height, int type) {
    // Holes beyond the limit are dropped. The following ones are taken first, so fixed holes are
    // the first to lose their place.
    if (finalHoles.size() >= kMaxHoles) return;
    finalHoles.push_back(centre);
    finalWidths.push_back(width);
    finalHeights.push_back(height);
    finalHoleTypes.push_back(static_cast<float>(type));
  };

  rt::Ref<rt::Camera> camera = rt::Camera::main();
  for (std::size_t i = 0; i < HoleTransforms.size(); ++i) {
    const rt::Vector2* size = At(TransformRadiuses, i);
    const int* type = At(TransformHoleTypes, i);
    if (!HoleTransforms[i] || !size || !type) continue;
    rt::Vector2 screen =
        rt::RectTransformUtility::WorldToScreenPoint(camera.get(), HoleTransforms[i]->position());
    // Pixels become design units: a point at half the screen width lands at half of
    // DesignScreenWidth. The sizes are scaled by f.
    take({screen.x * DesignScreenWidth / W, screen.y * DesignScreenHeight / H, 0.0f, 0.0f},
         f * size->x, f * size->y, *type);
  }
  for (std::size_t i = 0; i < HoleCenters.size(); ++i) {
    const float* width = At(Widths, i);
    const float* height = At(Heights, i);
    const int* type = At(HoleTypes, i);
    if (!width || !height || !type) continue;
    // Fixed holes are passed on as they were given, without scaling by f.
    take(HoleCenters[i], *width, *height, *type);
  }
  while (finalHoles.size() < kMaxHoles) take(rt::Vector4(), 0.0f, 0.0f, Circle);

  if (!mat) return;
  mat->SetFloat("_ScreenScaleFactor", f);
  mat->SetFloat("_DesignWidth", DesignScreenWidth);
  mat->SetFloat("_DesignHeight", DesignScreenHeight);
  mat->SetFloat("_Feather", f * Feather);
  mat->SetFloat("_HasHoles", static_cast<float>(finalHoles.size()));
  mat->SetVectorArray("_Centers", finalHoles);
  mat->SetFloatArray("_Types", finalHoleTypes);
  mat->SetFloatArray("_Widths", finalWidths);
  mat->SetFloatArray("_Heights", finalHeights);
  // Clearing keeps the capacity reserved in Start, so the next pass can fill the lists without
  // allocating.
  finalHoles.clear();
  finalWidths.clear();
  finalHeights.clear();
  finalHoleTypes.clear();
}
