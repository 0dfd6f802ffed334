#include "engine/config_manager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/sync_rpc.h"
#include "runtime/core/debug_log.h"
#include "runtime/device/device_info.h"
#include "runtime/io/app_paths.h"
#include "runtime/io/faulty_file_system.h"
#include "runtime/io/safe_write.h"
#include "temp_dir.h"

namespace {

using Tessary::ConfigManager;
using Tessary::SyncRpc;

void WriteFile(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ConfigDeserializeTest, ReadsSwitchesParametersAndWhitelist) {
  const auto config = ConfigManager::Deserialize(R"({
    "switchers": {"Ad": true, "IAP": "true", "Push": false, "N": 1, "Nested": {"x": true}},
    "parameters": {"Script": "main", "Count": 5, "Big": 12345678901, "Ratio": 0.25,
                   "Neg": -3, "On": true, "Off": false, "Null": null, "List": [1], "Obj": {}},
    "whitelist": ["a", 3, "b", null],
    "other": {"switchers": {"Z": true}}
  })");
  EXPECT_EQ(config.switchers, (std::map<std::string, bool>{{"Ad", true}, {"Push", false}}));
  EXPECT_EQ(config.parameters, (std::map<std::string, std::string>{{"Script", "main"},
                                                                   {"Count", "5"},
                                                                   {"Big", "12345678901"},
                                                                   {"Ratio", "0.25"},
                                                                   {"Neg", "-3"},
                                                                   {"On", "True"},
                                                                   {"Off", "False"}}));
  EXPECT_EQ(config.whitelist, (std::vector<std::string>{"a", "b"}));
}

TEST(ConfigDeserializeTest, MissingOrMisshapenMembersLeaveTheirPartEmpty) {
  struct Case {
    const char* json;
    std::size_t switches;
    std::size_t parameters;
    std::size_t whitelist;
  };
  const std::vector<Case> cases = {
      {"{}", 0, 0, 0},
      {R"({"switchers": [true], "parameters": "x", "whitelist": {"a": "b"}})", 0, 0, 0},
      {R"({"switchers": {"Ad": true}})", 1, 0, 0},
      {R"({"parameters": {"k": "v"}, "whitelist": []})", 0, 1, 0},
      // Comments and a trailing comma are accepted.
      {"{ // switches\n \"switchers\": {\"Ad\": true, }, /* none */ }", 1, 0, 0},
  };
  rt::LogCapture log;
  for (const Case& c : cases) {
    const auto config = ConfigManager::Deserialize(c.json);
    EXPECT_EQ(config.switchers.size(), c.switches) << c.json;
    EXPECT_EQ(config.parameters.size(), c.parameters) << c.json;
    EXPECT_EQ(config.whitelist.size(), c.whitelist) << c.json;
  }
  EXPECT_EQ(log.Count(rt::LogType::Error), 0u);
}

TEST(ConfigDeserializeTest, TextThatIsNotAJsonObjectGivesAnEmptyRecordAndSaysWhy) {
  for (const char* text :
       {"", "not json", "{\"switchers\": {\"Ad\": true}", "[1, 2]", "5", "{\"a\": 1} trailing"}) {
    rt::LogCapture log;
    const auto config = ConfigManager::Deserialize(text);
    EXPECT_TRUE(config.switchers.empty() && config.parameters.empty() && config.whitelist.empty())
        << text;
    ASSERT_EQ(log.Count(rt::LogType::Error), 1u) << text;
    EXPECT_TRUE(log.Contains(rt::LogType::Error, "configuration text ignored")) << text;
  }
}

TEST(ConfigDeserializeTest, DeepNestingIsNoProblem) {
  std::string deep = R"({"switchers": {"Ad": true}, "x": )";
  for (int i = 0; i < 100000; ++i) deep += "[";
  for (int i = 0; i < 100000; ++i) deep += "]";
  deep += "}";
  EXPECT_EQ(ConfigManager::Deserialize(deep).switchers.size(), 1u);
}

