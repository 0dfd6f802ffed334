#pragma once

#include <cstdint>
#include <string>

namespace com::qvpsdk::sdk {

// One payment or verification result as the payment SDK reports it. The host never sets or
// changes `status`: what a purchase is worth comes from the SDK's verification alone.
struct PaymentResult {
  static constexpr const char* PAYMENT_SUCCESS = "1";
  static constexpr const char* PAYMENT_FAILED = "2";
  static constexpr const char* VERIFY_SUCCESS = "0";
  static constexpr const char* VERIFY_FAILED = "3";
  static constexpr const char* VERIFY_SERVER_FAILED = "4";
  static constexpr const char* VERIFY_UNABLE_SEND = "5";
  static constexpr const char* PAYMENT_PENDING = "6";
  static constexpr const char* ALREADY_PURCHASED_AMAZON = "7";
  static constexpr const char* INVALID_SKU_AMAZON = "8";

  std::string id;
  std::string orderID;
  std::string productID;
  std::int32_t price = 0;
  std::string currency;
  std::string userID;
  std::string ext;
  std::string status;
  std::string errorCode;
  std::string errorDesc;
  std::string paymentType;
  std::string expiryTime;
  std::string isTrialPeriod;
};

// A store product; the price is the store's formatted text.
struct Product {
  std::string productId;
  std::string price;
  std::string currency;
  std::string title;
  std::string desc;
  std::string currencySymbol;
};

// One subscription order.
struct SubsOrder {
  std::string id;
  std::string orderId;
  std::string userId;
  std::string appId;
  std::string productId;
  std::string packageName;
  std::string env;
  std::string isTrialPeriod;
  std::string paymentType;
  std::int32_t expiryTime = 0;
};

enum class ProductType { consumable = 1, renewalSubscription = 2, nonconsumable = 3, subscription = 4 };
enum class GetSubsOrdersType { GAME_ACCOUNT = 0, PLATFORM_ACCOUNT = 1, PLATFORM_ACCOUNT_BY_AppStoreReceipt = 2 };
enum class PayPlatform { google = 0, huawei = 1, amazon = 2 };

// What the scripts ask to buy: the item, its US-dollar base price in the unit the SDK takes, its
// kind and the game's extra data.
struct PayProduct {
  std::string ID;
  std::int32_t price = 0;
  ProductType type = ProductType::consumable;
  std::string extData;

  std::string ItemType() const { return std::to_string(static_cast<int>(type)); }
};

// The name of a platform as the SDK takes it: "google", "huawei", "amazon".
const char* PlatformName(PayPlatform platform);

// Registers the records the SDK's replies fill; once, any thread.
void RegisterPaymentRecordTypes();

}  // namespace com::qvpsdk::sdk
