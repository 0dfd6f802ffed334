// The advertising bridge over the stand-in SDK: init, the slot and init guards with what they
// answer, the Java calls, the banner rules, and ad events read and handed to the scripts'
// callbacks at the frames.

#include "platform/zorads.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bridge_fixture.h"
#include "platform/qv_delegate.h"
#include "platform/zor_ads_delegate.h"
#include "runtime/core/debug_log.h"
#include "runtime/core/scene_object.h"
#include "runtime/java/fakes/ads_sdk_fake.h"

namespace {

using com::zorads::sdk::BannerPosition;
using com::zorads::sdk::ZorAd;
using com::zorads::sdk::ZORADS;
using com::zorads::sdk::ZorButtonAd;
using com::zorads::sdk::ZorRewardItem;
using rt::java::fakes::AdsSdkFake;

constexpr const char* kApi = AdsSdkFake::kApiClass;
// How the recorded Java calls print the activity argument; the expected calls below are built with
// it.
const std::string kActivity = "<rt.engine.EngineActivity>";

// ZORADS and QvDelegate keep their state in statics, so the fixture resets them on both sides of
// each test. The app id set here is one that InitSDK accepts, and tests that need a refusal
// replace it.
class ZoradsTest : public test::BridgeTest {
 protected:
  void SetUp() override {
    BridgeTest::SetUp();
    AdsSdkFake::Register();
    ZORADS::ResetState();
    QvDelegate::SetAppId("100200");
  }
  void TearDown() override {
    // Java threads are joined first, so none of them is still running when the state they may use
    // is reset. The base fixture is torn down last.
    rt::java::JavaThreads::JoinAll();
    ZORADS::ResetState();
    QvDelegate::SetAppId(std::nullopt);
    BridgeTest::TearDown();
  }

