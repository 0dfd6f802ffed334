#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace rt {

// What a PNG file declares about its image, read without decoding a pixel: the size from its
// header, and how much compressed image data it holds against what its rows need.
struct PngHeader {
  // Deflate gives at most 1032 bytes for each byte it reads (a 258-byte match in 2 bits).
  static constexpr std::uint64_t kMaxInflateRatio = 1032;

  std::uint32_t width = 0;
  std::uint32_t height = 0;
  // Bytes of the filtered rows the image data must inflate to, interlace passes included.
  std::uint64_t row_bytes = 0;
  // Bytes of compressed image data present (the IDAT chunks up to IEND or the end of the file).
  std::uint64_t data_bytes = 0;

  std::uint64_t area() const { return std::uint64_t{width} * height; }
  // The pixels decoded to RGBA8.
  std::uint64_t decoded_bytes() const { return area() * 4; }
  // False when the data present cannot inflate to every row: a truncated image.
  bool HoldsEveryRow() const { return row_bytes <= data_bytes * kMaxInflateRatio; }
};

// None for bytes that do not start with a PNG signature and a well-formed header chunk.
std::optional<PngHeader> ReadPngHeader(std::string_view png);

// The bytes the image data inflates to, without keeping them: inflating stops once `enough`
// bytes came out, at the end of the stream, at corrupt data or at the end of the data present.
std::uint64_t InflatedImageBytes(std::string_view png, std::uint64_t enough);

}  // namespace rt