TEST(ConfigToDictionary2Test, TakesOnlyBoolMembersOfAnObject) {
  rapidjson::Document document;
  document.Parse(R"({"a": true, "b": 0, "c": false, "d": "true", "e": null})");
  EXPECT_EQ(Tessary::ToDictionary2(document),
            (std::map<std::string, bool>{{"a", true}, {"c", false}}));
  document.Parse("[true, false]");
  EXPECT_TRUE(Tessary::ToDictionary2(document).empty());
  document.Parse("true");
  EXPECT_TRUE(Tessary::ToDictionary2(document).empty());
}

class ConfigManagerTest : public testing::Test {
 protected:
  void SetUp() override {
    saved_paths_ = rt::AppPaths::Current();
    saved_device_ = rt::DeviceInfo::Settings();
    rt::AppPaths::SetCurrent({app(), data()});
    PlayNetwork(rt::NetworkReachability::ReachableViaLocalAreaNetwork);
    ASSERT_TRUE(SyncRpc::SetServiceHost("127.0.0.1"));
    SyncRpc::SetTransport([this](const SyncRpc::Request& request) {
      requests_.push_back(request.url);
      return reply_;
    });
  }
  void TearDown() override {
    SyncRpc::SetTransport(nullptr);
    SyncRpc::SetServiceHost("");
    rt::DeviceInfo::SetSettings(saved_device_);
    rt::AppPaths::SetCurrent(saved_paths_);
  }

  std::filesystem::path app() const { return dir_.path() / "app"; }
  std::filesystem::path data() const { return dir_.path() / "data"; }
  std::filesystem::path stored() const { return data() / "config.json"; }
  void WriteBuiltin(const std::string& text) {
    WriteFile(app() / "Resources" / "config.json", text);
  }
  static void PlayNetwork(rt::NetworkReachability reachability) {
    rt::DeviceSettings settings;
    settings.reachability = reachability;
    rt::DeviceInfo::SetSettings(settings);
  }

  test::TempDir dir_;
  rt::AppPaths saved_paths_;
  rt::DeviceSettings saved_device_;
  SyncRpc::Response reply_;
  std::vector<std::string> requests_;
};

TEST_F(ConfigManagerTest, ReadsTheBuiltInResource) {
  WriteBuiltin(R"({"switchers": {"Ad": true, "IAP": "true"}, "parameters": {"Script": "boot"}})");
  ConfigManager manager;
  EXPECT_TRUE(manager.IsOpened("Ad", false));
  EXPECT_FALSE(manager.IsOpened("IAP", false));
  EXPECT_TRUE(manager.IsOpened("IAP", true));
  EXPECT_EQ(manager.GetParam("Script", "x"), "boot");
  EXPECT_EQ(manager.GetParam("Missing", "x"), "x");
  EXPECT_EQ(manager.PersistentDS(), stored());
}

TEST_F(ConfigManagerTest, AByteOrderMarkBeforeTheResourceIsNoObstacle) {
  WriteBuiltin("\xEF\xBB\xBF{\"switchers\": {\"Ad\": true}}");
  EXPECT_TRUE(ConfigManager().IsOpened("Ad", false));
}

TEST_F(ConfigManagerTest, MissingOrMalformedResourceGivesDefaultsWithAClearLogLine) {
  {
    rt::LogCapture log;
    ConfigManager manager;
    EXPECT_TRUE(manager.IsOpened("Ad", true));
    EXPECT_FALSE(manager.IsOpened("Ad", false));
    EXPECT_EQ(manager.GetParam("Script", "def"), "def");
    EXPECT_TRUE(log.Contains(rt::LogType::Error, "built-in resource \"config\" not found"));
  }
  WriteBuiltin("{\"switchers\": {\"Ad\": true},");
  {
    rt::LogCapture log;
    ConfigManager manager;
    EXPECT_FALSE(manager.IsOpened("Ad", false));
    EXPECT_TRUE(log.Contains(rt::LogType::Error, "configuration text ignored"));
  }
}

TEST_F(ConfigManagerTest, OfflineTheStoredFileIsIgnoredAndInitFetchesNothing) {
  WriteBuiltin(R"({"switchers": {"Ad": false}})");
  WriteFile(stored(), R"({"switchers": {"Ad": true}})");
  ConfigManager manager;
  manager.Init("7.1.0", "u1", ConfigManager::kMetaOnlineUpdate);
  EXPECT_FALSE(manager.IsOpened("Ad", true));
  EXPECT_TRUE(requests_.empty());
}

