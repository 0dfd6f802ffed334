/*
 * Checks that device facts come from the machine unless a setting replaces them, that the unique
 * id stays with its data folder, and that system texts parse into numbers. Settings, current paths
 * and the preference store are shared by the whole process. The fixture therefore moves the paths
 * into a temporary folder first and puts everything back afterwards. The parser tests work on
 * literal texts and need none of this.
 */
#include "runtime/device/device_info.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "runtime/device/machine_facts.h"
#include "runtime/device/player_prefs.h"
#include "runtime/io/app_paths.h"
#include "temp_dir.h"

namespace {

class DeviceInfoTest : public testing::Test {
 protected:
  void SetUp() override {
    saved_ = rt::AppPaths::Current();
    UseDataFolder("data");
  }
  void TearDown() override {
    // Empty settings let the machine facts through again for the next test. The store is closed
    // while the paths still name this test's folder, and dir_ is destroyed only after this method.
    rt::DeviceInfo::SetSettings({});
    rt::PlayerPrefs::Close();
    rt::AppPaths::SetCurrent(saved_);
  }
  // The application folder stays the same and the data folder changes, so another name behaves
  // like a second installation with its own preferences.
  void UseDataFolder(const char* name) {
    rt::AppPaths::SetCurrent({dir_.path() / "app", dir_.path() / name});
  }

