/*
 * Checks the static Core functions against a simulated device, a temporary application folder and,
 * where frames matter, a local player. Device settings, paths, preferences, configuration, time
 * scale and the installed hooks are shared by the whole process. The fixture therefore saves and
 * restores paths and device settings, and tests that install hooks or change the time scale put
 * them back themselves.
 */
#include "engine/bridge_core.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/config_manager.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/time.h"
#include "runtime/device/device_info.h"
#include "runtime/device/player_prefs.h"
#include "runtime/io/app_paths.h"
#include "temp_dir.h"

namespace {

using Bridge::Core;

class BridgeCoreTest : public testing::Test {
 protected:
  void SetUp() override {
    saved_paths_ = rt::AppPaths::Current();
    saved_device_ = rt::DeviceInfo::Settings();
    rt::AppPaths::SetCurrent({dir_.path() / "app", dir_.path() / "data"});
  }
  void TearDown() override {
    // Drops the configuration of this test, so that the next one does not see its switches.
    Tessary::ConfigManager::Instance().Destroy();
    // Closed while the paths still lead to the temporary folder, before the saved ones are
    // restored.
    rt::PlayerPrefs::Close();
    rt::DeviceInfo::SetSettings(saved_device_);
    rt::AppPaths::SetCurrent(saved_paths_);
  }
  static void Play(const rt::DeviceSettings& settings) { rt::DeviceInfo::SetSettings(settings); }
  void UseConfig(const std::string& json) {
    std::filesystem::create_directories(dir_.path() / "app" / "Resources");
    std::ofstream(dir_.path() / "app" / "Resources" / "config.json") << json;
    // Destroyed after the file is written: a configuration already loaded is discarded, and the
    // next access reads the new one.
    Tessary::ConfigManager::Instance().Destroy();
  }

