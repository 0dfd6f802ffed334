// The Java stand-in: calls by name checked against JNI signatures as a JNI lookup checks them,
// Java exceptions raised into the caller, reflection arrays, JSON objects, proxies called from
// Java threads, by-name messages delivered at a frame, and the call log.

#include "runtime/java/java_vm.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "runtime/core/behaviour.h"
#include "runtime/core/debug_log.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/java/java_array.h"
#include "runtime/java/java_builtins.h"
#include "runtime/java/java_class.h"
#include "runtime/java/java_exception.h"
#include "runtime/java/java_messages.h"
#include "runtime/java/java_proxy.h"
#include "runtime/java/java_threads.h"

namespace {

using namespace rt::java;

constexpr const char* kSdk = "com.example.Sdk";
constexpr const char* kListener = "com.example.Listener";

// The VM is one process-wide instance, so it is reset on both sides of a test; a test can then
// rely on its own definitions and index the call log from zero. The 'listen' handler captures
// this, so it must not be called once the fixture is gone.
class JavaVmTest : public ::testing::Test {
 protected:
  void SetUp() override {
    JavaVM::Instance().Reset();
    // Handlers get their arguments already matched to the JNI signature beside them.
    // "(Ljava/lang/String;JJI)V" is a String, two longs and an int, returning nothing.
    JavaVM::Instance().Define(
        JavaClassDef(kSdk)
            .Static("login", "(Ljava/lang/String;JJI)V", [](JavaArgs) -> Value { return {}; })
            .Static("tags", "([Ljava/lang/String;)I",
                    [](JavaArgs args) -> Value {
                      // Casting to a reference throws std::bad_cast if the object is not a
                      // JavaArray, so a wrong argument cannot pass as a length.
                      return static_cast<std::int32_t>(
                          dynamic_cast<JavaArray&>(*args[0].AsObject()).length());
                    })
            .Static("anything", "(Ljava/lang/Object;)Ljava/lang/String;",
                    [](JavaArgs args) -> Value { return args[0].Descriptor(); })
            .Static("flag", "(Z)Z", [](JavaArgs args) -> Value { return !args[0].AsBool(); })
            .Static("fail", "()V",
                    [](JavaArgs) -> Value {
                      throw JavaException("java.lang.IllegalStateException", "not ready");
                    })
            .Static("listen", "(Lcom/example/Listener;)V", [this](JavaArgs args) -> Value {
              // The pointer cast shares ownership with the caller's proxy and gives null for an
              // object of another kind.
              listener = std::dynamic_pointer_cast<JavaProxy>(args[0].AsObject());
              return {};
            }));
    // An interface only declares its methods; the behaviour comes from a JavaProxy that names this
    // interface.
    JavaVM::Instance().Define(
        JavaClassDef(kListener).Interface().Declare("onResult", "(Ljava/lang/String;I)V"));
  }
  void TearDown() override { JavaVM::Instance().Reset(); }

