/*
 * Packs real source trees on disk with ContentPacker::Pack and reads the results back, as raw
 * archives or through rt::AssetBundle. The fixture tests write their source with Put, then call
 * Pack with options whose source and output are sibling folders, and compare the returned index
 * with the files written. Put has to come first because Pack works from what is on disk. Refusal
 * tests check the error text and also that the output folder was not created. The last two tests
 * call the name helpers directly and need no files.
 */
#include "app/content_packer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/file_util.h"
#include "runtime/assets/asset_bundle.h"
#include "runtime/assets/resources.h"
#include "runtime/assets/sprite.h"
#include "runtime/assets/text_asset.h"
#include "runtime/assets/texture2d.h"
#include "runtime/core/debug_log.h"
#include "runtime/io/digest.h"
#include "runtime/io/file_system.h"
#include "temp_dir.h"

namespace {

using Quillory::ContentPacker;
using Quillory::PackOptions;
using ::testing::HasSubstr;

// GoogleTest builds a new fixture object for each test, so no test sees another one's files. The
// source and output folders are siblings, which keeps packed files out of the next pack's input.
// Nothing here creates the output folder, so its absence after a refusal shows that Pack wrote
// nothing.
class ContentPackerTest : public ::testing::Test {
 protected:
  // Parent folders are made first, so callers may name nested paths. A second call with the same
  // path is expected to replace the content, as the tests that rewrite pack.json rely on. A failed
  // ASSERT leaves only this helper; the calling test goes on.
  void Put(const std::string& path, const std::string& bytes) {
    const std::filesystem::path file = source() / path;
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(rt::FileSystem::Current().WriteFile(file, bytes, false).ok()) << path;
  }

  // ASSERT macros need a void return, so a failed read is recorded with EXPECT and an empty string
  // is returned for the caller to compare.
  std::string Read(const std::filesystem::path& file) {
    rt::Result<std::string> bytes = rt::FileSystem::Current().ReadFile(file);
    EXPECT_TRUE(bytes.ok()) << file;
    return bytes.ok() ? bytes.value() : std::string();
  }

  std::filesystem::path source() const { return dir_.path() / "src"; }
  std::filesystem::path output() const { return dir_.path() / "out"; }

  // Returns a new object on each call, so a test can change its own copy. Fields other than the
  // two folders keep their defaults.
  PackOptions Options() const {
    PackOptions options;
    options.source = source();
    options.output = output();
    return options;
  }

