// The SDK bridges in the composed host: the shell attaches them on SDK platforms over the
// stand-in SDKs the composition root installs, its analytics events reach both, and the scripts
// reach them through the shell, Java failures included. Only in a build with the stand-ins.

#ifdef WENDMOOR_SDK_FAKES

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../runtime/lua/lua_test_util.h"
#include "engine/dc_manager.h"
#include "engine/logic_context.h"
#include "engine/version.h"
#include "lua/lua_script_mgr.h"
#include "platform/app_tracking.h"
#include "runtime/core/scene_object.h"
#include "runtime/java/fakes/analytics_sdk_fake.h"
#include "runtime/java/fakes/qvd_sdk_fake.h"
#include "runtime/java/java_class_def.h"
#include "runtime/java/java_exception.h"
#include "runtime/java/java_vm.h"
#include "runtime/lua/stack.h"
#include "sdk_host.h"

namespace {

using Quillory::MainApplication;
using rt::java::fakes::AnalyticsSdkFake;
using rt::java::fakes::QvdSdkFake;

// The host is started once for the suite, and its singletons and recorded Java calls carry over
// from test to test. The tests therefore look at the newest event or call, at the end of the list,
// and not at totals.
class SdkBridgesTest : public ::testing::Test {
 protected:
  // Start's result is kept in a static member, because this static function runs before any
  // fixture object exists; the first test checks it.
  static void SetUpTestSuite() { stand_in_warning = test::SdkHost::Start(4); }

  static void TearDownTestSuite() { test::SdkHost::Stop(); }

  static void Frame() { test::SdkHost::Frame(); }

  // Filters the record of Java calls by class and method and keeps their order, so back() is the
  // latest matching call.
  static std::vector<std::string> ApiCalls(const std::string& method) {
    std::vector<std::string> texts;
    for (const rt::java::JavaCall& call : rt::java::JavaVM::Instance().Calls())
      if (call.className == QvdSdkFake::kApiClass && call.method == method)
        texts.push_back(call.Text());
    return texts;
  }

  static inline bool stand_in_warning = false;
};

TEST_F(SdkBridgesTest, TheShellAttachesTheBridgesOverTheStandIns) {
  EXPECT_TRUE(stand_in_warning);
  ASSERT_TRUE(MainApplication::qvDelegate);
  ASSERT_TRUE(MainApplication::firebaseDelegate);
  // The analytics bridge is one shared object: DcManager must hold the very one the shell holds,
  // not a second.
  EXPECT_EQ(DcManager::Instance().firebaseDelegate, MainApplication::firebaseDelegate);
  EXPECT_TRUE(QvdSdkFake::State().initialised);
  EXPECT_TRUE(MainApplication::firebaseDelegate->inited);
  EXPECT_FALSE(MainApplication::zorAdsDelegate) << "no \"Ad\" switch in the configuration";
  EXPECT_FALSE(MainApplication::qvpDelegate) << "no \"IAP\" switch in the configuration";
}

TEST_F(SdkBridgesTest, DcExReachesTheAnalyticsAndTheAttributionSdks) {
  // Set before the event is sent, since the user id travels inside it.
  LogicContext::Instance().SetUID("u-9");
  MainApplication::Instance().DcEx("tutorial", "3");
  const std::vector<AnalyticsSdkFake::Event> events = AnalyticsSdkFake::Events();
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back().name, "tutorial");
  // Checked with ASSERT because the next lines index into the list. Text() shows a string argument
  // inside quotes, so the value 3 reads as "3" with its quotes.
  ASSERT_EQ(events.back().parameters.size(), 4u);
  EXPECT_EQ(events.back().parameters[0].second.Text(), "\"3\"");
  EXPECT_EQ(events.back().parameters[1].second.Text(), "\"u-9\"");
  // The call's text shows the JSON as a quoted Java string, so the quotes within it appear with a
  // backslash: {"val":"3"} reads as {\"val\":\"3\"}. The version and device id are taken from the
  // running host, as they are not fixed.
  const std::string json =
      "{\\\"val\\\":\\\"3\\\",\\\"uid\\\":\\\"u-9\\\",\\\"platform\\\":\\\"\\\","
      "\\\"version\\\":\\\"" +
      Tessary::Version::Empty()->ToString() + "\\\",\\\"deviceId\\\":\\\"" +
      rt::DeviceInfo::UniqueIdentifier() + "\\\"}";
  // The event name is expected twice, as the first and the second argument, followed by the JSON.
  EXPECT_EQ(ApiCalls("logCustomEvent").back(),
            std::string(QvdSdkFake::kApiClass) + ".logCustomEvent(\"tutorial\", \"tutorial\", \"" +
                json + "\")");
}

