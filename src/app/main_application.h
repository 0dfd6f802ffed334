#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/http_client.h"
#include "engine/lua_scene_manager.h"
#include "engine/plain_singleton.h"
#include "engine/scheduler.h"
#include "platform/ads_delegate.h"
#include "platform/facebook_delegate.h"
#include "platform/firebase_delegate.h"
#include "platform/notification.h"
#include "platform/qv_delegate.h"
#include "platform/qvp_delegate.h"
#include "runtime/core/scene.h"
#include "runtime/core/scene_manager.h"
#include "runtime/core/scene_object.h"
#include "ui/audio_manager.h"

namespace Quillory {

// The application shell: owns the persistent root object "__EngineRoot__", attaches the host's
// services to it (atlas loader, the scripts' HTTP client, scene manager and scheduler, the audio
// root), forwards scene loads and unloads to the scripts' callbacks, keeps the user id and
// sends analytics events to the analytics bridges. The scripts reach the services through the
// static fields. Main thread only.
class MainApplication : public PlainSingleton<MainApplication> {
 public:
  using SceneLoadedCallback = std::function<void(rt::Scene scene, rt::LoadSceneMode mode)>;
  using SceneUnloadedCallback = std::function<void(rt::Scene scene)>;

  static constexpr const char* kEngineRootName = "__EngineRoot__";
  static constexpr const char* kAudioRootName = "AudioRoot";
  // The application version crash reports carry.
  static constexpr const char* kCrashReportVersion = "7.1.0r";

  // Set at start-up when no application version was stored.
  static inline bool firstLaunch = false;
  static inline rt::Ref<rt::SceneObject> s_goEngineRoot;
  static inline rt::Ref<rt::SceneObject> s_goAudioRoot;
  static inline rt::Ref<HttpClient> httpClient;
  static inline rt::Ref<LuaSceneManager> luaSceneManager;
  static inline rt::Ref<Scheduler> scheduler;
  // The analytics and messaging bridge and the attribution bridge, on platforms with SDKs.
  static inline rt::Ref<FirebaseDelegate> firebaseDelegate;
  static inline rt::Ref<QvDelegate> qvDelegate;
  static inline rt::Ref<AudioManager> audioManager;
  // The advertising bridge (switch "Ad", started at once) and the payment bridge (switch "IAP",
  // started by the scripts), on platforms with SDKs.
  static inline std::shared_ptr<AdsDelegate> zorAdsDelegate;
  static inline std::shared_ptr<QVPDelegate> qvpDelegate;
  // The social-login and sharing bridge, on platforms with SDKs.
  static inline rt::Ref<FacebookDelegate> facebook;
  // Local reminders, on platforms with SDKs; the scripts call its members by name.
  static inline rt::Ref<Notification> notificationDelegate;

  // Subscribes to the scene events, initialises the user context and routes the native
  // analytics events to DcEx.
  MainApplication();
  MainApplication(const MainApplication&) = delete;
  MainApplication& operator=(const MainApplication&) = delete;

  // Finds or makes the persistent root and attaches the services; a second call attaches a
  // second set. Also gives Bridge.Core its image tests (the runtime's Image and RawImage) and
  // its collector (unused assets unloaded, then a full collection of the interpreter).
  void Init();
  // Crash reporting (platforms with SDKs), a reset text table, the atlas loader's resource
  // manager, then the Script behaviour, whose creation starts the scripts.
  void Start();

  void SetLuaSceneLoadedCallback(SceneLoadedCallback callback);
  void ClearLuaSceneLoadedCallback();
  void SetLuaSceneUnloadedCallback(SceneUnloadedCallback callback);
  void ClearLuaSceneUnloadedCallback();

  // The user context's user id.
  std::string GetUid() const;
  // Stores the user id, then hands it to crash reporting when that has started.
  void SetUid(const std::string& uid);

  // An event to the analytics and messaging bridge, when there is one.
  void Dc(const std::string& name, const std::string& val);
  // An event to the attribution bridge, when there is one, with "val", "uid", "platform",
  // "version" and "deviceId".
  void DcBI(const std::string& name, const std::string& value);
  // Dc, then DcBI.
  void DcEx(const std::string& name, const std::string& val);

  // Adds a T to the root object unless it has one; the root's T.
  template <class T>
  rt::Ref<T> AddComponent() {
    if (rt::Ref<T> existing = s_goEngineRoot->GetComponent<T>()) return existing;
    return s_goEngineRoot->AddComponent<T>();
  }

 private:
  SceneLoadedCallback LuaSceneLoadedCallback;
  SceneUnloadedCallback luaSceneUnloadedCallback;
};

}  // namespace Quillory
