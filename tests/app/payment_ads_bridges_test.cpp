// The payment and advertising bridges in the composed host: with the switches "Ad" and "IAP" on
// in the built-in configuration the shell creates both, starts the advertising SDK with the
// attribution app id, and the scripts buy, read prices and receive ad events through the shell.
// Only in a build with the stand-ins.

#ifdef WENDMOOR_SDK_FAKES

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "lua/lua_script_mgr.h"
#include "platform/qv_delegate.h"
#include "platform/zor_ads_delegate.h"
#include "runtime/java/fakes/ads_sdk_fake.h"
#include "runtime/java/fakes/payment_sdk_fake.h"
#include "sdk_host.h"

namespace {

using Quillory::MainApplication;
using rt::java::fakes::AdsSdkFake;
using rt::java::fakes::PaymentSdkFake;

// One host serves the whole suite: SetUpTestSuite starts it and TearDownTestSuite stops it, so Lua
// globals and the delegates held in MainApplication carry over from one test to the next. A test
// that swaps a shared delegate has to put it back. Scripts run through LuaScriptMgr and leave
// their results in globals, which the tests read back as text with SdkHost::Global.
class PaymentAdsBridgesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const std::filesystem::path resources = test::SdkHost::App() / "Resources";
    std::filesystem::create_directories(resources);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before Start brings up the host that needs the switches.
    std::ofstream(resources / "config.json")
        << R"({"switchers":{"Ad":true,"IAP":true},"parameters":{},"whitelist":[]})";
    // Set before Start, because the host hands the id to the advertising SDK while starting; the
    // first test expects the same "100200" as its appKey.
    QvDelegate::SetAppId("100200");
    test::SdkHost::Start(1);
  }

  static void TearDownTestSuite() { test::SdkHost::Stop(); }

  static void Frame() { test::SdkHost::Frame(); }
};

TEST_F(PaymentAdsBridgesTest, TheSwitchesMakeBothBridgesAndStartOnlyTheAdvertisingSdk) {
  ASSERT_TRUE(MainApplication::zorAdsDelegate);
  ASSERT_TRUE(MainApplication::qvpDelegate);
  EXPECT_TRUE(AdsSdkFake::State().initialised);
  EXPECT_EQ(AdsSdkFake::State().appKey, "100200");
  // The next test calls InitSDK on the same host, so this check belongs before it.
  EXPECT_FALSE(PaymentSdkFake::State().initialised) << "the scripts start the payment SDK";
}

TEST_F(PaymentAdsBridgesTest, TheScriptsBuyAndReadPricesThroughTheShell) {
  Tessary::LuaScriptMgr& lua = Tessary::LuaScriptMgr::Instance();
  // Each callback is registered before the call that triggers it, so a result delivered at once is
  // not lost. The callbacks join their fields into one string, which lets a single global show
  // both the product or order and its status.
  lua.DoString(
      "local iap = Quillory.MainApplication.qvpDelegate\n"
      "iap:InitSDK('100200', 'public-key', 'u-1', false)\n"
      "iap:Regiset_onPaymentResult(function(r) paid = r.productID .. ':' .. r.status end)\n"
      "iap:Regiset_onOrderVerifyResult(function(r) verified = r.orderID .. ':' .. r.status end)\n"
      "iap:Regiset_getProductsSucceededCallback(function(products)\n"
      "  price = products['com.wendmoor.gems.large'].price end)\n"
      "iap:Regiset_onReissueVerifyResult(function(list) reissued = tostring(#list) end)\n"
      "local ids = Tessary.LuaType.StringList()\n"
      "ids:AddItem('com.wendmoor.gems.large')\n"
      "iap:GetProductItemsInfo(ids, nil)\n"
      "iap:Pay('com.wendmoor.gems.small', '1', 99, '')\n"
      "iap:ReissuePurchase()\n",
      "test");
  // A host frame runs between the script's calls and the checks, so results handed over during
  // that frame are seen too.
  Frame();
  EXPECT_EQ(PaymentSdkFake::State().publicKey, "public-key");
  EXPECT_EQ(test::SdkHost::Global("paid"), "com.wendmoor.gems.small:1");
  EXPECT_EQ(test::SdkHost::Global("verified"), "GPA.0000-1:0");
  EXPECT_EQ(test::SdkHost::Global("price"), "$9.99");
  // "0" is the length of an empty list, so it also shows that the callback ran with nothing to
  // reissue; otherwise the global would never have been set.
  EXPECT_EQ(test::SdkHost::Global("reissued"), "0");
}

