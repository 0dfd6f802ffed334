#include "app/unload_splash.h"

#include "runtime/resources.h"
#include "runtime/texture2d.h"

void UnloadSplash::OnDestroy() {
  for (const rt::Ref<rt::Sprite>& sprite : splashs) {
    if (!sprite) continue;
    rt::Resources::UnloadAsset(sprite->texture());
    rt::Resources::UnloadAsset(sprite);
  }
}
