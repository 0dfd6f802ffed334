/*
 * Once, on Awake, passes a packed sprite's atlas rectangle to its renderer through a property
 * block, which leaves the shared material unchanged.
 */
#include "ui/sprite_atalas_pos_setter.h"

#include "runtime/core/debug_log.h"
#include "runtime/core/scene_object.h"

void SpriteAtalasPosSetter::Awake() {
  spriteRenderer = gameObject()->GetComponent<rt::SpriteRenderer>();
  if (!spriteRenderer) return;
  rt::Ref<rt::Sprite> sprite = spriteRenderer->sprite();
  if (!sprite || !sprite->packed() || sprite->packingMode() != rt::SpritePackingMode::Rectangle) {
    return;
  }
  rt::MaterialPropertyBlock block;
  // Setting a block replaces the renderer's whole block, so the present values are read first to
  // keep them.
  spriteRenderer->GetPropertyBlock(block);
  const rt::Rect& place = sprite->textureRect();
  block.SetVector("_AtlasPosition", rt::Vector4(place.x, place.y, place.width, place.height));
  block.SetFloat("_Packed", 1.0f);
  spriteRenderer->SetPropertyBlock(block);
  // These lines log the material's own values, not the ones just put in the block.
  if (rt::Ref<rt::Material> material = spriteRenderer->sharedMaterial()) {
    rt::Debug::Log(material->GetVector("_AtlasPosition").ToString());
    rt::Debug::Log(std::to_string(material->GetFloat("_Packed")));
  }
}