TEST_F(PaymentAdsBridgesTest, TheScriptsReceiveAdEventsThroughTheShell) {
  Tessary::LuaScriptMgr& lua = Tessary::LuaScriptMgr::Instance();
  lua.DoString(
      "local ads = Quillory.MainApplication.zorAdsDelegate\n"
      "ads:Regiset_onAdLoaded(function(ad) loaded = ad.positionId .. '/' .. ad.error.code end)\n"
      "ecpm = ads:GetEcpm('')\n"
      "banner = ads.BannerId\n",
      "test");
  // The payload is nested JSON, and the script sees the same shape: positionId "1224" and
  // error.code "0" are joined to "1224/0".
  ASSERT_TRUE(AdsSdkFake::Deliver("onAdLoaded", R"({"positionId":"1224","error":{"code":"0"}})"));
  Frame();
  EXPECT_EQ(test::SdkHost::Global("loaded"), "1224/0");
  EXPECT_EQ(test::SdkHost::Global("ecpm"), "0");
  EXPECT_EQ(test::SdkHost::Global("banner"), "110");
}

// The reward slot holds what the scripts put in it; the host never calls it.
TEST_F(PaymentAdsBridgesTest, TheScriptsSetAndReadTheRewardSlot) {
  Tessary::LuaScriptMgr& lua = Tessary::LuaScriptMgr::Instance();
  // The equality check needs the slot to hand back the very function that was stored, not a new
  // wrapper around it. ShowReward follows with the slot filled, so a rewards count still at 0
  // shows that it left the callback alone.
  lua.DoString(
      "local ads = Quillory.MainApplication.zorAdsDelegate\n"
      "rewards = 0\n"
      "local onReward = function() rewards = rewards + 1 end\n"
      "ads.onShowReward = onReward\n"
      "sameReward = ads.onShowReward == onReward\n"
      "ads:ShowReward()\n",
      "test");
  EXPECT_EQ(test::SdkHost::Global("sameReward"), "true");
  EXPECT_EQ(test::SdkHost::Global("rewards"), "0");
  // The shell keeps the delegate under its base type AdsDelegate, so reaching onShowReward takes a
  // cast; the assertion below covers both a failed cast and an empty slot.
  auto ads = std::dynamic_pointer_cast<ZorAdsDelegate>(MainApplication::zorAdsDelegate);
  ASSERT_TRUE(ads && ads->onShowReward);
  ads->onShowReward();
  EXPECT_EQ(test::SdkHost::Global("rewards"), "1");
  // Assigning nil has to empty the C++ function as well, and it leaves no script callback behind
  // in the delegate the suite shares.
  lua.DoString(
      "local ads = Quillory.MainApplication.zorAdsDelegate\n"
      "ads.onShowReward = nil\n"
      "cleared = ads.onShowReward == nil\n",
      "test");
  EXPECT_EQ(test::SdkHost::Global("cleared"), "true");
  EXPECT_FALSE(ads->onShowReward);
}

// A native callback read from the slot stays callable once the delegate that held it is gone.
TEST_F(PaymentAdsBridgesTest, ARewardCallbackReadByTheScriptsOutlivesItsDelegate) {
  Tessary::LuaScriptMgr& lua = Tessary::LuaScriptMgr::Instance();
  const std::shared_ptr<AdsDelegate> shellDelegate = MainApplication::zorAdsDelegate;
  // The lambda holds its own reference to the counter, so the count does not depend on the
  // delegate's lifetime.
  auto calls = std::make_shared<int>(0);
  std::weak_ptr<ZorAdsDelegate> watch;
  {
    auto other = std::make_shared<ZorAdsDelegate>();
    other->onShowReward = [calls] { ++*calls; };
    watch = other;
    // Moving the pointer leaves MainApplication as the owner on the C++ side, so putting the
    // shell's delegate back can release this one.
    MainApplication::zorAdsDelegate = std::move(other);
  }
  lua.DoString("kept = Quillory.MainApplication.zorAdsDelegate.onShowReward", "test");
  MainApplication::zorAdsDelegate = shellDelegate;
  // Lua may still hold the delegate through the object it indexed for the slot; a full collection
  // drops that reference so that the weak pointer can expire.
  lua.DoString("collectgarbage()", "test");
  ASSERT_TRUE(watch.expired());
  lua.DoString("kept(); kept = nil", "test");
  EXPECT_EQ(*calls, 1);
}

}  // namespace

#endif  // WENDMOOR_SDK_FAKES
