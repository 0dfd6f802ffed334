#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "runtime/core/status.h"
#include "runtime/io/file_system.h"

namespace rt {

using Md5Digest = std::array<std::uint8_t, 16>;
using Sha256Digest = std::array<std::uint8_t, 32>;

// Digests of bytes; a std::string passes its bytes as they are (UTF-8 text stays UTF-8).
Md5Digest Md5(std::string_view bytes);
Md5Digest Md5(std::span<const std::uint8_t> bytes);
Sha256Digest Sha256(std::string_view bytes);
Sha256Digest Sha256(std::span<const std::uint8_t> bytes);
Sha256Digest HmacSha256(std::string_view key, std::string_view message);
Sha256Digest HmacSha256(std::span<const std::uint8_t> key, std::span<const std::uint8_t> message);

// Digests of a file's bytes, read in chunks through the file system.
Result<Md5Digest> Md5OfFile(const std::filesystem::path& path,
                            FileSystem& fs = FileSystem::Current());
Result<Sha256Digest> Sha256OfFile(const std::filesystem::path& path,
                                  FileSystem& fs = FileSystem::Current());

// Two hexadecimal digits per byte.
std::string HexUpper(std::span<const std::uint8_t> bytes);
std::string HexLower(std::span<const std::uint8_t> bytes);

// MD5 of bytes handed over piece by piece (a download as it arrives).
class Md5Hasher {
 public:
  Md5Hasher();
  ~Md5Hasher();
  Md5Hasher(Md5Hasher&&) noexcept;
  Md5Hasher& operator=(Md5Hasher&&) noexcept;

  void Update(std::string_view bytes);
  void Update(std::span<const std::uint8_t> bytes);
  // The digest of everything so far; the hasher then starts again, empty.
  Md5Digest Final();

 private:
  struct Context;
  std::unique_ptr<Context> context_;
};

}  // namespace rt
