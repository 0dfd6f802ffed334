#pragma once

#include <rapidjson/document.h>

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime/assets/package_format.h"
#include "runtime/core/status.h"

namespace rt {

// A content package read into memory and checked: its manifest and the bytes of every asset.
// Unchanging once open, so it may be opened on one thread and used on another.
class PackageArchive {
 public:
  struct Entry {
    std::string path;  // as the manifest writes it
    AssetType type = AssetType::Binary;
    const rapidjson::Value* meta = nullptr;  // an object, owned by the archive
    std::string bytes;
  };

  // Reads a package from its bytes. Before reading any member it checks, from the archive's
  // central directory, the number of entries, each entry's declared size and their sum against
  // the limits, that every entry is stored or deflated and not encrypted, and that every name is
  // a content name (or the manifest's) unique without regard to case; then it reads and checks
  // the manifest, and reads every member, refusing one that yields other than its declared size
  // or fails its checksum. The members must be exactly the manifest and its assets. The error
  // says what is wrong: not a zip archive, corrupt or truncated, over a limit, a manifest that
  // is missing or malformed.
  static Result<std::shared_ptr<const PackageArchive>> Open(std::string_view bytes,
                                                            const PackageLimits& limits);

  const std::string& name() const { return name_; }
  const std::string& contentHash() const { return content_hash_; }
  const std::vector<std::string>& dependencies() const { return dependencies_; }
  // In manifest order.
  const std::vector<Entry>& entries() const { return entries_; }
  // The entry of a path in any case, or null.
  const Entry* Find(std::string_view path) const;
  // The entry's index in entries(), or -1.
  std::ptrdiff_t IndexOf(std::string_view path) const;

 private:
  PackageArchive() = default;

  rapidjson::Document manifest_;
  std::string name_;
  std::string content_hash_;
  std::vector<std::string> dependencies_;
  std::vector<Entry> entries_;
  std::unordered_map<std::string, std::size_t> by_key_;
};

}  // namespace rt
