#include "runtime/assets/png_header.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <initializer_list>

namespace rt {
namespace {

constexpr std::string_view kSignature("\x89PNG\r\n\x1A\n", 8);
constexpr std::uint32_t kMaxChunkLength = 0x7FFFFFFF;
constexpr std::size_t kChunkOverhead = 12;  // length, type, CRC
constexpr std::size_t kHeaderLength = 13;

std::uint32_t Big32(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  }
  return value;
}

// Bits per pixel for a colour type and bit depth; 0 for a pair PNG does not allow.
int BitsPerPixel(int color_type, int bit_depth) {
  auto depth_in = [bit_depth](std::initializer_list<int> allowed) {
    for (int depth : allowed) {
      if (depth == bit_depth) return true;
    }
    return false;
  };
  switch (color_type) {
    case 0:  // grey
      return depth_in({1, 2, 4, 8, 16}) ? bit_depth : 0;
    case 3:  // palette
      return depth_in({1, 2, 4, 8}) ? bit_depth : 0;
    case 2:  // RGB
      return depth_in({8, 16}) ? 3 * bit_depth : 0;
    case 4:  // grey and alpha
      return depth_in({8, 16}) ? 2 * bit_depth : 0;
    case 6:  // RGBA
      return depth_in({8, 16}) ? 4 * bit_depth : 0;
    default:
      return 0;
  }
}

// Filtered bytes of `rows` rows of `columns` pixels: one filter byte and the packed pixels each.
std::uint64_t RowBytes(std::uint64_t columns, std::uint64_t rows, int bits_per_pixel) {
  if (columns == 0 || rows == 0) return 0;
  return rows * (1 + (columns * static_cast<std::uint64_t>(bits_per_pixel) + 7) / 8);
}

// The seven passes of Adam7: first column and row, then the steps between them.
struct Pass {
  std::uint64_t x, y, dx, dy;
};
constexpr std::array<Pass, 7> kAdam7{{{0, 0, 8, 8},
                                      {4, 0, 8, 8},
                                      {0, 4, 4, 8},
                                      {2, 0, 4, 4},
                                      {0, 2, 2, 4},
                                      {1, 0, 2, 2},
                                      {0, 1, 1, 2}}};

std::uint64_t Count(std::uint64_t size, std::uint64_t first, std::uint64_t step) {
  return size > first ? (size - first + step - 1) / step : 0;
}

constexpr std::size_t kHeaderEnd = kSignature.size() + kChunkOverhead + kHeaderLength;

// Calls visit with the data of each IDAT chunk after the header, in order, up to IEND, a
// malformed chunk or the end of the bytes (a cut chunk gives what is there).
template <class Visit>
void ForEachImageData(std::string_view png, Visit visit) {
  std::size_t at = kHeaderEnd;
  while (png.size() - at >= 8) {
    const std::uint32_t length = Big32(png, at);
    const std::string_view type = png.substr(at + 4, 4);
    if (length > kMaxChunkLength || type == "IEND") return;
    const std::size_t data = at + 8;
    if (type == "IDAT") visit(png.substr(data, length));
    if (png.size() - data < std::uint64_t{length} + 4) return;
    at = data + length + 4;
  }
}

}  // namespace

std::optional<PngHeader> ReadPngHeader(std::string_view png) {
  if (png.size() < kHeaderEnd || png.substr(0, kSignature.size()) != kSignature ||
      Big32(png, 8) != kHeaderLength || png.substr(12, 4) != "IHDR") {
    return std::nullopt;
  }
  PngHeader header;
  header.width = Big32(png, 16);
  header.height = Big32(png, 20);
  const int bit_depth = static_cast<unsigned char>(png[24]);
  const int color_type = static_cast<unsigned char>(png[25]);
  const int interlace = static_cast<unsigned char>(png[28]);
  const int bits = BitsPerPixel(color_type, bit_depth);
  if (header.width == 0 || header.height == 0 || header.width > kMaxChunkLength ||
      header.height > kMaxChunkLength || bits == 0 || interlace > 1) {
    return std::nullopt;
  }
  if (interlace == 0) {
    header.row_bytes = RowBytes(header.width, header.height, bits);
  } else {
    for (const Pass& pass : kAdam7) {
      header.row_bytes += RowBytes(Count(header.width, pass.x, pass.dx),
                                   Count(header.height, pass.y, pass.dy), bits);
    }
  }
  ForEachImageData(png, [&header](std::string_view data) { header.data_bytes += data.size(); });
  return header;
}

std::uint64_t InflatedImageBytes(std::string_view png, std::uint64_t enough) {
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) return 0;
  std::array<Bytef, 1 << 16> scratch;
  std::uint64_t inflated = 0;
  bool ended = false;
  ForEachImageData(png, [&](std::string_view data) {
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    while (!ended && inflated < enough && stream.avail_in > 0) {
      stream.next_out = scratch.data();
      stream.avail_out = static_cast<uInt>(scratch.size());
      const int result = inflate(&stream, Z_NO_FLUSH);
      inflated += scratch.size() - stream.avail_out;
      ended = result != Z_OK;
    }
  });
  inflateEnd(&stream);
  return inflated;
}

}  // namespace rt
