// The payment bridge over the stand-in SDK: init and its guard, each Java call with the SDK's
// types, replies read from the SDK's JSON and handed to the scripts' callbacks at the frames,
// dropped when no callback is set, and the engine log keeping purchase data out.

#include "platform/qvp_sdk.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "bridge_fixture.h"
#include "platform/qvp_delegate.h"
#include "platform/qvp_logger.h"
#include "platform/qvp_records.h"
#include "runtime/core/debug_log.h"
#include "runtime/core/scene_object.h"
#include "runtime/java/fakes/payment_sdk_fake.h"

namespace {

using com::qvpsdk::sdk::PaymentResult;
using com::qvpsdk::sdk::PayProduct;
using com::qvpsdk::sdk::Product;
using com::qvpsdk::sdk::ProductType;
using com::qvpsdk::sdk::QVPSDK;
using com::qvpsdk::sdk::SubsOrder;
using com::qvpsdk::sdk::Utils::QVPLogger;
using rt::java::fakes::PaymentSdkFake;

constexpr const char* kApi = PaymentSdkFake::kApiClass;
constexpr const char* kMain = PaymentSdkFake::kMainClass;
constexpr const char* kKey = "MIIBIjANBgkqhkiG9w0BAQEFAAOCAQ8AMIIBCgKCAQEA";

// Initialisation, callbacks and queued results are static in QVPSDK, so they are cleared before
// and after each test. The payment log starts switched off and a test that needs it turns it on.
class QvpSdkTest : public test::BridgeTest {
 protected:
  void SetUp() override {
    BridgeTest::SetUp();
    PaymentSdkFake::Register();
    QVPSDK::ResetState();
    QVPLogger::isPrint = false;
  }
  void TearDown() override {
    // Java threads have to be finished before the state is reset; one still running could queue a
    // result into the cleared state.
    rt::java::JavaThreads::JoinAll();
    QVPSDK::ResetState();
    QVPLogger::isPrint = false;
    BridgeTest::TearDown();
  }

  // The usual start, with texts that pass the check. Java additionally receives the channel
  // "google" and the same debug flag, false.
  void Init() { delegate.InitSDK("100200", kKey, "u-42", false); }

