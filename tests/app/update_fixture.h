#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>

#include "../resources/update_environment.h"
#include "app/content_packer.h"
#include "runtime/io/digest.h"
#include "runtime/io/file_system.h"
#include "temp_dir.h"

namespace test {

// Files of a content source tree: path under the content root -> bytes.
using SourceFiles = std::map<std::string, std::string>;

// Packs a source tree with hash-bearing package names into `output`.
inline Quillory::PackResult PackTree(const SourceFiles& files, const std::filesystem::path& output,
                                     const std::string& version,
                                     const std::string& indexName = "Version/FileIndex.bytes") {
  TempDir source;
  for (const auto& [path, bytes] : files) {
    const std::filesystem::path file = source.path() / path;
    std::filesystem::create_directories(file.parent_path());
    EXPECT_TRUE(rt::FileSystem::Current().WriteFile(file, bytes, false).ok()) << path;
  }
  Quillory::PackOptions options;
  options.source = source.path();
  options.output = output;
  options.hashInFileNames = true;
  options.indexName = indexName;
  options.version = version;
  rt::Result<Quillory::PackResult> packed = Quillory::ContentPacker::Pack(options);
  EXPECT_TRUE(packed.ok()) << packed.error();
  return packed ? std::move(packed).value() : Quillory::PackResult{};
}

inline std::string Md5Lower(const std::filesystem::path& file) {
  auto digest = rt::Md5OfFile(file);
  return digest ? rt::HexLower(digest.value()) : std::string();
}

// One update as the content server offers it.
struct PublishedUpdate {
  std::string version;
  std::string md5;                            // of the index file, lower case
  std::map<std::string, std::string> hashes;  // package name -> content hash
  std::string IndexName(const std::string& platform) const {
    return platform + "_" + version + "_" + md5 + ".bytes";
  }
};

// Publishes an update under root for the content service: the packages under their
// hash-bearing names in "<platform>_<version>/", the index as "<platform>_<version>_<md5>.bytes".
// `extraIndexLines` are appended to the index before its MD5 is taken.
inline PublishedUpdate PublishUpdate(const SourceFiles& files, const std::filesystem::path& root,
                                     const std::string& platform, const std::string& version,
                                     const std::string& extraIndexLines = {}) {
  const std::filesystem::path folder = root / (platform + "_" + version);
  Quillory::PackResult packed = PackTree(files, folder, "", "index.bytes");
  const std::filesystem::path index = folder / "index.bytes";
  if (!extraIndexLines.empty()) {
    EXPECT_TRUE(rt::FileSystem::Current().AppendFile(index, extraIndexLines, false).ok());
  }
  PublishedUpdate update;
  update.version = version;
  update.md5 = Md5Lower(index);
  for (const auto& record : packed.index.FileList()) {
    update.hashes[record->FileName()] = record->ContentHash();
  }
  std::filesystem::rename(index, root / update.IndexName(platform));
  return update;
}

// The package file name on devices and servers.
inline std::string Hashed(const std::string& package, const std::string& hash) {
  return Quillory::ContentPacker::HashedFileName(package, hash);
}

}  // namespace test