TEST_F(SdkBridgesTest, TheScriptsReachTheBridgesThroughTheShell) {
  Tessary::LuaScriptMgr& lua = Tessary::LuaScriptMgr::Instance();
  // Two events go through the attribution bridge, one with parameters and one with nil, and a
  // third through the analytics bridge, which must not show up among the attribution calls.
  lua.DoString(
      "received = {}\n"
      "local qv = Quillory.MainApplication.qvDelegate\n"
      "qv:SetOnAttributeChangeLuaCallback(function(json) received[#received + 1] = json end)\n"
      "local params = Tessary.LuaType.StringStringDictionary()\n"
      "params:SetValue('level', '4')\n"
      "qv:LogEvent('from_lua', params)\n"
      "qv:LogEvent('no_params', nil)\n"
      "Quillory.MainApplication.firebaseDelegate:LogEventInt('lua_int', 5)\n",
      "test");
  const std::vector<std::string> calls = ApiCalls("logCustomEvent");
  // Guards the index below: with fewer than two calls, size() - 2 would wrap round to a huge
  // unsigned number.
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls[calls.size() - 2],
            std::string(QvdSdkFake::kApiClass) +
                R"(.logCustomEvent("from_lua", "from_lua", "{\"level\":\"4\"}"))");
  // Nil parameters arrive as an empty string, not as an empty JSON object.
  EXPECT_EQ(calls.back(), std::string(QvdSdkFake::kApiClass) +
                              R"(.logCustomEvent("no_params", "no_params", ""))");
  EXPECT_EQ(AnalyticsSdkFake::Events().back().name, "lua_int");

  QvdSdkFake::DeliverAttribution("appsflyer", R"({"media_source":"ads"})");
  // Lets the Java threads finish first and then steps a frame, after which the script's callback
  // must have stored the text.
  Frame();
  lua_State* L = lua.LuaEnv();
  lua.DoString("count, last = #received, received[#received]", "test");
  lua_getglobal(L, "last");
  // Read before the pop, since the pointer from lua_tostring is sure to be valid only while the
  // value is on the stack.
  EXPECT_STREQ(lua_tostring(L, -1), R"({"media_source":"ads"})");
  lua_pop(L, 1);
}

TEST_F(SdkBridgesTest, AJavaExceptionRisesIntoTheScriptAsALuaError) {
  // Replaces the method in the shared Java VM, not just for this test. By default GoogleTest runs
  // tests in the order they are declared, so those above that read back logCustomEvent calls come
  // first.
  rt::java::JavaVM::Instance().Define(
      rt::java::JavaClassDef(QvdSdkFake::kApiClass)
          .Method("logCustomEvent", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                  [](rt::java::JavaObject&, rt::java::JavaArgs) -> rt::java::Value {
                    throw rt::java::JavaException("java.lang.IllegalStateException", "sdk closed");
                  }));
  Tessary::LuaScriptMgr& lua = Tessary::LuaScriptMgr::Instance();
  // The pcall keeps the error inside the script, so DoString itself succeeds and leaves the
  // outcome in two globals.
  lua.DoString(
      "ok, message = pcall(function() Quillory.MainApplication.qvDelegate:LogEvent('x', nil) end)",
      "test");
  lua_State* L = lua.LuaEnv();
  lua_getglobal(L, "ok");
  EXPECT_FALSE(lua_toboolean(L, -1));
  lua_getglobal(L, "message");
  // The message carries both the Java class of the exception and its text, so a script can tell
  // what failed.
  EXPECT_NE(std::string(lua_tostring(L, -1)).find("java.lang.IllegalStateException: sdk closed"),
            std::string::npos);
  // Takes off both values pushed above, ok and message; the state is shared with the other tests.
  lua_pop(L, 2);
}

// The tracking-consent callback is a field the scripts set and read back as their own function.
TEST_F(SdkBridgesTest, TheScriptsSetAndReadTheTrackingConsentCallback) {
  using Features::AppTracking::AppTrackingAuthorization;
  rt::Ref<rt::SceneObject> holder = rt::SceneObject::Create("consent");
  rt::Ref<AppTrackingAuthorization> consent = holder->AddComponent<AppTrackingAuthorization>();
  lua_State* L = Tessary::LuaScriptMgr::Instance().LuaEnv();
  test::SetLuaGlobal<rt::Ref<AppTrackingAuthorization>>(L, "consent", consent);
  // The -1 shows that merely setting the callback does not run it. The comparison with onStatus
  // needs the same Lua function back, not a wrapper around it.
  Tessary::LuaScriptMgr::Instance().DoString(
      "told = -1\n"
      "local onStatus = function(status) told = status end\n"
      "consent.CallBackDelegate = onStatus\n"
      "sameCallback = consent.CallBackDelegate == onStatus\n",
      "test");
  EXPECT_EQ(test::SdkHost::Global("sameCallback"), "true");
  // Called directly from C++ with a plain number, which must reach the script unchanged.
  consent->OnCallBackAuthorizationForNoneIOS(3);
  EXPECT_EQ(test::SdkHost::Global("told"), "3");
  // Besides clearing the callback, the script drops its own reference to the component before the
  // holder is destroyed.
  Tessary::LuaScriptMgr::Instance().DoString(
      "consent.CallBackDelegate = nil\ncleared = consent.CallBackDelegate == nil; consent = nil\n",
      "test");
  EXPECT_EQ(test::SdkHost::Global("cleared"), "true");
  EXPECT_FALSE(consent->CallBackDelegate);
  rt::Object::DestroyImmediate(holder);
}

}  // namespace

#endif  // WENDMOOR_SDK_FAKES
