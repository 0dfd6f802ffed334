#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <string>

namespace rt {

// A 128-bit GUID kept as its 16 bytes in the engine's byte-array order. Its text shows the
// first three groups little-endian (bytes 3,2,1,0 - 5,4 - 7,6 - 8,9 - 10..15), in lower case.
class Guid {
 public:
  using Bytes = std::array<std::uint8_t, 16>;

  Guid() = default;
  explicit Guid(const Bytes& bytes) : bytes_(bytes) {}

  // The 16 digest bytes taken as a GUID, such as the MD5 of a key text.
  static Guid FromDigest(const std::array<std::uint8_t, 16>& digest) { return Guid(digest); }
  // A random (version 4) GUID from the system's secure random source.
  static Guid NewRandom();

  const Bytes& bytes() const { return bytes_; }
  // "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx".
  std::string ToString() const;
  // The same 32 digits without dashes (the "N" form).
  std::string ToStringN() const;

  friend auto operator<=>(const Guid&, const Guid&) = default;

 private:
  Bytes bytes_{};
};

}  // namespace rt
