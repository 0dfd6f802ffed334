// The launcher's small pieces in one process: deep-link switches, the clearing of content left
// by an earlier application version, and the build date.

#include "app/launcher.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/build_date.h"
#include "app/composition.h"
#include "app/main_application.h"
#include "app/new_app_processor.h"
#include "app/rules.h"
#include "app/unload_splash.h"
#include "engine/apm_base.h"
#include "engine/bridge_core.h"
#include "engine/engine_system.h"
#include "engine/local_storage.h"
#include "runtime/assets/sprite.h"
#include "runtime/assets/texture2d.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/device/player_prefs.h"
#include "runtime/io/app_paths.h"
#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Quillory::Rules;
using Tessary::LocalStorage;

TEST(RulesTest, IsEnableMatchesWholeParametersAndExactValues) {
  struct Case {
    const char* args;
    const char* key;
    bool enabled;
  };
  // The key has to be a whole parameter name, so xapm does not count as apm, and the value has to
  // be exactly true: True and true1 are both refused. With a key given twice the first one
  // decides, so false followed by true is off.
  for (const Case c :
       {Case{"wendmoor://open?apm=true&x=1", "apm", true}, Case{"apm=true", "apm", true},
        Case{"x=1&apm=true", "apm", true}, Case{"?apm=True", "apm", false},
        Case{"?apm=true1", "apm", false}, Case{"xapm=true", "apm", false},
        Case{"?apm=false&apm=true", "apm", false}, Case{"", "apm", false},
        // A key is matched as the text it is, never as a pattern.
        Case{"?a.m=true", "a.m", true}, Case{"?apm=true", "a.m", false},
        Case{"?x=true", ".*", false}, Case{"?a(b=true", "a(b", true}}) {
    EXPECT_EQ(Rules::IsEnable(c.args, c.key), c.enabled) << c.args << " / " << c.key;
  }
  // Deep links come from outside: a link of any length is read in one pass.
  const std::string letters(200000, 'a');
  for (const Case c : {Case{"?apm=", "apm", false}, Case{"?apm=true&x=", "apm", true},
                       Case{"?x=", "apm", false}}) {
    const std::string args = c.args + letters;
    EXPECT_EQ(Rules::IsEnable(args, c.key), c.enabled) << c.args;
    // With the letters in front, the question mark comes in mid-text and still opens a parameter:
    // aaa&?apm=true&x= is on. The bare ?apm= now has an empty value, which is off.
    EXPECT_EQ(Rules::IsEnable(letters + "&" + c.args, c.key), c.enabled) << c.args;
  }
  EXPECT_TRUE(Rules::IsEnable("?x=" + letters + "&apm=true", "apm"));
  EXPECT_EQ(Rules::GetUpdateUrl("https://v.example/BI/open/getVersion.do"),
            "https://v.example/BI/open/getVersion.do");
}

// One engine per process: the launcher makes it when it is created.
class LauncherTest : public ::testing::Test {
 protected:
  // Order matters: the folders are set before the launcher is created, because its creation
  // already stores the application version. The engine, player and folder are then shared by the
  // tests below.
  static void SetUpTestSuite() {
    folder = new test::TempDir;
    rt::AppPaths::SetCurrent({folder->path() / "app", folder->path() / "data"});
    player = new rt::Player;
    Quillory::InstallManagerFactory();
    launcher = rt::SceneObject::Create("Launcher")->AddComponent<Quillory::Launcher>();
  }

  fs::path Data() const { return folder->path() / "data"; }
  void Write(const fs::path& path) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "content";
  }

  static inline test::TempDir* folder = nullptr;
  static inline rt::Player* player = nullptr;
  static inline rt::Ref<Quillory::Launcher> launcher;
};

TEST_F(LauncherTest, CreationBuildsTheEngineForThePlatform) {
  const auto& engine = launcher->Engine();
  ASSERT_TRUE(engine);
  EXPECT_EQ(Tessary::EngineSystem::Instance(), engine.get());
  EXPECT_EQ(engine->RelativeAssetPath(), "Assets/WendMoor");
  EXPECT_EQ(engine->CpuBit(), Tessary::EngineSystem::NativeCpuBit());
  EXPECT_TRUE(engine->TaskManager());
  EXPECT_EQ(engine->Delay().get(), launcher.get());
  EXPECT_EQ(player->targetFrameRate(), 60);
  // The data folder was new, so creating the launcher stored the version and marked a first
  // launch. These checks depend on running before the version-change test below, which writes both
  // values.
  EXPECT_EQ(LocalStorage::GetString(LocalStorage::StorageKey::kAppBundle, ""), "7.1.0");
  EXPECT_TRUE(Quillory::MainApplication::firstLaunch);
}

TEST_F(LauncherTest, DeepLinksBecomeStartupArgumentsAndMayTurnMonitoringOn) {
  struct Case {
    const char* deeplink;
    bool monitoring;
  };
  for (const Case c : {Case{"wendmoor://open?x=1", false}, Case{"?apm=True", false},
                       Case{"wendmoor://open?apm=true&x=1", true}}) {
    // The flag is static, so it is cleared for each case; otherwise a link that turned it on would
    // colour the next.
    ApmBase::Enabled = false;
    launcher->OnDeeplink(c.deeplink);
    EXPECT_EQ(Bridge::Core::StartupArgs(), c.deeplink);
    EXPECT_EQ(ApmBase::Enabled, c.monitoring) << c.deeplink;
  }
}

