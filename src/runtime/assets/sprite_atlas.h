#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/assets/sprite.h"
#include "runtime/core/object.h"

namespace rt {

// Sprites packed into one texture, found by name; the tag names the atlas when sprites ask for
// it.
class SpriteAtlas final : public Object {
 public:
  SpriteAtlas(std::string name, std::string tag, std::vector<std::shared_ptr<Sprite>> sprites)
      : Object(std::move(name)), tag_(std::move(tag)), sprites_(std::move(sprites)) {}

  const std::string& tag() const { return tag_; }
  int spriteCount() const { return static_cast<int>(sprites_.size()); }
  // The sprite of that name, or none.
  Ref<Sprite> GetSprite(std::string_view name) const {
    for (const std::shared_ptr<Sprite>& sprite : sprites_) {
      if (sprite->name() == name) return Ref<Sprite>(sprite);
    }
    return {};
  }
  // In the atlas's order.
  std::vector<Ref<Sprite>> GetSprites() const {
    return std::vector<Ref<Sprite>>(sprites_.begin(), sprites_.end());
  }

 private:
  std::string tag_;
  std::vector<std::shared_ptr<Sprite>> sprites_;
};

}  // namespace rt