  ZorAdsDelegate delegate;
};

TEST_F(ZoradsTest, InitTakesTheAttributionAppIdAndRegistersTheListener) {
  // The space makes the id invalid. The refusal leaves isInit false, yet the facade object already
  // exists, so its creation must stay ahead of the parameter check.
  QvDelegate::SetAppId("100 200");
  rt::LogCapture log;
  delegate.InitSDK();
  EXPECT_TRUE(log.Contains(rt::LogType::Log, "Invalid parameters"));
  EXPECT_FALSE(ZORADS::isInit);
  EXPECT_TRUE(rt::SceneObject::Find("ZORADS")) << "the facade object comes first";

  // A refused init does not block a later one on the same delegate.
  QvDelegate::SetAppId("100200");
  delegate.InitSDK();
  EXPECT_TRUE(ZORADS::isInit);
  const AdsSdkFake::Received received = AdsSdkFake::State();
  EXPECT_EQ(received.appKey, "100200");
  EXPECT_FALSE(received.debug);
  EXPECT_EQ(received.versions, (std::vector<std::string>{"4.3.7", "1.0.0"}));
  EXPECT_TRUE(AdsSdkFake::Deliver("onAdLoaded", "{}")) << "the listener is registered";
}

TEST_F(ZoradsTest, BeforeInitNothingReachesJavaAndTheAnswersAreFalseAndZero) {
  rt::LogCapture log;
  // Four guarded calls follow and exactly four log lines are expected. The getters must also
  // answer without Java, "0" and false.
  EXPECT_EQ(delegate.GetEcpm("1224"), "0");
  EXPECT_FALSE(delegate.IsCached("1224"));
  delegate.DisplayAd("1224");
  delegate.showTestAdView();
  EXPECT_EQ(log.Count(rt::LogType::Log), 4u);
  EXPECT_TRUE(log.Contains(rt::LogType::Log, "ZORADS: SDK not init ."));
  EXPECT_TRUE(CallsTo(kApi).empty());
}

TEST_F(ZoradsTest, EmptySlotIdsNeverReachTheSdk) {
  delegate.InitSDK();
  // InitSDK makes Java calls of its own; clearing them lets the last check cover only the calls
  // below.
  rt::java::JavaVM::Instance().ClearCalls();
  rt::LogCapture log;
  EXPECT_FALSE(ZORADS::isLoaded(""));
  EXPECT_EQ(ZORADS::fetchAdEcpm(std::nullopt), "0");
  ZORADS::displayAd("");
  ZORADS::loadAd(std::optional<std::string>(""));
  ZORADS::loadAd(static_cast<const std::vector<std::string>*>(nullptr));
  ZORADS::getBannerHeight("", [](int) {});
  // Six calls log nine lines: 9 - 3 traces leaves one slot error for each call. An empty text, a
  // missing one and a null list all count as an empty slot. The first line is already the error,
  // so isLoaded logs no trace ahead of it.
  EXPECT_EQ(log.Count(rt::LogType::Log) - 3, 6u) << "three traces, six slot errors";
  EXPECT_EQ(log.Messages(rt::LogType::Log)[0], ZORADS::kSlotError);
  EXPECT_TRUE(CallsTo(kApi).empty());
}

TEST_F(ZoradsTest, TheDelegatesCallsReachJavaWithTheSdksTypes) {
  delegate.InitSDK();
  AdsSdkFake::SetEcpm("1224", "12.5");
  rt::java::JavaVM::Instance().ClearCalls();
  // The slot is not cached yet, so this call stops after asking isLoaded. The second one, after
  // SetCached, asks again and goes on to displayAd, which is why the expected list has isLoaded
  // twice and displayAd once.
  delegate.DisplayAd("1224");
  AdsSdkFake::SetCached("1224", true);
  delegate.DisplayAd("1224");
  EXPECT_EQ(delegate.GetEcpm("1224"), "12.5");
  delegate.DisplayBanner("110", "TOP", "BANNER_90");
  delegate.CloseBanner("110");
  // The list reaches Java as separate arguments, not as one array argument, for both setUserTags
  // and loadAd.
  const std::vector<std::string> tags = {"whale", "eu"};
  delegate.setUserTags(&tags);
  ZORADS::loadAd(&tags);
  const std::string api = kApi;
  EXPECT_EQ(CallsTo(kApi),
            (std::vector<std::string>{
                api + ".isLoaded(\"1224\")", api + ".isLoaded(\"1224\")",
                api + ".displayAd(\"1224\", " + kActivity + ")", api + ".fetchAdEcpm(\"1224\")",
                api + ".loadBanner(\"110\", \"BOTTOM\", \"\")", api + ".hideBanner(\"110\")",
                api + ".setUserTags(\"whale\", \"eu\")", api + ".loadAd(\"whale\", \"eu\")"}));
}

TEST_F(ZoradsTest, BannerPositionsAndTags) {
  rt::java::JavaVM::Instance().ClearCalls();
  // InitSDK is not called in this test, yet both banner calls below are expected in Java, so the
  // init guard does not cover them.
  ZORADS::Facade();
  ZORADS::displayBanner("110", BannerPosition::BannerPositionTop);
  ZORADS::loadBanner("110", "TOP", "BANNER_50");
  // The inner catch checks the text and rethrows, because EXPECT_THROW sees only the type and
  // would report a missing exception if the catch swallowed it. The refused call is absent from
  // the expected list, so the position is checked before Java is called.
  EXPECT_THROW(
      {
        try {
          ZORADS::loadBanner("110", static_cast<BannerPosition>(7));
        } catch (const std::invalid_argument& e) {
          EXPECT_STREQ(e.what(), "banner position is invalid");
          throw;
        }
      },
      std::invalid_argument);
  rt::LogCapture log;
  const std::vector<std::string> none;
  // An empty tag list is logged and goes no further; the expected list below has no setUserTags
  // call.
  ZORADS::setUserTags(&none);
  EXPECT_TRUE(log.Contains(rt::LogType::Log, ZORADS::kTagsError));
  const std::string api = kApi;
  EXPECT_EQ(CallsTo(kApi),
            (std::vector<std::string>{api + ".displayBanner(\"110\", \"TOP\", " + kActivity + ")",
                                      api + ".loadBanner(\"110\", \"TOP\", \"BANNER_50\")"}));
}

TEST_F(ZoradsTest, AdEventsAreReadByTypeAndDeliveredAtTheNextFrame) {
  delegate.InitSDK();
  std::vector<std::shared_ptr<ZorAd>> loaded;
  delegate.Regiset_onAdLoaded([&](const std::shared_ptr<ZorAd>& ad) { loaded.push_back(ad); });
  // An empty payload and a missing one still count as events: each arrives as an ad with empty
  // fields, which makes three ads with the full one below.
  ASSERT_TRUE(AdsSdkFake::Deliver("onAdLoaded", ""));
  ASSERT_TRUE(AdsSdkFake::Deliver("onAdLoaded", std::nullopt));
  ASSERT_TRUE(AdsSdkFake::Deliver(
      "onAdLoaded",
      R"({"positionId":"9","adType":"2","platformId":3,"error":{"code":"7","message":"m"}})"));
  // Deliver only queues the event; the callback must not run before the frame.
  EXPECT_TRUE(loaded.empty());
  Frame();
  ASSERT_EQ(loaded.size(), 3u);
  EXPECT_EQ(loaded[0]->positionId, "");
  EXPECT_EQ(loaded[0]->error.code, "");
  // Without an adType the ad is not a ZorButtonAd, while the third payload's adType "2" makes it
  // one.
  EXPECT_EQ(dynamic_cast<ZorButtonAd*>(loaded[0].get()), nullptr);
  const auto* button = dynamic_cast<ZorButtonAd*>(loaded[2].get());
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->positionId, "9");
  EXPECT_EQ(button->platformId, "3");
  EXPECT_EQ(button->error.message, "m");
}

