#include "runtime/java/fakes/qvd_sdk_fake.h"

#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include "runtime/java/java_builtins.h"
#include "runtime/java/java_class_def.h"
#include "runtime/java/java_messages.h"
#include "runtime/java/java_proxy.h"
#include "runtime/java/java_threads.h"
#include "runtime/java/java_vm.h"

namespace rt::java::fakes {
namespace {

using Proxy = std::shared_ptr<JavaProxy>;

struct FakeState {
  std::mutex mutex;
  QvdSdkFake::Received received;
  std::string device_info_reply = QvdSdkFake::kDefaultDeviceInfo;
  std::optional<std::string> install_attribution = QvdSdkFake::kDefaultInstallAttribution;
  std::map<std::string, std::string> attribution_by_channel;
  Proxy listener;
  Proxy http_callback;
  Proxy device_info_callback;
  bool debug = false;
};

FakeState& Fake() {
  static FakeState* state = new FakeState();
  return *state;
}

// A signature from a compact code: S is a String, A an activity, L...; and anything else as
// written.
std::string Sig(const std::string& parameters, const std::string& result = "V") {
  std::string signature = "(";
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    const char c = parameters[i];
    if (c == 'S') {
      signature += "Ljava/lang/String;";
    } else if (c == 'A') {
      signature += "Landroid/app/Activity;";
    } else if (c == 'L') {
      const std::size_t end = parameters.find(';', i);
      signature += parameters.substr(i, end - i + 1);
      i = end;
    } else {
      signature += c;
    }
  }
  return signature + ")" + result;
}

Proxy ProxyIn(const Value& value) {
  return value.IsNull() ? nullptr : std::dynamic_pointer_cast<JavaProxy>(value.AsObject());
}

void SdkLog(const std::string& text) {
  bool debug = false;
  {
    std::lock_guard lock(Fake().mutex);
    debug = Fake().debug;
  }
  if (debug)
    JavaMessages::Send(QvdSdkFake::kLogReceiverObject, QvdSdkFake::kLogReceiverMethod, text);
}

// The SDK posts each event to its server and, with a callback set, reports the response.
void RespondTo(const std::string& event) {
  Proxy callback;
  {
    std::lock_guard lock(Fake().mutex);
    callback = Fake().http_callback;
  }
  SdkLog("QVDSDK event " + event);
  if (!callback) return;
  JavaThreads::Start("qvd-http", [callback, event] {
    auto request = std::make_shared<JsonObject>("{\"event\":\"" + event + "\"}");
    auto response = std::make_shared<JsonObject>("{\"code\":0,\"msg\":\"ok\"}");
    callback->Invoke("onResponse", {std::int32_t{200}, request, response, event});
  });
}

void DeliverOnThread(const Proxy& listener, std::string channel, std::string json) {
  {
    std::lock_guard lock(Fake().mutex);
    Fake().attribution_by_channel[channel] = json;
  }
  JavaThreads::Start("qvd-attribution", [listener, channel = std::move(channel),
                                         json = std::move(json)] {
    listener->Invoke("onAttributionChanged", {channel, json});
  });
}

void DefineInterfaces(JavaVM& vm) {
  vm.Define(JavaClassDef(QvdSdkFake::kAttributionListener)
                .Interface()
                .Declare("onAttributionChanged", Sig("SS"))
                .Declare("onAppOpenAttribution", Sig("SS")));
  vm.Define(JavaClassDef(QvdSdkFake::kDeviceInfoCallback).Interface().Declare("onDeviceInfo", Sig("S")));
  vm.Define(JavaClassDef(QvdSdkFake::kPurchaseValidatorListener)
                .Interface()
                .Declare("onValidateInApp", Sig(""))
                .Declare("onValidateInAppFailure", Sig("S")));
  vm.Define(JavaClassDef(QvdSdkFake::kHttpCallback)
                .Interface()
                .Declare("onResponse", Sig("ILjava/lang/Object;Ljava/lang/Object;S")));
}

JavaRef TheApi() {
  static const JavaRef api = std::make_shared<JavaObject>(QvdSdkFake::kApiClass);
  return api;
}

void DefineLogical(JavaVM& vm) {
  const auto record_version = [](JavaArgs args) -> Value {
    std::lock_guard lock(Fake().mutex);
    Fake().received.versions.push_back(args[0].AsString());
    return {};
  };
  vm.Define(
      JavaClassDef(QvdSdkFake::kLogicalClass)
          .Static("registerBridgeVersion", Sig("S"), record_version)
          .Static("registerEngineVersion", Sig("S"), record_version)
          .Static("init", Sig("ASSSZ"),
                  [](JavaArgs args) -> Value {
                    {
                      std::lock_guard lock(Fake().mutex);
                      QvdSdkFake::Received& received = Fake().received;
                      received.initialised = true;
                      received.appId = args[1].AsString();
                      received.appKey = args[2].AsString();
                      received.signWay = args[3].AsString();
                      received.debug = args[4].AsBool();
                      Fake().debug = received.debug;
                    }
                    SdkLog("QVDSDK init done");
                    return {};
                  })
          .Static("getInstance", Sig("", "Lcom/qvdsdk/core/api/QVDApi;"),
                  [](JavaArgs) -> Value { return TheApi(); })
          .Static("setUserIsAgreePrivacyPolicy", Sig("AZ"),
                  [](JavaArgs args) -> Value {
                    std::lock_guard lock(Fake().mutex);
                    Fake().received.privacyAgreed = args[1].AsBool();
                    return {};
                  })
          .Static("isAgreePrivacyPolicy", Sig("A", "Z"), [](JavaArgs) -> Value {
            std::lock_guard lock(Fake().mutex);
            return Fake().received.privacyAgreed.value_or(false);
          }));
}

void DefineApi(JavaVM& vm) {
  JavaClassDef api(QvdSdkFake::kApiClass);
  api.Method("setOnAttributeListener", Sig("Lcom/qvdsdk/core/api/QVAttributionListener;"),
             [](JavaObject&, JavaArgs args) -> Value {
               Proxy listener = ProxyIn(args[0]);
               std::optional<std::string> install;
               {
                 std::lock_guard lock(Fake().mutex);
                 Fake().listener = listener;
                 install = Fake().install_attribution;
               }
               if (listener && install) DeliverOnThread(listener, "appsflyer", *install);
               return {};
             });
  api.Method("setHttpCallback", Sig("Lcom/qvdsdk/common/http/IQvHttpCallBack;"),
             [](JavaObject&, JavaArgs args) -> Value {
               std::lock_guard lock(Fake().mutex);
               Fake().http_callback = ProxyIn(args[0]);
               return {};
             });
  api.Method("getDeviceInfo", Sig("Lcom/qvdsdk/core/api/IGetDeviceInfoCallback;"),
             [](JavaObject&, JavaArgs args) -> Value {
               Proxy callback = ProxyIn(args[0]);
               std::string reply;
               {
                 std::lock_guard lock(Fake().mutex);
                 Fake().device_info_callback = callback;
                 reply = Fake().device_info_reply;
               }
               if (callback)
                 JavaThreads::Start("qvd-device-info", [callback, reply] {
                   callback->Invoke("onDeviceInfo", {reply});
                 });
               return {};
             });
  api.Method("getAttributionData", Sig("AS", "Ljava/lang/String;"),
             [](JavaObject&, JavaArgs args) -> Value {
               std::lock_guard lock(Fake().mutex);
               const auto found = Fake().attribution_by_channel.find(args[1].AsString());
               return found == Fake().attribution_by_channel.end() ? std::string() : found->second;
             });
  // Events, by the name the SDK reports them under, and their parameters.
  const std::pair<const char*, std::string> events[] = {
      {"sendAttributeData", Sig("SLorg/json/JSONObject;")},
      {"logEventLogin", Sig("SSSJJSSIIIS")},
      {"logEventRegist", Sig("SSS")},
      {"logEventPurchase", Sig("SSSIISZZZS")},
      {"logEventCompletedTutorial", Sig("SSSSSSISS")},
      {"logCustomEvent", Sig("SSS")},
      {"afSendEvent", Sig("SS")},
      {"trackAd", Sig("SSSSSSSSSIIIS")},
      {"trackLevel", Sig("SSSSISSSSSSIIIS")},
      {"trackProduct", Sig("SSSSIISSSSSSSSS")},
      {"trackEventLoading", Sig("ZS")},
      {"setTags", Sig("[Ljava/lang/String;")},
      {"setOnlineTimeParams", Sig("AS")},
      {"sendNewUserEvent", Sig("S")},
      {"trackccpa", Sig("ZS")},
  };
  for (const auto& [name, signature] : events) {
    api.Method(name, signature, [event = std::string(name)](JavaObject&, JavaArgs) -> Value {
      RespondTo(event);
      return {};
    });
  }
  vm.Define(std::move(api));
}

}  // namespace

