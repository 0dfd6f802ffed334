// The social-login bridge over the stand-in social SDK: start-up, login success and failure with
// its report, logout, shares' outcomes, friends replies and app events.

#include "platform/facebook_delegate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge_fixture.h"
#include "runtime/core/debug_log.h"
#include "runtime/core/scene_object.h"
#include "runtime/java/fakes/social_sdk_fake.h"

namespace {

using rt::java::fakes::QvdSdkFake;
using rt::java::fakes::SocialSdkFake;

// Adds the social SDK fake to the bridge fixture. Tests set the fake's next outcome, call the
// delegate and compare the texts its callbacks stored in calls.
class FacebookDelegateTest : public test::BridgeTest {
 protected:
  // The base goes first because it resets the Java VM; registering the social fake earlier would
  // expose it to that reset.
  void SetUp() override {
    BridgeTest::SetUp();
    SocialSdkFake::Register();
  }
  void TearDown() override {
    // The provider is static and may hold a reference to a component of this test. Clearing it
    // before the base destroys the player keeps it from reaching into the next test.
    FacebookDelegate::attributionDelegate = nullptr;
    BridgeTest::TearDown();
  }

  rt::Ref<FacebookDelegate> Attach() {
    return rt::SceneObject::Create("root")->AddComponent<FacebookDelegate>();
  }

