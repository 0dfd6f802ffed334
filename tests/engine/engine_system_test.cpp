/*
 * Checks how the engine is initialised and registered, how it derives folders and URLs for each
 * platform, and how it compares versions. One environment registers an engine for the whole run,
 * and the initialisation tests then make further engines beside it. Application paths, device
 * settings and the manager factory are shared by the process, so tests that change them put them
 * back or clear them.
 */
#include "engine/engine_system.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/manager_factory.h"
#include "engine/task_manager.h"
#include "engine/version.h"
#include "runtime/core/debug_log.h"
#include "runtime/core/player.h"
#include "runtime/core/scene.h"
#include "runtime/core/scene_manager.h"
#include "runtime/core/scene_object.h"
#include "runtime/device/device_info.h"
#include "runtime/io/app_paths.h"
#include "runtime/net/file_url.h"

namespace {

using Tessary::EngineSystem;
using Tessary::Version;

// Has no behaviour of its own; it only gives Init a live component to attach managers to.
class Host : public rt::Behaviour {};

// One player and one registered engine for the whole program, as on a device: the first engine
// initialised stays registered to the end.
class RegisteredEngine : public ::testing::Environment {
 public:
  void SetUp() override {
    player = std::make_unique<rt::Player>();
    host = rt::SceneObject::Create("launcher")->AddComponent<Host>();
    engine = std::make_shared<EngineSystem>();
    // Runs with no factory installed and a null version, and the first initialisation test relies
    // on both.
    engine->Init(host, false, nullptr);
  }
  // Only the player is released here; the host reference and the engine are static and last until
  // the program ends.
  void TearDown() override { player.reset(); }

  static inline std::unique_ptr<rt::Player> player;
  static inline rt::Ref<Host> host;
  static inline std::shared_ptr<EngineSystem> engine;
};

// Runs during static initialisation, because an environment has to be added before the tests
// start. GoogleTest takes ownership of the object and deletes it.
const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new RegisteredEngine);

TEST(EngineSystemInitTest, FirstInitRegistersAndMakesTheTaskManagerOnTheBehaviour) {
  EngineSystem& engine = *RegisteredEngine::engine;
  EXPECT_EQ(EngineSystem::Instance(), &engine);
  EXPECT_TRUE(engine.Delay() == RegisteredEngine::host);
  ASSERT_TRUE(engine.TaskManager());
  // The link goes both ways: the task manager points back to the engine that made it.
  EXPECT_EQ(engine.TaskManager()->Engine(), &engine);
  // No factory is installed: the higher layers' managers are not made.
  EXPECT_FALSE(engine.ResourceManager());
  EXPECT_FALSE(engine.FileManager());
  // The null version given to Init reads back as the empty version, so callers need no null check.
  EXPECT_EQ(engine.RequiredVersion(), Version::Empty());
}

TEST(EngineSystemInitTest, RepeatInitLogsAndKeepsTheRegisteredEngine) {
  rt::LogCapture log;
  auto second = std::make_shared<EngineSystem>();
  second->Init(RegisteredEngine::host, true, Version::FromString("1.2.3"));
  EXPECT_TRUE(log.Contains(rt::LogType::Error, "Repeat Init"));
  // Only the registration is refused. The global instance stays the first engine, while the second
  // gets its own managers and settings.
  EXPECT_EQ(EngineSystem::Instance(), RegisteredEngine::engine.get());
  // The second engine is still initialised.
  EXPECT_TRUE(second->TaskManager());
  EXPECT_TRUE(second->DevelopMode());
  EXPECT_EQ(second->RequiredVersion()->ToString(), "1.2.3");
}

