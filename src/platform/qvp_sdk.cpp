/*
 * Turns script calls into calls on the QVPAndroid bridge. init checks its arguments, raises the
 * shared isInit flag and starts the Java side; a purchase, product, order or reissue request then
 * passes checkAvailable, so one made before init is logged and dropped without reaching Java.
 * Requests carry a new callback proxy for the SDK's answer. ResetState puts the shared state back.
 */
#include "platform/qvp_sdk.h"

#include <memory>

#include "platform/qvp_android.h"
#include "platform/qvp_logger.h"
#include "platform/qvp_proxies.h"
#include "platform/serialization.h"
#include "runtime/core/debug_log.h"
#include "runtime/core/guarded_call.h"
#include "runtime/java/java_messages.h"

namespace com::qvpsdk::sdk {
namespace {

using Utils::QVPLogger;

std::string Text(bool value) { return value ? "True" : "False"; }

// Every script callback slot, for ResetState.
void ClearCallbacks() {
  // The seven slots declared in the class are static and outlive any facade object, so a slot
  // added there needs a line here too, or its callback would survive a reset.
  QVPSDK::getProductsSucceededCallback.Set(nullptr);
  QVPSDK::getProductsFailed.Set(nullptr);
  QVPSDK::getSubsOrdersSuccess.Set(nullptr);
  QVPSDK::getSubsOrdersFailed.Set(nullptr);
  QVPSDK::onPaymentResult.Set(nullptr);
  QVPSDK::onOrderVerifyResult.Set(nullptr);
  QVPSDK::onReissueVerifyResult.Set(nullptr);
}

}  // namespace

void QVPSDK::Log(const std::string& text) { QVPLogger::LogError(text); }

void QVPSDK::LogDrainFailure(const std::exception_ptr& failure) {
  rt::LogCaughtException(failure);
}

// Binds the three method names the SDK calls to the member functions below, so Java log messages
// end up in QVPLogger at the matching level.
void QVPSDK::Awake() {
  rt::java::JavaMessages::RegisterReceiver(kLogMethod, &QVPSDK::OnQvpLog);
  rt::java::JavaMessages::RegisterReceiver(kLogWarningMethod, &QVPSDK::OnQvpLogWarning);
  rt::java::JavaMessages::RegisterReceiver(kLogErrorMethod, &QVPSDK::OnQvpLogError);
}

void QVPSDK::OnQvpLog(const std::string& text) { QVPLogger::Log(text); }
void QVPSDK::OnQvpLogWarning(const std::string& text) { QVPLogger::LogWarning(text); }
void QVPSDK::OnQvpLogError(const std::string& text) { QVPLogger::LogError(text); }

// userID is not among the checked arguments. An empty key passes, since blank text counts as
// present, while an appId such as "my app" is refused for its inner space and nothing is started.
void QVPSDK::init(const std::string& appId, const std::string& googlePublicKey,
                  const std::string& userID, bool isDebug) {
  // The public key is a store secret: only whether one was given is logged.
  QVPLogger::Log("appId=" + appId + " | googlePublicKey=" +
                 (googlePublicKey.empty() ? "(empty)" : "(set)") + " | isDebug=" + Text(isDebug));
  if (!checkInitParams({appId, googlePublicKey})) return;
  initAndroid(PayPlatform::google, appId, googlePublicKey, userID, isDebug);
}

void QVPSDK::initAndroid(PayPlatform platform, const std::string& appId,
                         const std::string& googlePublicKey, const std::string& userID,
                         bool isDebug) {
  QVPLogger::Log("initAndroid.");
  if (!checkInitParams({appId, googlePublicKey})) return;
  // Raised before the bridge calls, so requests pass checkAvailable from here on.
  isInit = true;
  QVPAndroid::TakeCurrentActivity();
  QVPAndroid::RegisterBridgeVersion(sdkVer);
  QVPAndroid::Init(PlatformName(platform), appId, googlePublicKey, userID, isDebug);
  QVPAndroid::ObtainApi(PlatformName(platform));
}

void QVPSDK::initIOS(const std::string&, const std::string&, bool) { QVPLogger::Log("initIOS"); }

void QVPSDK::setLostOrderCallback(ACTION_STRING) {}

// The other two overloads end here, so the log line and the check run once per purchase. itemType
// is the ProductType number as text: "1" for a consumable, "4" for a subscription.
void QVPSDK::pay(const std::string& itemId, const std::string& itemType, int usdBasePrice,
                 const std::string& extData) {
  QVPLogger::Log("pay . >>>>> || itemId=" + itemId + " || itemType=" + itemType +
                 " || usdBasePrice=" + std::to_string(usdBasePrice) + " || extData=" + extData);
  // Comes after the log line, so a refused attempt is still logged.
  if (!checkAvailable()) return;
  QVPAndroid::Pay(itemId, itemType, usdBasePrice, extData,
                  std::make_shared<PaymentCallbackProxy>());
}

void QVPSDK::pay(const PayProduct& product) {
  pay(product.ID, product.ItemType(), product.price, product.extData);
}

void QVPSDK::pay(const std::string& itemId, ProductType type, int usdBasePrice,
                 const std::string& extData) {
  pay(itemId, std::to_string(static_cast<int>(type)), usdBasePrice, extData);
}

// Both lists are sent even when one is missing: null and {"a"} go out as {"target":[]} and
// {"target":["a"]}. The pointers are read only during the call and stay the caller's.
void QVPSDK::getProductItemsInfo(const std::vector<std::string>* inappItemIds,
                                 const std::vector<std::string>* subsItemIds) {
  if (!checkAvailable()) return;
  const auto json = [](const std::vector<std::string>* ids) {
    return Serialization<std::string>(ids ? *ids : std::vector<std::string>()).ToJson();
  };
  QVPAndroid::GetProductItemsInfo(json(inappItemIds), json(subsItemIds),
                                  std::make_shared<ProductInfosCallbackProxy>());
}

void QVPSDK::getProductItemsInfo(const std::vector<std::string>& itemIds, ProductType type) {
  if (!checkAvailable()) return;
  QVPAndroid::GetProductItems(Serialization<std::string>(itemIds).ToJson(),
                              std::to_string(static_cast<int>(type)),
                              std::make_shared<ProductInfosCallbackProxy>());
}

void QVPSDK::GetSubsOrders(GetSubsOrdersType type) {
  if (!checkAvailable()) return;
  // Only the two account types lead to a Java call; PLATFORM_ACCOUNT_BY_AppStoreReceipt matches
  // neither branch.
  if (type == GetSubsOrdersType::GAME_ACCOUNT)
    QVPAndroid::GetSubsOrders(std::make_shared<SubsOrdersCallbackProxy>());
  else if (type == GetSubsOrdersType::PLATFORM_ACCOUNT)
    QVPAndroid::GetSubsOrdersInAccount(std::make_shared<SubsOrdersCallbackProxy>());
}

void QVPSDK::reissuePurchase() {
  QVPLogger::Log("reissuePurchase . >>>>>");
  if (!checkAvailable()) return;
  QVPAndroid::ReissuePurchase(std::make_shared<ReissueCallbackProxy>());
}

void QVPSDK::setPrintLog(bool enabled) { QVPLogger::isPrint = enabled; }

// Dropping instance does not destroy the scene object here: the next getInstance() looks it up by
// name and takes its component again.
void QVPSDK::ResetState() {
  isInit = false;
  instance = {};
  actionlist().Clear();
  ClearCallbacks();
  QVPAndroid::Reset();
}

}  // namespace com::qvpsdk::sdk
