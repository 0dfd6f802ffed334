#pragma once

#include <functional>
#include <string>

#include "runtime/assets/sprite_atlas.h"
#include "runtime/core/event.h"
#include "runtime/core/object.h"

namespace rt {

// How sprites packed into an atlas get their atlas: when such a sprite is shown and its atlas is
// not loaded, the engine raises atlasRequested with the atlas's tag and a callback that takes
// the atlas. Whoever answers keeps the callback until it has the atlas. Main thread only.
class SpriteAtlasManager {
 public:
  using AtlasCallback = std::function<void(const Ref<SpriteAtlas>&)>;
  using RequestEvent = Event<const std::string&, const AtlasCallback&>;

  // The process's one request event.
  static RequestEvent& atlasRequested();

  SpriteAtlasManager() = delete;
};

}  // namespace rt
