/*
 * Checks where the persistent data folder lies for given environment variables, and how the
 * process-wide paths are set and read. Both are shared by the whole process, so the tests restore
 * the values they change.
 */
#include "runtime/io/app_paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied because the pointer from getenv may not survive the setenv below.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value != nullptr) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedEnv() {
    // An empty optional means the variable was not set, which differs from being set to an empty
    // text.
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(AppPathsTest, PersistentDataFolderHonoursAbsoluteXdgDataHome) {
  ScopedEnv home("HOME", "/home/player");
  {
    ScopedEnv xdg("XDG_DATA_HOME", "/data/xdg");
    EXPECT_EQ(rt::AppPaths::DefaultPersistentDataFolder(), "/data/xdg/wendmoor");
  }
  // A relative or empty value is ignored and the folder under HOME is used, as when the variable
  // is missing.
  for (const char* ignored : {"relative/xdg", ""}) {
    ScopedEnv xdg("XDG_DATA_HOME", ignored);
    EXPECT_EQ(rt::AppPaths::DefaultPersistentDataFolder(), "/home/player/.local/share/wendmoor");
  }
  ScopedEnv xdg("XDG_DATA_HOME", nullptr);
  EXPECT_EQ(rt::AppPaths::DefaultPersistentDataFolder(), "/home/player/.local/share/wendmoor");
}

TEST(AppPathsTest, FoldersOfTheApplicationAndTheProcessWideValue) {
  rt::AppPaths saved = rt::AppPaths::Current();
  rt::AppPaths paths{"/opt/game", "/var/data"};
  EXPECT_EQ(paths.StreamingAssetsFolder(), "/opt/game/StreamingAssets");
  EXPECT_EQ(paths.ResourcesFolder(), "/opt/game/Resources");
  rt::AppPaths::SetCurrent(paths);
  EXPECT_EQ(rt::AppPaths::Current().application_folder, "/opt/game");
  EXPECT_EQ(rt::AppPaths::Current().persistent_data_folder, "/var/data");
  rt::AppPaths::SetCurrent(saved);
}

}  // namespace
