/*
 * Command-line front end of the content packer: it turns the arguments into pack options, runs one
 * Pack call and lists the resulting index on standard output. Usage mistakes return 2 and a failed
 * pack returns 1, with messages on standard error, so the listing can be piped on its own.
 */
#include <cstdio>
#include <string>

#include "app/content_packer.h"

namespace {

void PrintUsage(std::FILE* to) {
  std::fputs(
      "usage: wendmoor-pack --source DIR --out DIR [--hash-names] [--index NAME]\n"
      "                     [--version X.Y.Z] [--asset-root PATH]\n"
      "Builds one content package per top-level folder of DIR (or per the rules of\n"
      "DIR/pack.json) and their file index (default Version/FileIndex.bytes) into the out\n"
      "folder. --hash-names writes bin.x as bin.<content hash>.x; --version also writes\n"
      "Version/Version.bytes.\n",
      to);
}

}  // namespace

int main(int argc, char** argv) {
  Quillory::PackOptions options;
  // Kept apart from the paths themselves, so an option given with an empty value still counts as
  // given.
  bool has_source = false;
  bool has_output = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // An option that lacks its value matches no branch and ends in the final else: "--out" in last
    // place prints the usage and returns 2.
    const bool has_value = i + 1 < argc;
    if (arg == "--source" && has_value) {
      options.source = argv[++i];
      has_source = true;
    } else if (arg == "--out" && has_value) {
      options.output = argv[++i];
      has_output = true;
    } else if (arg == "--index" && has_value) {
      options.indexName = argv[++i];
    } else if (arg == "--version" && has_value) {
      options.version = argv[++i];
    } else if (arg == "--asset-root" && has_value) {
      options.assetRoot = argv[++i];
    } else if (arg == "--hash-names") {
      options.hashInFileNames = true;
    } else if (arg == "--help") {
      PrintUsage(stdout);
      return 0;
    } else {
      PrintUsage(stderr);
      return 2;
    }
  }
  if (!has_source || !has_output) {
    PrintUsage(stderr);
    return 2;
  }
  rt::Result<Quillory::PackResult> packed = Quillory::ContentPacker::Pack(options);
  if (!packed) {
    std::fprintf(stderr, "wendmoor-pack: %s\n", packed.error().c_str());
    return 1;
  }
  // One line per index record with tabs between the fields: file name, content hash, file MD5,
  // size and number of assets.
  for (const auto& record : packed.value().index.FileList()) {
    std::printf("%s\t%s\t%s\t%d\t%zu assets\n", record->FileName().c_str(),
                record->ContentHash().c_str(), record->FileMd5().c_str(), record->Size(),
                record->AssetNames().size());
  }
  return 0;
}
