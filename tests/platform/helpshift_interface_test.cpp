// The support-desk bridge over the stand-in SDK: install, the signed login, requests, unread
// counts reaching handlers on the main thread, and nothing before Init.

#include "platform/helpshift_interface.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge_fixture.h"
#include "platform/helpshift_settings.h"
#include "runtime/core/debug_log.h"
#include "runtime/core/scene_object.h"
#include "runtime/java/fakes/desk_sdk_fake.h"

namespace {

using rt::java::fakes::DeskSdkFake;

// The token as OpenSSL computes it.
std::string OpenSslToken(const std::string& key, const std::string& id) {
  unsigned char mac[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  // The key goes in as the bytes of its text. Its 32 hex characters count as 32 bytes and are not
  // decoded into 16.
  HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
       reinterpret_cast<const unsigned char*>(id.data()), id.size(), mac, &length);
  // Base64 writes four characters for every three bytes begun: the 32 bytes of a SHA-256 MAC give
  // 4 * 11 = 44.
  std::string encoded(4 * ((length + 2) / 3), '\0');
  // EVP_EncodeBlock also writes a terminating zero after the text. It lands on the string's own
  // terminator, so no extra character is needed in the size.
  EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()), mac, static_cast<int>(length));
  return encoded;
}

// Supplies the support-desk settings and SDK fake on top of the bridge fixture, and removes the
// static interface after each test.
class HelpshiftTest : public test::BridgeTest {
 protected:
  void SetUp() override {
    BridgeTest::SetUp();
    DeskSdkFake::Register();
    // These settings are process-wide and must be complete before a test calls Init, which passes
    // them to the install.
    HelpshiftSettings::SetApiKey("0123456789abcdef0123456789abcdef");
    HelpshiftSettings::SetDomain("desk.example.org");
    HelpshiftSettings::SetAppId("tobrin_platform_20240101000000000-0123456789abcde");
    HelpshiftSettings::SetTokenKey(kKey);
  }
  void TearDown() override {
    // Tests that never called Init have no interface. Where there is one, its object is destroyed
    // at once, while the player still exists, and the static reference is cleared so the next test
    // can start from nothing.
    if (HSSdk::helpshiftInterface)
      rt::Object::DestroyImmediate(HSSdk::helpshiftInterface->gameObject());
    HSSdk::helpshiftInterface = nullptr;
    HelpshiftSettings::SetApiKey(std::nullopt);
    HelpshiftSettings::SetDomain(std::nullopt);
    HelpshiftSettings::SetAppId(std::nullopt);
    HelpshiftSettings::SetTokenKey(std::nullopt);
    BridgeTest::TearDown();
  }

  static constexpr const char* kKey = "fedcba9876543210fedcba9876543210";
};

TEST_F(HelpshiftTest, TheUserTokenIsTheBase64HmacOfTheIdUnderTheKeyText) {
  // Covers an ordinary id, an empty one and one with multi-byte characters. The MAC has a fixed
  // size, so the token is 44 characters long for each of them.
  for (const std::string id : {"10001", "", "玩家-7"}) {
    const std::string token = HelpshiftInterface::UserToken(kKey, id);
    EXPECT_EQ(token, OpenSslToken(kKey, id));
    EXPECT_EQ(token.size(), 44u);
  }
}

TEST_F(HelpshiftTest, NothingHappensBeforeInitAndInitMakesOneInterface) {
  // Before Init there is no interface to forward to, so these calls must be harmless no-ops that
  // neither install nor send a request.
  HSSdk::ShowFAQ();
  HSSdk::UserLogin("u1");
  HSSdk::RegisterHSSdkMessageCountCallback({[](const std::string&) {}, nullptr});
  EXPECT_TRUE(DeskSdkFake::Installs().empty());
  EXPECT_TRUE(DeskSdkFake::Requests().empty());

  HSSdk::Init();
  // The second Init must neither create another interface nor install the SDK again.
  HSSdk::Init();
  EXPECT_EQ(rt::SceneObject::FindObjectsOfType<HelpshiftInterface>().size(), 1u);
  const auto installs = DeskSdkFake::Installs();
  ASSERT_EQ(installs.size(), 1u);
  EXPECT_EQ(installs[0].apiKey, "0123456789abcdef0123456789abcdef");
  EXPECT_EQ(installs[0].domain, "desk.example.org");
  using Config = std::vector<std::pair<std::string, DeskSdkFake::ConfigValue>>;
  // The vector comparison fixes the order of the entries as well as their values. Switches are
  // sent as "yes" or "no" texts, whereas screenOrientation is an integer.
  EXPECT_EQ(installs[0].config,
            (Config{{DeskSdkFake::kReceiverObjectKey, std::string("HelpshiftSDK")},
                    {"enableInAppNotification", std::string("yes")},
                    {"enableDefaultFallbackLanguage", std::string("yes")},
                    {"disableEntryExitAnimations", std::string("no")},
                    {"enableInboxPolling", std::string("no")},
                    {"enableLogging", std::string("no")},
                    {"screenOrientation", -1}}));
  Frame();
  EXPECT_EQ(DeskSdkFake::Requests(), (std::vector<std::string>{"registerDelegates"}));
}

