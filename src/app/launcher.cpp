/*
 * Carries start-up to the running scripts as a chain in which each callback starts the next step.
 * Awake sets up the engine system, Start asks for the version files, and OnVersions then runs
 * twice: with initConfig true it sets up the configuration and the update, with false it goes on
 * to the indices. A failed update skips the second pass but still starts the game. The callbacks
 * capture the raw this pointer, so the launcher has to outlive them.
 */
#include "app/launcher.h"

#include <array>
#include <span>

#include "app/main_application.h"
#include "app/new_app_processor.h"
#include "app/rules.h"
#include "engine/apm_base.h"
#include "engine/bridge_core.h"
#include "engine/config_manager.h"
#include "engine/engine_config.h"
#include "engine/feature_context.h"
#include "engine/game_const.h"
#include "engine/game_helper.h"
#include "engine/local_storage.h"
#include "engine/log_manager.h"
#include "engine/x_debug.h"
#include "lua/dev_lua_file_cache.h"
#include "lua/lua_file_cache.h"
#include "resources/base_resource_manager.h"
#include "resources/dev_resource_manager.h"
#include "resources/dynamic_update_processor_async.h"
#include "resources/file_manager.h"
#include "resources/load_bundle_task.h"
#include "resources/load_version_task.h"
#include "resources/text_table_cache.h"
#include "runtime/core/player.h"
#include "runtime/device/device_info.h"
#include "runtime/net/web_settings.h"

