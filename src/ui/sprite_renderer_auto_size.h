#pragma once

#include "runtime/assets/sprite.h"
#include "runtime/core/behaviour.h"
#include "runtime/math/vector2.h"
#include "runtime/render/sprite_renderer.h"

// Scales a sprite renderer so that any sprite shown in it fills ExpectSize (in pixels at 100
// pixels per unit).
class SpriteRendererAutoSize : public rt::Behaviour {
 public:
  // Shows sprite and scales the object to fit it. An axis the sprite has no size on (no sprite)
  // keeps the scale 1.
  void SetSprite(const rt::Ref<rt::Sprite>& sprite);

  rt::Vector2 ExpectSize{75.0f, 75.0f};
  rt::Ref<rt::SpriteRenderer> sr;

 protected:
  void Awake() override;
};
