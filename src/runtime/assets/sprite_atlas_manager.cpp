/*
 * Keeps the request event in a local static, built on first use.
 */
#include "runtime/assets/sprite_atlas_manager.h"

namespace rt {

SpriteAtlasManager::RequestEvent& SpriteAtlasManager::atlasRequested() {
  static RequestEvent event;
  return event;
}

}  // namespace rt