namespace Quillory {

using Tessary::EngineSystem;
using Tessary::LocalStorage;
using Tessary::Version;

void Launcher::OnDeeplink(const std::string& deeplink) {
  Bridge::Core::SetStartupArgs(deeplink);
  // Only switches monitoring on: a later link without the argument leaves the flag as it was.
  if (Rules::IsEnable(deeplink, "apm")) ApmBase::Enabled = true;
}

void Launcher::Awake() {
  Tessary::LogManager::Instance().Init("");
  // Certificate validation of every HTTPS request is always on in the runtime: a certificate
  // with any problem is refused.
  rt::WebSettings::SetMaxConnectionsPerHost(32);
  FeatureContext::DeviceLevel = Bridge::Core::DeviceLevel();
  FeatureContext::LegacyDevice = Bridge::Core::IsLowLevelDevice();
  if (rt::Player* player = rt::Player::Current()) {
    player->SetVSyncCount(0);
    // Replaces the rate the host set from --fps before it loaded the scene.
    player->SetTargetFrameRate(GameConst::fpsTarget);
  }
  m_EngineSystem = std::make_shared<EngineSystem>();
  const EngineSystem::PlatformSetup setup =
      EngineSystem::ChoosePlatform(rt::DeviceInfo::Facts().platform);
  Tessary::EngineConfig::PackagesNameWithGUID.SetValue(!setup.DevelopMode);
  m_EngineSystem->Init(rt::Ref<rt::Behaviour>(this), setup.DevelopMode, nullptr);
  if (setup.DevelopMode) {
    auto manager = std::make_shared<Tessary::DevResourceManager>();
    manager->Init(*m_EngineSystem);
    m_EngineSystem->SetResourceManager(manager);
  }
  // OnVersions reads this flag back: in develop mode it is false, and the update is passed over as
  // if it had succeeded.
  m_EngineSystem->SetDynamicUpdateEnabled(!setup.DevelopMode);
  m_EngineSystem->SetPlatform(setup.Platform);
  m_EngineSystem->SetRelativePath(setup.RelativePath);
  m_EngineSystem->SetCpuBit(EngineSystem::NativeCpuBit());
  m_EngineSystem->SetRelativeAssetPath(EngineSystem::kRelativeAssetPath);
  m_EngineSystem->AddPersistObject(gameObject());
  // The processor is handed the engine system with its platform and paths already set, and it is
  // started before Start asks for the version files.
  NewAppProcessor(*m_EngineSystem, kAppVersion).Start();
}

void Launcher::Start() {
  MainApplication::Instance().Init();
  // Made before the update can begin, since the update's callbacks write to it; they test it first
  // because it is empty until here.
  viewHandler.emplace();
  GameConst::s_versionApp = GameHelper::LoadStringFromResourcesPath("Version/AppVersion");
  LocalStorage::SetInt(LocalStorage::StorageKey::kRecentLog, 0);
  m_EngineSystem->FileManager()->LoadVersionFile(
      [this](const std::shared_ptr<rt::SystemObject>& sender) { OnVersions(sender, true); });
}

void Launcher::OnDestroy() { Tessary::LogManager::Instance().Close(); }

// A sender that is not a LoadVersionTask leaves the versions as they were, and the chain still
// goes on.
void Launcher::OnVersions(const std::shared_ptr<rt::SystemObject>& sender, bool initConfig) {
  if (auto task = std::dynamic_pointer_cast<Tessary::LoadVersionTask>(sender)) {
    m_EngineSystem->SetAppBundleVersion(task->AppBundleVersion());
    m_EngineSystem->SetDynamicUpdatedVersion(task->DynamicUpdateVersion());
    m_EngineSystem->SetRequiredVersion(
        Version::DecideCurrentLocalVersion(task->AppBundleVersion(), task->DynamicUpdateVersion()));
  }
  if (!initConfig) {
    ReadyToStartGame();
    return;
  }
  Tessary::ConfigManager::Instance().Init(kAppVersion, MainApplication::Instance().GetUid(),
                                          GameConst::MetaOnlineUpdate);
  if (!m_EngineSystem->DynamicUpdateEnabled()) {
    // Success here leads to a second reading of the version files, whose callback passes
    // initConfig false and so ends at ReadyToStartGame.
    OnUpdateFinished(true);
    return;
  }
  GameConst::SetDynUpdateUrl(Rules::GetUpdateUrl(GameConst::DynUpdateUrl()));
  auto processor = std::make_shared<DynamicUpdateProcessorAsync>(
      GameConst::DynUpdateUrl(), *m_EngineSystem,
      [this](bool success) {
        if (viewHandler) viewHandler->SetFinished();
        OnUpdateFinished(success);
      },
      [this](float percent, const std::string& info) {
        // A report without a text is dropped whole, its percentage too, so the bar moves only with
        // a report that has a label.
        if (info.empty() || !viewHandler) return;
        viewHandler->SetProgress(percent);
        viewHandler->SetInfo(info);
      });
  processor->Start();
}

// Success reads the version files again because the update may have changed the dynamic version.
// Failure keeps the versions of the first reading and starts the game with them.
void Launcher::OnUpdateFinished(bool success) {
  if (success) {
    m_EngineSystem->FileManager()->LoadVersionFile(
        [this](const std::shared_ptr<rt::SystemObject>& sender) { OnVersions(sender, false); });
    return;
  }
  XDebug::LogWarning("Launcher: OnDynamicUpdateFinished(failed)!", XDebug::CHANNEL_COMMON, true);
  ReadyToStartGame();
}

void Launcher::ReadyToStartGame() {
  m_EngineSystem->FileManager()->LoadFileIndices(
      [this](const std::shared_ptr<rt::SystemObject>&) { OnIndices(); });
}

void Launcher::OnIndices() {
  const std::string language = GameHelper::GetLang();
  const std::shared_ptr<Tessary::BaseResourceManager>& manager = m_EngineSystem->ResourceManager();
  manager->AddTextFileCache(Tessary::TextTableCache::Create(*m_EngineSystem, language));
  // Develop mode takes the scripts from the LuaScript folder and starts at once, without loading
  // the packages below.
  if (m_EngineSystem->DevelopMode()) {
    manager->AddLuaFileCache(
        std::make_shared<Tessary::DevLuaFileCache>(m_EngineSystem->GetFullPath("LuaScript")));
    StartGame();
    return;
  }
  manager->AddLuaFileCache(std::make_shared<Tessary::LuaFileCache>(EngineSystem::LuaBundleName(),
                                                                   "assets/wendmoor/bin"));
  const std::array<std::string, 2> packages = {EngineSystem::LuaBundleName(),
                                               EngineSystem::I18NName()};
  manager->SetBundlesPersist(std::span<const std::string>(packages), true);
  manager->LoadBundles(
      std::span<const std::string>(packages),
      [this](const std::shared_ptr<rt::SystemObject>& sender) {
        if (auto task = std::dynamic_pointer_cast<Tessary::LoadBundleTask>(sender)) {
          for (const auto& [name, proxy] : task->LoadedBundleList()) {
            // A package without a proxy is skipped. The others gain a reference before the task is
            // cleaned, and this class does not give it back.
            if (proxy) proxy->IncRefCount();
          }
          task->Clean();
        }
        // Stands outside the test above, so the scripts start even when the sender is another kind
        // of task or a package has no proxy.
        StartGame();
      },
      nullptr, true);
}

void Launcher::StartGame() { MainApplication::Instance().Start(); }

}  // namespace Quillory