TEST_F(LauncherTest, NewAppProcessorClearsThePlatformFolderOnAVersionChange) {
  Tessary::EngineSystem engine;
  engine.SetRelativePath(std::string("Android"));
  struct Case {
    const char* stored;  // nullptr: nothing stored
    bool cleared;
    bool firstLaunch;
  };
  // Without a stored version the platform folder is cleared and the launch counts as the first;
  // with 7.0.9 stored it is cleared but is not a first launch; with 7.1.0, the running version,
  // nothing changes.
  for (const Case c :
       {Case{nullptr, true, true}, Case{"7.0.9", true, false}, Case{"7.1.0", false, false}}) {
    SCOPED_TRACE(c.stored ? c.stored : "nothing stored");
    // Creating the launcher stored a version, and so does each round of this loop, so the key is
    // deleted to make the first case truly empty.
    rt::PlayerPrefs::DeleteKey(LocalStorage::KeyName(LocalStorage::StorageKey::kAppBundle));
    if (c.stored) LocalStorage::SetString(LocalStorage::StorageKey::kAppBundle, c.stored);
    Quillory::MainApplication::firstLaunch = false;
    Write(Data() / "Android" / "bin.x");
    Write(Data() / "iOS" / "bin.x");

    Quillory::NewAppProcessor(engine, "7.1.0").Start();

    EXPECT_EQ(fs::exists(Data() / "Android"), !c.cleared);
    EXPECT_TRUE(fs::exists(Data() / "iOS" / "bin.x"));
    EXPECT_TRUE(fs::exists(Data() / rt::PlayerPrefs::kFileName));
    EXPECT_EQ(Quillory::MainApplication::firstLaunch, c.firstLaunch);
    EXPECT_EQ(LocalStorage::GetString(LocalStorage::StorageKey::kAppBundle, ""), "7.1.0");
  }
}

TEST_F(LauncherTest, WithoutAPlatformFolderNothingIsDeleted) {
  // Joined to the data folder as a path, an empty name gives that folder itself, ../elsewhere
  // leads out of it, and / replaces it with the file-system root. The older version stored below
  // makes a clearing due, yet nothing may go, and the new version is still recorded.
  for (const char* relative : {"", "../elsewhere", "/"}) {
    SCOPED_TRACE(relative);
    Tessary::EngineSystem engine;
    engine.SetRelativePath(std::string(relative));
    LocalStorage::SetString(LocalStorage::StorageKey::kAppBundle, "7.0.9");
    Write(Data() / "Version" / "Version.bytes");
    Write(folder->path() / "elsewhere" / "keep");

    Quillory::NewAppProcessor(engine, "7.1.0").Start();

    EXPECT_TRUE(fs::exists(Data() / "Version" / "Version.bytes"));
    EXPECT_TRUE(fs::exists(Data() / rt::PlayerPrefs::kFileName));
    EXPECT_TRUE(fs::exists(folder->path() / "elsewhere" / "keep"));
    EXPECT_EQ(LocalStorage::GetString(LocalStorage::StorageKey::kAppBundle, ""), "7.1.0");
  }
}

TEST_F(LauncherTest, UnloadSplashFreesTheSplashPicturesWithItsObject) {
  auto texture = std::make_shared<rt::Texture2D>(8, 8, "splash");
  rt::Ref<rt::Sprite> sprite = rt::Sprite::Create(texture, rt::Rect(0, 0, 8, 8), {0.5f, 0.5f});
  rt::Ref<rt::Texture2D> textureRef(texture);
  rt::Ref<rt::SceneObject> splash = rt::SceneObject::Create("Splash");
  splash->AddComponent<UnloadSplash>()->splashs = {sprite, rt::Ref<rt::Sprite>()};
  player->Step(0.02f);
  ASSERT_TRUE(sprite && textureRef);
  rt::Object::Destroy(splash);
  player->Step(0.02f);
  // The local shared pointer still holds the texture's memory, so an empty reference here means
  // the texture was destroyed, not that its last owner went away.
  EXPECT_FALSE(sprite);
  EXPECT_FALSE(textureRef);
}

TEST(BuildDateTest, BuildTimeFollowsTheVersionNumbers) {
  using namespace std::chrono;
  const std::string version = BuildDate::Version();
  long parts[4] = {};
  ASSERT_EQ(
      std::sscanf(version.c_str(), "%ld.%ld.%ld.%ld", &parts[0], &parts[1], &parts[2], &parts[3]),
      4)
      << version;
  // The third number counts days since 1 January 2000 and the fourth counts two-second steps from
  // midnight. A version ending in .100.30 gives 10 April 2000, 00:01:00.
  EXPECT_EQ(BuildDate::BuildTs(),
            sys_days(year(2000) / January / 1) + days(parts[2]) + seconds(2 * parts[3]));

  const sys_seconds time = sys_days(year(2024) / March / 5) + hours(14) + minutes(7) + seconds(9);
  struct Case {
    const char* format;
    const char* text;
  };
  // Upper-case M is the month and lower-case m the minute. Single letters are not padded, h runs
  // on a 12-hour clock, so 14 becomes 2 with PM from tt, and text in quotes or after a backslash
  // is copied as it stands.
  for (const Case c :
       {Case{"yyyy-MM-dd HH:mm:ss", "2024-03-05 14:07:09"},
        Case{"yy/M/d h:m:s tt", "24/3/5 2:7:9 PM"}, Case{"'built' yyyy\\y", "built 2024y"}}) {
    EXPECT_EQ(BuildDate::Format(time, c.format), c.text) << c.format;
  }
}

}  // namespace