  test::TempDir dir_;
  rt::AppPaths saved_paths_;
  rt::DeviceSettings saved_device_;
};

TEST_F(BridgeCoreTest, NetworkReachabilityUsesTheHostsNumbers) {
  const std::vector<std::pair<rt::NetworkReachability, int>> table = {
      {rt::NetworkReachability::NotReachable, 0},
      {rt::NetworkReachability::ReachableViaLocalAreaNetwork, 1},
      {rt::NetworkReachability::ReachableViaCarrierDataNetwork, 2},
  };
  for (const auto& [reachability, number] : table) {
    rt::DeviceSettings settings;
    settings.reachability = reachability;
    Play(settings);
    EXPECT_EQ(Core::GetNetworkReachability(), number);
  }
}

TEST_F(BridgeCoreTest, DeviceFactsComeFromTheDevicePlayed) {
  rt::DeviceSettings settings;
  settings.device_model = "Phone X";
  settings.operating_system = "Android OS 13 / API-33";
  settings.unique_identifier = "device-1";
  Play(settings);
  EXPECT_EQ(Core::DeviceModel(), "Phone X");
  EXPECT_EQ(Core::SystemVersion(), "Android OS 13 / API-33");
  // The argument makes no difference: all four functions return the identifier of the device,
  // whatever they are given.
  EXPECT_EQ(Core::GetUDID("ignored"), "device-1");
  EXPECT_EQ(Core::GetUDIDV2(""), "device-1");
  EXPECT_EQ(Core::GetUDIDV3("x"), "device-1");
  EXPECT_EQ(Core::PeekUDID("key"), "device-1");
  EXPECT_EQ(Core::DeviceLevel(), 80);
}

TEST_F(BridgeCoreTest, TheDeviceIdIsStableWithoutASetting) {
  Play({});
  const std::string id = Core::GetUDID("");
  EXPECT_FALSE(id.empty());
  // With no identifier set, one is made up. Closing the preferences in between shows that it was
  // stored, and a different function must then return the same one.
  rt::PlayerPrefs::Close();
  EXPECT_EQ(Core::GetUDIDV3(""), id);
}

TEST_F(BridgeCoreTest, LowLevelDeviceTest) {
  struct Case {
    int mhz;
    int memory_mb;
    int graphics_mb;
    bool low;
  };
  // One failing value is enough to make a device low: a frequency of at most 2000, memory below
  // 3072 or graphics memory below 2048. The row 2001, 3072, 2047 is low through graphics alone. An
  // unknown value is 0 and so falls under its limit.
  const std::vector<Case> cases = {
      {2000, 4096, 3072, true},  // the frequency test is "at most"
      {2001, 4096, 3072, false}, {2001, 3071, 3072, true},
      {2001, 3072, 3072, false}, {2001, 3072, 2047, true},
      {2001, 3072, 2048, false}, {3000, 8192, 0, true},  // no graphics memory known
      {0, 8192, 4096, true},                             // no frequency known
  };
  for (const Case& c : cases) {
    rt::DeviceSettings settings;
    settings.processor_frequency_mhz = c.mhz;
    settings.system_memory_mb = c.memory_mb;
    settings.graphics_memory_mb = c.graphics_mb;
    Play(settings);
    EXPECT_EQ(Core::IsLowLevelDevice(), c.low)
        << c.mhz << " " << c.memory_mb << " " << c.graphics_mb;
  }
}

TEST_F(BridgeCoreTest, SwitchesAndParametersOfTheConfiguration) {
  UseConfig(R"({"switchers": {"Ad": true, "IAP": false, "Str": "true"},
                "parameters": {"Script": "boot", "Count": 5}})");
  // Only the JSON boolean true opens a switch. A missing name and the string "true" both count as
  // closed, and IsDisable gives the opposite of IsOpen.
  EXPECT_TRUE(Core::IsOpen("Ad"));
  EXPECT_FALSE(Core::IsDisable("Ad"));
  EXPECT_FALSE(Core::IsOpen("IAP"));
  EXPECT_TRUE(Core::IsDisable("IAP"));
  EXPECT_FALSE(Core::IsOpen("Missing"));
  EXPECT_TRUE(Core::IsDisable("Missing"));
  EXPECT_FALSE(Core::IsOpen("Str"));
  EXPECT_EQ(Core::GetConfigParam("Script"), "boot");
  // Parameters are returned as text, so the number 5 becomes "5", and a missing one gives an empty
  // string.
  EXPECT_EQ(Core::GetConfigParam("Count"), "5");
  EXPECT_EQ(Core::GetConfigParam("Missing"), "");
}

TEST_F(BridgeCoreTest, StartupArgsAreKeptAsGiven) {
  EXPECT_EQ(Core::StartupArgs(), "");
  Core::SetStartupArgs("wendmoor://open?apm=1&x=2");
  EXPECT_EQ(Core::StartupArgs(), "wendmoor://open?apm=1&x=2");
  // The arguments are static and would otherwise carry over into later tests.
  Core::SetStartupArgs("");
}

TEST_F(BridgeCoreTest, DatesParseInvariantlyOrGiveTheSmallestDate) {
  // The month comes first: 01/05 is the fifth of January, not the first of May.
  EXPECT_EQ(Tessary::FormatDateString(Core::GetDate("01/05/2024 10:20:30")), "2024-01-05_10-20-30");
  EXPECT_EQ(Core::GetDate("not a date"), Tessary::MinDateTime());
  EXPECT_EQ(Core::GetDate(""), Tessary::MinDateTime());
  const std::string now = Core::GetDateString();
  // The text has the form 2024-01-05_10-20-30, 19 characters with the underscore at index 10. Its
  // first ten characters are the date alone, which GetDate must accept.
  ASSERT_EQ(now.size(), 19u);
  EXPECT_EQ(now[4], '-');
  EXPECT_EQ(now[10], '_');
  EXPECT_EQ(now[13], '-');
  EXPECT_NE(Core::GetDate(now.substr(0, 10)), Tessary::MinDateTime());
}