  // Filled by callbacks that capture the fixture. Tests that loop over cases clear it for each
  // case, so a comparison covers one case only.
  std::vector<std::string> calls;
};

TEST_F(FacebookDelegateTest, StartsTheSdkAndActivatesTheAppOnEveryPause) {
  rt::Ref<FacebookDelegate> delegate = Attach();
  EXPECT_TRUE(SocialSdkFake::Initialized());
  EXPECT_EQ(SocialSdkFake::Activations(), 1);
  player->SetApplicationPaused(true);
  player->SetApplicationPaused(false);
  // One activation comes from attaching, and one more from each change of the paused state: 1 + 2
  // = 3. Resuming counts just as pausing does.
  EXPECT_EQ(SocialSdkFake::Activations(), 3);
}

TEST_F(FacebookDelegateTest, ALoginHandsTheTokenToTheScriptOnlyAndGrowsTheGrantedPermissions) {
  rt::Ref<FacebookDelegate> delegate = Attach();
  SocialSdkFake::SetLoginToken(SocialSdkFake::Token{"uid-31", "tok-SECRET", {"public_profile"}});
  rt::LogCapture log;
  // Logging in twice with the same token shows that the granted list is kept between logins and
  // appended to without removing duplicates: it has 1 entry after the first login and 2 after the
  // second. The requested list stays at 2.
  for (int login = 0; login < 2; ++login) {
    delegate->ShowLoginPrompt(
        [this](const std::string& userId, const std::string& token,
               const std::vector<std::string>& requested, const std::vector<std::string>& granted) {
          calls.push_back(userId + "|" + token + "|" + std::to_string(requested.size()) + "|" +
                          std::to_string(granted.size()));
        },
        [this](const std::string& error) { calls.push_back("fail " + error); });
  }
  EXPECT_EQ(calls, (std::vector<std::string>{"uid-31|tok-SECRET|2|1", "uid-31|tok-SECRET|2|2"}));
  EXPECT_TRUE(delegate->IsGranted("public_profile"));
  EXPECT_FALSE(delegate->IsGranted("email"));
  // Neither the token nor the user id may appear in any log entry. "SECRET" is a piece of the
  // token, so even a partly printed token is found.
  for (const rt::LogEntry& entry : log.Entries()) {
    EXPECT_EQ(entry.message.find("SECRET"), std::string::npos) << entry.message;
    EXPECT_EQ(entry.message.find("uid-31"), std::string::npos) << entry.message;
  }
}

TEST_F(FacebookDelegateTest, AFailedLoginIsReportedAndTheScriptGetsItsReason) {
  rt::Ref<QvDelegate> attribution = rt::SceneObject::Create("qv")->AddComponent<QvDelegate>();
  // Lets the attribution component run before the cases start. SDK calls it makes meanwhile are
  // dropped by ClearCalls below, so the count of one report belongs to the login alone.
  Frame();
  Frame();
  // The lambda holds its own reference to the component, and each call hands out that same one.
  FacebookDelegate::attributionDelegate = [attribution] { return attribution; };
  rt::Ref<FacebookDelegate> delegate = Attach();
  auto fail = [this](const std::string& error) { calls.push_back(error); };
  struct Case {
    SocialSdkFake::Outcome outcome;
    std::string told;
  };
  // An outcome lists the cancel flag, the error and the raw result. With the flag set and no error
  // the script hears "Login Cancelled"; otherwise it hears the SDK's own error text.
  const Case cases[] = {{{true, std::nullopt, "{\"cancelled\":true}"}, "Login Cancelled"},
                        {{false, "network down", "{\"error\":1}"}, "network down"}};
  for (const Case& c : cases) {
    SocialSdkFake::SetLoginOutcome(c.outcome);
    // Both the recorded SDK calls and the callback texts start empty for each case; without this
    // the second case would see two reports.
    rt::java::JavaVM::Instance().ClearCalls();
    calls.clear();
    delegate->ShowLoginPrompt(nullptr, fail);
    EXPECT_EQ(calls, (std::vector<std::string>{c.told}));
    const std::vector<std::string> reported = CallsTo(QvdSdkFake::kApiClass);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NE(reported[0].find("logCustomEvent(\"fb_login_failure\""), std::string::npos);
    EXPECT_NE(reported[0].find("reason"), std::string::npos) << reported[0];
  }

  // Without a failure callback nothing is reported; without the attribution bridge an error is
  // logged and the script still hears of it.
  rt::java::JavaVM::Instance().ClearCalls();
  delegate->ShowLoginPrompt(nullptr, nullptr);
  EXPECT_TRUE(CallsTo(QvdSdkFake::kApiClass).empty());
  FacebookDelegate::attributionDelegate = nullptr;
  rt::LogCapture log;
  calls.clear();
  // The fake still holds the outcome of the last case, which is why the script hears "network
  // down" here.
  delegate->ShowLoginPrompt(nullptr, fail);
  EXPECT_EQ(log.Count(rt::LogType::Error), 1u);
  EXPECT_EQ(calls, (std::vector<std::string>{"network down"}));
}

TEST_F(FacebookDelegateTest, LogoutCallsBackOnceTheSdkIsLoggedOutAndNeverWhenLoggedOut) {
  rt::Ref<FacebookDelegate> delegate = Attach();
  int called = 0;
  // With no login beforehand the callback must stay silent, and the 20 frames after it would
  // reveal a late call.
  delegate->Logout([&called](const rt::Ref<rt::SceneObject>&) { ++called; });
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_EQ(called, 0);

  SocialSdkFake::SetLoginToken(SocialSdkFake::Token{"u", "t", {}});
  delegate->ShowLoginPrompt(nullptr, nullptr);
  // Delays the fake's logged-out state, so the delegate has to wait for it over several frames
  // instead of calling back from Logout.
  SocialSdkFake::SetLogoutLag(3);
  delegate->Logout([&called](const rt::Ref<rt::SceneObject>& none) {
    // The callback's object argument is an empty reference, so handlers must not use it.
    EXPECT_FALSE(none);
    ++called;
  });
  EXPECT_EQ(called, 0);
  for (int i = 0; i < 30; ++i) Frame();
  // The 30 frames run well past the moment of logout; a count of exactly one shows that the wait
  // ends after its first call.
  EXPECT_EQ(called, 1);
}

TEST_F(FacebookDelegateTest, ShareOutcomesTakeTheErrorFirstThenTheCancelThenTheRawResult) {
  struct Case {
    SocialSdkFake::Outcome outcome;
    std::string told;
  };
  // The first case sets all three fields and the error wins. Without an error the cancel flag
  // decides, even if a raw result exists. With neither, a missing raw result gives an empty text
  // and a present one gives "success".
  const Case cases[] = {{{true, "boom", "{}"}, "boom"},
                        {{true, std::nullopt, "{}"}, "canceled"},
                        {{false, std::nullopt, std::nullopt}, ""},
                        {{false, std::nullopt, "{\"post_id\":\"9\"}"}, "success"}};
  rt::Ref<FacebookDelegate> delegate = Attach();
  for (const Case& c : cases) {
    SocialSdkFake::SetShareOutcome(c.outcome);
    calls.clear();
    auto record = [this](const std::string& outcome) { calls.push_back(outcome); };
    delegate->ShareLink("https://example.org/x", record);
    delegate->ShareImage("https://example.org/x.png", record);
    delegate->AppRequest("Pick", "Come", {"1", "2"}, record);
    // A link, an image and an app request must translate the outcome alike. No frame runs before
    // this check, so each callback has to fire during its own call.
    EXPECT_EQ(calls, std::vector<std::string>(3, c.told));
  }
}

TEST_F(FacebookDelegateTest, FriendsRepliesReadIdsNamesAndTheTotal) {
  struct Case {
    SocialSdkFake::Outcome reply;
    std::vector<std::string> ids;
    std::vector<std::string> names;
    int total;
  };
  // In the first reply the entry with id 2 has no name and is dropped whole, which keeps ids and
  // names the same length; the total of 5 comes from the summary, not from the entries. A numeric
  // id becomes text. A missing, textual or fractional total counts as 0. Unreadable JSON, an
  // error, a cancel or no result gives empty lists, even where the reply holds data.
  const Case cases[] = {
      {{false, std::nullopt,
        R"({"data":[{"id":"1","name":"A"},{"id":"2"}],"summary":{"total_count":5}})"},
       {"1"}, {"A"}, 5},
      {{false, std::nullopt, R"({"data":[{"id":7,"name":"B"}]})"}, {"7"}, {"B"}, 0},
      {{false, std::nullopt, R"({"data":[],"summary":{"total_count":"x"}})"}, {}, {}, 0},
      {{false, std::nullopt, R"({"data":[],"summary":{"total_count":2.5}})"}, {}, {}, 0},
      {{false, std::nullopt, "not json"}, {}, {}, 0},
      {{false, "denied", R"({"data":[{"id":"1","name":"A"}]})"}, {}, {}, 0},
      {{true, std::nullopt, R"({"data":[{"id":"1","name":"A"}]})"}, {}, {}, 0},
      {{false, std::nullopt, std::nullopt}, {}, {}, 0},
  };
  rt::Ref<FacebookDelegate> delegate = Attach();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply.rawResult.value_or("(none)"));
    SocialSdkFake::SetGraphOutcome(c.reply);
    // The checks inside the callback would pass unnoticed if it never ran, so the flag proves that
    // even failed replies are answered.
    bool called = false;
    delegate->GetAppFriends([&](const std::vector<std::string>& ids,
                                const std::vector<std::string>& names, int total) {
      called = true;
      EXPECT_EQ(ids, c.ids);
      EXPECT_EQ(names, c.names);
      EXPECT_EQ(total, c.total);
    });
    EXPECT_TRUE(called);
  }
}

TEST_F(FacebookDelegateTest, AppEventsAndPurchasesGoToTheSdk) {
  rt::Ref<FacebookDelegate> delegate = Attach();
  // The price reaches the SDK as the short text 1.99, not as the longer decimal expansion of the
  // float. The currency is USD without the caller naming one, and the product becomes a parameter.
  delegate->LogPurchase("gem_10", 1.99f);
  delegate->Log("level_up", 3.0f, nullptr);
  const auto events = SocialSdkFake::AppEvents();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].name, SocialSdkFake::kPurchaseEvent);
  EXPECT_EQ(events[0].value, "1.99");
  EXPECT_EQ(events[0].currency, "USD");
  EXPECT_EQ(events[0].parameters,
            (std::vector<std::pair<std::string, std::string>>{{"productId", "gem_10"}}));
  EXPECT_EQ(events[1].name, "level_up");
  EXPECT_EQ(events[1].value, "3");
  // A null dictionary is accepted and sends the event without parameters.
  EXPECT_TRUE(events[1].parameters.empty());
}

}  // namespace
