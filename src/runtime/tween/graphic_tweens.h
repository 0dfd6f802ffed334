#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "runtime/assets/material.h"
#include "runtime/render/sprite_renderer.h"
#include "runtime/tween/tweens.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/ui_components.h"

namespace rt {

// Ready-made tweens of UI rectangles, graphics, sprite renderers and materials. Each targets
// the object it changes and stops silently once that object is destroyed.
class GraphicTweens {
 public:
  static std::shared_ptr<Tweener<Vector2>> AnchorPos(const Ref<RectTransform>& rect,
                                                     const Vector2& endValue, float duration);
  // One axis of the anchored position (0 x, 1 y).
  static std::shared_ptr<Tweener<float>> AnchorPosAxis(const Ref<RectTransform>& rect, int axis,
                                                       float endValue, float duration);
  static std::shared_ptr<Tweener<Vector2>> SizeDelta(const Ref<RectTransform>& rect,
                                                     const Vector2& endValue, float duration);
  // An anchored-position move to endValue in numJumps hops of height jumpPower.
  static std::shared_ptr<Tween> JumpAnchorPos(const Ref<RectTransform>& rect,
                                              const Vector2& endValue, float jumpPower,
                                              int numJumps, float duration);

  // The colour, or only its alpha, of a UI image, raw image or text.
  static std::shared_ptr<Tweener<rt::Color>> ColorTo(const Ref<Image>& image, const rt::Color& endValue,
                                               float duration);
  static std::shared_ptr<Tweener<float>> Fade(const Ref<Image>& image, float endValue,
                                              float duration);
  static std::shared_ptr<Tweener<float>> Fade(const Ref<RawImage>& image, float endValue,
                                              float duration);
  static std::shared_ptr<Tweener<float>> Fade(const Ref<Text>& text, float endValue,
                                              float duration);
  static std::shared_ptr<Tweener<float>> FillAmount(const Ref<Image>& image, float endValue,
                                                    float duration);
  // The alpha of a canvas group.
  static std::shared_ptr<Tweener<float>> Fade(const Ref<CanvasGroup>& group, float endValue,
                                              float duration);

  static std::shared_ptr<Tweener<rt::Color>> ColorTo(const Ref<SpriteRenderer>& sprite,
                                                   const rt::Color& endValue, float duration);
  static std::shared_ptr<Tweener<float>> Fade(const Ref<SpriteRenderer>& sprite, float endValue,
                                              float duration);

  // A material's colour, the alpha of that colour, or a float, by property name.
  static std::shared_ptr<Tweener<rt::Color>> ColorTo(const Ref<Material>& material,
                                                   const rt::Color& endValue,
                                                   std::string_view property, float duration);
  static std::shared_ptr<Tweener<float>> Fade(const Ref<Material>& material, float endValue,
                                              std::string_view property, float duration);
  static std::shared_ptr<Tweener<float>> Float(const Ref<Material>& material, float endValue,
                                               std::string_view property, float duration);
};

}  // namespace rt