  QVPDelegate delegate;
};

TEST_F(QvpSdkTest, InitChecksItsTextsThenStartsTheSdkWithoutMakingTheFacade) {
  // Switched on so that the search for the key covers the payment log as well as the engine's own
  // lines.
  QVPLogger::isPrint = true;
  rt::LogCapture log;
  // The blank inside the app id fails the check, so nothing is registered with Java and isInit
  // stays false.
  delegate.InitSDK("100 200", kKey, "u-42", false);
  EXPECT_TRUE(log.Contains(rt::LogType::Error, "[QVP]: Invalid parameters"));
  EXPECT_FALSE(QVPSDK::isInit);
  EXPECT_TRUE(rt::java::JavaVM::Instance().Calls().empty());

  Init();
  EXPECT_TRUE(QVPSDK::isInit);
  // init does not create the scene object that runs queued results; a later request has to do
  // that.
  EXPECT_FALSE(rt::SceneObject::Find("QVPSDK"));
  EXPECT_EQ(CallsTo(kMain),
            (std::vector<std::string>{
                std::string(kMain) + ".registerBridgeVersion(\"4.0.3\")",
                std::string(kMain) + ".init(<rt.engine.EngineActivity>, \"google\", \"100200\", \"" +
                    kKey + "\", \"u-42\", false)",
                std::string(kMain) + ".getSDKApi(\"google\")"}));
  // The store key reaches the SDK but no log, not even the switched-on payment log.
  for (const rt::LogEntry& entry : log.Entries())
    EXPECT_EQ(entry.message.find(kKey), std::string::npos) << entry.message;

  Init();
  // Three calls from the first init, and two from the second, which repeats registration and init
  // but does not ask for the API again: 3 + 2 = 5.
  EXPECT_EQ(CallsTo(kMain).size(), 5u) << "a second init keeps the first API instance";
}

TEST_F(QvpSdkTest, RequestsBeforeInitLogTheNotInitTextAndMakeNoJavaCall) {
  QVPLogger::isPrint = true;
  rt::LogCapture log;
  delegate.GetProductItemsInfo(nullptr, nullptr);
  delegate.Pay("gems", "1", 99, "");
  delegate.ReissuePurchase();
  // One error for each of the three requests; the guard answers before a Java object is touched.
  EXPECT_EQ(log.Count(rt::LogType::Error), 3u);
  EXPECT_TRUE(log.Contains(rt::LogType::Error, "[QVP]: QVPSDK: SDK not init ."));
  EXPECT_TRUE(rt::java::JavaVM::Instance().Calls().empty());
}

TEST_F(QvpSdkTest, EachRequestMakesItsJavaCallWithTheSdksTypes) {
  // Automatic replies are off, so the requests are recorded without results coming back.
  PaymentSdkFake::SetAutoReply(false);
  Init();
  rt::java::JavaVM::Instance().ClearCalls();
  const std::vector<std::string> inapp = {"a", "b"};
  // The second list is null and still goes to Java as an object with an empty target, not as a
  // null or an empty text.
  delegate.GetProductItemsInfo(&inapp, nullptr);
  // Product types travel as digits in a text: subscription is "4" here and nonconsumable below is
  // "3". The price stays an integer.
  QVPSDK::pay(PayProduct{"pass", 499, ProductType::subscription, "x"});
  QVPSDK::getProductItemsInfo(inapp, ProductType::nonconsumable);
  QVPSDK::GetSubsOrders(com::qvpsdk::sdk::GetSubsOrdersType::GAME_ACCOUNT);
  QVPSDK::GetSubsOrders(com::qvpsdk::sdk::GetSubsOrdersType::PLATFORM_ACCOUNT);
  // This kind makes no call on the API class: the three subscription requests leave only
  // getSubsOrders and getSubsOrdersInAccount in the list below.
  QVPSDK::GetSubsOrders(com::qvpsdk::sdk::GetSubsOrdersType::PLATFORM_ACCOUNT_BY_AppStoreReceipt);
  delegate.ReissuePurchase();
  const std::string api = kApi;
  const std::string activity = "<rt.engine.EngineActivity>";
  EXPECT_EQ(
      CallsTo(kApi),
      (std::vector<std::string>{
          api + ".getProductItemsInfo(" + activity +
              R"(, "{\"target\":[\"a\",\"b\"]}", "{\"target\":[]}", <com.qvpsdk.core.callbacks.IAndroidGetProductInfosCallback>))",
          api + ".pay(" + activity +
              R"(, "pass", "4", 499, "x", <com.qvpsdk.core.callbacks.IPaymentCallback>))",
          api + ".getProductItems(" + activity +
              R"(, "{\"target\":[\"a\",\"b\"]}", "3", <com.qvpsdk.core.callbacks.IAndroidGetProductInfosCallback>))",
          api + ".getSubsOrders(" + activity + ", <com.qvpsdk.core.callbacks.IGetSubsOrdersCallback>)",
          api + ".getSubsOrdersInAccount(" + activity +
              ", <com.qvpsdk.core.callbacks.IGetSubsOrdersCallback>)",
          api + ".reissuePurchase(" + activity + ", <com.qvpsdk.core.callbacks.IReissueCallback>)"}));
  // Unlike init, these requests leave the facade object in the scene.
  EXPECT_TRUE(rt::SceneObject::Find("QVPSDK"));
}

TEST_F(QvpSdkTest, APurchaseReachesTheScriptsAsPaymentThenVerificationInOneFrame) {
  Init();
  std::vector<PaymentResult> delivered;
  // Both callbacks write to one list, which makes the order between payment and verification
  // visible.
  const auto keep = [&](const PaymentResult& result) { delivered.push_back(result); };
  delegate.Regiset_onPaymentResult(keep);
  delegate.Regiset_onOrderVerifyResult(keep);
  rt::LogCapture log;
  delegate.Pay("com.wendmoor.gems.small", "1", 99, "slot=3");
  // A single frame has to bring both results, so the scripts never wait a frame between payment
  // and verification.
  Frame();
  ASSERT_EQ(delivered.size(), 2u);
  EXPECT_EQ(delivered[0].status, PaymentResult::PAYMENT_SUCCESS);
  EXPECT_EQ(delivered[1].status, PaymentResult::VERIFY_SUCCESS);
  EXPECT_EQ(delivered[1].orderID, "GPA.0000-1");
  // Product, price, user and extra data come back as they were sent, so a script can match the
  // result to its request.
  EXPECT_EQ(delivered[1].productID, "com.wendmoor.gems.small");
  EXPECT_EQ(delivered[1].price, 99);
  EXPECT_EQ(delivered[1].userID, "u-42");
  EXPECT_EQ(delivered[1].ext, "slot=3");
  // The engine log names the callback, status, order id and error code, never the user or the
  // game's extra data.
  EXPECT_TRUE(log.Contains(rt::LogType::Log,
                           "QVPSDK onOrderVerifyResult status=0 orderID=GPA.0000-1 errorCode="));
  for (const rt::LogEntry& entry : log.Entries()) {
    EXPECT_EQ(entry.message.find("u-42"), std::string::npos) << entry.message;
    EXPECT_EQ(entry.message.find("slot=3"), std::string::npos) << entry.message;
  }
  Frame();
  EXPECT_EQ(delivered.size(), 2u) << "each result is delivered once";
}

