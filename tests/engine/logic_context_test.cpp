#include "engine/logic_context.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/local_storage.h"
#include "runtime/core/debug_log.h"
#include "runtime/device/device_info.h"
#include "runtime/device/player_prefs.h"
#include "runtime/io/app_paths.h"
#include "temp_dir.h"

namespace {

using Tessary::LocalStorage;
using Key = LocalStorage::StorageKey;

class LogicContextTest : public testing::Test {
 protected:
  void SetUp() override {
    saved_paths_ = rt::AppPaths::Current();
    saved_device_ = rt::DeviceInfo::Settings();
    rt::AppPaths::SetCurrent({dir_.path() / "app", dir_.path() / "data"});
    PlayDevice(rt::SystemLanguage::Spanish);
  }
  void TearDown() override {
    LogicContext::SetUserNameListener(nullptr);
    rt::PlayerPrefs::Close();
    rt::DeviceInfo::SetSettings(saved_device_);
    rt::AppPaths::SetCurrent(saved_paths_);
  }
  static void PlayDevice(rt::SystemLanguage language) {
    rt::DeviceSettings settings;
    settings.system_language = language;
    rt::DeviceInfo::SetSettings(settings);
  }
  // A new process start: the preferences are opened again and a new context is read.
  static LogicContext Restart() {
    rt::PlayerPrefs::Close();
    LogicContext context;
    context.Init();
    return context;
  }

