/*
 * Checks that Utils finds texts and prefabs in a Resources folder by a path without extension, and
 * what it returns and logs when there is nothing to load.
 */
#include "resources/utils.h"

#include <gtest/gtest.h>

#include "engine/file_util.h"
#include "runtime/assets/prefab.h"
#include "runtime/core/debug_log.h"
#include "runtime/core/player.h"
#include "runtime/io/app_paths.h"
#include "runtime/io/file_system.h"
#include "temp_dir.h"

namespace {

using Tessary::Utils;

class UtilsTest : public ::testing::Test {
 protected:
  test::TempDir dir;
  rt::Player player;

  // Points the app paths at this test's own temporary directory, so that Put writes where Utils
  // will look.
  void SetUp() override { rt::AppPaths::SetCurrent({dir.path(), dir.path() / "data"}); }
  void Put(const std::string& name, const std::string& content) {
    auto path = (dir.path() / "Resources" / name).string();
    ASSERT_TRUE(Tessary::FileUtil::CreateDirectory(path));
    ASSERT_TRUE(rt::FileSystem::Current().WriteFile(path, content, false));
  }
};

TEST_F(UtilsTest, TextResources) {
  Put("Version/AppVersion.txt", "7.1.0");
  EXPECT_EQ(Utils::LoadStringFromResourcesPath("Version/AppVersion"), "7.1.0");
  // A missing text gives an empty string, so a caller cannot tell it from an empty file by the
  // result.
  EXPECT_EQ(Utils::LoadStringFromResourcesPath("Version/Missing"), "");
}

TEST_F(UtilsTest, ObjectResources) {
  Put("UI/Splash.prefab", R"({"name": "Splash", "children": [{"name": "Logo"}]})");
  auto resource = Utils::InstantiateFromResourcesPath("UI/Splash");
  // The loader returns a general object, so the test casts it to find out that a prefab was made.
  auto* prefab = dynamic_cast<rt::Prefab*>(resource.get());
  ASSERT_TRUE(prefab);
  auto splash = prefab->Instantiate();
  EXPECT_TRUE(splash->transform()->Find("Logo"));

  rt::LogCapture log;
  // An empty path and a missing resource both give an empty result; the logged message is what
  // tells them apart.
  EXPECT_FALSE(Utils::InstantiateFromResourcesPath(""));
  EXPECT_TRUE(log.Contains(rt::LogType::Error, "Null or empty resource file path!"));
  EXPECT_FALSE(Utils::InstantiateFromResourcesPath("UI/None"));
  EXPECT_TRUE(log.Contains(rt::LogType::Error, "Can not get resource from path: UI/None"));
}

}  // namespace