TEST_F(ConfigManagerTest, OnlineTheStoredFileWinsOverTheBuiltInResource) {
  WriteBuiltin(R"({"switchers": {"Ad": false}})");
  EXPECT_FALSE(ConfigManager(true).IsOpened("Ad", true));  // no stored file yet
  WriteFile(stored(), R"({"switchers": {"Ad": true}})");
  EXPECT_TRUE(ConfigManager(true).IsOpened("Ad", false));
  // Only the backup of an interrupted save is left: it is read.
  std::filesystem::rename(stored(), rt::SafeBackupPath(stored()));
  EXPECT_TRUE(ConfigManager(true).IsOpened("Ad", false));
}

TEST_F(ConfigManagerTest, InitFetchesUsesAndStoresTheOnlineConfiguration) {
  WriteBuiltin(R"({"switchers": {"Ad": false}})");
  const std::string online = R"({"switchers": {"Ad": true}, "parameters": {"Script": "net"}})";
  reply_ = {true, online, ""};
  ConfigManager manager;
  rt::LogCapture log;
  manager.Init("7.1.0", "user 1/2", true);
  EXPECT_EQ(requests_,
            std::vector<std::string>{"http://127.0.0.1:8500/v1/kv/tobrin/user%201%2F2?raw"});
  EXPECT_TRUE(manager.IsOpened("Ad", false));
  EXPECT_EQ(manager.GetParam("Script", ""), "net");
  EXPECT_EQ(ReadFile(stored()), online);
  EXPECT_TRUE(log.Contains(rt::LogType::Log, "Save At:" + stored().string()));
  EXPECT_TRUE(ConfigManager(true).IsOpened("Ad", false));
}

TEST_F(ConfigManagerTest, InitKeepsTheConfigurationWhenTheFetchGivesNothingUsable) {
  WriteBuiltin(R"({"switchers": {"Ad": true}})");
  ConfigManager manager;

  PlayNetwork(rt::NetworkReachability::NotReachable);
  reply_ = {true, R"({"switchers": {}})", ""};
  manager.Init("7.1.0", "u1", true);
  EXPECT_TRUE(requests_.empty());

  PlayNetwork(rt::NetworkReachability::ReachableViaCarrierDataNetwork);
  for (const SyncRpc::Response& reply : std::vector<SyncRpc::Response>{
           {false, "", "connection refused"},
           {true, "", ""},
           {true, "<html>502 Bad Gateway</html>", ""},
           {true, "[]", ""},
       }) {
    reply_ = reply;
    manager.Init("7.1.0", "u1", true);
    EXPECT_TRUE(manager.IsOpened("Ad", false)) << reply.body;
  }
  EXPECT_EQ(requests_.size(), 4u);
  EXPECT_FALSE(std::filesystem::exists(stored()));
}

TEST_F(ConfigManagerTest, ASaveFailingAtAnyStepLeavesTheOldFileAndSaysSo) {
  ConfigManager manager;
  rt::FaultyFileSystem faulty(rt::FileSystem::Current());
  bool failed = true;
  for (std::uint64_t step = 1; failed; ++step) {
    WriteFile(stored(), "old");
    std::filesystem::remove(rt::SafeBackupPath(stored()));
    faulty.FailAt(step);
    rt::FileSystem::SetCurrent(&faulty);
    rt::LogCapture log;
    manager.Save("new");
    rt::FileSystem::SetCurrent(nullptr);
    failed = faulty.failed();
    const std::string left = rt::SafeReadFile(stored()).value();
    if (failed && left == "old") {
      EXPECT_TRUE(log.Contains(rt::LogType::Error, "cannot save")) << "step " << step;
      EXPECT_FALSE(log.Contains(rt::LogType::Log, "Save At:")) << "step " << step;
    } else {
      // Only the clean-up after the rename failed: the new content is in place.
      EXPECT_EQ(left, "new") << "step " << step;
    }
  }
}

TEST_F(ConfigManagerTest, SaveCreatesTheDataFolder) {
  ConfigManager manager;
  manager.Save("{}");
  EXPECT_EQ(ReadFile(stored()), "{}");
}

}  // namespace