  test::TempDir dir_;
};

// Encodes a real image instead of filler bytes, so assets loaded as textures or sprites have
// something to decode.
std::string Png(int w, int h) {
  rt::Texture2D texture(w, h);
  texture.SetPixel(0, 0, {255, 0, 0, 255});
  return texture.EncodeToPNG();
}

// The folder "UI" gives the package "ui.x": the package name is lowercased, while the asset name
// "UI/Back.png" keeps its case. A file directly in the source root only draws a warning and does
// not fail the pack.
TEST_F(ContentPackerTest, OnePackagePerTopLevelFolderWithItsIndexInTheExactFormat) {
  Put("bin/main.bytes", "print('main')");
  Put("bin/ui/Panel.bytes", "return {}");
  Put("UI/Back.png", Png(2, 2));
  Put("readme.txt", "at the top: in no package");
  // Must exist before Pack runs, since the warning checked below is logged during that call.
  rt::LogCapture log;

  rt::Result<Quillory::PackResult> packed = ContentPacker::Pack(Options());
  ASSERT_TRUE(packed.ok()) << packed.error();
  EXPECT_TRUE(log.Contains(rt::LogType::Warning, "'readme.txt' is in no package"));

  const auto& records = packed.value().index.FileList();
  ASSERT_EQ(records.size(), 2u);
  // The index starts with the UTF-8 byte order mark. Each package then adds one line of
  // tab-separated fields: name, content hash, file MD5, size, and asset names joined by
  // semicolons, followed by a closing tab with nothing after it.
  std::string expected = "\xEF\xBB\xBF";
  const std::vector<std::pair<std::string, std::string>> packages = {
      {"bin.x", "bin/main.bytes;bin/ui/Panel.bytes"}, {"ui.x", "UI/Back.png"}};
  for (std::size_t i = 0; i < packages.size(); ++i) {
    const auto& [name, assets] = packages[i];
    const std::string bytes = Read(output() / name);
    auto archive = rt::PackageArchive::Open(bytes, {});
    ASSERT_TRUE(archive.ok()) << archive.error();
    EXPECT_EQ(records[i]->FileName(), name);
    // The content hash is read from the opened archive, while the MD5 below covers all bytes of
    // the file. They are separate values and the index has to carry both.
    EXPECT_EQ(records[i]->ContentHash(), archive.value()->contentHash());
    EXPECT_EQ(records[i]->FileMd5(), rt::HexUpper(rt::Md5(bytes)));
    // Checks the same digest through FileUtil, so both helpers must agree on upper-case hex as
    // well as on the value.
    EXPECT_EQ(records[i]->FileMd5(), Tessary::FileUtil::GetMD5((output() / name).string()));
    EXPECT_EQ(records[i]->Size(), static_cast<std::int32_t>(bytes.size()));
    expected += name + "\t" + archive.value()->contentHash() + "\t" + rt::HexUpper(rt::Md5(bytes)) +
                "\t" + std::to_string(bytes.size()) + "\t" + assets + "\t\n";
  }
  EXPECT_EQ(Read(output() / "Version/FileIndex.bytes"), expected);
  // Options() sets no version, and without one no version file may appear.
  EXPECT_FALSE(std::filesystem::exists(output() / "Version/Version.bytes"));
}

TEST_F(ContentPackerTest, IndexNamesJoinedWithTheAssetRootFindTheAssets) {
  Put("bin/a/b/c.bytes", "module c");
  Put("localization/en/Items.bytes", "sword=Sword");
  rt::Result<Quillory::PackResult> packed = ContentPacker::Pack(Options());
  ASSERT_TRUE(packed.ok()) << packed.error();

  auto bin = rt::AssetBundle::LoadFromFile((output() / "bin.x").string());
  auto local = rt::AssetBundle::LoadFromFile((output() / "localization.x").string());
  ASSERT_TRUE(bin && local);
  // The asset load: the relative asset path joined with the index name.
  const std::string name(packed.value().index.FileList()[0]->AssetNames().front());
  EXPECT_EQ(name, "bin/a/b/c.bytes");
  auto by_index =
      bin->LoadAsset<rt::TextAsset>(Tessary::FileUtil::PathCombine("Assets/WendMoor", name));
  // The script cache: its folder, the module path and ".bytes".
  auto by_module = bin->LoadAsset<rt::TextAsset>("assets/wendmoor/bin/a/b/c.bytes");
  ASSERT_TRUE(by_index);
  // One path is spelled "Assets/WendMoor/..." and the other "assets/wendmoor/...". Equal results
  // show that lookup ignores case and that both spellings reach the same loaded asset.
  EXPECT_TRUE(by_index == by_module);
  EXPECT_EQ(by_index->bytes(), "module c");
  // The text-table cache writes its folder in its own case.
  EXPECT_TRUE(local->LoadAsset<rt::TextAsset>("assets/wendMoor/localization/en/Items.bytes"));
  bin->Unload(true);
  local->Unload(true);
  rt::Resources::UnloadUnusedAssets();
}

TEST_F(ContentPackerTest, HashBearingNamesAndTheVersionFile) {
  Put("bin/main.bytes", "x");
  PackOptions options = Options();
  options.hashInFileNames = true;
  options.version = "7.1.12";
  rt::Result<Quillory::PackResult> packed = ContentPacker::Pack(options);
  ASSERT_TRUE(packed.ok()) << packed.error();
  const auto& record = *packed.value().index.FileList()[0];
  EXPECT_EQ(record.FileName(), "bin.x") << "the index keeps the plain name";
  // Only the file on disk carries the hash, as in bin.<hash>.x. A reader of the index has to
  // combine the plain name with ContentHash to find the file.
  EXPECT_TRUE(std::filesystem::exists(output() / ("bin." + record.ContentHash() + ".x")));
  EXPECT_FALSE(std::filesystem::exists(output() / "bin.x"));
  EXPECT_EQ(Read(output() / "Version/Version.bytes"), "7.1.12\n");
  // The temporary name must be gone once Pack has returned.
  EXPECT_FALSE(std::filesystem::exists(output() / "Version/Version.bytes.tmp"));

  options.version = "7.1";
  // The first pack already created the usual output folder. A new path is needed for the last
  // check to show that the bad version was refused before anything was written.
  options.output = dir_.path() / "other";
  rt::Result<Quillory::PackResult> refused = ContentPacker::Pack(options);
  ASSERT_FALSE(refused.ok());
  EXPECT_THAT(refused.error(), HasSubstr("'7.1' is not a version"));
  EXPECT_FALSE(std::filesystem::exists(options.output));
}

TEST_F(ContentPackerTest, TheSameSourceGivesTheSameFiles) {
  Put("bin/main.bytes", "print('main')");
  Put("bin/z/last.lua", "return 1");
  Put("ui/Back.png", Png(3, 3));
  PackOptions first = Options();
  PackOptions second = Options();
  second.output = dir_.path() / "again";
  ASSERT_TRUE(ContentPacker::Pack(first).ok());
  // Moves one source file's modification time five hours ahead between the packs. A time stamp
  // copied into a package or the index would make the two outputs differ.
  std::filesystem::last_write_time(
      source() / "bin/main.bytes",
      std::filesystem::file_time_type::clock::now() + std::chrono::hours(5));
  ASSERT_TRUE(ContentPacker::Pack(second).ok());
  for (const char* file : {"bin.x", "ui.x", "Version/FileIndex.bytes"}) {
    EXPECT_EQ(Read(first.output / file), Read(second.output / file)) << file;
  }
}

TEST_F(ContentPackerTest, RuleFileChoosesPackagesTypesDependenciesAndMeta) {
  Put("pack.json", R"({
    "types": {".icon": "sprite"},
    "packages": [
      {"name": "bin.x", "folders": ["bin"], "globs": ["shared/**/*.lua"],
       "dependencies": ["common.x"]},
      {"name": "prefab/spriteatlas/ui_main.x", "globs": ["prefab/spriteatlas/UI_Main.*"]},
      {"name": "common.x", "folders": ["shared"], "types": {".png": "sprite"}}]})");
  Put("bin/main.lua", "main");
  Put("shared/deep/er/util.lua", "util");
  Put("shared/Logo.png", Png(4, 4));
  Put("shared/Logo.png.meta", R"({"pivot": {"x": 0, "y": 0}, "pixelsPerUnit": 4})");
  // There is no asset "shared/lost" for this file to describe, which is worth a warning but must
  // not stop the pack.
  Put("shared/lost.meta", "{}");
  Put("prefab/spriteatlas/UI_Main.spriteatlas", Png(8, 4));
  Put("prefab/spriteatlas/UI_Main.spriteatlas.meta",
      R"({"sprites": [{"name": "a", "rect": {"x": 0, "y": 0, "width": 4, "height": 4}}]})");
  rt::LogCapture log;
  rt::Result<Quillory::PackResult> packed = ContentPacker::Pack(Options());
  ASSERT_FALSE(packed.ok()) << "util.lua is in two packages";
  EXPECT_THAT(packed.error(),
              HasSubstr("'shared/deep/er/util.lua' belongs to both bin.x and common.x"));

