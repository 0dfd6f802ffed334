// The social, support-desk, notification and picture bridges in the composed host: the shell
// attaches them on SDK platforms over the stand-ins the composition root installs, a failed
// login is reported through the shell's attribution bridge, and the scripts reach them all.
// Only in a build with the stand-ins.

#ifdef WENDMOOR_SDK_FAKES

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "lua/lua_script_mgr.h"
#include "platform/face_book_avatar_helper.h"
#include "platform/helpshift_interface.h"
#include "runtime/assets/texture2d.h"
#include "runtime/java/fakes/desk_sdk_fake.h"
#include "runtime/java/fakes/local_notifications_fake.h"
#include "runtime/java/fakes/qvd_sdk_fake.h"
#include "runtime/java/fakes/social_sdk_fake.h"
#include "runtime/java/java_vm.h"
#include "test_http_server.h"
#include "sdk_host.h"

namespace {

using Quillory::MainApplication;
using rt::java::fakes::QvdSdkFake;
using rt::java::fakes::SocialSdkFake;

// Shares one started host between its tests, so recorded Java calls and SDK state pile up; a test
// that counts calls clears the record first.
class SocialBridgesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test::SdkHost::Start(4); }

  static void TearDownTestSuite() { test::SdkHost::Stop(); }

  static void Frame() { test::SdkHost::Frame(); }

  // Serves a real PNG, 3 wide and 2 high, so that a script can recognise the decoded picture by
  // its width.
  static void Texture2DPng(test::TestHttpServer& server) {
    rt::Texture2D picture(3, 2);
    server.SetReply("/p.png", {.body = picture.EncodeToPNG()});
  }

};

TEST_F(SocialBridgesTest, TheShellAttachesTheSocialAndNotificationBridges) {
  ASSERT_TRUE(MainApplication::facebook);
  ASSERT_TRUE(MainApplication::notificationDelegate);
  EXPECT_TRUE(SocialSdkFake::Initialized());
  EXPECT_TRUE(MainApplication::notificationDelegate->isInited);
  // Starting the host is enough to create the one notification channel; no test has to schedule
  // anything for it.
  EXPECT_EQ(rt::java::fakes::LocalNotificationsFake::Channels().size(), 1u);
}

TEST_F(SocialBridgesTest, AScriptsFailedLoginIsReportedThroughTheShellsAttributionBridge) {
  SocialSdkFake::SetLoginOutcome({true, std::nullopt, "user closed"});
  // The shared host may have made calls to the attribution API before this, and the check below
  // wants exactly the one that this login causes.
  rt::java::JavaVM::Instance().ClearCalls();
  Tessary::LuaScriptMgr::Instance().DoString(
      "failed = nil\n"
      "Quillory.MainApplication.facebook:ShowLoginPrompt(nil, function(e) failed = e end)\n",
      "test");
  // No frame is stepped in between, so the script's failure callback must have run within the
  // call. The script gets a general message, while the SDK's own reason, "user closed", goes into
  // the report.
  EXPECT_EQ(test::SdkHost::Global("failed"), "Login Cancelled");
  std::vector<std::string> reported;
  for (const rt::java::JavaCall& call : rt::java::JavaVM::Instance().Calls())
    if (call.className == QvdSdkFake::kApiClass) reported.push_back(call.Text());
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_NE(reported[0].find("fb_login_failure"), std::string::npos);
  EXPECT_NE(reported[0].find("user closed"), std::string::npos) << reported[0];
}

TEST_F(SocialBridgesTest, TheScriptsReachThePictureCacheTheDeskAndTheNotifications) {
  // A local server, which has to live until the download loop below has ended.
  test::TestHttpServer server;
  Texture2DPng(server);
  const std::string url = server.Url("/p.png");
  Tessary::LuaScriptMgr& lua = Tessary::LuaScriptMgr::Instance();
  // The same picture is asked for twice in a row, and each request must still get its own
  // callback. A callback without a picture would record 'none' in place of a width.
  lua.DoString("got = {}\n"
               "local function cb(t) got[#got + 1] = t and t.width or 'none' end\n"
               "FaceBookAvatarHelper.DownLoadCommonPicture('mail', '" + url + "', cb)\n"
               "FaceBookAvatarHelper.DownLoadCommonPicture('mail', '" + url + "', cb)\n"
               "HSSdk.Init()\n"
               "HSSdk.SetLanguage('de')\n"
               "local n = Quillory.MainApplication.notificationDelegate\n"
               "n:Schedule('t', 'b', 0, 'k')\n"
               "launched = n:IsLaunchByLocalNotice()\n",
               "test");
  // Limits the wait to 20 s of real time, as the download runs over a real connection and does not
  // follow the stepped frame time.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // The download is looked up by the folder name and the address joined together, as in "mail"
  // followed by the address.
  while (FaceBookAvatarHelper::IsDownloading("mail" + url) &&
         std::chrono::steady_clock::now() < deadline) {
    Frame();
    // A short pause leaves the server and the download time to work between frames.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  lua.DoString("count, first, second = #got, got[1], got[2]", "test");
  EXPECT_EQ(test::SdkHost::Global("count"), "2");
  // Both callbacks report 3, the width of the served picture.
  EXPECT_EQ(test::SdkHost::Global("first"), "3");
  EXPECT_EQ(test::SdkHost::Global("second"), "3");
  EXPECT_EQ(test::SdkHost::Global("launched"), "false");
  EXPECT_EQ(rt::java::fakes::DeskSdkFake::Languages(), (std::vector<std::string>{"de"}));
  EXPECT_EQ(rt::java::fakes::LocalNotificationsFake::Scheduled().size(), 1u);
}

}  // namespace

#endif  // WENDMOOR_SDK_FAKES
