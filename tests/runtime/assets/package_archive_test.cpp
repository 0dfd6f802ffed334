/*
 * Checks the package format from both ends: rt::PackageWriter building zip archives with a
 * manifest.json, and rt::PackageArchive opening them. Well-formed input goes through Build and
 * back through Open, and must keep its content, give identical bytes for identical content and
 * change its hash with any part tried here. Malformed input is made with RawZip or by altering
 * finished bytes, as the writer refuses bad names and meta itself. Failures come back as an
 * rt::Result whose error text the tests match by a fragment, so rewording a message can break
 * them.
 */
#include "runtime/assets/package_archive.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "package_test_support.h"
#include "runtime/assets/package_writer.h"

namespace {

using package_test::Build;
using package_test::RawZip;
using package_test::Text;
using ::testing::HasSubstr;

// The limits default to those of a fresh rt::PackageLimits; the limit tests pass their own with
// one field lowered.
rt::Result<std::shared_ptr<const rt::PackageArchive>> Open(const std::string& bytes,
                                                           const rt::PackageLimits& limits = {}) {
  return rt::PackageArchive::Open(bytes, limits);
}

// Listed out of path order on purpose for the tests on sorting. The blob needs its explicit length
// of 4, as a plain literal would end at its leading NUL, and the empty file checks that no bytes
// is still an asset.
std::vector<rt::PackageAsset> SampleAssets() {
  return {
      Text("Assets/WendMoor/bin/Main.bytes", "print('hi')\n"),
      {"Assets/WendMoor/data/blob.bin", rt::AssetType::Binary, std::string("\0\x01\xFF\0", 4), {}},
      {"Assets/WendMoor/ui/icon.png", rt::AssetType::Sprite, "not really a png",
       R"({"pixelsPerUnit": 50, "pivot": {"x": 0, "y": 1}})"},
      Text("Assets/WendMoor/bin/empty.bytes", ""),
  };
}

TEST(PackageArchiveTest, RoundTripKeepsNameDependenciesMetaAndExactBytes) {
  const std::string bytes = Build("bin.x", SampleAssets(), {"common.x", "lua.x"});
  auto archive = Open(bytes);
  ASSERT_TRUE(archive.ok()) << archive.error();
  const rt::PackageArchive& package = *archive.value();

  EXPECT_EQ(package.name(), "bin.x");
  EXPECT_EQ(package.contentHash().size(), 32u);
  EXPECT_EQ(package.dependencies(), (std::vector<std::string>{"common.x", "lua.x"}));
  std::vector<std::string> paths;
  for (const auto& entry : package.entries()) paths.push_back(entry.path);
  // Entries come sorted by path, whatever order they were added in. The order is by byte value, so
  // "Main" (M is 0x4D) stands before "empty" (e is 0x65), which an order ignoring case would turn
  // round.
  EXPECT_EQ(paths, (std::vector<std::string>{
                       "Assets/WendMoor/bin/Main.bytes", "Assets/WendMoor/bin/empty.bytes",
                       "Assets/WendMoor/data/blob.bin", "Assets/WendMoor/ui/icon.png"}));

  // Lookup ignores case, while the entry keeps the spelling it was written with.
  const rt::PackageArchive::Entry* blob = package.Find("assets/wendmoor/DATA/BLOB.BIN");
  ASSERT_NE(blob, nullptr);
  EXPECT_EQ(blob->bytes, std::string("\0\x01\xFF\0", 4));
  EXPECT_EQ(blob->type, rt::AssetType::Binary);
  EXPECT_EQ(package.Find("assets/wendmoor/bin/empty.bytes")->bytes, "");
  const rt::PackageArchive::Entry* icon = package.Find("Assets/WendMoor/ui/icon.png");
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->type, rt::AssetType::Sprite);
  EXPECT_EQ((*icon->meta)["pixelsPerUnit"].GetInt(), 50);
  // An asset added without meta still has an empty object here, so its meta can be read without a
  // null check.
  EXPECT_TRUE(package.Find("Assets/WendMoor/bin/Main.bytes")->meta->IsObject());
  EXPECT_EQ(package.Find("Assets/WendMoor/bin/missing.bytes"), nullptr);
  // The index is the position in the sorted entries: icon.png is the last of four.
  EXPECT_EQ(package.IndexOf("assets/wendmoor/ui/icon.png"), 3);
}

