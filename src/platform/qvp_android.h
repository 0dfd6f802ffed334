#pragma once

#include <string>

#include "runtime/java/java_class.h"

namespace com::qvpsdk::sdk {

// The payment bridge's Java calls: the handle to the SDK's main class, the activity read at
// init, the SDK's API instance, and one method per Java call with the SDK's argument order and
// Java types. A failing call throws the JavaException into the caller. Main thread.
class QVPAndroid {
 public:
  static constexpr const char* kMainClass = "com.qvpsdk.core.QVPSDK";
  static constexpr const char* kPaymentCallback = "com.qvpsdk.core.callbacks.IPaymentCallback";
  static constexpr const char* kReissueCallback = "com.qvpsdk.core.callbacks.IReissueCallback";
  static constexpr const char* kSubsOrdersCallback =
      "com.qvpsdk.core.callbacks.IGetSubsOrdersCallback";
  static constexpr const char* kProductInfosCallback =
      "com.qvpsdk.core.callbacks.IAndroidGetProductInfosCallback";

  // Reads the engine's current activity and holds it for the later calls.
  static void TakeCurrentActivity();
  static void RegisterBridgeVersion(const std::string& version);
  static void Init(const std::string& platform, const std::string& appId,
                   const std::string& publicKey, const std::string& userId, bool isDebug);
  // Takes the API instance for the platform when none is held.
  static void ObtainApi(const std::string& platform);

  static void Pay(const std::string& itemId, const std::string& itemType, int usdBasePrice,
                  const std::string& extData, const rt::java::JavaRef& proxy);
  static void GetProductItemsInfo(const std::string& inappJson, const std::string& subsJson,
                                  const rt::java::JavaRef& proxy);
  static void GetProductItems(const std::string& json, const std::string& type,
                              const rt::java::JavaRef& proxy);
  static void GetSubsOrders(const rt::java::JavaRef& proxy);
  static void GetSubsOrdersInAccount(const rt::java::JavaRef& proxy);
  static void ReissuePurchase(const rt::java::JavaRef& proxy);

  // Forgets the activity and the API instance; for tests.
  static void Reset();

  QVPAndroid() = delete;
};

}  // namespace com::qvpsdk::sdk
