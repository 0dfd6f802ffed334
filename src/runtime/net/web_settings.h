#pragma once

#include <cstdint>
#include <filesystem>

namespace rt {

// Process-wide settings of the HTTP layer, read when a request starts. Any thread.
class WebSettings {
 public:
  static constexpr int kDefaultMaxConnectionsPerHost = 32;
  static constexpr std::uint64_t kDefaultMaxBodyBytes = std::uint64_t{1} << 30;

  // Simultaneous connections to one host (name and port) that the asynchronous requests use,
  // and, counted separately, that the blocking downloads use. Values below 1 count as 1.
  static int MaxConnectionsPerHost();
  static void SetMaxConnectionsPerHost(int connections);

  // A PEM file of the certificate authorities trusted for HTTPS servers, in place of the
  // system's bundle; empty (the default) for the system's bundle. Server certificates are
  // always verified, host names included; there is no way to turn that off.
  static std::filesystem::path CaFile();
  static void SetCaFile(const std::filesystem::path& file);

  // The largest response body any request accepts, counted after decoding; a longer one fails.
  static std::uint64_t MaxBodyBytes();
  static void SetMaxBodyBytes(std::uint64_t bytes);
};

}  // namespace rt