TEST(PackageArchiveTest, SameContentGivesSameBytesWhateverTheOrderOrTimeZone) {
  std::vector<rt::PackageAsset> reversed = SampleAssets();
  std::reverse(reversed.begin(), reversed.end());
  const char* old_zone = std::getenv("TZ");
  // Copied because setenv may invalidate the pointer that getenv returned.
  const std::string saved = old_zone ? old_zone : "";
  // Zip members carry local wall-clock times, so a writer that stamped them from the clock or
  // converted them by zone would differ between these two builds. Kiritimati is 14 hours ahead of
  // UTC. The C library picks up the changed variable at tzset.
  setenv("TZ", "UTC", 1);
  tzset();
  const std::string first = Build("bin.x", SampleAssets(), {"common.x"});
  setenv("TZ", "Pacific/Kiritimati", 1);
  tzset();
  const std::string second = Build("bin.x", reversed, {"common.x"});
  // A variable that was not set is removed again, since an empty TZ is not the same as none.
  if (old_zone) {
    setenv("TZ", saved.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
  // Two empty strings would pass the comparison below, so this rules them out.
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(first, second);
}

TEST(PackageArchiveTest, ContentHashFollowsEveryPartOfTheContent) {
  // Gives an empty string if the package does not open, so such a failure shows up as a hash and
  // not as an error.
  auto hash_of = [](std::vector<rt::PackageAsset> assets, std::vector<std::string> deps = {}) {
    auto archive = Open(Build("p.x", std::move(assets), deps));
    return archive.ok() ? archive.value()->contentHash() : std::string();
  };
  const std::string base = hash_of({Text("a/b.txt", "x")});
  EXPECT_EQ(base, hash_of({Text("a/b.txt", "x")}));
  EXPECT_NE(base, hash_of({Text("a/b.txt", "y")}));
  EXPECT_NE(base, hash_of({Text("a/c.txt", "x")}));
  // Only the type differs from base here, only the meta in the next line and only the dependencies
  // in the one after.
  EXPECT_NE(base, hash_of({{"a/b.txt", rt::AssetType::Binary, "x", {}}}));
  EXPECT_NE(base, hash_of({{"a/b.txt", rt::AssetType::Text, "x", R"({"k": 1})"}}));
  EXPECT_NE(base, hash_of({Text("a/b.txt", "x")}, {"d.x"}));
  // Path and bytes are length-delimited: moving a character across the boundary tells.
  EXPECT_NE(hash_of({Text("a/bx", "y")}), hash_of({Text("a/b", "xy")}));
}

// The add calls report nothing that is looked at here; each refusal is read from the result of
// Build.
TEST(PackageArchiveTest, WriterRefusesBadNamesAndMeta) {
  struct Case {
    std::string package;
    std::vector<std::string> dependencies;
    std::vector<rt::PackageAsset> assets;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"../bin.x", {}, {}, "not a valid package name"},
      {"", {}, {}, "not a valid package name"},
      {"bin.x", {"../x"}, {}, "not a valid dependency name"},
      {"bin.x", {"bin.x"}, {}, "depends on itself"},
      {"bin.x", {}, {Text("../evil.txt", "")}, "not a valid asset path"},
      {"bin.x", {}, {Text("/etc/passwd", "")}, "not a valid asset path"},
      {"bin.x", {}, {Text("a\\b.txt", "")}, "not a valid asset path"},
      {"bin.x", {}, {Text("C:/x.txt", "")}, "not a valid asset path"},
      {"bin.x", {}, {Text("a//b.txt", "")}, "not a valid asset path"},
      {"bin.x", {}, {Text("a/\x01.txt", "")}, "not a valid asset path"},
      {"bin.x", {}, {Text("a/\xFF.txt", "")}, "not a valid asset path"},
      {"bin.x", {}, {Text("MANIFEST.json", "")}, "is taken"},
      {"bin.x", {}, {Text("a/X.txt", ""), Text("A/x.txt", "")}, "is taken"},
      {"bin.x", {}, {{"a.txt", rt::AssetType::Text, "", "[1]"}}, "is not an object"},
      {"bin.x", {}, {{"a.txt", rt::AssetType::Text, "", "{"}}, "is not JSON"},
      {"bin.x", {}, {{"a.txt", rt::AssetType::Text, "", R"({"k": "\udc00"})"}}, "not UTF-8"},
      // Long enough to live on the heap, ending in a lead byte whose sequence is cut short.
      {std::string(40, 'p') + "\xF0", {}, {}, "not a valid package name"},
      {"bin.x", {std::string(40, 'd') + "\xE2"}, {}, "not a valid dependency name"},
      {"bin.x", {}, {Text(std::string(40, 'a') + "\xF4", "")}, "not a valid asset path"},
  };
  for (const Case& c : cases) {
    rt::PackageWriter writer(c.package);
    for (const std::string& dependency : c.dependencies) writer.AddDependency(dependency);
    for (const rt::PackageAsset& asset : c.assets) writer.AddAsset(asset);
    rt::Result<rt::BuiltPackage> built = writer.Build();
    // The first path is printed only if there is one, as indexing an empty vector is undefined.
    ASSERT_FALSE(built.ok()) << c.package << " " << (c.assets.empty() ? "" : c.assets[0].path);
    EXPECT_THAT(built.error(), HasSubstr(c.error));
  }
}

// The argument is pasted in as raw text, so it has to be a JSON array already. The contentHash is
// a fixed "h" and not computed from the assets.
std::string Manifest(const std::string& assets) {
  return R"({"name": "p.x", "contentHash": "h", "dependencies": [], "assets": )" + assets + "}";
}

TEST(PackageArchiveTest, RefusesWhatIsNotAWellFormedPackage) {
  const std::string good = Build("p.x", {Text("a/b.txt", "hello hello hello hello")});
  std::string flipped = good;
  // Is 0 if the text is not found. A real hit cannot be at 0, because a zip file starts with "PK",
  // so the assertion below fails exactly when the text is visible.
  const std::size_t data = flipped.find("hello") != std::string::npos ? flipped.find("hello") : 0;
  ASSERT_EQ(data, 0u) << "the member is deflated, so its text does not show";
  // Starting at 10 skips the local header at offset 0, which belongs to the first member, and
  // finds the next one.
  const std::size_t member_header = flipped.find(std::string("PK\x03\x04", 4), 10);
  ASSERT_NE(member_header, std::string::npos);
  // A local header has 30 fixed bytes, followed by the name, 7 bytes for "a/b.txt". Adding 2 lands
  // on the third byte of the data, which holds as long as the header has no extra field.
  flipped[member_header + 30 + 7 + 2] ^= 0x55;  // inside the deflated bytes of a/b.txt

  // The false leaves the members stored without compression, so the text can be found and altered
  // in place.
  std::string stored =
      RawZip({{"manifest.json", Manifest(R"([{"path": "a.txt", "type": "text"}])")},
              {"a.txt", "stored-bytes"}},
             false);
  // Turns the "r" of "stored" into "s". The length stays the same and there is no deflate stream
  // to break, which leaves the checksum to tell.
  stored[stored.find("stored-bytes") + 3] ^= 0x01;  // the checksum no longer matches

  struct Case {
    std::string label;
    std::string bytes;
    std::string error;
  };
  // Each case breaks one rule, with the rest kept plausible so that the expected error is the one
  // reached. The spare b.txt in "listed asset without member" and in "asset listed twice" keeps
  // the number of members equal to the number listed; otherwise the count could be what is
  // reported. The manifest itself is not counted: "member not listed" has three members in the zip
  // and reports 2.
  const std::vector<Case> cases = {
      {"empty", "", "empty"},
      {"text", "just some text, no archive", "not a zip archive"},
      {"png", package_test::Png(2, 2, {1, 2, 3, 4}, {5, 6, 7, 8}), "not a zip archive"},
      {"cut in half", good.substr(0, good.size() / 2), "truncated"},
      {"last byte cut", good.substr(0, good.size() - 1), "truncated"},
      {"flipped member byte", flipped, "corrupt"},
      {"flipped stored byte", stored, "member 'a.txt' is corrupt"},
      {"no manifest", RawZip({{"a/b.txt", "x"}}), "no manifest.json"},
      {"manifest not json", RawZip({{"manifest.json", "{nope"}}), "malformed manifest.json"},
      {"manifest an array", RawZip({{"manifest.json", "[]"}}), "not a JSON object"},
      {"manifest without name", RawZip({{"manifest.json", R"({"assets": []})"}}), "\"name\""},
      {"manifest with bad name", RawZip({{"manifest.json", R"({"name": "../p.x", "assets": []})"}}),
       "\"name\""},
      {"assets not an array", RawZip({{"manifest.json", R"({"name": "p.x", "assets": 3})"}}),
       "\"assets\""},
      {"unknown type",
       RawZip({{"manifest.json", Manifest(R"([{"path": "a.txt", "type": "sound"}])")},
               {"a.txt", "x"}}),
       "no known \"type\""},
      {"meta not an object",
       RawZip({{"manifest.json", Manifest(R"([{"path": "a.txt", "type": "text", "meta": 1}])")},
               {"a.txt", "x"}}),
       "\"meta\""},
      {"listed asset without member",
       RawZip(
           {{"manifest.json", Manifest(R"([{"path": "a.txt", "type": "text"}])")}, {"b.txt", "x"}}),
       "no member"},
      {"member not listed",
       RawZip({{"manifest.json", Manifest(R"([{"path": "a.txt", "type": "text"}])")},
               {"a.txt", "x"},
               {"b.txt", "y"}}),
       "lists 1 assets but the archive holds 2"},
      {"asset listed twice",
       RawZip(
           {{"manifest.json",
             Manifest(R"([{"path": "a.txt", "type": "text"}, {"path": "a.txt", "type": "text"}])")},
            {"a.txt", "x"},
            {"b.txt", "y"}}),
       "listed twice"},
      {"dependency not a name",
       RawZip({{"manifest.json", R"({"name": "p.x", "dependencies": ["a/../b"], "assets": []})"}}),
       "dependency"},
  };
  for (const Case& c : cases) {
    auto archive = Open(c.bytes);
    ASSERT_FALSE(archive.ok()) << c.label;
    EXPECT_THAT(archive.error(), HasSubstr(c.error)) << c.label;
  }
}

TEST(PackageArchiveTest, RefusesHostileEntryNamesBeforeReadingAnything) {
  for (const std::string name :
       {"../evil.txt", "/etc/passwd", "a/../../b", "a\\b.txt", "c:evil", "a/./b", "dir/"}) {
    // The manifest lists no assets although a second member exists, which would be an error of its
    // own. Getting "refused name" instead shows that names are checked first.
    auto archive = Open(RawZip({{"manifest.json", Manifest("[]")}, {name, "x"}}));
    ASSERT_FALSE(archive.ok()) << name;
    EXPECT_THAT(archive.error(), HasSubstr("refused name")) << name;
  }
  // Two names that differ only in case count as the same entry.
  auto twice = Open(RawZip({{"manifest.json", Manifest("[]")}, {"a.txt", "x"}, {"A.txt", "y"}}));
  ASSERT_FALSE(twice.ok());
  EXPECT_THAT(twice.error(), HasSubstr("twice"));
}

TEST(PackageArchiveTest, LimitsAreCheckedAgainstTheDirectory) {
  const std::string bomb = Build("p.x", {Text("zeros.txt", std::string(8 << 20, '\0'))});
  EXPECT_LT(bomb.size(), 64u << 10) << "eight megabytes of zeros deflate to little";

  rt::PackageLimits small;
  // The limit is 1048576 bytes and the member declares 8 << 20, which is 8388608, though the
  // archive itself is under 65536.
  small.max_member_size = 1 << 20;
  auto member = Open(bomb, small);
  ASSERT_FALSE(member.ok());
  EXPECT_THAT(member.error(), HasSubstr("'zeros.txt' is 8388608 bytes, more than the limit"));

  rt::PackageLimits total;
  // Either text alone fits into 100 bytes; the two together make 120 and do not.
  total.max_total_size = 100;
  auto sum =
      Open(Build("p.x", {Text("a.txt", std::string(60, 'a')), Text("b.txt", std::string(60, 'b'))}),
           total);
  ASSERT_FALSE(sum.ok());
  EXPECT_THAT(sum.error(), HasSubstr("more than the limit of 100 bytes"));

  rt::PackageLimits entries;
  // The manifest counts as an entry here: three assets make 4 and are refused, two make 3 and sit
  // exactly on the limit.
  entries.max_entries = 3;
  auto many = Open(Build("p.x", {Text("a", ""), Text("b", ""), Text("c", "")}), entries);
  ASSERT_FALSE(many.ok());
  EXPECT_THAT(many.error(), HasSubstr("holds 4 entries, more than the limit of 3"));
  EXPECT_TRUE(Open(Build("p.x", {Text("a", ""), Text("b", "")}), entries).ok());

  rt::PackageLimits file;
  // This limit is on the archive as a whole. The 200 bytes deflate to a few, but two members need
  // two local headers of 30 bytes, two directory records of 46 and an end record of 22, which is
  // 174 before any name or data.
  file.max_file_size = 100;
  auto big = Open(Build("p.x", {Text("a", std::string(200, 'x'))}), file);
  ASSERT_FALSE(big.ok());
  EXPECT_THAT(big.error(), HasSubstr("more than the limit of 100"));
}

TEST(PackageArchiveTest, MemberLargerThanItsDeclaredSizeIsRefused) {
  std::string zip = RawZip({{"manifest.json", Manifest(R"([{"path": "a.txt", "type": "text"}])")},
                            {"a.txt", std::string(100000, 'z')}});
  // The declared size of 10 would pass the size limits, while the member really holds 100000
  // bytes. The mismatch has to be noticed when the data is unpacked, and the whole archive is
  // refused instead of the member being cut to 10 bytes.
  package_test::DeclareSize(zip, "a.txt", 10);
  auto archive = Open(zip);
  ASSERT_FALSE(archive.ok());
  EXPECT_THAT(archive.error(), HasSubstr("corrupt"));
}

}  // namespace
