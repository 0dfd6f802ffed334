/*
 * Checks picture bytes step by step, then decodes them to four-byte pixels, flips the rows and
 * fills a texture. Each refusal returns a text instead of a texture, and the cheap checks on
 * length and header come before the large allocations.
 */
#include "platform/picture_decoder.h"

#include <stb/stb_image.h>

#include <climits>
#include <cstddef>
#include <cstring>
#include <memory>
#include <vector>

std::variant<rt::Ref<rt::Texture2D>, std::string> PictureDecoder::Decode(std::string_view bytes,
                                                                         int maxSide) {
  if (bytes.empty()) return std::string("empty picture");
  // stb_image takes the length as an int, so a longer buffer could not be described to it.
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return std::string("picture too large");
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int length = static_cast<int>(bytes.size());
  int width = 0;
  int height = 0;
  int channels = 0;
  if (!stbi_info_from_memory(data, length, &width, &height, &channels))
    return std::string("not a picture: ") + stbi_failure_reason();
  if (width < 1 || height < 1 || width > maxSide || height > maxSide)
    return "picture size " + std::to_string(width) + "x" + std::to_string(height) +
           " is out of range";
  // The 4 forces four channels whatever the file has, matching the four bytes per pixel copied
  // below; channels still receives the file's own count. The deleter releases the pixels on every
  // way out.
  std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
      stbi_load_from_memory(data, length, &width, &height, &channels, 4), stbi_image_free);
  if (!pixels) return std::string("broken picture: ") + stbi_failure_reason();
  // The decoder gives the top row first; textures keep the bottom row first.
  const auto columns = static_cast<std::size_t>(width);
  std::vector<rt::Color32> rows(columns * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    // With height 3, source row 0 goes to row 2, row 1 stays and row 2 goes to row 0. The index
    // counts pixels in rows but bytes in the decoder's buffer, hence the extra factor of 4 there.
    std::memcpy(&rows[static_cast<std::size_t>(height - 1 - y) * columns],
                pixels.get() + static_cast<std::size_t>(y) * columns * 4, columns * 4);
  }
  auto texture = std::make_shared<rt::Texture2D>(width, height);
  texture->SetPixels32(std::move(rows));
  return rt::Ref<rt::Texture2D>(texture);
}
