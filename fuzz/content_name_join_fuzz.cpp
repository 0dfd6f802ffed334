// The content-name join on names from indices, servers and scripts, over a base folder full
// of links (into the base, out of it, dangling either way, looping): what an accepted name
// creates, the way a writer creates it, never lands outside the base.

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "fuzz_support.h"
#include "runtime/io/content_name.h"

namespace {

namespace fs = std::filesystem;

struct Fixture {
  fs::path root, base, outside;

  Fixture() {
    std::string pattern = (fs::temp_directory_path() / "wendmoor-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) fuzz::Fail("mkdtemp");
    root = pattern;
    base = root / "base";
    outside = root / "outside";
    fs::create_directory(outside);
    Lay();
  }

  // The base with its folders and links, as at the start.
  void Lay() const {
    std::error_code ignored;
    fs::remove_all(base, ignored);
    fs::create_directories(base / "a" / "b");
    const std::pair<fs::path, fs::path> links[] = {
        {base / "a", "in"},
        {"a/b", "rel_in"},
        {outside, "out"},
        {outside / "x", "d_out"},
        {outside / "x" / "y", "d_out_dir"},
        {base / "m", "d_in"},
        {"m", "d_rel_in"},
        {"..", "up"},
        {"../../outside", "a/up2"},
        {"../outside/x", "rel_out"},
        {"d_out", "chain_out"},
        {"d_in", "chain_in"},
        {"out/x", "via_out"},
        {"loop", "loop"},
        {"../..", "a/b/top"},
        {"up/base/a", "round"},
    };
    for (const auto& [target, link] : links) fs::create_symlink(target, base / link, ignored);
  }
};

const Fixture& Folders() {
  static const Fixture* fixture = [] {
    auto* made = new Fixture();
    std::atexit([] {
      std::error_code ignored;
      fs::remove_all(Folders().root, ignored);
    });
    return made;
  }();
  return *fixture;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  const Fixture& fixture = Folders();
  const std::string_view name = fuzz::Text(data, size);
  const auto joined = rt::JoinContentName(fixture.base, name);
  if (!joined) return 0;
  if (!rt::IsValidContentName(name)) fuzz::Fail("a join accepted an invalid name");
  std::error_code error;
  fs::create_directories(joined->parent_path(), error);
  std::ofstream(*joined) << "x";
  if (!fs::is_empty(fixture.outside)) {
    fs::remove_all(fixture.outside, error);
    fs::create_directory(fixture.outside, error);
    fuzz::Fail("an accepted name created a file outside the base");
  }
  fixture.Lay();
  return 0;
}
