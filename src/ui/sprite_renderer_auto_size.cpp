/*
 * Shows a sprite and derives the object's scale from the size the renderer then reports.
 */
#include "ui/sprite_renderer_auto_size.h"

#include "runtime/core/scene_object.h"

void SpriteRendererAutoSize::Awake() { sr = gameObject()->GetComponent<rt::SpriteRenderer>(); }

void SpriteRendererAutoSize::SetSprite(const rt::Ref<rt::Sprite>& sprite) {
  if (!sr) sr = gameObject()->GetComponent<rt::SpriteRenderer>();
  rt::Ref<rt::Transform> at = transform();
  // The bounds include the object's scale, so an earlier fit has to be undone before measuring.
  at->SetLocalScale(rt::Vector3::one());
  if (!sr) return;
  sr->SetSprite(sprite);
  // A sprite 1.5 units wide counts as 150 pixels, so an expected width of 75 gives the scale 0.5.
  const rt::Vector3 size = sr->bounds().size() * 100.0f;
  at->SetLocalScale({size.x > 0.0f ? ExpectSize.x / size.x : 1.0f,
                     size.y > 0.0f ? ExpectSize.y / size.y : 1.0f, 1.0f});
}