  Put("pack.json", R"({
    "packages": [
      {"name": "bin.x", "folders": ["bin"], "globs": ["shared/**/*.lua"],
       "dependencies": ["common.x"]},
      {"name": "prefab/spriteatlas/ui_main.x", "globs": ["prefab/spriteatlas/UI_Main.*"]},
      {"name": "common.x", "globs": ["shared/*.png"], "types": {".png": "sprite"}}]})");
  packed = ContentPacker::Pack(Options());
  ASSERT_TRUE(packed.ok()) << packed.error();
  // The capture spans both Pack calls, so this holds whichever of them logged the warning.
  EXPECT_TRUE(log.Contains(rt::LogType::Warning, "'shared/lost.meta' describes no asset"));
  const auto& records = packed.value().index.FileList();
  ASSERT_EQ(records.size(), 3u);
  // Records are in name order, not rule order: common.x comes last in pack.json but second here.
  EXPECT_EQ(records[0]->FileName(), "bin.x");
  EXPECT_EQ(records[0]->AssetNames(),
            (std::vector<std::string>{"bin/main.lua", "shared/deep/er/util.lua"}));
  EXPECT_EQ(records[0]->Dependences(), std::vector<std::string>{"common.x"});
  EXPECT_EQ(records[1]->FileName(), "common.x");
  EXPECT_EQ(records[2]->FileName(), "prefab/spriteatlas/ui_main.x");

  auto common = rt::AssetBundle::LoadFromFile((output() / "common.x").string());
  ASSERT_TRUE(common);
  auto logo = common->LoadAsset<rt::Sprite>("Assets/WendMoor/shared/Logo.png");
  ASSERT_TRUE(logo);
  // The value 4 comes from Logo.png.meta, so this shows that the settings beside the image reached
  // the packed sprite.
  EXPECT_EQ(logo->pixelsPerUnit(), 4.0f);
  EXPECT_EQ(common->GetAllAssetNames().size(), 1u) << "a .meta file is no asset";
  auto atlas_package =
      rt::AssetBundle::LoadFromFile((output() / "prefab/spriteatlas/ui_main.x").string());
  ASSERT_TRUE(atlas_package);
  EXPECT_TRUE(atlas_package->LoadAsset<rt::Sprite>(
      "assets/wendmoor/prefab/spriteatlas/UI_Main.spriteatlas"));
  common->Unload(true);
  atlas_package->Unload(true);
  rt::Resources::UnloadUnusedAssets();
}

