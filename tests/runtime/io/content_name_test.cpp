/*
 * Checks that a content name cannot lead to a path outside its base folder. IsValidContentName
 * judges the text alone, while JoinContentName also follows the links it meets on disk. The tests
 * go from fixed lists of names to a folder full of prepared links, and then to random trees in
 * which accepted names are really written. A second temporary folder stands for the outside and
 * has to stay empty.
 */
#include "runtime/io/content_name.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <system_error>

#include "temp_dir.h"

namespace {

TEST(ContentNameTest, AcceptsPlainRelativeNames) {
  // Dots are a problem only when "." or ".." is a whole component, so "...", "a..b" and ".hidden"
  // are ordinary names. UTF-8 bytes are allowed too.
  for (const char* name : {"bin.x", "ui/main.ABC123.x", "Version/FileIndex.bytes", "a", "...",
                           "a..b", ".hidden", "dir/.x", "name with spaces.x", "\xE4\xB8\xAD.x"}) {
    EXPECT_TRUE(rt::IsValidContentName(name)) << name;
  }
}

TEST(ContentNameTest, RefusesHostileNames) {
  // Apart from absolute paths and dot components, this covers empty components such as the end of
  // "a/", backslashes, colons and control characters. The length 3 keeps the null character inside
  // its name.
  const std::string hostile[] = {
      "",
      "/etc/passwd",
      "/",
      "..",
      "../x",
      "a/../b",
      "a/..",
      ".",
      "./a",
      "a/./b",
      "a//b",
      "a/",
      "//server/share",
      "a\\b",
      "..\\x",
      "C:x",
      "C:\\x",
      "c:/x",
      "x:",
      "a\tb",
      "a\nb",
      "a\rb",
      "\x7F",
      "a\x1F",
      std::string("a\0b", 3),
      "a/b/",
  };
  for (const auto& name : hostile) EXPECT_FALSE(rt::IsValidContentName(name)) << '"' << name << '"';
}

TEST(ContentNameTest, JoinStaysUnderTheBase) {
  test::TempDir dir;
  auto joined = rt::JoinContentName(dir.path(), "ui/main.x");
  ASSERT_TRUE(joined);
  EXPECT_EQ(*joined, dir.path() / "ui" / "main.x");
  // The base does not have to exist yet, and a slash at its end makes no difference. An empty base
  // gives no path at all.
  EXPECT_TRUE(rt::JoinContentName(dir.path() / "not-yet", "a/b.x"));
  EXPECT_TRUE(rt::JoinContentName(dir.path().string() + "/", "a.x"));
  EXPECT_FALSE(rt::JoinContentName(dir.path(), "../escape.x"));
  EXPECT_FALSE(rt::JoinContentName(dir.path(), "/etc/passwd"));
  EXPECT_FALSE(rt::JoinContentName("", "a.x"));
}

// Base and outside folders with links of every kind in the base.
class ContentNameLinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::filesystem::path& b = base_.path();
    const std::filesystem::path& o = outside_.path();
    // The relative links below reach the outside folder through its name, which relies on both
    // temporary folders having the same parent.
    const std::string outside_name = o.filename().string();
    std::filesystem::create_directory(b / "inner");
    Link(b / "inner", b / "alias");
    Link("inner", b / "rel");
    Link(o, b / "out");
    // Nothing exists at this target, but opening the link for writing would create the file there,
    // so a dangling link matters as much as a working one.
    Link(o / "missing", b / "dangling_out");
    Link(o / "missing_dir" / "deeper", b / "dangling_out_dir");
    Link(b / "missing", b / "dangling_in");
    Link("missing_too", b / "dangling_rel_in");
    Link("..", b / "up");
    // From inside "inner" the target ".." is the base itself and stays allowed, while the same
    // target one level higher leaves the base.
    Link("..", b / "inner" / "up");
    Link("../../" + outside_name, b / "inner" / "deep_up");
    Link("../" + outside_name + "/x", b / "rel_out");
    Link("dangling_out", b / "chain_out");
    Link("dangling_in", b / "chain_in");
    // This target passes through another link, "out", so resolving a single link is not enough.
    Link("out/missing", b / "via_out");
    Link("loop", b / "loop");
  }

  // This overload of create_symlink throws on failure, so a link that cannot be made fails the
  // test instead of going unnoticed.
  static void Link(const std::filesystem::path& target, const std::filesystem::path& link) {
    std::filesystem::create_symlink(target, link);
  }

  test::TempDir base_, outside_;
};

