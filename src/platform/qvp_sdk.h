#pragma once

#include <exception>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/qvp_records.h"
#include "platform/sdk_facade.h"
#include "platform/shared_callback.h"
#include "runtime/core/actions.h"

namespace com::qvpsdk::sdk {

// The payment SDK's facade: checks arguments and initialisation, then makes the SDK's Java calls
// through QVPAndroid; the SDK's results come back through the proxies to the stored callbacks,
// at the facade's frames. Its own messages go through QVPLogger. Main thread, except the
// callback slots, which the Java threads' proxies read.
class QVPSDK final : public SdkFacade<QVPSDK> {
 public:
  using ProductsCallback = std::function<void(const std::map<std::string, Product>&)>;
  using SubsOrdersCallback = std::function<void(const std::vector<SubsOrder>&)>;
  using PaymentResultCallback = std::function<void(const PaymentResult&)>;
  using PaymentResultsCallback = std::function<void(const std::vector<PaymentResult>&)>;

  static constexpr const char* kObjectName = "QVPSDK";
  static constexpr const char* kNotInitText = "QVPSDK: SDK not init .";
  static constexpr const char* sdkVer = "4.0.3";
  // The methods the SDK calls by name on the facade object to log at each level.
  static constexpr const char* kLogMethod = "OnQvpLog";
  static constexpr const char* kLogWarningMethod = "OnQvpLogWarning";
  static constexpr const char* kLogErrorMethod = "OnQvpLogError";

  static inline SharedCallback<ProductsCallback> getProductsSucceededCallback;
  static inline SharedCallback<ACTION> getProductsFailed;
  static inline SharedCallback<SubsOrdersCallback> getSubsOrdersSuccess;
  static inline SharedCallback<ACTION_STRING> getSubsOrdersFailed;
  static inline SharedCallback<PaymentResultCallback> onPaymentResult;
  static inline SharedCallback<PaymentResultCallback> onOrderVerifyResult;
  static inline SharedCallback<PaymentResultsCallback> onReissueVerifyResult;

  // At error level, through QVPLogger.
  static void Log(const std::string& text);
  // A failing closure, to the engine log.
  static void LogDrainFailure(const std::exception_ptr& failure);

  static void init(const std::string& appId, const std::string& googlePublicKey,
                   const std::string& userID, bool isDebug);
  static void pay(const std::string& itemId, const std::string& itemType, int usdBasePrice,
                  const std::string& extData);
  static void pay(const PayProduct& product);
  static void pay(const std::string& itemId, ProductType type, int usdBasePrice,
                  const std::string& extData);
  // Missing lists go as empty ones.
  static void getProductItemsInfo(const std::vector<std::string>* inappItemIds,
                                  const std::vector<std::string>* subsItemIds);
  static void getProductItemsInfo(const std::vector<std::string>& itemIds, ProductType type);
  static void GetSubsOrders(GetSubsOrdersType type);
  static void reissuePurchase();
  static void setPrintLog(bool enabled);

  // The SDK's iOS entry points: the init only logs "initIOS"; the lost-order setter does
  // nothing.
  static void initIOS(const std::string& appId, const std::string& userID, bool isDebug);
  static void setLostOrderCallback(ACTION_STRING callback);

  // Back to the state before any use: not initialised, no facade, callbacks, queued closures,
  // activity or API instance; for tests.
  static void ResetState();

  // The SDK's log texts by name, through QVPLogger at each level.
  void OnQvpLog(const std::string& text);
  void OnQvpLogWarning(const std::string& text);
  void OnQvpLogError(const std::string& text);

 protected:
  void Awake() override;

 private:
  static void initAndroid(PayPlatform platform, const std::string& appId,
                          const std::string& googlePublicKey, const std::string& userID,
                          bool isDebug);
};

}  // namespace com::qvpsdk::sdk