TEST_F(HelpshiftTest, RequestsReachTheSdkAndTheLoginIsSignedWithoutLoggingSecrets) {
  HSSdk::Init();
  // Lets the start-up request go out first, so registerDelegates heads the expected list below.
  Frame();
  rt::LogCapture log;
  // An empty language is not forwarded; only "de" arrives. The empty login further down is dropped
  // in the same way, leaving one login.
  HSSdk::SetLanguage("");
  HSSdk::SetLanguage("de");
  HSSdk::ShowFAQ();
  HSSdk::ShowInbox();
  HSSdk::UserLogin("");
  HSSdk::UserLogin("player-42");
  HSSdk::UserLogout();
  EXPECT_EQ(DeskSdkFake::Languages(), (std::vector<std::string>{"de"}));
  EXPECT_EQ(DeskSdkFake::Requests(), (std::vector<std::string>{"registerDelegates", "showFAQs",
                                                               "showInbox", "logout"}));
  const auto logins = DeskSdkFake::Logins();
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_EQ(logins[0].identifier, "player-42");
  // Email and name are passed as absent, not as empty strings.
  EXPECT_EQ(logins[0].email, std::nullopt);
  EXPECT_EQ(logins[0].name, std::nullopt);
  EXPECT_EQ(logins[0].authToken, OpenSslToken(kKey, "player-42"));
  // The captured log must not show the user id, the computed token or the signing key.
  for (const rt::LogEntry& entry : log.Entries()) {
    EXPECT_EQ(entry.message.find("player-42"), std::string::npos) << entry.message;
    EXPECT_EQ(entry.message.find(logins[0].authToken), std::string::npos) << entry.message;
    EXPECT_EQ(entry.message.find(kKey), std::string::npos) << entry.message;
  }

  // A server-issued token replaces the local signature.
  HelpshiftInterface::userTokenSource = [](const std::string& id) { return "server:" + id; };
  HSSdk::UserLogin("p2");
  // The source is static and TearDown does not clear it, so it is reset here; otherwise later
  // logins would skip the local signature.
  HelpshiftInterface::userTokenSource = nullptr;
  EXPECT_EQ(DeskSdkFake::Logins().back().authToken, "server:p2");
}

TEST_F(HelpshiftTest, UnreadCountsReachTheHandlersOnTheMainThreadAsText) {
  DeskSdkFake::SetUnreadCounts(2, 3);
  HSSdk::Init();
  std::vector<std::string> conversations;
  std::vector<std::string> campaigns;
  // Only the address matters: it identifies a handler when unregistering. The two handlers can
  // share it because they are registered in separate lists.
  int tag = 0;
  HSSdk::RegisterHSSdkMessageCountCallback(
      {[&](const std::string& count) { conversations.push_back(count); }, &tag});
  HSSdk::RegisterCampaignsMessageCountCallback(
      {[&](const std::string& count) { campaigns.push_back(count); }, &tag});
  // Counts do not reach the handlers during registration; they come with the frames. After two
  // frames each handler has been called once, with the number as text.
  Frame();
  Frame();
  EXPECT_EQ(conversations, (std::vector<std::string>{"2"}));
  EXPECT_EQ(campaigns, (std::vector<std::string>{"3"}));

  HSSdk::UnregisterCampaignsMessageCountCallback(&tag);
  DeskSdkFake::DeliverCampaignsCount(5);
  Frame();
  // The list still holds only "3": the count of 5 delivered after unregistering never reached the
  // handler.
  EXPECT_EQ(campaigns, (std::vector<std::string>{"3"}));
}

}  // namespace
