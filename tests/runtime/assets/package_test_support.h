#pragma once

// Helpers shared by the package tests: packages and raw zip archives built in memory, PNG images
// made from pixels.

#include <gtest/gtest.h>
#include <zip.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "runtime/assets/package_writer.h"
#include "runtime/assets/texture2d.h"
#include "runtime/math/color.h"

namespace package_test {

// A PNG of w × h pixels; the bottom-left pixel is `corner`, every other one `fill`.
inline std::string Png(int w, int h, rt::Color32 fill, rt::Color32 corner) {
  rt::Texture2D texture(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) texture.SetPixel(x, y, fill);
  }
  texture.SetPixel(0, 0, corner);
  return texture.EncodeToPNG();
}

// One PNG chunk: length, type, data and CRC.
inline std::string PngChunk(const std::string& type, const std::string& data) {
  std::string chunk;
  for (std::uint32_t value = static_cast<std::uint32_t>(data.size()), i = 0; i < 4; ++i) {
    chunk += static_cast<char>(value >> (24 - 8 * i));
  }
  chunk += type + data;
  uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type.data()), 4);
  crc = crc32(crc, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size()));
  for (int i = 0; i < 4; ++i) chunk += static_cast<char>(crc >> (24 - 8 * i));
  return chunk;
}

// A PNG file declaring a w × h RGBA8 image whose image data is `data`.
inline std::string PngDeclaring(std::uint32_t w, std::uint32_t h, const std::string& data) {
  std::string header;
  for (std::uint32_t value : {w, h}) {
    for (int i = 0; i < 4; ++i) header += static_cast<char>(value >> (24 - 8 * i));
  }
  header += std::string("\x08\x06\x00\x00\x00", 5);
  return std::string("\x89PNG\r\n\x1A\n", 8) + PngChunk("IHDR", header) + PngChunk("IDAT", data) +
         PngChunk("IEND", "");
}

// The start of a zlib stream that ends before the image's rows do: 11 bytes, which with the
// chunks around them make a 68-byte PNG file.
inline std::string TruncatedImageData() {
  return std::string("\x78\xDA\xED\xC1\x31\x01\x00\x00\x00\xC2\xA0", 11);
}

// A complete, valid PNG of w × h transparent pixels, made without holding its pixels: each
// row is compressed alone (a full flush), so one compressed row repeats for every row.
inline std::string TransparentPng(std::uint32_t w, std::uint32_t h) {
  const std::string row(1 + 4 * std::size_t{w}, '\0');
  z_stream z{};
  EXPECT_EQ(deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_RLE), Z_OK);
  std::string block(deflateBound(&z, static_cast<uLong>(row.size())) + 64, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(row.data()));
  z.avail_in = static_cast<uInt>(row.size());
  z.next_out = reinterpret_cast<Bytef*>(block.data());
  z.avail_out = static_cast<uInt>(block.size());
  EXPECT_EQ(deflate(&z, Z_FULL_FLUSH), Z_OK);
  block.resize(block.size() - z.avail_out);
  std::string last(64, '\0');
  z.next_out = reinterpret_cast<Bytef*>(last.data());
  z.avail_out = static_cast<uInt>(last.size());
  EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
  last.resize(last.size() - z.avail_out);
  deflateEnd(&z);
  std::string data("\x78\x01", 2);
  data.reserve(2 + block.size() * h + last.size() + 4);
  for (std::uint32_t i = 0; i < h; ++i) data += block;
  data += last;
  // Adler-32 of zeros: a stays 1, b counts the bytes.
  const std::uint32_t adler = static_cast<std::uint32_t>((row.size() * h) % 65521) << 16 | 1;
  for (int i = 0; i < 4; ++i) data += static_cast<char>(adler >> (24 - 8 * i));
  return PngDeclaring(w, h, data);
}

inline std::string Build(const std::string& name, std::vector<rt::PackageAsset> assets,
                         const std::vector<std::string>& dependencies = {}) {
  rt::PackageWriter writer(name);
  for (const std::string& dependency : dependencies) writer.AddDependency(dependency);
  for (rt::PackageAsset& asset : assets) writer.AddAsset(std::move(asset));
  rt::Result<rt::BuiltPackage> built = writer.Build();
  EXPECT_TRUE(built.ok()) << built.error();
  return built.ok() ? built.value().bytes : std::string();
}

inline rt::PackageAsset Text(std::string path, std::string bytes) {
  return {std::move(path), rt::AssetType::Text, std::move(bytes), {}};
}

// A zip archive of the members as given, in order, without any of the package writer's checks.
inline std::string RawZip(const std::vector<std::pair<std::string, std::string>>& members,
                          bool deflate = true) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* out = zip_source_buffer_create(nullptr, 0, 0, &error);
  zip_t* archive = zip_open_from_source(out, ZIP_TRUNCATE, &error);
  zip_source_keep(out);
  for (const auto& [name, bytes] : members) {
    zip_source_t* data = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    zip_int64_t index = zip_file_add(archive, name.c_str(), data, ZIP_FL_ENC_RAW);
    EXPECT_GE(index, 0) << name;
    zip_set_file_compression(archive, static_cast<zip_uint64_t>(index),
                             deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0);
  }
  EXPECT_EQ(zip_close(archive), 0);
  std::string result;
  zip_source_open(out);
  char chunk[4096];
  zip_int64_t read;
  while ((read = zip_source_read(out, chunk, sizeof chunk)) > 0) {
    result.append(chunk, static_cast<std::size_t>(read));
  }
  zip_source_close(out);
  zip_source_free(out);
  zip_error_fini(&error);
  return result;
}

inline std::uint32_t Read32(const std::string& bytes, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3])) << 24;
}

inline void Write32(std::string& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Rewrites the uncompressed size that the local header and the central directory declare for
// the member of that name.
inline void DeclareSize(std::string& zip, const std::string& member, std::uint32_t size) {
  const std::size_t end = zip.rfind(std::string("PK\x05\x06", 4));
  ASSERT_NE(end, std::string::npos);
  std::size_t entry = Read32(zip, end + 16);
  const std::uint32_t total =
      static_cast<unsigned char>(zip[end + 10]) | static_cast<unsigned char>(zip[end + 11]) << 8;
  for (std::uint32_t i = 0; i < total; ++i) {
    const std::size_t name_length = static_cast<unsigned char>(zip[entry + 28]) |
                                    static_cast<unsigned char>(zip[entry + 29]) << 8;
    const std::size_t extra = static_cast<unsigned char>(zip[entry + 30]) |
                              static_cast<unsigned char>(zip[entry + 31]) << 8;
    const std::size_t comment = static_cast<unsigned char>(zip[entry + 32]) |
                                static_cast<unsigned char>(zip[entry + 33]) << 8;
    if (zip.compare(entry + 46, name_length, member) == 0) {
      Write32(zip, entry + 24, size);
      Write32(zip, Read32(zip, entry + 42) + 22, size);
      return;
    }
    entry += 46 + name_length + extra + comment;
  }
  ADD_FAILURE() << "no member " << member;
}

}  // namespace package_test
