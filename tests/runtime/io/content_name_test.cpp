#include "runtime/io/content_name.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "temp_dir.h"

namespace {

TEST(ContentNameTest, AcceptsPlainRelativeNames) {
  for (const char* name : {"bin.x", "ui/main.ABC123.x", "Version/FileIndex.bytes", "a", "...",
                           "a..b", ".hidden", "dir/.x", "name with spaces.x", "\xE4\xB8\xAD.x"}) {
    EXPECT_TRUE(rt::IsValidContentName(name)) << name;
  }
}

TEST(ContentNameTest, RefusesHostileNames) {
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
  EXPECT_TRUE(rt::JoinContentName(dir.path() / "not-yet", "a/b.x"));
  EXPECT_TRUE(rt::JoinContentName(dir.path().string() + "/", "a.x"));
  EXPECT_FALSE(rt::JoinContentName(dir.path(), "../escape.x"));
  EXPECT_FALSE(rt::JoinContentName(dir.path(), "/etc/passwd"));
  EXPECT_FALSE(rt::JoinContentName("", "a.x"));
}

TEST(ContentNameTest, JoinRefusesALinkThatLeadsOutOfTheBase) {
  test::TempDir base, outside;
  std::filesystem::create_directory_symlink(outside.path(), base.path() / "link");
  EXPECT_FALSE(rt::JoinContentName(base.path(), "link/file.x"));
  std::filesystem::create_directory(base.path() / "inner");
  std::filesystem::create_directory_symlink(base.path() / "inner", base.path() / "alias");
  EXPECT_TRUE(rt::JoinContentName(base.path(), "alias/file.x"));
}

}  // namespace
