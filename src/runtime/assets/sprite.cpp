/*
 * Checks the input for a sprite and converts its pivot to pixels, then derives its world-space box
 * from those values. Create does the checking; the constructor stores what it is given.
 */
#include "runtime/assets/sprite.h"

#include "runtime/core/debug_log.h"

namespace rt {

Ref<Sprite> Sprite::Create(const Ref<Texture2D>& texture, const Rect& rect, const Vector2& pivot,
                           float pixelsPerUnit, std::string name) {
  Texture2D* image = texture.get();
  if (!image) {
    Debug::LogError("Sprite.Create: the texture is none");
    return {};
  }
  // Written as a negated conjunction so that a NaN in any compared value fails too. Edges may
  // touch the texture's border.
  if (!(rect.width > 0.0f && rect.height > 0.0f && rect.x >= 0.0f && rect.y >= 0.0f &&
        rect.xMax() <= static_cast<float>(image->width()) &&
        rect.yMax() <= static_cast<float>(image->height()))) {
    Debug::LogError("Sprite.Create: the rectangle " + rect.ToString() +
                    " is not inside the texture '" + image->name() + "' of " +
                    std::to_string(image->width()) + "x" + std::to_string(image->height()));
    return {};
  }
  if (!(pixelsPerUnit > 0.0f)) {
    Debug::LogError("Sprite.Create: pixels per unit must be above 0");
    return {};
  }
  // The sprite shares ownership of the texture, so the texture object lives at least as long as
  // the sprite.
  auto owned = std::static_pointer_cast<Texture2D>(image->shared_from_this());
  return Ref<Sprite>(std::make_shared<Sprite>(std::move(owned), rect,
                                              Vector2(pivot.x * rect.width, pivot.y * rect.height),
                                              pixelsPerUnit, std::move(name)));
}

Sprite::Sprite(std::shared_ptr<Texture2D> texture, const Rect& rect, const Vector2& pivot,
               float pixelsPerUnit, std::string name)
    : Object(std::move(name)),
      texture_(std::move(texture)),
      rect_(rect),
      pivot_(pivot),
      pixels_per_unit_(pixelsPerUnit) {}

Bounds Sprite::bounds() const {
  const Vector3 size(rect_.width / pixels_per_unit_, rect_.height / pixels_per_unit_, 0.0f);
  // The centre is the offset from pivot to the rectangle's middle. For 200x100 pixels at 100 per
  // unit with pivot (0, 0), the size is (2, 1) and the centre (1, 0.5); with pivot (100, 50) the
  // centre is the origin.
  const Vector3 center((rect_.width * 0.5f - pivot_.x) / pixels_per_unit_,
                       (rect_.height * 0.5f - pivot_.y) / pixels_per_unit_, 0.0f);
  return Bounds(center, size);
}

}  // namespace rt
