#pragma once

#include <string>
#include <vector>

#include "runtime/assets/package_format.h"
#include "runtime/core/status.h"

namespace rt {

// One asset to put into a package.
struct PackageAsset {
  std::string path;  // a content name, such as "Assets/WendMoor/bin/main.bytes"
  AssetType type = AssetType::Binary;
  std::string bytes;  // the member, stored as it is
  std::string meta;   // a JSON object describing the asset; empty for {}
};

struct BuiltPackage {
  std::string bytes;         // the package file
  std::string content_hash;  // as written into its manifest
};

// Builds package files. The same name, dependencies and assets always give the same bytes: the
// members are sorted by path, carry a fixed time and fixed attributes, and are stored (media,
// already compressed) or deflated at level 9 (everything else).
class PackageWriter {
 public:
  explicit PackageWriter(std::string name) : name_(std::move(name)) {}

  // Dependencies keep the order they were first added in.
  void AddDependency(std::string name);
  void AddAsset(PackageAsset asset) { assets_.push_back(std::move(asset)); }

  // The content hash: 32 lower-case hex digits of the MD5 of every asset's path, type, meta and
  // bytes (in path order) and of the dependencies.
  // Fails for a package or dependency name that is not a content name, a package depending on
  // itself, an asset path that is not a content name or not UTF-8, two paths that differ only in
  // case, a path that would be the manifest's, and meta that is not a JSON object.
  Result<BuiltPackage> Build() const;

 private:
  std::string name_;
  std::vector<std::string> dependencies_;
  std::vector<PackageAsset> assets_;
};

}  // namespace rt