TEST(EngineSystemInitTest, MissingOrDestroyedBehaviourLeavesNoManagers) {
  auto doomed = rt::SceneObject::Create("doomed")->AddComponent<Host>();
  // The reference outlives its object, which gives a non-null handle to something destroyed. Init
  // must treat it like a null one.
  rt::Object::DestroyImmediate(doomed);
  for (const rt::Ref<rt::Behaviour>& behaviour :
       std::vector<rt::Ref<rt::Behaviour>>{nullptr, doomed}) {
    rt::LogCapture log;
    auto engine = std::make_shared<EngineSystem>();
    engine->Init(behaviour, true, Version::FromString("1.2.3"));
    EXPECT_TRUE(log.Contains(rt::LogType::Error, "Empty Behaviour"));
    EXPECT_FALSE(engine->TaskManager());
    EXPECT_FALSE(engine->ResourceManager());
    EXPECT_FALSE(engine->FileManager());
    // Init was given true and 1.2.3, but it stops at the missing behaviour before storing either,
    // so both still have their starting values.
    EXPECT_FALSE(engine->DevelopMode());
    EXPECT_EQ(engine->RequiredVersion(), Version::Empty());
  }
}

// Records what the engine had made when each manager was asked for.
class RecordingFactory : public Tessary::ManagerFactory {
 public:
  std::shared_ptr<Tessary::BaseResourceManager> CreateResourceManager(
      EngineSystem& engine) override {
    // The label depends on whether the task manager already exists, so the recorded strings show
    // the order across all three managers.
    calls.push_back(engine.TaskManager() ? "resources after tasks" : "resources");
    // A null manager is enough here, since only the requests and their order are checked.
    return nullptr;
  }
  std::shared_ptr<Tessary::FileManager> CreateFileManager(EngineSystem& engine) override {
    calls.push_back(engine.TaskManager() ? "files after tasks" : "files");
    return nullptr;
  }
  std::vector<std::string> calls;
};

TEST(EngineSystemInitTest, InstalledFactoryMakesResourcesThenFilesAfterTasks) {
  auto factory = std::make_shared<RecordingFactory>();
  Tessary::ManagerFactory::SetCurrent(factory);
  auto engine = std::make_shared<EngineSystem>();
  engine->Init(RegisteredEngine::host, false, nullptr);
  // The current factory is global. Clearing it before the checks keeps later engines from calling
  // this recorder.
  Tessary::ManagerFactory::SetCurrent(nullptr);
  EXPECT_EQ(factory->calls,
            (std::vector<std::string>{"resources after tasks", "files after tasks"}));
}

TEST(EngineSystemInitTest, FactoryIsNotAskedWithoutABehaviour) {
  auto factory = std::make_shared<RecordingFactory>();
  Tessary::ManagerFactory::SetCurrent(factory);
  auto engine = std::make_shared<EngineSystem>();
  // Without a behaviour Init ends before it reaches the factory, so no manager is made that would
  // lack a host.
  engine->Init(nullptr, false, nullptr);
  Tessary::ManagerFactory::SetCurrent(nullptr);
  EXPECT_TRUE(factory->calls.empty());
}

// One platform with the setup and the streaming URL expected for it. The name becomes part of the
// test's name, so it may hold only letters, digits and underscores.
struct PlatformCase {
  const char* name;
  rt::RuntimePlatform platform;
  EngineSystem::PlatformSetup setup;
  // With the application folder /opt/wendmoor.
  std::string stream_assets_url;
};

// GoogleTest finds this by argument lookup and prints the name in failures instead of the raw
// bytes of the struct.
void PrintTo(const PlatformCase& c, std::ostream* os) { *os << c.name; }

// Saves the global paths and device settings, then installs fixed folders, so that expected URLs
// can be written out in full on any machine.
class EnginePathsTest : public ::testing::TestWithParam<PlatformCase> {
 protected:
  void SetUp() override {
    saved_paths_ = rt::AppPaths::Current();
    saved_device_ = rt::DeviceInfo::Settings();
    rt::AppPaths::SetCurrent({"/opt/wendmoor", "/home/player/.local/share/wendmoor"});
  }
  void TearDown() override {
    rt::AppPaths::SetCurrent(saved_paths_);
    rt::DeviceInfo::SetSettings(saved_device_);
  }
  void Play(rt::RuntimePlatform platform) {
    // Starts from the saved settings so that only the platform differs; the other device values
    // stay real.
    rt::DeviceSettings settings = saved_device_;
    settings.platform = platform;
    rt::DeviceInfo::SetSettings(settings);
  }

 private:
  rt::AppPaths saved_paths_;
  rt::DeviceSettings saved_device_;
};