// The source holds one valid file, so each refusal must come from the rules.
TEST_F(ContentPackerTest, MalformedRuleFilesAreRefused) {
  Put("bin/a.txt", "a");
  // Each pair is a rule file and a fragment its error must contain. The raw literals keep both
  // backslashes, so JSON reads "c:\\x" as a name with a single one.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"{", "not JSON"},
      {"[]", "not a JSON object"},
      {"{}", "\"packages\" must be an array"},
      {R"({"packages": [{}]})", "needs a \"name\""},
      {R"({"packages": [{"name": "bin"}]})", "not a package name"},
      {R"({"packages": [{"name": "../bin.x"}]})", "not a package name"},
      {R"({"packages": [{"name": "a.x"}, {"name": "a.x"}]})", "listed twice"},
      {R"({"packages": [{"name": "a.x", "folders": ["../up"]}]})", "not a valid content name"},
      {R"({"packages": [{"name": "a.x", "dependencies": ["c:\\x"]}]})", "not a valid content name"},
      {R"({"packages": [{"name": "a.x", "globs": "bin/*"}]})", "\"globs\" must be an array"},
      {R"({"types": {".png": "picture"}, "packages": []})", "'.png' is not one of those"},
      {R"({"packages": [{"name": "a.x", "types": {"png": "texture"}}]})", "'png' is not one"},
      {R"({"packages": [{"name": "a.x", "dependencies": ["a.x"], "folders": ["bin"]}]})",
       "depends on itself"},
  };
  for (const auto& [rules, error] : cases) {
    Put("pack.json", rules);
    rt::Result<Quillory::PackResult> packed = ContentPacker::Pack(Options());
    ASSERT_FALSE(packed.ok()) << rules;
    EXPECT_THAT(packed.error(), HasSubstr(error)) << rules;
    // The output folder is shared by all rounds, so a round that created it would also fail this
    // check in the later ones.
    EXPECT_FALSE(std::filesystem::exists(output())) << rules;
  }
}

TEST_F(ContentPackerTest, HostileAssetNamesAreRefusedBeforeAnythingIsWritten) {
  // The names hold a backslash, a colon, a control character and bytes that are not valid UTF-8.
  // Each hex escape ends where the next character is no hex digit, here at the dot or the next
  // backslash.
  for (const std::string name :
       {"bin/back\\slash.txt", "bin/c:drive.txt", "bin/bell\x07.txt", "bin/\xFF\xFE.txt"}) {
    // A new folder for each round keeps one bad name from causing the refusal expected of the
    // next.
    test::TempDir scratch;
    const std::filesystem::path file = scratch.path() / "src" / name;
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(rt::FileSystem::Current().WriteFile(file, "x", false).ok());
    PackOptions options;
    options.source = scratch.path() / "src";
    options.output = scratch.path() / "out";
    rt::Result<Quillory::PackResult> packed = ContentPacker::Pack(options);
    ASSERT_FALSE(packed.ok()) << name;
    // Either message will do, so the test does not fix which check catches a given name.
    EXPECT_THAT(packed.error(), ::testing::AnyOf(HasSubstr("not a valid content name"),
                                                 HasSubstr("not a valid asset path")))
        << name;
    EXPECT_FALSE(std::filesystem::exists(options.output)) << name;
  }
  PackOptions options = Options();
  Put("bin/a.txt", "a");
  // The source is valid here, which leaves the index name climbing out of its folder as the reason
  // for the refusal.
  options.indexName = "../index.bytes";
  EXPECT_THAT(ContentPacker::Pack(options).error(), HasSubstr("index name"));
}

// Only the last dot counts: "a.b/c.d.x" with "h" becomes "a.b/c.d.h.x". An empty hash still gets
// its own dot, so "ui/main.x" turns into "ui/main..x".
TEST(ContentPackerNamesTest, HashGoesBeforeTheLastDot) {
  EXPECT_EQ(ContentPacker::HashedFileName("bin.x", "H"), "bin.H.x");
  EXPECT_EQ(ContentPacker::HashedFileName("ui/main.x", "9f3c"), "ui/main.9f3c.x");
  EXPECT_EQ(ContentPacker::HashedFileName("ui/main.x", ""), "ui/main..x");
  EXPECT_EQ(ContentPacker::HashedFileName("a.b/c.d.x", "h"), "a.b/c.d.h.x");
}

TEST(ContentPackerNamesTest, GlobsMatchWithinAndAcrossParts) {
  const std::vector<std::tuple<std::string, std::string, bool>> cases = {
      {"bin/*.lua", "bin/main.lua", true},
      {"bin/*.lua", "bin/sub/main.lua", false},
      {"bin/**/*.lua", "bin/main.lua", true},
      {"bin/**/*.lua", "bin/a/b/main.lua", true},
      {"**", "any/thing", true},
      {"bin/?.txt", "bin/a.txt", true},
      {"bin/?.txt", "bin/ab.txt", false},
      {"bin/*", "bin", false},
      {"ui/UI_*.png", "ui/UI_Main.png", true},
      {"ui/UI_*.png", "ui/ui_main.png", false},
      {"*a*b*", "xaybz", true},
      {"*a*b", "xaybz", false},
  };
  for (const auto& [glob, path, matches] : cases) {
    EXPECT_EQ(ContentPacker::GlobMatches(glob, path), matches) << glob << " " << path;
  }
}

}  // namespace
