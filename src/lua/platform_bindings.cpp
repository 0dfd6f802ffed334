#include <cstdint>
#include <optional>
#include <string>

#include "engine/lua_type_dictionaries.h"
#include "lua/bindings.h"
#include "platform/firebase_delegate.h"
#include "platform/qv_delegate.h"
#include "runtime/lua/class_binder.h"

namespace Tessary {
namespace {

using LuaType::StringStringDictionary;

// A script container's entries as event parameters; none for nil.
std::optional<EventParams> ParamsOf(const StringStringDictionary* dictionary) {
  if (dictionary == nullptr) return std::nullopt;
  return EventParams(dictionary->Entries().begin(), dictionary->Entries().end());
}

const EventParams* Pointer(const std::optional<EventParams>& params) {
  return params ? &*params : nullptr;
}

void RegisterQvDelegate(lua_State* L) {
  using Dictionary = const StringStringDictionary*;
  rt::lua::Class<QvDelegate>("QvDelegate")
      .Method("SetOnAttributeChangeLuaCallback", &QvDelegate::SetOnAttributeChangeLuaCallback)
      .Method("onAttributionChanged", &QvDelegate::onAttributionChanged)
      .Method("LogEvent",
              [](QvDelegate& self, const std::string& eventName, Dictionary parameters) {
                self.LogEvent(eventName, Pointer(ParamsOf(parameters)));
              })
      .Method("logAppsFlyerCustomEvent",
              [](QvDelegate& self, const std::string& eventName, Dictionary parameters) {
                self.logAppsFlyerCustomEvent(eventName, Pointer(ParamsOf(parameters)));
              })
      .Method("LogLogin",
              [](QvDelegate& self, const std::string& channel, const std::string& uid,
                 const std::string& way, int intime, int outtime, Dictionary parameters,
                 const std::string& toplevelid, const std::string& userlevel, int coinnum,
                 int diamondnum, int starnum) {
                self.LogLogin(channel, uid, way, intime, outtime, Pointer(ParamsOf(parameters)),
                              toplevelid, userlevel, coinnum, diamondnum, starnum);
              })
      .Method("LogRegister",
              [](QvDelegate& self, const std::string& channel, const std::string& uid,
                 Dictionary parameters) {
                self.LogRegister(channel, uid, Pointer(ParamsOf(parameters)));
              })
      .Method("LogLoadingComplete",
              [](QvDelegate& self, bool success, Dictionary parameters) {
                self.LogLoadingComplete(success, Pointer(ParamsOf(parameters)));
              })
      .Method("LogPayment",
              [](QvDelegate& self, const std::string& channel, const std::string& productId,
                 const std::string& productName, int priceInUsCent, int priceInLocalCent,
                 const std::string& currency, bool isTest, bool isTrial, bool isScalp,
                 Dictionary parameters) {
                self.LogPayment(channel, productId, productName, priceInUsCent,
                                priceInLocalCent, currency, isTest, isTrial, isScalp,
                                Pointer(ParamsOf(parameters)));
              })
      .Method("SetOnlineTimeParams",
              [](QvDelegate& self, Dictionary parameters) {
                self.SetOnlineTimeParams(Pointer(ParamsOf(parameters)));
              })
      .Method("GetDeviceInfo", &QvDelegate::GetDeviceInfo)
      .Register(L);
}

void RegisterFirebaseDelegate(lua_State* L) {
  rt::lua::Class<FirebaseMessage>("FirebaseMessage")
      .Constructor<>()
      .Field("HasNotification", &FirebaseMessage::HasNotification)
      .Method("SetData",
              [](FirebaseMessage& message, const std::string& key, const std::string& value) {
                message.Data.emplace_back(key, value);
              })
      .Register(L);
  rt::lua::Class<FirebaseParameter>("FirebaseParameter")
      .Property("Name", [](const FirebaseParameter& parameter) { return parameter.name; })
      .Register(L);
  using Delegate = FirebaseDelegate;
  rt::lua::Class<Delegate>("FirebaseDelegate")
      .Method("Start", [](Delegate& self) { self.Start(); })
      .Method("InitMessaging", &Delegate::InitMessaging)
      .Method("OnTokenReceived", &Delegate::OnTokenReceived)
      .Method("OnMessageReceived", &Delegate::OnMessageReceived)
      .Method("Log", &Delegate::Log)
      .Method("LogEventInt", &Delegate::LogEventInt)
      .Method("LogEventString", &Delegate::LogEventString)
      .Method("LogInternal", &Delegate::LogInternal)
      .Static("WrapParam",
              [](const std::string& name, bool value) { return Delegate::WrapParam(name, value); })
      .Static("WrapParam",
              [](const std::string& name, std::int64_t value) {
                return Delegate::WrapParam(name, value);
              })
      .Static("WrapParam", [](const std::string& name,
                              const std::string& value) { return Delegate::WrapParam(name, value); })
      .Register(L);
}

}  // namespace

void OpenPlatformBindings(lua_State* L) {
  RegisterQvDelegate(L);
  RegisterFirebaseDelegate(L);
}

}  // namespace Tessary