TEST_P(EnginePathsTest, PlatformChoiceAndDerivedFolders) {
  const PlatformCase& c = GetParam();
  // The choice depends on the argument alone, so it is checked before the device is told to be
  // that platform.
  EngineSystem::PlatformSetup setup = EngineSystem::ChoosePlatform(c.platform);
  EXPECT_EQ(setup.DevelopMode, c.setup.DevelopMode);
  EXPECT_EQ(setup.Platform, c.setup.Platform);
  EXPECT_EQ(setup.RelativePath, c.setup.RelativePath);

  // Must come before the engine is constructed, because the constructor already derives the
  // folders and URLs.
  Play(c.platform);
  EngineSystem engine;
  engine.SetRelativePath(setup.RelativePath);
  EXPECT_EQ(engine.RelativePath(), setup.RelativePath);
  // The number of slashes depends on the platform: Android has three before "opt", the others
  // four.
  EXPECT_EQ(engine.StreamAssetsUrl(), c.stream_assets_url);
  // The persistent URL has four slashes on every platform, Android included.
  EXPECT_EQ(engine.PersisDataUrl(),
            "file:////home/player/.local/share/wendmoor/" + setup.RelativePath);
  EXPECT_EQ(engine.PersisDataPath(), "/home/player/.local/share/wendmoor/" + setup.RelativePath);
  // Both URLs name the folders they were made from.
  EXPECT_EQ(rt::FileUrlPath(engine.StreamAssetsUrl()),
            std::filesystem::path("/opt/wendmoor/StreamingAssets/" + setup.RelativePath));
  EXPECT_EQ(rt::FileUrlPath(engine.PersisDataUrl()),
            std::filesystem::path(engine.PersisDataPath()));
}

// Only the editor runs in develop mode; it shares its platform name with the Windows player but
// not its folder. An unrecognised platform falls back to the Android folder under a platform name
// of its own.
INSTANTIATE_TEST_SUITE_P(
    Platforms, EnginePathsTest,
    ::testing::Values(PlatformCase{"Editor",
                                   rt::RuntimePlatform::Editor,
                                   {true, "StandaloneWindows64", "WendMoor"},
                                   "file:////opt/wendmoor/StreamingAssets/WendMoor"},
                      PlatformCase{"Android",
                                   rt::RuntimePlatform::Android,
                                   {false, "Android", "Android"},
                                   "file:///opt/wendmoor/StreamingAssets/Android"},
                      PlatformCase{"IOS",
                                   rt::RuntimePlatform::IOS,
                                   {false, "iOS", "iOS"},
                                   "file:////opt/wendmoor/StreamingAssets/iOS"},
                      PlatformCase{"WindowsPlayer",
                                   rt::RuntimePlatform::WindowsPlayer,
                                   {false, "StandaloneWindows64", "StandaloneWindows64"},
                                   "file:////opt/wendmoor/StreamingAssets/StandaloneWindows64"},
                      PlatformCase{"Other",
                                   rt::RuntimePlatform::Other,
                                   {false, "Unknow", "Android"},
                                   "file:////opt/wendmoor/StreamingAssets/Android"}),
    [](const ::testing::TestParamInfo<PlatformCase>& info) { return info.param.name; });

TEST_F(EnginePathsTest, ConstructionDerivesFromTheEmptyRelativePathAndNoneKeepsTheLast) {
  Play(rt::RuntimePlatform::IOS);
  EngineSystem engine;
  EXPECT_EQ(engine.RelativePath(), "");
  // An empty relative path adds no trailing slash: the URL ends at the folder itself.
  EXPECT_EQ(engine.StreamAssetsUrl(), "file:////opt/wendmoor/StreamingAssets");
  EXPECT_EQ(engine.PersisDataUrl(), "file:////home/player/.local/share/wendmoor");
  EXPECT_EQ(engine.PersisDataPath(), "/home/player/.local/share/wendmoor");

  engine.SetRelativePath("iOS");
  rt::AppPaths::SetCurrent({"/elsewhere", "/elsewhere/data"});
  // An empty optional changes nothing and derives nothing again, so the results still name the old
  // folders although the application paths have moved since.
  engine.SetRelativePath(std::nullopt);
  EXPECT_EQ(engine.RelativePath(), "iOS");
  EXPECT_EQ(engine.StreamAssetsUrl(), "file:////opt/wendmoor/StreamingAssets/iOS");
  EXPECT_EQ(engine.PersisDataPath(), "/home/player/.local/share/wendmoor/iOS");
}

