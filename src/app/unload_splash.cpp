/*
 * Unloads each texture ahead of its sprite, because the texture is reached through the sprite.
 */
#include "app/unload_splash.h"

#include "runtime/assets/resources.h"
#include "runtime/assets/texture2d.h"

void UnloadSplash::OnDestroy() {
  for (const rt::Ref<rt::Sprite>& sprite : splashs) {
    if (!sprite) continue;
    rt::Resources::UnloadAsset(sprite->texture());
    rt::Resources::UnloadAsset(sprite);
  }
}