// Whether a result is kept is decided when it is delivered, not when the frame runs. "o1" arrives
// with no callback set and is gone, although one is registered before the next frame; "o2" arrives
// afterwards and is handed over.
TEST_F(QvpSdkTest, AResultBeforeRegistrationIsDroppedNotKept) {
  PaymentSdkFake::SetAutoReply(false);
  Init();
  delegate.Pay("gems", "1", 99, "");
  ASSERT_TRUE(PaymentSdkFake::DeliverPaymentResult(R"({"orderID":"o1","status":"1"})"));
  std::vector<std::string> orders;
  delegate.Regiset_onPaymentResult([&](const PaymentResult& r) { orders.push_back(r.orderID); });
  Frame();
  EXPECT_TRUE(orders.empty());
  ASSERT_TRUE(PaymentSdkFake::DeliverPaymentResult(R"({"orderID":"o2","status":"1"})"));
  Frame();
  EXPECT_EQ(orders, std::vector<std::string>{"o2"});
}

TEST_F(QvpSdkTest, AResultQueuedBeforeTheFacadeExistsWaitsForItsFirstFrame) {
  PaymentSdkFake::SetAutoReply(false);
  Init();
  // Called on QVPSDK directly, this request and the pay below reach Java without creating the
  // facade object, so nothing is there yet to run the queue.
  QVPSDK::getProductItemsInfo({"a"}, ProductType::consumable);
  std::vector<std::string> orders;
  // Registered before delivery, because a result that finds no callback is dropped rather than
  // queued.
  delegate.Regiset_onOrderVerifyResult(
      [&](const PaymentResult& r) { orders.push_back(r.orderID); });
  QVPSDK::pay("gems", ProductType::consumable, 99, "");
  ASSERT_TRUE(PaymentSdkFake::DeliverOrderVerifyResult(R"({"orderID":"o1","status":"0"})"));
  Frame();
  EXPECT_TRUE(orders.empty());
  // Going through the delegate creates the facade, and its first frame then runs the result that
  // was waiting.
  delegate.ReissuePurchase();
  Frame();
  EXPECT_EQ(orders, std::vector<std::string>{"o1"});
}

TEST_F(QvpSdkTest, ProductRepliesPairKeysWithValuesUpToTheShorterList) {
  PaymentSdkFake::SetAutoReply(false);
  Init();
  std::vector<std::map<std::string, Product>> replies;
  delegate.Regiset_getProductsSucceededCallback(
      [&](const std::map<std::string, Product>& products) { replies.push_back(products); });
  int failures = 0;
  delegate.Regiset_getProductsFailed([&] { ++failures; });
  delegate.GetProductItemsInfo(nullptr, nullptr);
  // An empty reply counts as a success with no products, not as a failure.
  ASSERT_TRUE(PaymentSdkFake::DeliverProducts(""));
  ASSERT_TRUE(PaymentSdkFake::DeliverProducts(
      R"({"keys":["a","b"],"values":[{"productId":"a","price":"$0.99","currencySymbol":"$"}]})"));
  rt::LogCapture log;
  // A repeated key makes the whole reply unreadable, rather than letting one entry overwrite the
  // other. The error is logged at delivery, since it is checked before a frame has run.
  ASSERT_TRUE(PaymentSdkFake::DeliverProducts(R"({"keys":["a","a"],"values":[{},{}]})"));
  EXPECT_TRUE(log.Contains(rt::LogType::Error,
                           "QVPSDK getProductsSucceededCallback: unreadable reply dropped "
                           "(keys[1]: the key repeats)"));
  ASSERT_TRUE(PaymentSdkFake::FailProducts());
  Frame();
  // Two successes out of three: the empty reply and the one with keys a and b but a single value,
  // of which only a is kept. The refused reply raises no failure callback either, so failures
  // stays at 1.
  ASSERT_EQ(replies.size(), 2u);
  EXPECT_TRUE(replies[0].empty());
  ASSERT_EQ(replies[1].size(), 1u);
  EXPECT_EQ(replies[1].at("a").price, "$0.99");
  EXPECT_EQ(failures, 1);
}

TEST_F(QvpSdkTest, TheStandInAnswersWithTheProductsItKnows) {
  Init();
  std::map<std::string, Product> got;
  delegate.Regiset_getProductsSucceededCallback(
      [&](const std::map<std::string, Product>& products) { got = products; });
  const std::vector<std::string> inapp = {"com.wendmoor.gems.small", "unknown"};
  delegate.GetProductItemsInfo(&inapp, nullptr);
  Frame();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got.at("com.wendmoor.gems.small").price, "$0.99");
}

