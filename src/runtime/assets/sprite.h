#pragma once

#include <memory>
#include <string>

#include "runtime/assets/texture2d.h"
#include "runtime/core/object.h"
#include "runtime/math/bounds.h"
#include "runtime/math/rect.h"
#include "runtime/math/vector2.h"

namespace rt {

// How a sprite packed into an atlas was placed: as its whole rectangle, or tightly along its
// outline.
enum class SpritePackingMode { Rectangle, Tight };

// A rectangle of a texture shown as an image: the texture, the rectangle in its pixels, the
// pivot and how many pixels make one world unit.
class Sprite final : public Object {
 public:
  static constexpr float kDefaultPixelsPerUnit = 100.0f;

  // A sprite of the rectangle (in pixels, from the texture's bottom-left corner) with the pivot
  // given relative to the rectangle ((0, 0) its bottom-left corner, (1, 1) its top-right).
  // None, with an error logged, without a texture, for a rectangle that is empty or not inside
  // the texture, or a pixels-per-unit value that is not above 0.
  static Ref<Sprite> Create(const Ref<Texture2D>& texture, const Rect& rect, const Vector2& pivot,
                            float pixelsPerUnit = kDefaultPixelsPerUnit, std::string name = {});

  Sprite(std::shared_ptr<Texture2D> texture, const Rect& rect, const Vector2& pivot,
         float pixelsPerUnit, std::string name);

  Ref<Texture2D> texture() const { return Ref<Texture2D>(texture_); }
  const Rect& rect() const { return rect_; }
  // In pixels from the rectangle's bottom-left corner.
  const Vector2& pivot() const { return pivot_; }
  float pixelsPerUnit() const { return pixels_per_unit_; }
  // The box the sprite covers in its own space, in world units: the rectangle's size over
  // pixels per unit, placed so that the pivot is at the origin; z size 0.
  Bounds bounds() const;

  // Whether the sprite was packed into an atlas texture, how, and where: textureRect is its
  // rectangle in the atlas's pixels (its own rectangle while not packed).
  bool packed() const { return packed_; }
  SpritePackingMode packingMode() const { return packing_mode_; }
  const Rect& textureRect() const { return packed_ ? texture_rect_ : rect_; }
  void SetPacked(SpritePackingMode mode, const Rect& textureRect) {
    packed_ = true;
    packing_mode_ = mode;
    texture_rect_ = textureRect;
  }

 private:
  std::shared_ptr<Texture2D> texture_;
  Rect rect_;
  Vector2 pivot_;
  float pixels_per_unit_;
  bool packed_ = false;
  SpritePackingMode packing_mode_ = SpritePackingMode::Rectangle;
  Rect texture_rect_;
};

}  // namespace rt