  test::TempDir dir_;
  rt::AppPaths saved_paths_;
  rt::DeviceSettings saved_device_;
};

TEST(LocalStorageTest, EachKeyIsStoredUnderItsMemberName) {
  const std::vector<std::pair<Key, const char*>> keys = {
      {Key::kUID, "kUID"},
      {Key::kUserName, "kUserName"},
      {Key::kAppBundle, "kAppBundle"},
      {Key::kRecentLog, "kRecentLog"},
      {Key::kHasQuitFlag, "kHasQuitFlag"},
      {Key::kLanguage, "kLanguage"},
      {Key::kSession, "kSession"},
      {Key::kAPM, "kAPM"},
  };
  for (const auto& [key, name] : keys) EXPECT_EQ(LocalStorage::KeyName(key), name);
  EXPECT_EQ(static_cast<int>(Key::kUID), 0);
  EXPECT_EQ(static_cast<int>(Key::kSession), 6);
  EXPECT_EQ(static_cast<int>(Key::kAPM), 7);
}

TEST_F(LogicContextTest, StorageReadsDefaultsAndWritesThroughToThePreferences) {
  EXPECT_EQ(LocalStorage::GetString(Key::kAppBundle, "0.0.0"), "0.0.0");
  EXPECT_EQ(LocalStorage::GetInt(Key::kRecentLog, 5), 5);
  LocalStorage::SetString(Key::kAppBundle, "7.1.0");
  LocalStorage::SetInt(Key::kRecentLog, 0);
  rt::PlayerPrefs::Close();
  EXPECT_EQ(rt::PlayerPrefs::GetString("kAppBundle"), "7.1.0");
  EXPECT_TRUE(rt::PlayerPrefs::HasKey("kRecentLog"));
  EXPECT_EQ(LocalStorage::GetInt(Key::kRecentLog, 5), 0);
}

TEST_F(LogicContextTest, BeforeInitOnlyTheUserIdHasAValue) {
  LogicContext context;
  EXPECT_EQ(context.UID(), "Unknow");
  EXPECT_EQ(context.UserName(), "");
  EXPECT_EQ(context.Language(), "");
  EXPECT_EQ(context.Session(), 0);
}

TEST_F(LogicContextTest, FirstStartReadsDefaultsAndCountsOneSession) {
  LogicContext context = Restart();
  EXPECT_EQ(context.UserName(), "Name");
  EXPECT_EQ(context.UID(), "UID");
  EXPECT_EQ(context.Language(), "sp");
  EXPECT_EQ(context.Session(), 1);
  // Only the session is written by a start; the defaults stay unstored.
  EXPECT_EQ(rt::PlayerPrefs::GetInt("kSession"), 1);
  EXPECT_FALSE(rt::PlayerPrefs::HasKey("kUserName"));
  EXPECT_FALSE(rt::PlayerPrefs::HasKey("kLanguage"));
}

TEST_F(LogicContextTest, EveryStartCountsOneMoreSessionAndInitRunsOnce) {
  LogicContext first = Restart();
  EXPECT_EQ(first.Session(), 1);
  first.Init();
  EXPECT_EQ(first.Session(), 1);
  EXPECT_EQ(Restart().Session(), 2);
  EXPECT_EQ(Restart().Session(), 3);
  EXPECT_EQ(rt::PlayerPrefs::GetInt("kSession"), 3);
}

TEST_F(LogicContextTest, SessionSurvivesAProcessThatEndsRightAfterStarting) {
  rt::PlayerPrefs::Close();
  for (int start = 1; start <= 2; ++start) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      LogicContext context;
      context.Init();
      _exit(context.Session() == start ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "start " << start;
  }
  EXPECT_EQ(Restart().Session(), 3);
}

TEST_F(LogicContextTest, SettersStoreWhatTheNextStartReads) {
  std::vector<std::string> told;
  LogicContext::SetUserNameListener([&told](const std::string& name) { told.push_back(name); });
  {
    LogicContext context = Restart();
    context.SetUserName("Ann");
    context.SetUID("u-42");
    context.SetLanguage("fr");
    EXPECT_EQ(context.UserName(), "Ann");
    EXPECT_EQ(context.UID(), "u-42");
    EXPECT_EQ(context.Language(), "fr");
  }
  EXPECT_EQ(told, std::vector<std::string>{"Ann"});
  PlayDevice(rt::SystemLanguage::German);
  LogicContext next = Restart();
  EXPECT_EQ(next.UserName(), "Ann");
  EXPECT_EQ(next.UID(), "u-42");
  EXPECT_EQ(next.Language(), "fr");
  EXPECT_EQ(next.Session(), 2);
}

TEST_F(LogicContextTest, SettingTheSameLanguageLogsButDoesNotWrite) {
  LogicContext context = Restart();
  rt::LogCapture log;
  context.SetLanguage("sp");
  EXPECT_FALSE(rt::PlayerPrefs::HasKey("kLanguage"));
  context.SetLanguage("ja");
  EXPECT_EQ(rt::PlayerPrefs::GetString("kLanguage"), "ja");
  EXPECT_EQ(log.Messages(rt::LogType::Warning),
            (std::vector<std::string>{"<color=red>SetLanguage: sp</color>",
                                      "<color=red>SetLanguage: ja</color>"}));
}

TEST_F(LogicContextTest, DefaultLanguageUsesTheHostsOwnCodes) {
  using rt::SystemLanguage;
  const std::vector<std::pair<SystemLanguage, const char*>> table = {
      {SystemLanguage::Arabic, "ar"},
      {SystemLanguage::Chinese, "zh"},
      {SystemLanguage::ChineseSimplified, "zh"},
      {SystemLanguage::ChineseTraditional, "tc"},
      {SystemLanguage::Dutch, "ne"},
      {SystemLanguage::French, "fr"},
      {SystemLanguage::German, "de"},
      {SystemLanguage::Italian, "it"},
      {SystemLanguage::Japanese, "ja"},
      {SystemLanguage::Korean, "ko"},
      {SystemLanguage::Portuguese, "po"},
      {SystemLanguage::Russian, "ru"},
      {SystemLanguage::Spanish, "sp"},
      {SystemLanguage::Thai, "th"},
      {SystemLanguage::Turkish, "tu"},
      {SystemLanguage::Vietnamese, "vi"},
      {SystemLanguage::English, "en"},
      {SystemLanguage::Unknown, "en"},
      {SystemLanguage::Polish, "en"},
      {SystemLanguage::Ukrainian, "en"},
      {SystemLanguage::Afrikaans, "en"},
  };
  LogicContext context;
  for (const auto& [language, code] : table) {
    PlayDevice(language);
    EXPECT_EQ(context.GetDefaultLanguage(), code) << rt::SystemLanguageName(language);
  }
}

TEST_F(LogicContextTest, InstanceIsOneContextForTheProcess) {
  EXPECT_EQ(&LogicContext::Instance(), &LogicContext::Instance());
}

}  // namespace