  test::TempDir dir_;
  rt::AppPaths saved_;
};

TEST_F(DeviceInfoTest, ReadsThisMachine) {
  rt::DeviceFacts facts = rt::DeviceInfo::Facts();
  // These values differ between machines, so they get bounds or a check for being non-empty
  // instead of exact numbers.
  EXPECT_GE(facts.processor_count, 1);
  EXPECT_GT(facts.system_memory_mb, 0);
  EXPECT_FALSE(facts.operating_system.empty());
  EXPECT_FALSE(facts.device_model.empty());
  EXPECT_FALSE(facts.device_name.empty());
  EXPECT_EQ(facts.engine_version, rt::kEngineVersion);
  EXPECT_EQ(facts.device_type, rt::DeviceType::Desktop);
  EXPECT_EQ(facts.platform, rt::RuntimePlatform::Other);
}

TEST_F(DeviceInfoTest, EverySettingReplacesTheMachineFact) {
  rt::DeviceSettings phone;
  phone.device_model = "Phone X1";
  phone.operating_system = "Android OS 12 / API-31";
  phone.device_name = "Ana's phone";
  phone.engine_version = "9.9.9";
  phone.unique_identifier = "fixed-id";
  phone.processor_frequency_mhz = 2000;
  phone.processor_count = 8;
  phone.system_memory_mb = 4096;
  phone.graphics_memory_mb = 3072;
  phone.device_type = rt::DeviceType::Handheld;
  phone.reachability = rt::NetworkReachability::ReachableViaCarrierDataNetwork;
  phone.system_language = rt::SystemLanguage::Spanish;
  phone.platform = rt::RuntimePlatform::Android;
  phone.screen_width = 2400;
  phone.screen_height = 1080;
  rt::DeviceInfo::SetSettings(phone);

  rt::DeviceFacts facts = rt::DeviceInfo::Facts();
  EXPECT_EQ(facts.device_model, "Phone X1");
  EXPECT_EQ(facts.operating_system, "Android OS 12 / API-31");
  EXPECT_EQ(facts.device_name, "Ana's phone");
  EXPECT_EQ(facts.engine_version, "9.9.9");
  EXPECT_EQ(facts.processor_frequency_mhz, 2000);
  EXPECT_EQ(facts.processor_count, 8);
  EXPECT_EQ(facts.system_memory_mb, 4096);
  EXPECT_EQ(facts.graphics_memory_mb, 3072);
  EXPECT_EQ(facts.device_type, rt::DeviceType::Handheld);
  EXPECT_EQ(facts.reachability, rt::NetworkReachability::ReachableViaCarrierDataNetwork);
  EXPECT_EQ(facts.system_language, rt::SystemLanguage::Spanish);
  EXPECT_EQ(facts.platform, rt::RuntimePlatform::Android);
  EXPECT_EQ(facts.screen_width, 2400);
  EXPECT_EQ(facts.screen_height, 1080);
  EXPECT_EQ(rt::DeviceInfo::UniqueIdentifier(), "fixed-id");

  // SetSettings replaces the whole set and does not merge. With only the memory size given, the
  // model falls back from "Phone X1" to what the machine reports.
  rt::DeviceSettings partial;
  partial.system_memory_mb = 1024;
  rt::DeviceInfo::SetSettings(partial);
  EXPECT_EQ(rt::DeviceInfo::Facts().system_memory_mb, 1024);
  EXPECT_EQ(rt::DeviceInfo::Facts().device_model, rt::ReadMachineFacts().device_model);
}

TEST_F(DeviceInfoTest, UniqueIdIsARandomIdKeptInThePreferences) {
  std::string id = rt::DeviceInfo::UniqueIdentifier();
  EXPECT_EQ(id.size(), 32u);
  // No character outside the lower-case hex digits may be found, so upper-case letters or dashes
  // would fail as well.
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
  EXPECT_EQ(rt::DeviceInfo::UniqueIdentifier(), id);

  // After Close the store has to be opened again, so the id must come from what was kept on disk.
  rt::PlayerPrefs::Close();
  rt::PlayerPrefs::DeleteAll();  // the scripts clearing their preferences keep the id
  EXPECT_EQ(rt::DeviceInfo::UniqueIdentifier(), id);

  std::ifstream machine_id("/etc/machine-id");
  std::stringstream raw;
  // If the file does not exist, raw stays empty and the check below passes, so the test also runs
  // on systems without it.
  raw << machine_id.rdbuf();
  EXPECT_EQ(raw.str().find(id), std::string::npos);

  // The id belongs to the data folder, so a fresh folder has to produce a different one.
  UseDataFolder("other-install");
  EXPECT_NE(rt::DeviceInfo::UniqueIdentifier(), id);
}

TEST_F(DeviceInfoTest, NamesDeviceTypesAsTheEngineDoes) {
  EXPECT_EQ(rt::DeviceTypeName(rt::DeviceType::Unknown), "Unknown");
  EXPECT_EQ(rt::DeviceTypeName(rt::DeviceType::Handheld), "Handheld");
  EXPECT_EQ(rt::DeviceTypeName(rt::DeviceType::Console), "Console");
  EXPECT_EQ(rt::DeviceTypeName(rt::DeviceType::Desktop), "Desktop");
}

TEST(MachineFactsTest, ParsesProcTexts) {
  // 16314720 kB / 1024 is about 15932.3, which gives 15932. A missing line or an empty text gives
  // 0.
  EXPECT_EQ(rt::ParseMemTotalMb("MemTotal:       16314720 kB\nMemFree:         1000 kB\n"), 15932);
  EXPECT_EQ(rt::ParseMemTotalMb("MemFree: 1 kB\n"), 0);
  EXPECT_EQ(rt::ParseMemTotalMb(""), 0);
  const char* cpuinfo =
      "processor\t: 0\nmodel name\t: Some CPU\ncpu MHz\t\t: 2399.6\n\nprocessor\t: 1\n"
      "cpu MHz\t\t: 800.000\n";
  // 2399.6 is rounded to 2400, where cutting off the fraction would give 2399. The 800 MHz of the
  // second processor does not change the result.
  EXPECT_EQ(rt::ParseCpuInfoMhz(cpuinfo), 2400);
  EXPECT_EQ(rt::ParseCpuInfoMhz("processor : 0\n"), 0);
  // A value that is not a number gives 0, the same as a missing line.
  EXPECT_EQ(rt::ParseCpuInfoMhz("cpu MHz : fast\n"), 0);
}

}  // namespace
