/*
 * Attaches the host's services to one root object and passes scene and analytics events on. Init
 * must come before Start, which uses the root and its atlas loader and adds the Script behaviour
 * last. A native event goes from AnalyticsSink through DcEx to both analytics bridges; a bridge
 * whose field is empty is skipped. The services are held in static fields, the scene callbacks in
 * the single instance.
 */
#include "app/main_application.h"

#include <lua.hpp>
#include <utility>

#include "engine/analytics_sink.h"
#include "engine/bridge_core.h"
#include "engine/config_manager.h"
#include "engine/crash_report_init.h"
#include "engine/dc_manager.h"
#include "engine/engine_system.h"
#include "engine/game_const.h"
#include "engine/game_helper.h"
#include "engine/logic_context.h"
#include "lua/lua_script_mgr.h"
#include "lua/script.h"
#include "platform/zor_ads_delegate.h"
#include "resources/base_resource_manager.h"
#include "resources/sprite_atlas_loader.h"
#include "runtime/assets/resources.h"
#include "runtime/core/transform.h"
#include "runtime/device/device_info.h"
#include "runtime/ui/ui_components.h"
#include "ui/localization.h"

namespace Quillory {
namespace {

// The named child of parent, made when it has none.
rt::Ref<rt::SceneObject> FindOrCreateChild(const rt::Ref<rt::SceneObject>& parent,
                                           const std::string& name) {
  if (rt::Ref<rt::Transform> found = parent->transform()->Find(name)) return found->gameObject();
  rt::Ref<rt::SceneObject> child = rt::SceneObject::Create(name);
  child->transform()->SetParent(parent->transform(), false);
  return child;
}

// What the scripts' Bridge.Core tests objects with and collects with: the runtime's UI image
// types, its asset memory and the interpreter.
void InstallCoreServices() {
  // dynamic_cast also accepts types derived from Image, and gives null for any other object
  // instead of throwing.
  Bridge::Core::SetImageTests(
      [](const rt::Object& object) { return dynamic_cast<const rt::Image*>(&object) != nullptr; },
      [](const rt::Object& object) {
        return dynamic_cast<const rt::RawImage*>(&object) != nullptr;
      });
  Bridge::Core::SetCollector([] {
    rt::Resources::UnloadUnusedAssets();
    // The interpreter is looked up at each collection, not stored here, so the collector can be
    // installed in Init before Start adds the scripts.
    lua_gc(Tessary::LuaScriptMgr::Instance().LuaEnv(), LUA_GCCOLLECT);
  });
}

}  // namespace

MainApplication::MainApplication() {
  // The listeners stay subscribed and test the callback at each event, so the scripts can set,
  // replace or clear it between events.
  rt::SceneManager::sceneLoaded().AddListener([this](rt::Scene scene, rt::LoadSceneMode mode) {
    if (LuaSceneLoadedCallback) LuaSceneLoadedCallback(scene, mode);
  });
  rt::SceneManager::sceneUnloaded().AddListener([this](rt::Scene scene) {
    if (luaSceneUnloadedCallback) luaSceneUnloadedCallback(scene);
  });
  LogicContext::Instance().Init();
  AnalyticsSink::Set([](const std::string& name, const std::string& value) {
    MainApplication::Instance().DcEx(name, value);
  });
}

void MainApplication::Init() {
  s_goEngineRoot = rt::SceneObject::Find(kEngineRootName);
  if (!s_goEngineRoot) {
    s_goEngineRoot = rt::SceneObject::Create(kEngineRootName);
    // A root already in the scene is used as found; one made here is marked to outlive scene
    // changes.
    rt::Object::DontDestroyOnLoad(s_goEngineRoot);
  }
  s_goEngineRoot->AddComponent<Tessary::SpriteAtlasLoader>();
  httpClient = s_goEngineRoot->AddComponent<HttpClient>();
  luaSceneManager = s_goEngineRoot->AddComponent<LuaSceneManager>();
  scheduler = s_goEngineRoot->AddComponent<Scheduler>();
  // Without SDKs this block leaves the bridge fields unset, and Dc and DcBI then do nothing.
  if (GameHelper::SdkEnabled()) {
    firebaseDelegate = s_goEngineRoot->AddComponent<FirebaseDelegate>();
    DcManager::Instance().firebaseDelegate = firebaseDelegate;
    qvDelegate = s_goEngineRoot->AddComponent<QvDelegate>();
    if (Tessary::ConfigManager::Instance().IsOpened("Ad", false)) {
      zorAdsDelegate = std::make_shared<ZorAdsDelegate>();
      zorAdsDelegate->InitSDK();
    }
    if (Tessary::ConfigManager::Instance().IsOpened("IAP", false))
      qvpDelegate = std::make_shared<QVPDelegate>();
    // The function reads the field at each call, so it gives the bridge held at that time, not a
    // copy taken here.
    FacebookDelegate::attributionDelegate = [] { return MainApplication::qvDelegate; };
    facebook = s_goEngineRoot->AddComponent<FacebookDelegate>();
    notificationDelegate = s_goEngineRoot->AddComponent<Notification>();
  }
  s_goAudioRoot = FindOrCreateChild(s_goEngineRoot, kAudioRootName);
  InstallCoreServices();
  audioManager = s_goAudioRoot->AddComponent<AudioManager>();
}

void MainApplication::Start() {
  if (GameHelper::SdkEnabled()) {
    CrashReportInit::Init(kCrashReportVersion, GameConst::channel,
                          rt::DeviceInfo::UniqueIdentifier());
  }
  Localization::Instance()->Init();
  // Without an engine system the atlas loader gets no delegate, and the scripts start all the
  // same.
  if (Tessary::EngineSystem* engine = Tessary::EngineSystem::Instance()) {
    if (auto loader = s_goEngineRoot->GetComponent<Tessary::SpriteAtlasLoader>()) {
      loader->SetDelegate(engine->ResourceManager());
    }
  }
  // Comes last because adding it starts the scripts, which may at once use the text table and the
  // atlas loader set up above.
  s_goEngineRoot->AddComponent<Script>();
}

void MainApplication::SetLuaSceneLoadedCallback(SceneLoadedCallback callback) {
  LuaSceneLoadedCallback = std::move(callback);
}

void MainApplication::ClearLuaSceneLoadedCallback() { LuaSceneLoadedCallback = nullptr; }

void MainApplication::SetLuaSceneUnloadedCallback(SceneUnloadedCallback callback) {
  luaSceneUnloadedCallback = std::move(callback);
}

void MainApplication::ClearLuaSceneUnloadedCallback() { luaSceneUnloadedCallback = nullptr; }

std::string MainApplication::GetUid() const { return LogicContext::Instance().UID(); }

void MainApplication::SetUid(const std::string& uid) {
  LogicContext::Instance().SetUID(uid);
  // Reads the id back from the context, so that crash reports carry what the context holds, not
  // the argument.
  CrashReportInit::SetUserId(LogicContext::Instance().UID());
}

void MainApplication::Dc(const std::string& name, const std::string& val) {
  if (firebaseDelegate) firebaseDelegate->LogInternal(name, val);
}

void MainApplication::DcBI(const std::string& name, const std::string& value) {
  if (!qvDelegate) return;
  const Tessary::EngineSystem* engine = Tessary::EngineSystem::Instance();
  // Without an engine system the event is still sent, with an empty platform and the text of the
  // empty version. The parameters live until this function returns, and LogEvent gets their
  // address.
  const EventParams parameters = {
      {"val", value},
      {"uid", GetUid()},
      {"platform", engine ? engine->Platform() : std::string()},
      {"version", (engine ? engine->RequiredVersion() : Tessary::Version::Empty())->ToString()},
      {"deviceId", rt::DeviceInfo::UniqueIdentifier()}};
  qvDelegate->LogEvent(name, &parameters);
}

void MainApplication::DcEx(const std::string& name, const std::string& val) {
  Dc(name, val);
  DcBI(name, val);
}

}  // namespace Quillory
