#include "runtime/java/fakes/desk_sdk_fake.h"

#include <memory>
#include <mutex>

#include "runtime/java/java_class_def.h"
#include "runtime/java/java_messages.h"
#include "runtime/java/java_object.h"
#include "runtime/java/java_proxy.h"
#include "runtime/java/java_threads.h"
#include "runtime/java/java_vm.h"

namespace rt::java::fakes {
namespace {

using Fake = DeskSdkFake;
using Proxy = std::shared_ptr<JavaProxy>;

struct FakeState {
  std::mutex mutex;
  int conversations = 0;
  int campaigns = 0;
  std::string receiver;
  Proxy campaignsDelegate;
  Proxy inboxDelegate;
  std::vector<Fake::Install> installs;
  std::vector<Fake::Login> logins;
  std::vector<std::string> languages;
  std::vector<std::string> requests;
};

FakeState& State() {
  static FakeState* state = new FakeState();
  return *state;
}

class ConfigObject final : public JavaObject {
 public:
  ConfigObject() : JavaObject(Fake::kConfigClass) {}
  std::mutex mutex;
  std::vector<std::pair<std::string, Fake::ConfigValue>> entries;
};

class UserObject final : public JavaObject {
 public:
  explicit UserObject(Fake::Login login) : JavaObject(Fake::kUserClass), login(std::move(login)) {}
  const Fake::Login login;
};

constexpr const char* kString = "Ljava/lang/String;";

std::optional<std::string> Optional(const Value& value) {
  return value.IsNull() ? std::nullopt : std::optional<std::string>(value.AsString());
}

void Request(std::string what) {
  std::lock_guard lock(State().mutex);
  State().requests.push_back(std::move(what));
}

void SendCampaignsCount(int count) {
  Proxy delegate;
  {
    std::lock_guard lock(State().mutex);
    delegate = State().campaignsDelegate;
  }
  if (!delegate) return;
  JavaThreads::Start("desk-campaigns", [delegate, count] {
    delegate->Invoke("didReceiveUnreadMessagesCount", {count});
  });
}

void DefineHelpers(JavaVM& vm) {
  auto put = [](JavaObject& self, JavaArgs args) -> Value {
    auto& config = dynamic_cast<ConfigObject&>(self);
    std::lock_guard lock(config.mutex);
    if (args[1].kind() == Value::Kind::Int)
      config.entries.emplace_back(args[0].AsString(), args[1].AsInt());
    else
      config.entries.emplace_back(args[0].AsString(), args[1].AsString());
    return {};
  };
  vm.Define(JavaClassDef(Fake::kConfigClass)
                .Constructor("()V", [](JavaArgs) -> JavaRef { return std::make_shared<ConfigObject>(); })
                .Method("putString", "(Ljava/lang/String;Ljava/lang/String;)V", put)
                .Method("putInt", "(Ljava/lang/String;I)V", put));
  vm.Define(JavaClassDef(Fake::kUserClass)
                .Constructor(std::string("(") + kString + kString + kString + kString + ")V",
                             [](JavaArgs args) -> JavaRef {
                               return std::make_shared<UserObject>(Fake::Login{
                                   args[0].AsString(), Optional(args[1]), Optional(args[2]),
                                   args[3].AsString()});
                             }));
  vm.Define(JavaClassDef(Fake::kCampaignsDelegate)
                .Interface()
                .Declare("didReceiveUnreadMessagesCount", "(I)V")
                .Declare("sessionBegan", "()V")
                .Declare("sessionEnded", "()V"));
  const std::string oneText = std::string("(") + kString + ")V";
  vm.Define(JavaClassDef(Fake::kInboxDelegate)
                .Interface()
                .Declare("inboxMessageAdded", "(Lcom/quill/desk/InboxMessage;)V")
                .Declare("iconImageDownloaded", oneText)
                .Declare("coverImageDownloaded", oneText)
                .Declare("inboxMessageDeleted", oneText)
                .Declare("inboxMessageMarkedAsSeen", oneText)
                .Declare("inboxMessageMarkedAsRead", oneText));
}

void DefineSdk(JavaVM& vm) {
  static const JavaRef sdk = std::make_shared<JavaObject>(Fake::kSdkClass);
  static const JavaRef campaigns = std::make_shared<JavaObject>(Fake::kCampaignsClass);
  vm.Define(
      JavaClassDef(Fake::kSdkClass)
          .Static("getInstance", "()Lcom/quill/desk/HelpDesk;", [](JavaArgs) -> Value { return sdk; })
          .Static("getCampaigns", "()Lcom/quill/desk/Campaigns;",
                  [](JavaArgs) -> Value { return campaigns; })
          .Method("install",
                  std::string("(") + kString + kString + kString + "Lcom/quill/desk/Config;)V",
                  [](JavaObject&, JavaArgs args) -> Value {
                    Fake::Install install{args[0].AsString(), args[1].AsString(), args[2].AsString(), {}};
                    auto& config = dynamic_cast<ConfigObject&>(*args[3].AsObject());
                    {
                      std::lock_guard lock(config.mutex);
                      install.config = config.entries;
                    }
                    std::lock_guard lock(State().mutex);
                    for (const auto& [key, value] : install.config)
                      if (key == Fake::kReceiverObjectKey) State().receiver = std::get<std::string>(value);
                    State().installs.push_back(std::move(install));
                    return {};
                  })
          .Method("registerDelegates", "()V",
                  [](JavaObject&, JavaArgs) -> Value {
                    Request("registerDelegates");
                    return {};
                  })
          .Method("requestUnreadMessagesCount", "(Z)V",
                  [](JavaObject&, JavaArgs) -> Value {
                    std::string receiver;
                    int count = 0;
                    {
                      std::lock_guard lock(State().mutex);
                      receiver = State().receiver;
                      count = State().conversations;
                    }
                    if (!receiver.empty())
                      JavaMessages::Send(receiver, "didReceiveNotificationCount", std::to_string(count));
                    return {};
                  })
          .Method("showFAQs", "(Lcom/quill/desk/Config;)V",
                  [](JavaObject&, JavaArgs) -> Value {
                    Request("showFAQs");
                    return {};
                  })
          .Method("setSDKLanguage", std::string("(") + kString + ")V",
                  [](JavaObject&, JavaArgs args) -> Value {
                    std::lock_guard lock(State().mutex);
                    State().languages.push_back(args[0].AsString());
                    return {};
                  })
          .Method("login", "(Lcom/quill/desk/User;)V",
                  [](JavaObject&, JavaArgs args) -> Value {
                    std::lock_guard lock(State().mutex);
                    State().logins.push_back(dynamic_cast<UserObject&>(*args[0].AsObject()).login);
                    return {};
                  })
          .Method("logout", "()V", [](JavaObject&, JavaArgs) -> Value {
            Request("logout");
            return {};
          }));
  vm.Define(JavaClassDef(Fake::kCampaignsClass)
                .Method("setInboxDelegate", "(Lcom/quill/desk/InboxDelegate;)V",
                        [](JavaObject&, JavaArgs args) -> Value {
                          std::lock_guard lock(State().mutex);
                          State().inboxDelegate = std::dynamic_pointer_cast<JavaProxy>(args[0].AsObject());
                          return {};
                        })
                .Method("setCampaignsDelegate", "(Lcom/quill/desk/CampaignsDelegate;)V",
                        [](JavaObject&, JavaArgs args) -> Value {
                          std::lock_guard lock(State().mutex);
                          State().campaignsDelegate =
                              std::dynamic_pointer_cast<JavaProxy>(args[0].AsObject());
                          return {};
                        })
                .Method("requestUnreadMessagesCount", "()V",
                        [](JavaObject&, JavaArgs) -> Value {
                          int count = 0;
                          {
                            std::lock_guard lock(State().mutex);
                            count = State().campaigns;
                          }
                          SendCampaignsCount(count);
                          return {};
                        })
                .Method("showInbox", "(Lcom/quill/desk/Config;)V", [](JavaObject&, JavaArgs) -> Value {
                  Request("showInbox");
                  return {};
                }));
}

}  // namespace

void DeskSdkFake::Register() {
  {
    std::lock_guard lock(State().mutex);
    FakeState& state = State();
    state.conversations = 0;
    state.campaigns = 0;
    state.receiver.clear();
    state.campaignsDelegate.reset();
    state.inboxDelegate.reset();
    state.installs.clear();
    state.logins.clear();
    state.languages.clear();
    state.requests.clear();
  }
  JavaVM& vm = JavaVM::Instance();
  DefineHelpers(vm);
  DefineSdk(vm);
}

void DeskSdkFake::SetUnreadCounts(int conversations, int campaigns) {
  std::lock_guard lock(State().mutex);
  State().conversations = conversations;
  State().campaigns = campaigns;
}

void DeskSdkFake::DeliverCampaignsCount(int count) { SendCampaignsCount(count); }

std::vector<DeskSdkFake::Install> DeskSdkFake::Installs() {
  std::lock_guard lock(State().mutex);
  return State().installs;
}

std::vector<DeskSdkFake::Login> DeskSdkFake::Logins() {
  std::lock_guard lock(State().mutex);
  return State().logins;
}

std::vector<std::string> DeskSdkFake::Languages() {
  std::lock_guard lock(State().mutex);
  return State().languages;
}

std::vector<std::string> DeskSdkFake::Requests() {
  std::lock_guard lock(State().mutex);
  return State().requests;
}

}  // namespace rt::java::fakes
