#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/assets/texture.h"
#include "runtime/core/status.h"
#include "runtime/math/color.h"

namespace rt {

// A CPU texture of RGBA8 pixels. Pixel (0, 0) is the bottom-left one; rows are kept bottom row
// first, as GetPixels32 returns them.
class Texture2D final : public Texture {
 public:
  static constexpr int kMaxSize = 16384;
  // A phone's largest texture.
  static constexpr std::uint64_t kDefaultMaxImageArea = 4096 * 4096;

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
  // that CheckImage refuses or that do not decode.
  bool LoadImage(std::string_view png);
  // What LoadImage checks before it takes any memory for pixels: CheckImageHeader, and enough
  // image data for every row, so that a truncated image fails here rather than after its
  // buffer is made (an image above 1 MiB decoded has its data inflated once to count it).
  static Status CheckImage(std::string_view png);
  // From the image's header alone: a PNG image, no side above kMaxSize, no more pixels than
  // MaxImageArea.
  static Status CheckImageHeader(std::string_view png);

  // The most pixels an image may decode to, width × height. Process-wide; any thread.
  static std::uint64_t MaxImageArea();
  static void SetMaxImageArea(std::uint64_t pixels);
  // The pixels as a PNG image (8-bit RGBA).
  std::string EncodeToPNG() const;

 private:
  std::vector<Color32> pixels_;
};

}  // namespace rt
