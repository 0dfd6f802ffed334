#pragma once

// Helpers shared by the package tests: packages and raw zip archives built in memory, PNG images
// made from pixels.

#include <gtest/gtest.h>
#include <zip.h>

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
