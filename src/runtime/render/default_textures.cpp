/*
 * Builds the shared texture on the first call and hands out references to that same object on
 * later calls.
 */
#include "runtime/render/default_textures.h"

#include <memory>
#include <vector>

namespace rt {

Ref<Texture2D> DefaultTextures::black() {
  static const std::shared_ptr<Texture2D> texture = [] {
    auto made = std::make_shared<Texture2D>(4, 4, "BlackTexture");
    made->SetPixels32(std::vector<Color32>(16, Color32(0, 0, 0, 255)));
    return made;
  }();
  return Ref<Texture2D>(texture);
}

}  // namespace rt
