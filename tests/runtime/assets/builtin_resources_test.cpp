/*
 * Checks how a resource is loaded by its extensionless name from the Resources folder under the
 * current application path: which file a name picks, how long a result is kept and which names are
 * refused. The fixture points rt::AppPaths at a temporary folder, Put writes files below it, and
 * the tests then call Load. The paths are state shared by the whole process, so TearDown puts the
 * earlier ones back.
 */
#include "runtime/assets/builtin_resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "runtime/core/debug_log.h"
#include "runtime/io/app_paths.h"
#include "temp_dir.h"

namespace {

class BuiltinResourcesTest : public testing::Test {
 protected:
  void SetUp() override {
    saved_ = rt::AppPaths::Current();
    rt::AppPaths::SetCurrent({dir_.path() / "app", dir_.path() / "data"});
  }
  void TearDown() override { rt::AppPaths::SetCurrent(saved_); }

  // Replaces a file that already exists. The stream is a temporary, closed at the end of its
  // statement, so a Load that follows sees all the bytes; binary mode keeps line ends as given.
  void Put(const std::string& relative, const std::string& bytes) {
    std::filesystem::path file = dir_.path() / "app" / "Resources" / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
  }

  test::TempDir dir_;
  rt::AppPaths saved_;
};

TEST_F(BuiltinResourcesTest, FindsAResourceByPathWithoutExtension) {
  // The explicit length carries the string past its NUL: 3 bytes of byte order mark, 7 of JSON, 2
  // of line end, the NUL and "ta" make 15.
  const std::string bytes("\xEF\xBB\xBF{\"a\":1}\r\n\0tail", 15);
  Put("config.json", bytes);
  Put("Version/AppVersion.txt", "7.1.0");
  Put("ui/Panel.prefab", "{\"name\":\"Panel\"}");

  auto config = rt::BuiltinResources::Load("config");
  ASSERT_NE(config, nullptr);
  EXPECT_EQ(config->bytes, bytes);
  EXPECT_EQ(config->kind, rt::ResourceKind::Text);
  EXPECT_EQ(config->name, "config");
  EXPECT_EQ(config->file.filename(), "config.json");

  auto version = rt::BuiltinResources::Load("Version/AppVersion");
  ASSERT_NE(version, nullptr);
  EXPECT_EQ(version->bytes, "7.1.0");

  auto panel = rt::BuiltinResources::Load("ui/Panel");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->kind, rt::ResourceKind::Object);

  EXPECT_EQ(rt::BuiltinResources::Load("missing"), nullptr);
  EXPECT_EQ(rt::BuiltinResources::Load("config.json"), nullptr);  // names carry no extension
}

// json goes before bytes and txt, and xml before prefab, though both winners are written last.
TEST_F(BuiltinResourcesTest, TheFirstExtensionOfTheListWins) {
  Put("both.bytes", "bytes");
  Put("both.txt", "txt");
  Put("both.json", "json");
  EXPECT_EQ(rt::BuiltinResources::Load("both")->bytes, "json");
  Put("pair.prefab", "object");
  Put("pair.xml", "xml");
  EXPECT_EQ(rt::BuiltinResources::Load("pair")->bytes, "xml");
}

TEST_F(BuiltinResourcesTest, KeepsALoadedResourceUntilUnloaded) {
  Put("config.json", "first");
  auto first = rt::BuiltinResources::Load("config");
  Put("config.json", "second");
  // Compares pointers: the file has changed, yet the very same object comes back.
  EXPECT_EQ(rt::BuiltinResources::Load("config"), first);

  rt::BuiltinResources::Unload("config");
  auto again = rt::BuiltinResources::Load("config");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->bytes, "second");
  EXPECT_EQ(first->bytes, "first");  // a holder keeps what it took
}

TEST_F(BuiltinResourcesTest, RefusesNamesThatLeaveTheResourcesFolder) {
  std::ofstream(dir_.path() / "app" / "secret.txt") << "secret";
  Put("ok.txt", "ok");
  // Needs the Put above, which creates the Resources folder. The name "up/app/secret" has no dots
  // in it and leaves the folder only through this link.
  std::filesystem::create_directory_symlink(dir_.path(), dir_.path() / "app" / "Resources" / "up");
  rt::LogCapture log;
  for (const char* name : {"../secret", "/etc/hostname", "a\\b", "C:config", "", "up/app/secret"}) {
    EXPECT_EQ(rt::BuiltinResources::Load(name), nullptr) << name;
  }
  // Six names, six errors: the empty name is reported too.
  EXPECT_EQ(log.Count(rt::LogType::Error), 6u);
  EXPECT_NE(rt::BuiltinResources::Load("ok"), nullptr);
}

TEST_F(BuiltinResourcesTest, ResourcesBelongToTheirApplicationFolder) {
  Put("config.json", "app one");
  EXPECT_EQ(rt::BuiltinResources::Load("config")->bytes, "app one");
  // No Unload comes between, so a result kept for the first folder must not answer for the second.
  rt::AppPaths::SetCurrent({dir_.path() / "app2", dir_.path() / "data"});
  EXPECT_EQ(rt::BuiltinResources::Load("config"), nullptr);
}

}  // namespace