TEST_F(QvpSdkTest, SubscriptionOrdersAndTheirFailure) {
  PaymentSdkFake::SetAutoReply(false);
  Init();
  std::vector<std::vector<SubsOrder>> lists;
  std::vector<std::string> errors;
  delegate.Regiset_getSubsOrdersSuccess(
      [&](const std::vector<SubsOrder>& orders) { lists.push_back(orders); });
  delegate.Regiset_getSubsOrdersFailed([&](const std::string& code) { errors.push_back(code); });
  // The payment is made for its side effect: Pay on the delegate creates the facade object,
  // without which the frame below would run nothing.
  delegate.Pay("x", "1", 1, "");
  QVPSDK::GetSubsOrders(com::qvpsdk::sdk::GetSubsOrdersType::GAME_ACCOUNT);
  // As with products, an empty reply is a success with an empty list.
  ASSERT_TRUE(PaymentSdkFake::DeliverSubsOrders(""));
  // The SDK is loose about types: a number for a text, a text for an integer.
  ASSERT_TRUE(PaymentSdkFake::DeliverSubsOrders(
      R"({"target":[{"orderId":"s1","env":1,"expiryTime":"1767225600","isTrialPeriod":false}]})"));
  ASSERT_TRUE(PaymentSdkFake::FailSubsOrders("E42"));
  Frame();
  ASSERT_EQ(lists.size(), 2u);
  EXPECT_TRUE(lists[0].empty());
  ASSERT_EQ(lists[1].size(), 1u);
  EXPECT_EQ(lists[1][0].orderId, "s1");
  // Values are converted to the field's type: the number 1 becomes the text "1", the text
  // "1767225600" an integer, and the boolean false the text "false".
  EXPECT_EQ(lists[1][0].env, "1");
  EXPECT_EQ(lists[1][0].expiryTime, 1767225600);
  EXPECT_EQ(lists[1][0].isTrialPeriod, "false");
  EXPECT_EQ(errors, std::vector<std::string>{"E42"});
}

TEST_F(QvpSdkTest, ReissueDeliversTheUnconfirmedPurchasesAsOneList) {
  Init();
  PaymentSdkFake::QueueUnconfirmed(R"({"orderID":"o7","status":"0","price":199})");
  PaymentSdkFake::QueueUnconfirmed(R"({"orderID":"o8","status":"3"})");
  std::vector<PaymentResult> got;
  int calls = 0;
  delegate.Regiset_onReissueVerifyResult([&](const std::vector<PaymentResult>& results) {
    // got is overwritten on each call, so the counter is needed to show that both purchases came
    // in one list and not in two.
    ++calls;
    got = results;
  });
  delegate.ReissuePurchase();
  Frame();
  EXPECT_EQ(calls, 1);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].orderID, "o7");
  EXPECT_EQ(got[0].price, 199);
  // Status "3" reads as a failed verification. Such purchases are part of the list too, so a
  // script has to look at the status of each entry.
  EXPECT_EQ(got[1].status, PaymentResult::VERIFY_FAILED);
}

TEST_F(QvpSdkTest, AFailingCallbackIsLoggedAndTheNextResultStillArrives) {
  PaymentSdkFake::SetAutoReply(false);
  Init();
  std::vector<std::string> orders;
  delegate.Regiset_onPaymentResult([&](const PaymentResult& r) {
    // Stands for a script that fails. The exception must not leave the frame or stop the queue, or
    // "ok" would never arrive.
    if (r.orderID == "bad") throw std::runtime_error("script failed");
    orders.push_back(r.orderID);
  });
  delegate.Pay("gems", "1", 99, "");
  rt::LogCapture log;
  // A reply with no status field is still readable, so it reaches the callback and fails there
  // rather than in the parser.
  ASSERT_TRUE(PaymentSdkFake::DeliverPaymentResult(R"({"orderID":"bad"})"));
  ASSERT_TRUE(PaymentSdkFake::DeliverPaymentResult(R"({"orderID":"ok"})"));
  // The text breaks off after the colon, so it is rejected as unreadable and adds no result to the
  // queue.
  ASSERT_TRUE(PaymentSdkFake::DeliverPaymentResult(R"({"orderID":)"));
  Frame();
  EXPECT_EQ(orders, std::vector<std::string>{"ok"});
  // The result whose callback threw has left the queue as well, so it is not tried again at the
  // next frame.
  EXPECT_EQ(QVPSDK::actionlist().Count(), 0u);
  // The two kinds of failure are logged apart: the throwing callback as an exception, the broken
  // reply as an error.
  EXPECT_EQ(log.Count(rt::LogType::Exception), 1u);
  EXPECT_EQ(log.Count(rt::LogType::Error), 1u) << "the unreadable reply";
}

}  // namespace
