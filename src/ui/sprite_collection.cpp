/*
 * Looks sprites up by checked index or by a linear search over names. Both give an empty reference
 * when nothing matches, and an index can also hit an empty entry.
 */
#include "ui/sprite_collection.h"

rt::Ref<rt::Sprite> SpriteCollection::GetSprite(int index) const {
  if (index < 0 || index >= static_cast<int>(sprites.size())) return {};
  return sprites[static_cast<std::size_t>(index)];
}

rt::Ref<rt::Sprite> SpriteCollection::GetSprite(std::string_view spriteName) const {
  for (const rt::Ref<rt::Sprite>& sprite : sprites) {
    if (sprite && sprite->name() == spriteName) return sprite;
  }
  return {};
}
