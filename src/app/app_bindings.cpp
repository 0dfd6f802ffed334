/*
 * Exposes the application object and scene handles to Lua as "Quillory.MainApplication" and
 * "rt.Scene". RegisterHostTypes in composition.cpp hands OpenAppBindings to LuaScriptMgr, and the
 * function registers both classes in the lua_State it is given. Scripts then reach the application
 * through Instance, read or replace the services kept in its static members, and set callbacks
 * that receive scenes.
 */
#include "app/app_bindings.h"

#include <functional>
#include <memory>
#include <string>

#include "app/main_application.h"
#include "platform/zor_ads_delegate.h"
#include "runtime/lua/class_binder.h"
#include "runtime/lua/delegate.h"

namespace Quillory {

void OpenAppBindings(lua_State* L) {
  // The scene callbacks set on the application class below pass rt::Scene values to scripts, so
  // this class has to be known in the same state.
  rt::lua::Class<rt::Scene>("rt.Scene")
      .Property("name", &rt::Scene::name)
      .Property("buildIndex", &rt::Scene::buildIndex)
      .Property("isLoaded", &rt::Scene::isLoaded)
      .Method("IsValid", &rt::Scene::IsValid)
      .Register(L);

  using App = MainApplication;
  // The service accessors work on the static members themselves, so what a script assigns is what
  // C++ code reads next. Instance has a getter alone. The zorAdsDelegate getter casts down with
  // dynamic_pointer_cast and gives null when the stored delegate is of another type.
  rt::lua::Class<App>("Quillory.MainApplication")
      .StaticProperty("Instance", []() -> App* { return &App::Instance(); })
      .StaticProperty(
          "firstLaunch", [] { return App::firstLaunch; },
          [](bool value) { App::firstLaunch = value; })
      .StaticProperty(
          "s_goEngineRoot", [] { return App::s_goEngineRoot; },
          [](const rt::Ref<rt::SceneObject>& value) { App::s_goEngineRoot = value; })
      .StaticProperty(
          "s_goAudioRoot", [] { return App::s_goAudioRoot; },
          [](const rt::Ref<rt::SceneObject>& value) { App::s_goAudioRoot = value; })
      .StaticProperty(
          "httpClient", [] { return App::httpClient; },
          [](const rt::Ref<HttpClient>& value) { App::httpClient = value; })
      .StaticProperty(
          "luaSceneManager", [] { return App::luaSceneManager; },
          [](const rt::Ref<LuaSceneManager>& value) { App::luaSceneManager = value; })
      .StaticProperty(
          "scheduler", [] { return App::scheduler; },
          [](const rt::Ref<Scheduler>& value) { App::scheduler = value; })
      .StaticProperty(
          "firebaseDelegate", [] { return App::firebaseDelegate; },
          [](const rt::Ref<FirebaseDelegate>& value) { App::firebaseDelegate = value; })
      .StaticProperty(
          "qvDelegate", [] { return App::qvDelegate; },
          [](const rt::Ref<QvDelegate>& value) { App::qvDelegate = value; })
      .StaticProperty(
          "audioManager", [] { return App::audioManager; },
          [](const rt::Ref<AudioManager>& value) { App::audioManager = value; })
      .StaticProperty(
          "zorAdsDelegate",
          [] { return std::dynamic_pointer_cast<ZorAdsDelegate>(App::zorAdsDelegate); },
          [](const std::shared_ptr<ZorAdsDelegate>& value) { App::zorAdsDelegate = value; })
      .StaticProperty(
          "qvpDelegate", [] { return App::qvpDelegate; },
          [](const std::shared_ptr<QVPDelegate>& value) { App::qvpDelegate = value; })
      .StaticProperty(
          "facebook", [] { return App::facebook; },
          [](const rt::Ref<FacebookDelegate>& value) { App::facebook = value; })
      .StaticProperty(
          "notificationDelegate", [] { return App::notificationDelegate; },
          [](const rt::Ref<Notification>& value) { App::notificationDelegate = value; })
      .Method("Init", &App::Init)
      .Method("Start", &App::Start)
      .Method("SetLuaSceneLoadedCallback",
              [](App& app, std::function<void(rt::Scene, int)> callback) {
                // nil clears the callback.
                if (!callback) {
                  // Returns before the wrapping below: inside that lambda an empty callback would
                  // look like a set one, and calling it would throw std::bad_function_call.
                  app.ClearLuaSceneLoadedCallback();
                  return;
                }
                app.SetLuaSceneLoadedCallback(
                    [callback = std::move(callback)](rt::Scene scene, rt::LoadSceneMode mode) {
                      // The script's function takes the mode as a plain int, so the enum is cast
                      // first.
                      callback(scene, static_cast<int>(mode));
                    });
              })
      .Method("ClearLuaSceneLoadedCallback", &App::ClearLuaSceneLoadedCallback)
      .Method("SetLuaSceneUnloadedCallback",
              [](App& app, std::function<void(rt::Scene)> callback) {
                // Passed on without a wrapper, so an empty function is still empty when it reaches
                // the setter.
                app.SetLuaSceneUnloadedCallback(std::move(callback));
              })
      .Method("ClearLuaSceneUnloadedCallback", &App::ClearLuaSceneUnloadedCallback)
      .Method("GetUid", &App::GetUid)
      .Method("SetUid", &App::SetUid)
      .Method("Dc", &App::Dc)
      .Method("DcBI", &App::DcBI)
      .Method("DcEx", &App::DcEx)
      .Register(L);
}

}  // namespace Quillory
