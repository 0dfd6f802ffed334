#include "platform/qvp_android.h"

#include <utility>
#include <vector>

#include "runtime/java/java_builtins.h"

namespace com::qvpsdk::sdk {
namespace {

using rt::java::JavaClass;
using rt::java::JavaRef;
using rt::java::ResultKind;
using rt::java::Value;

const JavaClass& Sdk() {
  static const JavaClass main{QVPAndroid::kMainClass};
  return main;
}

JavaRef g_activity;
JavaRef g_api;

void CallApi(const std::string& method, std::vector<Value> args) {
  rt::java::CallMethod(g_api, method, ResultKind::Void, std::move(args));
}

}  // namespace

void QVPAndroid::TakeCurrentActivity() {
  g_activity = JavaClass(rt::java::kPlayerClass).GetStatic<JavaRef>("currentActivity");
}

void QVPAndroid::RegisterBridgeVersion(const std::string& version) {
  Sdk().CallStatic("registerBridgeVersion", version);
}

void QVPAndroid::Init(const std::string& platform, const std::string& appId,
                      const std::string& publicKey, const std::string& userId, bool isDebug) {
  Sdk().CallStatic("init", g_activity, platform, appId, publicKey, userId, isDebug);
}

void QVPAndroid::ObtainApi(const std::string& platform) {
  if (!g_api) g_api = Sdk().CallStatic<JavaRef>("getSDKApi", platform);
}

void QVPAndroid::Pay(const std::string& itemId, const std::string& itemType, int usdBasePrice,
                     const std::string& extData, const JavaRef& proxy) {
  CallApi("pay", {g_activity, itemId, itemType, usdBasePrice, extData, proxy});
}

void QVPAndroid::GetProductItemsInfo(const std::string& inappJson, const std::string& subsJson,
                                     const JavaRef& proxy) {
  CallApi("getProductItemsInfo", {g_activity, inappJson, subsJson, proxy});
}

void QVPAndroid::GetProductItems(const std::string& json, const std::string& type,
                                 const JavaRef& proxy) {
  CallApi("getProductItems", {g_activity, json, type, proxy});
}

void QVPAndroid::GetSubsOrders(const JavaRef& proxy) {
  CallApi("getSubsOrders", {g_activity, proxy});
}

void QVPAndroid::GetSubsOrdersInAccount(const JavaRef& proxy) {
  CallApi("getSubsOrdersInAccount", {g_activity, proxy});
}

void QVPAndroid::ReissuePurchase(const JavaRef& proxy) {
  CallApi("reissuePurchase", {g_activity, proxy});
}

void QVPAndroid::Reset() {
  g_activity = nullptr;
  g_api = nullptr;
}

}  // namespace com::qvpsdk::sdk
