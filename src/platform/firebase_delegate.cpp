#include "platform/firebase_delegate.h"

#include <utility>

#include "engine/analytics_sink.h"
#include "engine/engine_system.h"
#include "engine/logic_context.h"
#include "engine/x_debug.h"
#include "runtime/core/guarded_call.h"
#include "runtime/device/device_info.h"

FirebaseDelegate::FirebaseDelegate() = default;

void FirebaseDelegate::Start() {
  std::weak_ptr<SdkActionList> queue = fromJava_;
  const rt::Ref<FirebaseDelegate> self = rt::Ref<FirebaseDelegate>(this).Weak();
  FirebaseSdk::CheckAndFixDependencies([queue, self](std::string status) {
    if (auto list = queue.lock())
      list->Add([self, status = std::move(status)](const std::string&) {
        if (self) self->OnDependencyStatus(status);
      });
  });
}

void FirebaseDelegate::OnDependencyStatus(const std::string& status) {
  if (status != "Available") {
    XDebug::LogError("Could not resolve all analytics dependencies: " + status,
                     XDebug::CHANNEL_COMMON, true);
    return;
  }
  FirebaseSdk::SetAnalyticsCollectionEnabled(true);
  instance = FirebaseSdk::DefaultInstance();
  std::weak_ptr<SdkActionList> queue = fromJava_;
  const rt::Ref<FirebaseDelegate> self = rt::Ref<FirebaseDelegate>(this).Weak();
  FirebaseSdk::SetMessagingListener(
      [queue, self](std::string token) {
        if (auto list = queue.lock())
          list->Add([self, token = std::move(token)](const std::string&) {
            if (self) self->OnTokenReceived(token);
          });
      },
      [queue, self](FirebaseMessage message) {
        if (auto list = queue.lock())
          list->Add([self, message = std::move(message)](const std::string&) {
            if (self) self->OnMessageReceived(message);
          });
      });
}

void FirebaseDelegate::Update() {
  fromJava_->Drain("", [](const std::exception_ptr& failure) { rt::LogCaughtException(failure); });
  if (inited || !instance) return;
  inited = true;
  Send(FirebaseSdk::AppOpenEvent(), {});
  Send("Tobrin start", {});
  if (auto launched = FirebaseSdk::LastNotificationIntent()) {
    XDebug::LogInfo("Launche Game with Notification:  " + launched->title +
                        ", Custom Data: " + launched->data,
                    XDebug::CHANNEL_COMMON, true);
    Quillory::AnalyticsSink::DcEx("open_notification", launched->data);
  }
}

void FirebaseDelegate::OnMessageReceived(const FirebaseMessage& message) {
  for (const auto& [key, value] : message.Data) {
    if (key != "tracking_key") continue;
    Quillory::AnalyticsSink::DcEx(
        message.HasNotification ? "receive_remote_notification" : "open_notification", value);
    return;
  }
}

void FirebaseDelegate::Send(const std::string& name,
                            const std::vector<FirebaseParameter>& parameters) {
  if (!instance) return;
  FirebaseSdk::LogEvent(name, parameters);
}

void FirebaseDelegate::Log(const std::string& eventName,
                           const Tessary::LuaType::StringStringDictionary* parameters) {
  std::vector<FirebaseParameter> sent;
  if (parameters != nullptr)
    for (const auto& [key, value] : parameters->Entries()) sent.push_back(WrapParam(key, value));
  Send(eventName, sent);
}

void FirebaseDelegate::LogEventInt(const std::string& eventName, int val) {
  Send(eventName, {WrapParam("id", val)});
}

void FirebaseDelegate::LogEventString(const std::string& eventName, const std::string& val) {
  Send(eventName, {WrapParam("id", val)});
}

void FirebaseDelegate::LogInternal(const std::string& name, const std::string& val) {
  if (!instance) return;
  const Tessary::EngineSystem* engine = Tessary::EngineSystem::Instance();
  Send(name, {WrapParam("val", val), WrapParam("uid", LogicContext::Instance().UID()),
              WrapParam("platform", engine ? engine->Platform() : std::string()),
              WrapParam("deviceId", rt::DeviceInfo::UniqueIdentifier())});
}

FirebaseParameter FirebaseDelegate::WrapParam(const std::string& name, bool value) {
  return {name, std::string(value ? "True" : "False")};
}

FirebaseParameter FirebaseDelegate::WrapParam(const std::string& name, int value) {
  return {name, std::int64_t{value}};
}

FirebaseParameter FirebaseDelegate::WrapParam(const std::string& name, std::int64_t value) {
  return {name, value};
}

FirebaseParameter FirebaseDelegate::WrapParam(const std::string& name, const std::string& value) {
  return {name, value};
}
