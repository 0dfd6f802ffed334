#pragma once

#include <vector>

#include "runtime/assets/sprite.h"
#include "runtime/core/behaviour.h"

namespace Quillory::UI {

// One list of sprites stored with a scene.
struct SpriteList {
  std::vector<rt::Ref<rt::Sprite>> sprites;
};

// Lists of sprites stored with a scene; it does nothing by itself.
class SpriteDatabase : public rt::Behaviour {
 public:
  std::vector<SpriteList> spriteList;
};

}  // namespace Quillory::UI