TEST_F(ZoradsTest, EventsWithoutACallbackAreDroppedAndAFailingCallbackIsLogged) {
  delegate.InitSDK();
  // This event comes before any callback is registered. The registration below precedes the frame
  // and still must not receive it, so whether an event has a taker is settled on delivery, not at
  // the frame.
  ASSERT_TRUE(AdsSdkFake::Deliver("onAdClosed", "{}"));
  std::vector<std::string> closed;
  delegate.Regiset_onAdClosed([&](const std::shared_ptr<ZorAd>& ad) {
    if (ad->positionId == "bad") throw std::runtime_error("script failed");
    closed.push_back(ad->positionId);
  });
  Frame();
  EXPECT_TRUE(closed.empty());
  rt::LogCapture log;
  // The failing event is queued first, so the second one shows that an exception ends only its own
  // callback. It is logged once and the drain goes on.
  ASSERT_TRUE(AdsSdkFake::Deliver("onAdClosed", R"({"positionId":"bad"})"));
  ASSERT_TRUE(AdsSdkFake::Deliver("onAdClosed", R"({"positionId":"1224"})"));
  Frame();
  EXPECT_EQ(closed, std::vector<std::string>{"1224"});
  EXPECT_EQ(log.Count(rt::LogType::Exception), 1u);
}

TEST_F(ZoradsTest, ARewardedAdShowsThenRewardsThenCloses) {
  delegate.InitSDK();
  std::vector<std::string> events;
  delegate.Regiset_onAdDisplayed([&](const std::shared_ptr<ZorAd>&) { events.push_back("shown"); });
  delegate.Regiset_onAdClosed([&](const std::shared_ptr<ZorAd>&) { events.push_back("closed"); });
  delegate.Regiset_onUserEarnedReward([&](const ZorRewardItem& reward) {
    events.push_back("reward " + reward.rewardType + " " + reward.rewardAmount);
  });
  ZORADS::loadAd(std::optional<std::string>("1224"));
  Frame();
  ASSERT_TRUE(delegate.IsCached("1224"));
  // One display plays the whole sequence, and the shared events list records its order across
  // three separate callbacks. Showing also uses up the cached ad, so IsCached is false afterwards.
  delegate.DisplayAd("1224");
  Frame();
  EXPECT_EQ(events, (std::vector<std::string>{"shown", "reward coin 1", "closed"}));
  EXPECT_FALSE(delegate.IsCached("1224"));

  int height = 0;
  ZORADS::getBannerHeight("110", [&](int h) { height = h; });
  Frame();
  EXPECT_EQ(height, AdsSdkFake::kBannerHeight);
}

TEST_F(ZoradsTest, TheFacadeDestroysTheSdkWhenTheApplicationQuits) {
  delegate.InitSDK();
  // Quitting the player is enough to destroy the SDK; the delegate is not asked to do it.
  player->Quit();
  EXPECT_TRUE(AdsSdkFake::State().destroyed);
}

}  // namespace
