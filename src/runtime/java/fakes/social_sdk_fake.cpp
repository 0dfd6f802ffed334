/*
 * Emulates the Java classes of a social SDK with one process-wide FakeState that tests fill
 * through the setters. Register resets that state and defines the classes in the JavaVM; from then
 * on a Java call lands in one of the lambdas below. A body with a callback copies what it needs
 * under the state mutex, releases the mutex, and then invokes the callback before it returns.
 * Login, refresh and log-out change the session, while app events pile up for AppEvents to hand
 * back.
 */
#include "runtime/java/fakes/social_sdk_fake.h"

#include <memory>
#include <mutex>

#include "runtime/java/java_array.h"
#include "runtime/java/java_class_def.h"
#include "runtime/java/java_object.h"
#include "runtime/java/java_proxy.h"
#include "runtime/java/java_vm.h"

namespace rt::java::fakes {
namespace {

using Fake = SocialSdkFake;

// The one mutex guards all the other fields. Callers copy values out while holding it, and no
// reference to a field is used after the lock ends.
struct FakeState {
  std::mutex mutex;
  bool initialized = false;
  int activations = 0;
  // The token the next login will install, while `current` is the session in force. Changing this
  // one does not touch a session already open.
  std::optional<Fake::Token> loginToken;
  // Unlike the two outcomes below, this one starts without a raw result, so getRawResult gives
  // null after a default login.
  Fake::Outcome loginOutcome{};
  Fake::Outcome shareOutcome{false, std::nullopt, "{}"};
  Fake::Outcome graphOutcome{false, std::nullopt, "{}"};
  std::optional<Fake::Token> refreshToken;
  std::optional<Fake::Token> current;
  // `logoutLag` is the configured length and survives log-outs; `lagLeft` is the countdown that
  // logOut starts from it and isLoggedIn uses up.
  int logoutLag = 0;
  int lagLeft = 0;
  std::vector<Fake::AppEvent> events;
};

// Allocated once on first use and never deleted, so a call that arrives while the process tears
// down its static objects still finds a live mutex.
FakeState& State() {
  static FakeState* state = new FakeState();
  return *state;
}

// Holds its own const copy of the outcome, so the getters need no lock and a later setter call
// can't alter a result already delivered.
class ResultObject final : public JavaObject {
 public:
  explicit ResultObject(Fake::Outcome outcome) : JavaObject(Fake::kResultClass), outcome(std::move(outcome)) {}
  const Fake::Outcome outcome;
};

// A snapshot in the same way: a token object obtained before a log-out or refresh keeps its old
// values.
class TokenObject final : public JavaObject {
 public:
  explicit TokenObject(Fake::Token token) : JavaObject(Fake::kTokenClass), token(std::move(token)) {}
  const Fake::Token token;
};

// Can still change after Java has obtained it, so it carries its own mutex, separate from the
// state's. The entries are a list, not a map: putting the same key twice keeps both pairs, in call
// order.
class ParamsObject final : public JavaObject {
 public:
  ParamsObject() : JavaObject(Fake::kParamsClass) {}
  std::mutex mutex;
  std::vector<std::pair<std::string, std::string>> entries;
};

// This is a plain char pointer, so a signature that begins with it needs std::string("(") in front
// for + to work. The two below are std::string and can be added to a literal directly.
constexpr const char* kString = "Ljava/lang/String;";
const std::string kStrings = "[Ljava/lang/String;";
const std::string kResultCallbackArg = "Lcom/quill/social/ResultCallback;";

// Keeps absent and empty apart: nullopt becomes Java null, while an empty string stays a string.
Value Optional(const std::optional<std::string>& text) { return text ? Value(*text) : Value(); }

// Call this without the state mutex. The callback runs inside this call and may ask the fake
// something, such as currentAccessToken, which locks the same non-recursive mutex and would
// deadlock.
void Answer(const Value& callback, Fake::Outcome outcome) {
  std::dynamic_pointer_cast<JavaProxy>(callback.AsObject())
      ->Invoke("onResult", {std::make_shared<ResultObject>(std::move(outcome))});
}

// The member pointer picks which outcome to copy. The lock ends when this returns, so in
// Answer(callback, Read(...)) the callback already runs unlocked.
Fake::Outcome Read(Fake::Outcome FakeState::*which) {
  std::lock_guard lock(State().mutex);
  return State().*which;
}

void DefineResults(JavaVM& vm) {
  // The bodies get a plain JavaObject and must downcast; a receiver of another type throws
  // std::bad_cast. Each body captures this helper by value because the bodies outlive this
  // function.
  auto outcome = [](JavaObject& self) -> const Fake::Outcome& {
    return dynamic_cast<ResultObject&>(self).outcome;
  };
  vm.Define(JavaClassDef(Fake::kResultClass)
                .Method("isCancelled", "()Z",
                        [outcome](JavaObject& self, JavaArgs) -> Value { return outcome(self).cancelled; })
                .Method("getError", std::string("()") + kString,
                        [outcome](JavaObject& self, JavaArgs) -> Value { return Optional(outcome(self).error); })
                .Method("getRawResult", std::string("()") + kString,
                        [outcome](JavaObject& self, JavaArgs) -> Value {
                          return Optional(outcome(self).rawResult);
                        }));
  auto token = [](JavaObject& self) -> const Fake::Token& { return dynamic_cast<TokenObject&>(self).token; };
  vm.Define(JavaClassDef(Fake::kTokenClass)
                .Method("getUserId", std::string("()") + kString,
                        [token](JavaObject& self, JavaArgs) -> Value { return token(self).userId; })
                .Method("getTokenString", std::string("()") + kString,
                        [token](JavaObject& self, JavaArgs) -> Value { return token(self).tokenString; })
                .Method("getPermissions", "()" + kStrings, [token](JavaObject& self, JavaArgs) -> Value {
                  const auto& permissions = token(self).permissions;
                  // JavaArray takes the dotted class name, not a descriptor. Two permissions give
                  // a String[] of length 2, and no permissions give an empty array rather than
                  // null.
                  auto array = std::make_shared<JavaArray>("java.lang.String", permissions.size());
                  for (std::size_t i = 0; i < permissions.size(); ++i) array->Set(i, permissions[i]);
                  return array;
                }));
  vm.Define(JavaClassDef(Fake::kParamsClass)
                .Constructor("()V", [](JavaArgs) -> JavaRef { return std::make_shared<ParamsObject>(); })
                .Method("putString", "(Ljava/lang/String;Ljava/lang/String;)V",
                        [](JavaObject& self, JavaArgs args) -> Value {
                          auto& params = dynamic_cast<ParamsObject&>(self);
                          std::lock_guard lock(params.mutex);
                          params.entries.emplace_back(args[0].AsString(), args[1].AsString());
                          return {};
                        }));
  // The callback interfaces have declarations without bodies; the caller's proxies supply the
  // behaviour.
  vm.Define(JavaClassDef(Fake::kInitCallback).Interface().Declare("onInitialized", "()V"));
  vm.Define(JavaClassDef(Fake::kResultCallback).Interface().Declare("onResult", "(Lcom/quill/social/Result;)V"));
  vm.Define(JavaClassDef(Fake::kTokenCallback).Interface().Declare("onToken", "(Lcom/quill/social/AccessToken;)V"));
}

// Completes an event whose parameters were left empty by the caller, then appends it. The two
// mutexes are held one after the other, never together, so there is no lock order to keep.
void Record(Fake::AppEvent event, const Value& parametersArg) {
  auto& params = dynamic_cast<ParamsObject&>(*parametersArg.AsObject());
  {
    std::lock_guard lock(params.mutex);
    // A copy, so a putString made after the event was logged does not change the record.
    event.parameters = params.entries;
  }
  std::lock_guard lock(State().mutex);
  State().events.push_back(std::move(event));
}

void DefineSdk(JavaVM& vm) {
  vm.Define(
      JavaClassDef(Fake::kSdkClass)
          .Static("isInitialized", "()Z",
                  [](JavaArgs) -> Value {
                    std::lock_guard lock(State().mutex);
                    return State().initialized;
                  })
          .Static("init", "(Lcom/quill/social/InitCallback;)V",
                  [](JavaArgs args) -> Value {
                    {
                      std::lock_guard lock(State().mutex);
                      // Set before the callback, so isInitialized already answers true from inside
                      // onInitialized. The block ends first to free the mutex for that query.
                      State().initialized = true;
                    }
                    std::dynamic_pointer_cast<JavaProxy>(args[0].AsObject())->Invoke("onInitialized", {});
                    return {};
                  })
          .Static("activateApp", "()V",
                  [](JavaArgs) -> Value {
                    std::lock_guard lock(State().mutex);
                    ++State().activations;
                    return {};
                  })
          .Static("logInWithReadPermissions", "(" + kStrings + kResultCallbackArg + ")V",
                  [](JavaArgs args) -> Value {
                    Fake::Outcome outcome;
                    {
                      std::lock_guard lock(State().mutex);
                      // Replaces the session even when no login token is set, in which case an
                      // earlier session ends here.
                      State().current = State().loginToken;
                      // Drops what remains of an earlier log-out's countdown; otherwise isLoggedIn
                      // could go on answering true from it after a login that brought no token.
                      State().lagLeft = 0;
                      outcome = State().loginOutcome;
                    }
                    Answer(args[1], std::move(outcome));
                    return {};
                  })
          .Static("logOut", "()V",
                  [](JavaArgs) -> Value {
                    std::lock_guard lock(State().mutex);
                    // Has to come before the reset, since only a log-out from a real session
                    // starts the lag. A second log-out finds no session and leaves the countdown
                    // where it is.
                    if (State().current) State().lagLeft = State().logoutLag;
                    State().current.reset();
                    return {};
                  })
          .Static("isLoggedIn", "()Z",
                  [](JavaArgs) -> Value {
                    std::lock_guard lock(State().mutex);
                    // With a lag of 2, the first two queries after a log-out answer true and the
                    // third answers false. Meanwhile currentAccessToken already gives null, as the
                    // token went at once.
                    if (State().lagLeft > 0) {
                      --State().lagLeft;
                      return true;
                    }
                    return State().current.has_value();
                  })
          .Static("currentAccessToken", "()Lcom/quill/social/AccessToken;",
                  [](JavaArgs) -> Value {
                    std::lock_guard lock(State().mutex);
                    if (!State().current) return {};
                    // A new object on each call, so two calls give equal contents but not the same
                    // reference.
                    return std::make_shared<TokenObject>(*State().current);
                  })
          .Static("refreshCurrentAccessToken", "(Lcom/quill/social/TokenCallback;)V",
                  [](JavaArgs args) -> Value {
                    std::optional<Fake::Token> token;
                    {
                      std::lock_guard lock(State().mutex);
                      token = State().refreshToken;
                      // Without a refresh token the current session stays as it was, and onToken
                      // receives null.
                      if (token) State().current = token;
                    }
                    Value argument;
                    if (token) argument = std::make_shared<TokenObject>(*token);
                    std::dynamic_pointer_cast<JavaProxy>(args[0].AsObject())->Invoke("onToken", {argument});
                    return {};
                  })
          .Static("share", std::string("(") + kString + kString + kString + kString + kResultCallbackArg + ")V",
                  [](JavaArgs args) -> Value {
                    // The callback follows four strings in the signature, hence index 4.
                    Answer(args[4], Read(&FakeState::shareOutcome));
                    return {};
                  })
          .Static("appRequest",
                  std::string("(") + kString + kString + kString + kStrings + kString + kString +
                      kResultCallbackArg + ")V",
                  [](JavaArgs args) -> Value {
                    // App requests answer with the share outcome; they have none of their own. Six
                    // arguments come before the callback.
                    Answer(args[6], Read(&FakeState::shareOutcome));
                    return {};
                  })
          .Static("graphGet", std::string("(") + kString + kResultCallbackArg + ")V",
                  [](JavaArgs args) -> Value {
                    Answer(args[1], Read(&FakeState::graphOutcome));
                    return {};
                  })
          .Static("logPurchase", "(Ljava/lang/String;Ljava/lang/String;Lcom/quill/social/Params;)V",
                  [](JavaArgs args) -> Value {
                    // The fields are name, value, currency and parameters, so the first Java
                    // argument is the amount, not the event's name as in logAppEvent below. Record
                    // fills in the empty last field.
                    Record({Fake::kPurchaseEvent, args[0].AsString(), args[1].AsString(), {}}, args[2]);
                    return {};
                  })
          .Static("logAppEvent", "(Ljava/lang/String;Ljava/lang/String;Lcom/quill/social/Params;)V",
                  [](JavaArgs args) -> Value {
                    Record({args[0].AsString(), args[1].AsString(), "", {}}, args[2]);
                    return {};
                  }));
}

}  // namespace

void SocialSdkFake::Register() {
  {
    std::lock_guard lock(State().mutex);
    // Fields are reset one by one because the mutex makes FakeState impossible to assign as a
    // whole. A field added there needs its default repeated here, or it leaks from one test into
    // the next.
    FakeState& state = State();
    state.initialized = false;
    state.activations = 0;
    state.loginToken.reset();
    state.loginOutcome = {};
    state.shareOutcome = {false, std::nullopt, "{}"};
    state.graphOutcome = {false, std::nullopt, "{}"};
    state.refreshToken.reset();
    state.current.reset();
    state.logoutLag = 0;
    state.lagLeft = 0;
    state.events.clear();
  }
  // The state lock has ended by now, so the JavaVM is not called while it is held.
  JavaVM& vm = JavaVM::Instance();
  DefineResults(vm);
  DefineSdk(vm);
}

// Takes effect at the next login; nullopt makes that login leave no session.
void SocialSdkFake::SetLoginToken(std::optional<Token> token) {
  std::lock_guard lock(State().mutex);
  State().loginToken = std::move(token);
}

void SocialSdkFake::SetLoginOutcome(Outcome outcome) {
  std::lock_guard lock(State().mutex);
  State().loginOutcome = std::move(outcome);
}

void SocialSdkFake::SetShareOutcome(Outcome outcome) {
  std::lock_guard lock(State().mutex);
  State().shareOutcome = std::move(outcome);
}

void SocialSdkFake::SetGraphOutcome(Outcome outcome) {
  std::lock_guard lock(State().mutex);
  State().graphOutcome = std::move(outcome);
}

void SocialSdkFake::SetRefreshToken(std::optional<Token> token) {
  std::lock_guard lock(State().mutex);
  State().refreshToken = std::move(token);
}

// Read at the next log-out, so a countdown already running keeps its length. Zero or less means no
// lag.
void SocialSdkFake::SetLogoutLag(int queries) {
  std::lock_guard lock(State().mutex);
  State().logoutLag = queries;
}

bool SocialSdkFake::Initialized() {
  std::lock_guard lock(State().mutex);
  return State().initialized;
}

// Counts activateApp calls since the last Register, whether or not init was called.
int SocialSdkFake::Activations() {
  std::lock_guard lock(State().mutex);
  return State().activations;
}

// Returns a copy in the order recorded, which the caller can read while more events arrive.
std::vector<SocialSdkFake::AppEvent> SocialSdkFake::AppEvents() {
  std::lock_guard lock(State().mutex);
  return State().events;
}

}  // namespace rt::java::fakes