TEST_F(ContentNameLinkTest, JoinFollowsEveryLinkDanglingOrNot) {
  // What counts is where a path ends up, not whether it exists: "dangling_in/file.x" is accepted
  // and "dangling_out" is not. A loop has no end and is refused.
  const struct {
    const char* name;
    bool accepted;
  } cases[] = {
      {"alias/file.x", true},
      {"rel/file.x", true},
      {"dangling_in", true},
      {"dangling_in/file.x", true},
      {"dangling_rel_in", true},
      {"inner/up/file.x", true},
      {"chain_in", true},
      {"not/yet/there.x", true},
      {"out/file.x", false},
      {"dangling_out", false},
      {"dangling_out/file.x", false},
      {"dangling_out_dir", false},
      {"up/file.x", false},
      {"inner/deep_up/file.x", false},
      {"rel_out", false},
      {"chain_out", false},
      {"via_out", false},
      {"loop", false},
      {"loop/file.x", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(rt::JoinContentName(base_.path(), c.name).has_value(), c.accepted) << c.name;
  }
}

TEST_F(ContentNameLinkTest, WritingThroughADanglingLinkOutsideIsRefused) {
  EXPECT_FALSE(rt::JoinContentName(base_.path(), "dangling_out"));
  EXPECT_FALSE(rt::JoinContentName(base_.path(), "chain_out"));
  // The outside folder must still be empty, so the refused joins did not create the missing target
  // either.
  EXPECT_TRUE(std::filesystem::is_empty(outside_.path()));
}

// Creates a file the way a writer does: the missing folders, then the file itself, following
// links. Failing to is fine.
void CreateLikeAWriter(const std::filesystem::path& path) {
  std::error_code error;
  // Errors are dropped because a file written for an earlier name can stand where a folder is
  // needed now.
  std::filesystem::create_directories(path.parent_path(), error);
  std::ofstream(path) << "x";
}

// Random trees of folders and links, random names: what an accepted name creates is under the
// base, and nothing ever appears outside it.
TEST(ContentNameTest, WhatAJoinedNameCreatesStaysUnderTheBase) {
  std::mt19937 random(39);
  // The lambda is generic because it picks from arrays of different element types. The bounds of
  // the distribution are inclusive, hence the size minus 1.
  auto pick = [&random](const auto& list) {
    return list[std::uniform_int_distribution<std::size_t>(0, std::size(list) - 1)(random)];
  };
  int accepted = 0;
  for (int round = 0; round < 12; ++round) {
    test::TempDir base, outside;
    const std::filesystem::path folders[] = {base.path(), base.path() / "a",
                                             base.path() / "a" / "b"};
    std::filesystem::create_directories(base.path() / "a" / "b");
    // The targets mix paths outside, paths inside, climbs of different height and names of other
    // links, so chains and loops can arise.
    const std::filesystem::path targets[] = {outside.path(),
                                             outside.path() / "m",
                                             outside.path() / "m" / "n",
                                             base.path() / "m",
                                             base.path() / "a",
                                             "..",
                                             "../..",
                                             "../../..",
                                             "a",
                                             "m",
                                             "l0",
                                             "l1",
                                             "l2",
                                             "b/m",
                                             "../" + outside.path().filename().string() + "/q"};
    for (int i = 0; i < 6; ++i) {
      // The first three links lie in the base itself, where the targets "l0" to "l2" can find
      // them; the other three go into a random folder.
      const std::filesystem::path& folder = i < 3 ? folders[0] : pick(folders);
      std::error_code ignored;
      std::filesystem::create_symlink(pick(targets), folder / ("l" + std::to_string(i)), ignored);
    }
    const char* parts[] = {"a", "b", "m", "l0", "l1", "l2", "l3", "l4", "l5"};
    for (int i = 0; i < 60; ++i) {
      std::string name = pick(parts);
      // Zero to two further parts are added, so a name has one to three components, for instance
      // "a/l4/m".
      for (int n = std::uniform_int_distribution<int>(0, 2)(random); n > 0; --n) {
        name += std::string("/") + pick(parts);
      }
      // Files from earlier names stay in place, so the tree changes within a round and the join is
      // made right before its write.
      const std::optional<std::filesystem::path> joined = rt::JoinContentName(base.path(), name);
      if (!joined) continue;
      ++accepted;
      CreateLikeAWriter(*joined);
      // Checking after each write means the printed name is the one that got out.
      ASSERT_TRUE(std::filesystem::is_empty(outside.path())) << name;
      std::error_code error;
      // canonical needs an existing path, so an error here means that the writer created nothing
      // to check.
      const std::filesystem::path made = std::filesystem::canonical(*joined, error);
      if (!error) {
        const std::filesystem::path root = std::filesystem::canonical(base.path());
        // rfind from position 0 tests for a prefix. The added slash keeps a sibling such as
        // "base2" from passing as "base", and both sides are canonical in case the temporary
        // folder is itself reached through a link.
        EXPECT_EQ(made.string().rfind(root.string() + "/", 0), 0u) << name << " -> " << made;
      }
    }
  }
  // 12 * 60 = 720 names are tried. Without this bound the test would also pass if everything were
  // refused.
  EXPECT_GT(accepted, 200);
}

}  // namespace
