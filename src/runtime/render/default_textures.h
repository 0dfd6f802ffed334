#pragma once

#include "runtime/assets/texture2d.h"

namespace rt {

// The engine's small built-in textures, made on first use and shared.
class DefaultTextures {
 public:
  // 4 by 4 opaque black pixels.
  static Ref<Texture2D> black();

  DefaultTextures() = delete;
};

}  // namespace rt