TEST_F(BridgeCoreTest, ObjectTests) {
  rt::Player player;
  auto object = rt::SceneObject::Create("thing");
  EXPECT_FALSE(Core::IsNull(object));
  EXPECT_TRUE(Core::IsNull(nullptr));
  EXPECT_FALSE(Core::IsImage(object));
  // The image checks are installed functions, and until they are set IsImage answers false, as
  // seen above. They take a reference, so null and destroyed objects have to be turned away before
  // the call.
  Core::SetImageTests([](const rt::Object& o) { return o.name() == "thing"; },
                      [](const rt::Object&) { return false; });
  EXPECT_TRUE(Core::IsImage(object));
  EXPECT_FALSE(Core::IsRawImage(object));
  EXPECT_FALSE(Core::IsImage(nullptr));
  rt::Object::DestroyImmediate(object);
  // The handle itself is still held, but a destroyed object counts as null.
  EXPECT_TRUE(Core::IsNull(object));
  EXPECT_FALSE(Core::IsImage(object));
  Core::SetImageTests(nullptr, nullptr);
}

TEST_F(BridgeCoreTest, DestroyWaitsTheDelayInScaledTime) {
  rt::Player player;
  auto now = rt::SceneObject::Create("now");
  auto later = rt::SceneObject::Create("later");
  Core::Destroy(now, 0.0f);
  Core::Destroy(later, 0.5f);
  Core::Destroy(nullptr, 1.0f);
  player.Step(0.1f);
  EXPECT_FALSE(now);
  EXPECT_TRUE(later);
  // From here each step of 0.3 adds 0.15 scaled seconds to the 0.1 already passed.
  Core::SetTimeScale(0.5f);
  player.Step(0.3f);  // 0.25 scaled seconds so far
  EXPECT_TRUE(later);
  player.Step(0.3f);
  EXPECT_TRUE(later);  // 0.40
  player.Step(0.3f);
  EXPECT_FALSE(later);  // 0.55
  Core::SetTimeScale(1.0f);
}

TEST_F(BridgeCoreTest, DestroyOfAnObjectGoneMeanwhileIsHarmless) {
  rt::Player player;
  auto object = rt::SceneObject::Create("gone");
  Core::Destroy(object, 0.2f);
  // The object is gone after the first step. The second brings the time to 0.3, past the delay of
  // 0.2, so the waiting destruction finds nothing left to destroy.
  rt::Object::Destroy(object);
  player.Step(0.1f);
  player.Step(0.2f);
  EXPECT_FALSE(object);
}

TEST_F(BridgeCoreTest, ApplicationControl) {
  rt::Player player;
  Core::SetTargetFrameRate(false);
  EXPECT_EQ(player.targetFrameRate(), 60);
  // Moved away from 60 first, so that the next call is seen to set the rate; both true and false
  // result in 60.
  player.SetTargetFrameRate(30);
  Core::SetTargetFrameRate(true);
  EXPECT_EQ(player.targetFrameRate(), 60);

  Core::SetTimeScale(2.0f);
  EXPECT_EQ(rt::Time::timeScale(), 2.0f);
  Core::SetTimeScale(1.0f);

  EXPECT_EQ(Core::LayerToName(5), "UI");
  EXPECT_EQ(Core::LayerToName(3), "");
  // A number as high as 40 gives an empty name, just like the unnamed layer 3.
  EXPECT_EQ(Core::LayerToName(40), "");

  int collected = 0;
  Core::SetCollector([&collected] { ++collected; });
  Core::GC();
  EXPECT_EQ(collected, 1);
  // The collector refers to a local variable and must be removed before the test returns. GC then
  // has nothing to call and simply returns.
  Core::SetCollector(nullptr);
  Core::GC();

  Core::QuitApplication();
  EXPECT_TRUE(player.isQuitting());
}

// No player exists in this test, so passing means that each call returns without one.
TEST_F(BridgeCoreTest, ApplicationControlWithoutAPlayerDoesNothing) {
  Core::SetTargetFrameRate(true);
  Core::QuitApplication();
  Core::GC();
}

}  // namespace
