#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "runtime/assets/texture2d.h"
#include "runtime/core/object.h"

// Turns downloaded picture bytes (PNG or JPEG) into a texture. The size is read from the header
// before anything is decoded, so a picture announcing a huge size is refused without the memory
// for it being taken.
class PictureDecoder {
 public:
  // The longest side accepted.
  static constexpr int kMaxSide = 4096;

  // The texture, or the reason the bytes are refused.
  static std::variant<rt::Ref<rt::Texture2D>, std::string> Decode(std::string_view bytes,
                                                                   int maxSide = kMaxSide);

  PictureDecoder() = delete;
};
