/*
 * Keeps an image as rows of RGBA pixels in main memory and converts it from and to PNG through
 * libpng's simplified API. Loading goes in stages: limits read from the header, a check that the
 * data can fill the rows, then a decode into a separate buffer that replaces the old pixels only
 * on success. The constructor, SetPixels32 and LoadImage keep the pixel count equal to width times
 * height, which the index arithmetic of GetPixel and SetPixel relies on.
 */
#include "runtime/assets/texture2d.h"

#include <png.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>

#include "runtime/assets/png_header.h"

namespace rt {
namespace {

// A negative row stride tells libpng that the buffer begins with the bottom row, the order of
// pixels_.
constexpr png_int_32 kBottomUp = -1;

// Below this a truncated image costs little: its data is not inflated twice to find out.
constexpr std::uint64_t kInflateCountAbove = 1 << 20;

std::string SizeText(const PngHeader& header) {
  return std::to_string(header.width) + "x" + std::to_string(header.height);
}

// Atomic, so that one thread may change the limit while another checks an image against it.
std::atomic<std::uint64_t>& MaxArea() {
  static std::atomic<std::uint64_t> area{Texture2D::kDefaultMaxImageArea};
  return area;
}

}  // namespace

Texture2D::Texture2D(int width, int height, std::string name)
    : Texture(std::move(name), width, height) {
  if (width < 1 || height < 1 || width > kMaxSize || height > kMaxSize) {
    throw std::invalid_argument("Texture2D: size " + std::to_string(width) + "x" +
                                std::to_string(height) + " is out of range");
  }
  pixels_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
}

Color32 Texture2D::GetPixel(int x, int y) const {
  x = std::clamp(x, 0, width() - 1);
  y = std::clamp(y, 0, height() - 1);
  // Row by row from the bottom: in a texture 4 wide, (2, 1) is index 1 * 4 + 2 = 6.
  return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width()) +
                 static_cast<std::size_t>(x)];
}

void Texture2D::SetPixel(int x, int y, Color32 color) {
  if (x < 0 || y < 0 || x >= width() || y >= height()) return;
  pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width()) +
          static_cast<std::size_t>(x)] = color;
}

void Texture2D::SetPixels32(std::vector<Color32> pixels) {
  // Checked before the move, so a refused vector leaves the old pixels in place.
  if (pixels.size() != pixels_.size()) {
    throw std::invalid_argument("Texture2D: " + std::to_string(pixels.size()) +
                                " pixels given for a texture of " + std::to_string(pixels_.size()));
  }
  pixels_ = std::move(pixels);
}

std::uint64_t Texture2D::MaxImageArea() { return MaxArea().load(); }

void Texture2D::SetMaxImageArea(std::uint64_t pixels) { MaxArea().store(pixels); }

Status Texture2D::CheckImageHeader(std::string_view png) {
  const std::optional<PngHeader> header = ReadPngHeader(png);
  if (!header) return Status::Error("not a PNG image");
  if (header->width > static_cast<std::uint32_t>(kMaxSize) ||
      header->height > static_cast<std::uint32_t>(kMaxSize)) {
    return Status::Error("the image is " + SizeText(*header) + " pixels, more than " +
                         std::to_string(kMaxSize) + " a side");
  }
  // Both sides can be within kMaxSize and the area still too large: 5000x4000 is 20000000 pixels,
  // above the default limit of 16777216. An area equal to the limit passes.
  if (header->area() > MaxImageArea()) {
    return Status::Error("the image is " + SizeText(*header) + " pixels, more than the limit of " +
                         std::to_string(MaxImageArea()));
  }
  return Status::Ok();
}

Status Texture2D::CheckImage(std::string_view png) {
  if (Status header = CheckImageHeader(png); !header) return header;
  // CheckImageHeader succeeds only when these bytes gave a header, so the optional holds a value
  // here.
  const PngHeader header = *ReadPngHeader(png);
  // The test on the header comes first; the data is inflated only when that passes and the decoded
  // size is above 1048576 bytes.
  if (!header.HoldsEveryRow() || (header.decoded_bytes() > kInflateCountAbove &&
                                  InflatedImageBytes(png, header.row_bytes) < header.row_bytes)) {
    return Status::Error("the image is truncated: its data cannot make its " + SizeText(header) +
                         " pixels");
  }
  return Status::Ok();
}

bool Texture2D::LoadImage(std::string_view png) {
  if (!CheckImage(png)) return false;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return false;
  // The buffer below is sized from libpng's own reading of the image, so that size is bounded too.
  // After a successful begin_read the image owns libpng state, which an early return has to free.
  if (image.width < 1 || image.height < 1 || image.width > static_cast<png_uint_32>(kMaxSize) ||
      image.height > static_cast<png_uint_32>(kMaxSize)) {
    png_image_free(&image);
    return false;
  }
  image.format = PNG_FORMAT_RGBA;
  std::vector<Color32> pixels(static_cast<std::size_t>(image.width) * image.height);
  // Four bytes a pixel in this format: an image 100 wide has a stride of 400, passed on as -400.
  const auto stride = static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), kBottomUp * stride, nullptr)) {
    png_image_free(&image);
    return false;
  }
  // Size and pixels change together, and only once the decode has succeeded; a failure above
  // leaves the texture as it was.
  SetSize(static_cast<int>(image.width), static_cast<int>(image.height));
  pixels_ = std::move(pixels);
  return true;
}

std::string Texture2D::EncodeToPNG() const {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width());
  image.height = static_cast<png_uint_32>(height());
  image.format = PNG_FORMAT_RGBA;
  const auto stride = static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
  png_alloc_size_t size = 0;
  // Given no buffer, libpng only stores the number of bytes needed in size; the second call writes
  // them. Failure of either call gives an empty string.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels_.data(), kBottomUp * stride,
                                 nullptr)) {
    return {};
  }
  std::string bytes(size, '\0');
  if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels_.data(), kBottomUp * stride,
                                 nullptr)) {
    return {};
  }
  bytes.resize(size);
  return bytes;
}

}  // namespace rt
