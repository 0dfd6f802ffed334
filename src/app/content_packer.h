#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "resources/file_indices.h"
#include "runtime/core/status.h"

namespace Quillory {

// What wendmoor-pack is asked to do.
struct PackOptions {
  // The content root: a file at <source>/bin/main.bytes is the asset
  // "<assetRoot>/bin/main.bytes" of its package and is listed in the index as "bin/main.bytes".
  std::filesystem::path source;
  // Where the package files, the index and the version file go.
  std::filesystem::path output;
  // The folder asset paths start with inside packages; the asset load joins it with the index
  // names.
  std::string assetRoot = "Assets/WendMoor";
  // Write each package under its hash-bearing name: "bin.x" with content hash H as "bin.H.x".
  bool hashInFileNames = false;
  // The index file, relative to the output folder.
  std::string indexName = "Version/FileIndex.bytes";
  // When not empty, "x.y.z" written to "Version/Version.bytes" under the output folder.
  std::string version;
};

struct PackResult {
  Tessary::FileIndices index;                  // one record per package, by package name
  std::vector<std::filesystem::path> written;  // every file written, in writing order
};

// Builds content packages and their file index from a source folder.
//
// Without a rule file every top-level folder of the source becomes one package named after it
// in lower case ("UI" gives "ui.x") holding every file below it. A rule file "pack.json" at the
// top of the source lists the packages instead:
//
//   {"types": {".png": "sprite"},
//    "packages": [{"name": "bin.x", "folders": ["bin"], "globs": ["shared/**/*.lua"],
//                  "dependencies": ["common.x"], "types": {".lua": "text"}}]}
//
// A file belongs to a package when it lies under one of its folders or its path matches one of
// its globs ("*" and "?" within one part of the path, "**" for any number of parts); a file of
// two packages is an error, a file of none is left out with a warning. An asset's type comes
// from its extension: the package's "types", then the file's, then the built-in table (.bytes
// .txt .json .lua .csv .xml text; .png texture; .spriteatlas spriteatlas; .prefab prefab; .mat
// material; .wav .ogg .mp3 audio; .mp4 .webm video; .controller animator; .anim animation;
// .asset data; anything else binary). A file "<asset>.meta" beside an asset holds the asset's
// meta object and is not itself an asset.
//
// Every file is written safely (rt::SafeWriteFile), once every package has been built. Fails
// before writing anything for a file or folder whose path is not a valid content name, a rule
// file that is malformed, a package name without an extension, a version that is not one, and
// a package the package writer refuses.
class ContentPacker {
 public:
  static constexpr std::string_view kRuleFileName = "pack.json";
  static constexpr std::string_view kVersionFileName = "Version/Version.bytes";

  static rt::Result<PackResult> Pack(const PackOptions& options);

  // "bin.x" with hash H: "bin.H.x" (the hash goes before the last "." of the name).
  static std::string HashedFileName(std::string_view fileName, std::string_view contentHash);
  // True when a glob matches a "/"-separated path.
  static bool GlobMatches(std::string_view glob, std::string_view path);
};

}  // namespace Quillory