void QvdSdkFake::Register() {
  {
    std::lock_guard lock(Fake().mutex);
    FakeState& state = Fake();
    state.received = {};
    state.device_info_reply = kDefaultDeviceInfo;
    state.install_attribution = kDefaultInstallAttribution;
    state.attribution_by_channel.clear();
    state.listener = nullptr;
    state.http_callback = nullptr;
    state.device_info_callback = nullptr;
    state.debug = false;
  }
  JavaVM& vm = JavaVM::Instance();
  vm.Define(JavaClassDef(kMainClass));
  DefineInterfaces(vm);
  DefineLogical(vm);
  DefineApi(vm);
}

void QvdSdkFake::SetDeviceInfoReply(std::string json) {
  std::lock_guard lock(Fake().mutex);
  Fake().device_info_reply = std::move(json);
}

void QvdSdkFake::SetInstallAttribution(std::optional<std::string> json) {
  std::lock_guard lock(Fake().mutex);
  Fake().install_attribution = std::move(json);
}

void QvdSdkFake::DeliverAttribution(std::string channel, std::string json) {
  Proxy listener;
  {
    std::lock_guard lock(Fake().mutex);
    listener = Fake().listener;
  }
  if (listener) DeliverOnThread(listener, std::move(channel), std::move(json));
}

bool QvdSdkFake::ReplyDeviceInfo(const std::string& json) {
  Proxy callback;
  {
    std::lock_guard lock(Fake().mutex);
    callback = Fake().device_info_callback;
  }
  if (!callback) return false;
  callback->Invoke("onDeviceInfo", {json});
  return true;
}

QvdSdkFake::Received QvdSdkFake::State() {
  std::lock_guard lock(Fake().mutex);
  return Fake().received;
}

}  // namespace rt::java::fakes
