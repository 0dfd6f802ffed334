#include "runtime/java/fakes/ads_sdk_fake.h"

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <utility>

#include "runtime/java/java_class_def.h"
#include "runtime/java/java_proxy.h"
#include "runtime/java/java_threads.h"
#include "runtime/java/java_vm.h"

namespace rt::java::fakes {
namespace {

using Proxy = std::shared_ptr<JavaProxy>;

// The slot the scripts show rewarded ads in.
constexpr const char* kRewardedSlot = "1224";

struct FakeState {
  std::mutex mutex;
  AdsSdkFake::Received received;
  std::set<std::string> cached;
  std::map<std::string, std::string> ecpm;
  Proxy listener;
};

FakeState& Fake() {
  static FakeState* state = new FakeState();
  return *state;
}

const std::string kActivity = "Landroid/app/Activity;";
const std::string kString = "Ljava/lang/String;";

std::string Descriptor(const char* name) {
  std::string descriptor = std::string("L") + name + ";";
  for (char& c : descriptor)
    if (c == '.') c = '/';
  return descriptor;
}

std::string Strings(int count) {
  std::string signature;
  for (int i = 0; i < count; ++i) signature += kString;
  return signature;
}

Proxy Listener() {
  std::lock_guard lock(Fake().mutex);
  return Fake().listener;
}

std::string AdJson(const std::string& slot, const char* type) {
  return "{\"positionId\":\"" + slot + "\",\"adType\":\"" + type +
         "\",\"platformId\":\"7\",\"platformDesc\":\"house\",\"error\":{\"code\":\"\","
         "\"message\":\"\"}}";
}

const char* TypeOf(const std::string& slot) { return slot == kRewardedSlot ? "4" : "0"; }

Value LoadAd(JavaArgs args) {
  std::vector<std::string> slots;
  for (const Value& arg : args) slots.push_back(arg.AsString());
  {
    std::lock_guard lock(Fake().mutex);
    for (const std::string& slot : slots) Fake().cached.insert(slot);
  }
  if (Proxy listener = Listener())
    JavaThreads::Start("zorads-load", [listener, slots] {
      for (const std::string& slot : slots)
        listener->Invoke("onAdLoaded", {AdJson(slot, TypeOf(slot))});
    });
  return {};
}

Value DisplayAd(JavaArgs args) {
  const std::string slot = args[0].AsString();
  {
    std::lock_guard lock(Fake().mutex);
    Fake().cached.erase(slot);
  }
  if (Proxy listener = Listener())
    JavaThreads::Start("zorads-display", [listener, slot] {
      const std::string ad = AdJson(slot, TypeOf(slot));
      listener->Invoke("onAdDisplayed", {ad});
      if (slot == kRewardedSlot)
        listener->Invoke("onUserEarnedReward",
                         {"{\"platform\":\"house\",\"zorPosId\":\"" + slot +
                          "\",\"platformPosId\":\"h-" + slot +
                          "\",\"rewardType\":\"coin\",\"rewardAmount\":\"1\"}"});
      listener->Invoke("onAdClosed", {ad});
    });
  return {};
}

Value Nothing(JavaArgs) { return {}; }

void DefineInterfaces(JavaVM& vm) {
  JavaClassDef listener(AdsSdkFake::kAdsListener);
  listener.Interface();
  for (const char* method : {"onAdClosed", "onAdFailedToLoad", "onAdFailedToDisplay",
                             "onAdDisplayed", "onAdLoaded", "onAdClicked", "onUserEarnedReward"})
    listener.Declare(method, "(" + kString + ")V");
  vm.Define(std::move(listener));
  vm.Define(JavaClassDef(AdsSdkFake::kBannerHeightListener)
                .Interface()
                .Declare("onBannerHeightCallback", "(I)V"));
}

void DefineLogical(JavaVM& vm) {
  const auto record_version = [](JavaArgs args) -> Value {
    std::lock_guard lock(Fake().mutex);
    Fake().received.versions.push_back(args[0].AsString());
    return {};
  };
  vm.Define(JavaClassDef(AdsSdkFake::kLogicalClass)
                .Static("registerBridgeVersion", "(" + kString + ")V", record_version)
                .Static("registerEngineVersion", "(" + kString + ")V", record_version)
                .Static("setAdsListener", "(" + Descriptor(AdsSdkFake::kAdsListener) + ")V",
                        [](JavaArgs args) -> Value {
                          std::lock_guard lock(Fake().mutex);
                          Fake().listener =
                              args[0].IsNull()
                                  ? nullptr
                                  : std::dynamic_pointer_cast<JavaProxy>(args[0].AsObject());
                          return {};
                        }));
}

void DefineApi(JavaVM& vm) {
  JavaClassDef api(AdsSdkFake::kApiClass);
  api.Static("init", "(" + kActivity + kString + "Z)V", [](JavaArgs args) -> Value {
    std::lock_guard lock(Fake().mutex);
    Fake().received.initialised = true;
    Fake().received.appKey = args[1].AsString();
    Fake().received.debug = args[2].AsBool();
    return {};
  });
  for (int count = 1; count <= 4; ++count) {
    api.Static("loadAd", "(" + Strings(count) + ")V", &LoadAd);
    api.Static("setUserTags", "(" + Strings(count) + ")V", [](JavaArgs args) -> Value {
      std::lock_guard lock(Fake().mutex);
      Fake().received.tags.clear();
      for (const Value& arg : args) Fake().received.tags.push_back(arg.AsString());
      return {};
    });
  }
  api.Static("displayTestView", "(" + kActivity + ")V", &Nothing)
      .Static("loadBanner", "(" + Strings(3) + ")V", &Nothing)
      .Static("hideBanner", "(" + kString + ")V", &Nothing)
      .Static("displayBanner", "(" + Strings(2) + kActivity + ")V", &Nothing)
      .Static("displayAd", "(" + kString + kActivity + ")V", &DisplayAd)
      .Static("isLoaded", "(" + kString + ")Z",
              [](JavaArgs args) -> Value {
                std::lock_guard lock(Fake().mutex);
                return Fake().cached.count(args[0].AsString()) > 0;
              })
      .Static("fetchAdEcpm", "(" + kString + ")" + kString,
              [](JavaArgs args) -> Value {
                std::lock_guard lock(Fake().mutex);
                const auto found = Fake().ecpm.find(args[0].AsString());
                return found == Fake().ecpm.end() ? std::string("0.0") : found->second;
              })
      .Static("getBannerHeight",
              "(" + kActivity + kString + Descriptor(AdsSdkFake::kBannerHeightListener) + ")V",
              [](JavaArgs args) -> Value {
                if (args[2].IsNull()) return {};
                auto listener = std::dynamic_pointer_cast<JavaProxy>(args[2].AsObject());
                JavaThreads::Start("zorads-banner", [listener] {
                  listener->Invoke("onBannerHeightCallback",
                                   {std::int32_t{AdsSdkFake::kBannerHeight}});
                });
                return {};
              })
      .Static("setUsePrivacyPolicy", "(" + kActivity + "Z)V", &Nothing)
      .Static("setIABUSPrivacyString", "(" + kActivity + kString + ")V", &Nothing)
      .Static("getConsentStateAboutCcpa", "(" + kActivity + ")I",
              [](JavaArgs) -> Value { return std::int32_t{0}; })
      .Static("getConsentStateAboutGdpr", "(" + kActivity + ")I",
              [](JavaArgs) -> Value { return std::int32_t{0}; })
      .Static("setIsAgreePrivacyAboutCcpa", "(" + kActivity + "Z)V", &Nothing)
      .Static("setIsAgreePrivacyAboutGdpr", "(" + kActivity + "Z)V", &Nothing)
      .Static("destroy", "()V", [](JavaArgs) -> Value {
        std::lock_guard lock(Fake().mutex);
        Fake().received.destroyed = true;
        return {};
      });
  vm.Define(std::move(api));
}

}  // namespace

void AdsSdkFake::Register() {
  {
    std::lock_guard lock(Fake().mutex);
    Fake().received = {};
    Fake().cached.clear();
    Fake().ecpm.clear();
    Fake().listener = nullptr;
  }
  JavaVM& vm = JavaVM::Instance();
  DefineInterfaces(vm);
  DefineLogical(vm);
  DefineApi(vm);
}

void AdsSdkFake::SetCached(const std::string& slot, bool cached) {
  std::lock_guard lock(Fake().mutex);
  if (cached)
    Fake().cached.insert(slot);
  else
    Fake().cached.erase(slot);
}

void AdsSdkFake::SetEcpm(const std::string& slot, std::string ecpm) {
  std::lock_guard lock(Fake().mutex);
  Fake().ecpm[slot] = std::move(ecpm);
}

bool AdsSdkFake::Deliver(const std::string& method, const std::optional<std::string>& payload) {
  Proxy listener = Listener();
  if (!listener) return false;
  listener->Invoke(method, {payload ? Value(*payload) : Value(nullptr)});
  return true;
}

AdsSdkFake::Received AdsSdkFake::State() {
  std::lock_guard lock(Fake().mutex);
  return Fake().received;
}

}  // namespace rt::java::fakes
