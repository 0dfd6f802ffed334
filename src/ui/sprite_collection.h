#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/assets/sprite.h"
#include "runtime/assets/texture2d.h"
#include "runtime/core/behaviour.h"

// A list of sprites filled in a stored scene or by the scripts, looked up by index or name.
class SpriteCollection : public rt::Behaviour {
 public:
  // The sprite at index, or none outside 0..count-1.
  rt::Ref<rt::Sprite> GetSprite(int index) const;
  // The first live sprite whose name is exactly spriteName, or none.
  rt::Ref<rt::Sprite> GetSprite(std::string_view spriteName) const;

  std::vector<rt::Ref<rt::Sprite>> sprites;
  std::string collectionName;
  std::string folderName;
  rt::Ref<rt::Texture2D> texture;
};
