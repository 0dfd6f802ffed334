#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/assets/texture.h"
#include "runtime/math/color.h"

namespace rt {

// A CPU texture of RGBA8 pixels. Pixel (0, 0) is the bottom-left one; rows are kept bottom row
// first, as GetPixels32 returns them.
class Texture2D final : public Texture {
 public:
  static constexpr int kMaxSize = 16384;

  // Transparent black pixels. Throws std::invalid_argument for a side outside 1..kMaxSize.
  Texture2D(int width, int height, std::string name = {});

  // Coordinates outside the texture are clamped to its edge.
  Color32 GetPixel(int x, int y) const;
  // Does nothing outside the texture.
  void SetPixel(int x, int y, Color32 color);
  const std::vector<Color32>& GetPixels32() const { return pixels_; }
  // Throws std::invalid_argument unless there are width × height pixels.
  void SetPixels32(std::vector<Color32> pixels);

  // Replaces size and pixels with a PNG image's. False, with the texture unchanged, for bytes
  // that are not a PNG image or an image with a side above kMaxSize.
  bool LoadImage(std::string_view png);
  // The pixels as a PNG image (8-bit RGBA).
  std::string EncodeToPNG() const;

 private:
  std::vector<Color32> pixels_;
};

}  // namespace rt