  // Written by the 'listen' handler and later read by several threads without a lock, which works
  // because the write happens before those threads start.
  std::shared_ptr<JavaProxy> listener;
};

// A call goes through only with the argument types and count of a registered signature.
TEST_F(JavaVmTest, CallsAreCheckedAgainstTheRegisteredSignature) {
  const JavaClass sdk(kSdk);
  struct Case {
    const char* what;
    std::function<void()> call;
    bool accepted;
  };
  // The C++ argument types build the signature: int gives I, std::int64_t gives J, bool gives Z.
  // Nothing is widened, so ("u", 1, int64 2, 3) asks for (String, I, J, I) and misses the
  // registered (String, J, J, I). A null fits a reference parameter.
  const std::vector<Case> cases = {
      {"longs as 64-bit values", [&] { sdk.CallStatic("login", "u", std::int64_t{1}, std::int64_t{2}, 3); }, true},
      {"an int where a long goes", [&] { sdk.CallStatic("login", "u", 1, std::int64_t{2}, 3); }, false},
      {"one argument short", [&] { sdk.CallStatic("login", "u", std::int64_t{1}, std::int64_t{2}); }, false},
      {"null for a String", [&] { sdk.CallStatic("login", nullptr, std::int64_t{1}, std::int64_t{2}, 3); }, true},
      {"an int for a boolean", [&] { sdk.CallStatic<bool>("flag", 1); }, false},
      {"the wrong result type", [&] { sdk.CallStatic<std::int32_t>("flag", true); }, false},
      {"no such method", [&] { sdk.CallStatic("logout"); }, false},
      {"a String where a String[] goes", [&] { sdk.CallStatic<std::int32_t>("tags", "a"); }, false},
  };
  for (const Case& c : cases) {
    // Stays true unless the call throws. A refusal must also be a NoSuchMethodError, so a case
    // cannot pass because of some unrelated Java exception.
    bool accepted = true;
    try {
      c.call();
    } catch (const JavaException& e) {
      accepted = false;
      EXPECT_EQ(e.className(), "java.lang.NoSuchMethodError") << c.what;
    }
    EXPECT_EQ(accepted, c.accepted) << c.what;
  }
  // The handler negates its argument, so false for true shows that the value went in and the
  // result came back.
  EXPECT_FALSE(sdk.CallStatic<bool>("flag", true));
  // The parameter is declared as Object, yet the descriptor seen by the handler is that of the
  // value passed.
  EXPECT_EQ(sdk.CallStatic<std::string>("anything", "text"), "Ljava/lang/String;");
  EXPECT_EQ(sdk.CallStatic<std::string>("anything", JavaClass("java.lang.String").ClassObject()),
            "Ljava/lang/Class;");
}

TEST_F(JavaVmTest, NoSuchMethodNamesTheSignatureTheCallMade) {
  try {
    // Three plain ints ask for III where JJI is registered. The message has to show the III, since
    // that is what tells the caller which argument types to change.
    JavaClass(kSdk).CallStatic("login", "u", 1, 2, 3);
    FAIL();
  } catch (const JavaException& e) {
    EXPECT_STREQ(e.what(),
                 "java.lang.NoSuchMethodError: no static method with name='login' "
                 "signature='(Ljava/lang/String;III)V' in class Lcom/example/Sdk;");
  }
}

TEST_F(JavaVmTest, JavaExceptionsReachTheCaller) {
  // An unknown class fails when the handle is constructed, before any method is called.
  EXPECT_THROW(JavaClass("com.example.Missing"), JavaException);
  try {
    JavaClass(kSdk).CallStatic("fail");
    FAIL();
  } catch (const JavaException& e) {
    EXPECT_STREQ(e.what(), "java.lang.IllegalStateException: not ready");
  }
  // "[1,2]" is well-formed JSON but an array, so a JSONObject must refuse it like the broken and
  // empty texts.
  for (const char* malformed : {"{", "[1,2]", "not json", ""}) {
    try {
      NewObject("org.json.JSONObject", std::string(malformed));
      // ADD_FAILURE records the failure and goes on, so the remaining inputs are still tried; FAIL
      // would leave the test.
      ADD_FAILURE() << malformed;
    } catch (const JavaException& e) {
      EXPECT_EQ(e.className(), "org.json.JSONException") << malformed;
    }
  }
  const JavaRef json = NewObject("org.json.JSONObject", std::string("{\"a\": \"b\"}"));
  // The input has a space after the colon and the output has none: toString writes the object out
  // afresh instead of returning the source text.
  EXPECT_EQ(json->Call<std::string>("toString"), "{\"a\":\"b\"}");
  EXPECT_EQ(json->Call<std::string>("optString", "a"), "b");
}

TEST_F(JavaVmTest, StringArraysAreBuiltThroughReflection) {
  const JavaClass array("java.lang.reflect.Array");
  const JavaRef tags =
      array.CallStatic<JavaRef>("newInstance", JavaClass("java.lang.String").ClassObject(), 2);
  array.CallStatic("set", tags, 0, NewObject("java.lang.String", "a"));
  array.CallStatic("set", tags, 1, NewObject("java.lang.String", "b"));
  EXPECT_EQ(JavaClass(kSdk).CallStatic<std::int32_t>("tags", tags), 2);
  // The array has length 2, so index 2 is one past the end.
  EXPECT_THROW(array.CallStatic("set", tags, 2, "c"), JavaException);
  // The parameter of 'set' is a plain Object, so the signature matches; the refusal comes from the
  // array's element type, String.
  EXPECT_THROW(array.CallStatic("set", tags, 0, NewObject("org.json.JSONObject", "{}")),
               JavaException);

  const std::vector<JavaCall> calls = JavaVM::Instance().Calls();
  // The log keeps calls in order, constructors included: 0 newInstance, 1 new String "a", 2 set, 3
  // new String "b", 4 set, 5 tags. The size is a lower bound because more calls follow these.
  ASSERT_GE(calls.size(), 6u);
  EXPECT_EQ(calls[1].Text(), "java.lang.String.<init>(\"a\")");
  EXPECT_EQ(calls[2].method, "set");
  // The signature logged is the declared one with Object, not one built from the String[] and
  // String that were passed.
  EXPECT_EQ(calls[2].signature, "(Ljava/lang/Object;ILjava/lang/Object;)V");
  EXPECT_EQ(calls[5].Text(), "com.example.Sdk.tags({\"a\", \"b\"})");
  EXPECT_EQ(calls[5].signature, "([Ljava/lang/String;)I");
}

TEST_F(JavaVmTest, TheCurrentActivityIsAnActivity) {
  const JavaRef activity = JavaClass(kPlayerClass).GetStatic<JavaRef>("currentActivity");
  ASSERT_TRUE(activity);
  // Assignability is tested instead of an exact name, so an activity of a derived class passes
  // too.
  EXPECT_TRUE(JavaVM::Instance().IsAssignable(activity->getClassName(), "android.app.Activity"));
  EXPECT_EQ(JavaClass(kPlayerClass).GetStatic<JavaRef>("currentActivity"), activity);
}

// Several Java threads may call the handler at the same time, so it locks around received. The
// handler captures this and is valid only as long as the listener.
class CountingListener final : public JavaProxy {
 public:
  CountingListener() : JavaProxy(kListener) {
    Implement("onResult", [this](JavaArgs args) -> Value {
      std::lock_guard lock(mutex);
      // Thread 2 in round 17 gives "2:17".
      received.push_back(args[0].AsString() + ":" + std::to_string(args[1].AsInt()));
      return {};
    });
  }
  std::mutex mutex;
  std::vector<std::string> received;
};

TEST_F(JavaVmTest, ProxiesAreCalledFromJavaThreadsAtOnce) {
  auto proxy = std::make_shared<CountingListener>();
  JavaClass(kSdk).CallStatic("listen", proxy);
  // Compares addresses: Java's side holds the very proxy that was passed, not a wrapper around it.
  ASSERT_EQ(listener, proxy);
  std::atomic<int> on_java_thread = 0;
  for (int t = 0; t < 4; ++t) {
    // t is captured by copy because the loop goes on changing it, while on_java_thread is captured
    // by reference and must outlive the threads.
    JavaThreads::Start("sdk-" + std::to_string(t), [this, t, &on_java_thread] {
      if (JavaThreads::OnJavaThread()) ++on_java_thread;
      for (int i = 0; i < 100; ++i) listener->Invoke("onResult", {std::to_string(t), i});
    });
  }
  // Joining comes before the checks, which read received without its mutex. Four threads of 100
  // calls give 400 entries.
  JavaThreads::JoinAll();
  EXPECT_EQ(proxy->received.size(), 400u);
  EXPECT_EQ(on_java_thread, 4);
  EXPECT_FALSE(JavaThreads::OnJavaThread());
  // onResult is declared with a String and an int, so one argument is refused; onOther is not
  // declared at all.
  EXPECT_THROW(proxy->Invoke("onResult", {"x"}), JavaException);
  EXPECT_THROW(proxy->Invoke("onOther", {}), JavaException);
}

TEST_F(JavaVmTest, AnExceptionLeavingAJavaThreadIsLogged) {
  rt::LogCapture log;
  // The exception ends the thread and becomes a log entry naming it; JoinAll does not rethrow it
  // here.
  JavaThreads::Start("sdk-worker", [] { throw JavaException("java.lang.RuntimeException", "boom"); });
  JavaThreads::JoinAll();
  EXPECT_TRUE(log.Contains(rt::LogType::Error,
                           "Exception in thread \"sdk-worker\" java.lang.RuntimeException: boom"));
}

class Receiver final : public rt::Behaviour {
 public:
  void OnSdkLog(const std::string& text) { received.push_back(text); }
  std::vector<std::string> received;
};

TEST_F(JavaVmTest, MessagesByNameReachTheSceneObjectAtTheNextFrame) {
  rt::Player player;
  JavaMessages::RegisterReceiver("OnSdkLog", &Receiver::OnSdkLog);
  rt::Ref<Receiver> receiver = rt::SceneObject::Create("SdkHost")->AddComponent<Receiver>();
  const JavaClass sdk(kSdk);  // native code reaching Java keeps the messages flowing
  JavaThreads::Start("sdk", [] {
    JavaMessages::Send("SdkHost", "OnSdkLog", "first");
    JavaMessages::Send("SdkHost", "OnSdkLog", "second");
    JavaMessages::Send("Nobody", "OnSdkLog", "lost");
    JavaMessages::Send("SdkHost", "OnOther", "unheard");
  });
  JavaThreads::JoinAll();
  // All four sends are finished once the thread is joined, yet nothing has arrived: delivery waits
  // for a frame.
  EXPECT_TRUE(receiver->received.empty());
  // Capture starts after the sends, so the warnings found below must come from the delivery inside
  // Step.
  rt::LogCapture log;
  player.Step(0.02f);
  EXPECT_EQ(receiver->received, (std::vector<std::string>{"first", "second"}));
  // The two failures are told apart: no object has the name, or the object exists but nothing on
  // it takes the message.
  EXPECT_TRUE(log.Contains(rt::LogType::Warning, "SendMessage: object Nobody not found!"));
  EXPECT_TRUE(log.Contains(rt::LogType::Warning, "SendMessage OnOther has no receiver!"));
}

}  // namespace