TEST(EngineSystemTest, VersionsAreNeverNone) {
  EngineSystem engine;
  engine.SetRequiredVersion(Version::FromString("7.1.3"));
  engine.SetAppBundleVersion(Version::FromString("7.1.0"));
  engine.SetDynamicUpdatedVersion(Version::FromString("7.1.2"));
  // Setting null after a real version resets it to 0.0.0; the earlier 7.1.3 is not kept.
  engine.SetRequiredVersion(nullptr);
  engine.SetAppBundleVersion(nullptr);
  engine.SetDynamicUpdatedVersion(nullptr);
  for (const auto& version :
       {engine.RequiredVersion(), engine.AppBundleVersion(), engine.DynamicUpdatedVersion()}) {
    ASSERT_TRUE(version);
    EXPECT_EQ(version->ToString(), "0.0.0");
  }
}

TEST(EngineSystemTest, IsDynValidateComparesUpdatedWithShipped) {
  struct Case {
    const char* updated;
    const char* shipped;
    bool valid;
  };
  // Valid means updated is at least shipped, with the major number deciding first: 8.0.0 beats
  // 7.9.9 although its other two numbers are smaller. Equal versions are valid.
  for (const Case& c : {Case{"0.0.0", "0.0.0", true}, Case{"7.1.5", "7.1.0", true},
                        Case{"7.1.0", "7.1.0", true}, Case{"7.0.9", "7.1.0", false},
                        Case{"6.9.9", "7.0.0", false}, Case{"8.0.0", "7.9.9", true}}) {
    EngineSystem engine;
    engine.SetDynamicUpdatedVersion(Version::FromString(c.updated));
    engine.SetAppBundleVersion(Version::FromString(c.shipped));
    EXPECT_EQ(engine.IsDynValidate(), c.valid) << c.updated << " vs " << c.shipped;
  }
  // A distinct instance of the value 0.0.0 counts like the empty one.
  EngineSystem engine;
  // The comparison must go by value, not by whether the pointer is the shared empty version.
  engine.SetAppBundleVersion(std::make_shared<const Version>(0, 0, 0));
  EXPECT_TRUE(engine.IsDynValidate());
}

TEST(EngineSystemTest, GetFullPathAndPackageNames) {
  EngineSystem engine;
  // With an empty relative path the middle part disappears together with its slash.
  EXPECT_EQ(engine.GetFullPath("LuaScript"), "Assets/LuaScript");
  engine.SetRelativePath("WendMoor");
  EXPECT_EQ(engine.GetFullPath("LuaScript"), "Assets/WendMoor/LuaScript");
  EXPECT_EQ(engine.GetFullPath("Localization/zh_CN"), "Assets/WendMoor/Localization/zh_CN");
  EXPECT_EQ(EngineSystem::LuaBundleName(), "bin.x");
  EXPECT_EQ(EngineSystem::I18NName(), "local.x");
}

TEST(EngineSystemTest, AddPersistObjectKeepsAnObjectOncePerObject) {
  EngineSystem engine;
  auto root = rt::SceneObject::Create("launcher root");
  engine.AddPersistObject(root);
  EXPECT_EQ(root->scene().name(), rt::SceneManager::kPersistentSceneName);

  // A child cannot be kept: the runtime warns, and only on the first request.
  auto parent = rt::SceneObject::Create("parent");
  auto child = rt::SceneObject::Create("child");
  // The parent makes this object a non-root one, which the runtime refuses to move to the
  // persistent scene.
  child->transform()->SetParent(parent->transform());
  rt::LogCapture log;
  engine.AddPersistObject(child);
  engine.AddPersistObject(child);
  // Two requests but one warning: the engine remembers the object even though keeping it failed,
  // and does not ask the runtime again.
  EXPECT_EQ(log.Count(rt::LogType::Warning), 1u);

  // Null is ignored silently, so the count stays at one.
  engine.AddPersistObject(nullptr);
  EXPECT_EQ(log.Count(rt::LogType::Warning), 1u);
}

}  // namespace
