/*
 * Keeps the process-wide HTTP settings in one record behind one mutex. Each call locks just for
 * its own read or write, so two settings read in a row may come from different moments.
 */
#include "runtime/net/web_settings.h"

#include <algorithm>
#include <mutex>

namespace rt {
namespace {

struct Values {
  std::mutex mutex;
  int max_connections_per_host = WebSettings::kDefaultMaxConnectionsPerHost;
  std::filesystem::path ca_file;
  std::uint64_t max_body_bytes = WebSettings::kDefaultMaxBodyBytes;
};

// Built on first use, so code run during another source file's static initialisation can already
// call the settings.
Values& values() {
  static Values instance;
  return instance;
}

}  // namespace

int WebSettings::MaxConnectionsPerHost() {
  std::lock_guard lock(values().mutex);
  return values().max_connections_per_host;
}

void WebSettings::SetMaxConnectionsPerHost(int connections) {
  std::lock_guard lock(values().mutex);
  values().max_connections_per_host = std::max(1, connections);
}

// Returns a copy made while the lock is held; a reference would let a concurrent SetCaFile change
// the path under its reader.
std::filesystem::path WebSettings::CaFile() {
  std::lock_guard lock(values().mutex);
  return values().ca_file;
}

void WebSettings::SetCaFile(const std::filesystem::path& file) {
  std::lock_guard lock(values().mutex);
  values().ca_file = file;
}

std::uint64_t WebSettings::MaxBodyBytes() {
  std::lock_guard lock(values().mutex);
  return values().max_body_bytes;
}

void WebSettings::SetMaxBodyBytes(std::uint64_t bytes) {
  std::lock_guard lock(values().mutex);
  values().max_body_bytes = bytes;
}

}  // namespace rt
