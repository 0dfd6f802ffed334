#include "runtime/java/fakes/payment_sdk_fake.h"

#include <memory>
#include <mutex>
#include <utility>

#include "runtime/java/java_class_def.h"
#include "runtime/java/java_proxy.h"
#include "runtime/java/java_threads.h"
#include "runtime/java/java_vm.h"

namespace rt::java::fakes {
namespace {

using Proxy = std::shared_ptr<JavaProxy>;

// The store's catalogue: product id and its formatted price.
constexpr std::pair<const char*, const char*> kCatalogue[] = {
    {"com.wendmoor.gems.small", "$0.99"},
    {"com.wendmoor.gems.large", "$9.99"},
    {"com.wendmoor.pass.monthly", "$4.99"},
};

struct FakeState {
  std::mutex mutex;
  PaymentSdkFake::Received received;
  bool auto_reply = true;
  int next_order = 1;
  std::vector<std::string> unconfirmed;
  Proxy payment;
  Proxy reissue;
  Proxy products;
  Proxy subs_orders;
};

FakeState& Fake() {
  static FakeState* state = new FakeState();
  return *state;
}

const std::string kActivity = "Landroid/app/Activity;";
const std::string kString = "Ljava/lang/String;";

std::string Interface(const char* name) {
  std::string descriptor = std::string("L") + name + ";";
  for (char& c : descriptor)
    if (c == '.') c = '/';
  return descriptor;
}

Proxy ProxyIn(const Value& value) {
  return value.IsNull() ? nullptr : std::dynamic_pointer_cast<JavaProxy>(value.AsObject());
}

// Keeps the callback as the last of its kind; true when the SDK answers by itself.
bool Keep(Proxy FakeState::*slot, const Proxy& proxy) {
  std::lock_guard lock(Fake().mutex);
  Fake().*slot = proxy;
  return Fake().auto_reply && proxy;
}

bool Deliver(Proxy FakeState::*slot, const std::string& method, std::vector<Value> args) {
  Proxy proxy;
  {
    std::lock_guard lock(Fake().mutex);
    proxy = Fake().*slot;
  }
  if (!proxy) return false;
  proxy->Invoke(method, std::move(args));
  return true;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// The ids of a {"target":[...]} list, read loosely: every quoted text after "target".
std::vector<std::string> IdsIn(const std::string& json) {
  std::vector<std::string> ids;
  std::size_t at = json.find('[');
  while (at != std::string::npos) {
    const std::size_t open = json.find('"', at + 1);
    if (open == std::string::npos) break;
    const std::size_t close = json.find('"', open + 1);
    if (close == std::string::npos) break;
    ids.push_back(json.substr(open + 1, close - open - 1));
    at = close;
  }
  return ids;
}

std::string ProductsReply(const std::vector<std::string>& asked) {
  std::string keys;
  std::string values;
  for (const std::string& id : asked) {
    for (const auto& [known, price] : kCatalogue) {
      if (id != known) continue;
      keys += (keys.empty() ? "" : ",") + Quoted(id);
      values += std::string(values.empty() ? "" : ",") + "{\"productId\":" + Quoted(id) +
                ",\"price\":" + Quoted(price) +
                ",\"currency\":\"USD\",\"title\":" + Quoted(id) +
                ",\"desc\":\"\",\"currencySymbol\":\"$\"}";
    }
  }
  return "{\"keys\":[" + keys + "],\"values\":[" + values + "]}";
}

Value Pay(JavaObject&, JavaArgs args) {
  const Proxy proxy = ProxyIn(args[5]);
  if (!Keep(&FakeState::payment, proxy)) return {};
  std::string order;
  std::string user;
  {
    std::lock_guard lock(Fake().mutex);
    order = "GPA.0000-" + std::to_string(Fake().next_order++);
    user = Fake().received.userId;
  }
  const std::string result = "{\"orderID\":" + Quoted(order) + ",\"productID\":" +
                             Quoted(args[1].AsString()) + ",\"price\":" +
                             std::to_string(args[3].AsInt()) + ",\"currency\":\"USD\",\"userID\":" +
                             Quoted(user) + ",\"ext\":" + Quoted(args[4].AsString());
  JavaThreads::Start("qvp-pay", [proxy, result] {
    proxy->Invoke("onPaymentResult", {result + ",\"status\":\"1\"}"});
    proxy->Invoke("onOrderVerifyResult", {result + ",\"status\":\"0\"}"});
  });
  return {};
}

Value Products(const Value& callback, std::vector<std::string> asked) {
  const Proxy proxy = ProxyIn(callback);
  if (!Keep(&FakeState::products, proxy)) return {};
  JavaThreads::Start("qvp-products", [proxy, reply = ProductsReply(asked)] {
    proxy->Invoke("onProductsInfo", {reply});
  });
  return {};
}

Value SubsOrders(JavaObject&, JavaArgs args) {
  const Proxy proxy = ProxyIn(args[1]);
  if (!Keep(&FakeState::subs_orders, proxy)) return {};
  JavaThreads::Start("qvp-subs", [proxy] { proxy->Invoke("onSuccess", {"{\"target\":[]}"}); });
  return {};
}

Value Reissue(JavaObject&, JavaArgs args) {
  const Proxy proxy = ProxyIn(args[1]);
  if (!Keep(&FakeState::reissue, proxy)) return {};
  std::string listed;
  {
    std::lock_guard lock(Fake().mutex);
    for (const std::string& result : Fake().unconfirmed)
      listed += (listed.empty() ? "" : ",") + result;
    Fake().unconfirmed.clear();
  }
  JavaThreads::Start("qvp-reissue", [proxy, listed] {
    proxy->Invoke("onReissueVerifyResult", {"{\"target\":[" + listed + "]}"});
  });
  return {};
}

void DefineInterfaces(JavaVM& vm) {
  vm.Define(JavaClassDef(PaymentSdkFake::kPaymentCallback)
                .Interface()
                .Declare("onPaymentResult", "(" + kString + ")V")
                .Declare("onOrderVerifyResult", "(" + kString + ")V"));
  vm.Define(JavaClassDef(PaymentSdkFake::kReissueCallback)
                .Interface()
                .Declare("onReissueVerifyResult", "(" + kString + ")V"));
  vm.Define(JavaClassDef(PaymentSdkFake::kSubsOrdersCallback)
                .Interface()
                .Declare("onSuccess", "(" + kString + ")V")
                .Declare("onFailed", "(" + kString + ")V"));
  vm.Define(JavaClassDef(PaymentSdkFake::kProductInfosCallback)
                .Interface()
                .Declare("onProductsInfo", "(" + kString + ")V")
                .Declare("onFailed", "()V"));
}

void DefineMain(JavaVM& vm) {
  vm.Define(
      JavaClassDef(PaymentSdkFake::kMainClass)
          .Static("registerBridgeVersion", "(" + kString + ")V",
                  [](JavaArgs args) -> Value {
                    std::lock_guard lock(Fake().mutex);
                    Fake().received.versions.push_back(args[0].AsString());
                    return {};
                  })
          .Static("init", "(" + kActivity + kString + kString + kString + kString + "Z)V",
                  [](JavaArgs args) -> Value {
                    std::lock_guard lock(Fake().mutex);
                    PaymentSdkFake::Received& received = Fake().received;
                    received.initialised = true;
                    received.platform = args[1].AsString();
                    received.appId = args[2].AsString();
                    received.publicKey = args[3].AsString();
                    received.userId = args[4].AsString();
                    received.debug = args[5].AsBool();
                    return {};
                  })
          .Static("getSDKApi", "(" + kString + ")" + Interface(PaymentSdkFake::kApiClass),
                  [](JavaArgs) -> Value {
                    static const JavaRef api =
                        std::make_shared<JavaObject>(PaymentSdkFake::kApiClass);
                    return api;
                  }));
}

void DefineApi(JavaVM& vm) {
  const std::string payment = Interface(PaymentSdkFake::kPaymentCallback);
  const std::string products = Interface(PaymentSdkFake::kProductInfosCallback);
  const std::string subs = Interface(PaymentSdkFake::kSubsOrdersCallback);
  const std::string reissue = Interface(PaymentSdkFake::kReissueCallback);
  vm.Define(
      JavaClassDef(PaymentSdkFake::kApiClass)
          .Method("pay", "(" + kActivity + kString + kString + "I" + kString + payment + ")V",
                  &Pay)
          .Method("getProductItemsInfo", "(" + kActivity + kString + kString + products + ")V",
                  [](JavaObject&, JavaArgs args) -> Value {
                    std::vector<std::string> asked = IdsIn(args[1].AsString());
                    for (std::string& id : IdsIn(args[2].AsString())) asked.push_back(id);
                    return Products(args[3], std::move(asked));
                  })
          .Method("getProductItems", "(" + kActivity + kString + kString + products + ")V",
                  [](JavaObject&, JavaArgs args) -> Value {
                    return Products(args[3], IdsIn(args[1].AsString()));
                  })
          .Method("getSubsOrders", "(" + kActivity + subs + ")V", &SubsOrders)
          .Method("getSubsOrdersInAccount", "(" + kActivity + subs + ")V", &SubsOrders)
          .Method("reissuePurchase", "(" + kActivity + reissue + ")V", &Reissue));
}

}  // namespace

void PaymentSdkFake::Register() {
  {
    std::lock_guard lock(Fake().mutex);
    FakeState& state = Fake();
    state.received = {};
    state.auto_reply = true;
    state.next_order = 1;
    state.unconfirmed.clear();
    state.payment = nullptr;
    state.reissue = nullptr;
    state.products = nullptr;
    state.subs_orders = nullptr;
  }
  JavaVM& vm = JavaVM::Instance();
  DefineInterfaces(vm);
  DefineMain(vm);
  DefineApi(vm);
}

void PaymentSdkFake::SetAutoReply(bool on) {
  std::lock_guard lock(Fake().mutex);
  Fake().auto_reply = on;
}

void PaymentSdkFake::QueueUnconfirmed(std::string paymentResultJson) {
  std::lock_guard lock(Fake().mutex);
  Fake().unconfirmed.push_back(std::move(paymentResultJson));
}

bool PaymentSdkFake::DeliverPaymentResult(const std::string& data) {
  return Deliver(&FakeState::payment, "onPaymentResult", {data});
}

bool PaymentSdkFake::DeliverOrderVerifyResult(const std::string& data) {
  return Deliver(&FakeState::payment, "onOrderVerifyResult", {data});
}

bool PaymentSdkFake::DeliverReissue(const std::string& data) {
  return Deliver(&FakeState::reissue, "onReissueVerifyResult", {data});
}

bool PaymentSdkFake::DeliverProducts(const std::string& json) {
  return Deliver(&FakeState::products, "onProductsInfo", {json});
}

bool PaymentSdkFake::FailProducts() { return Deliver(&FakeState::products, "onFailed", {}); }

bool PaymentSdkFake::DeliverSubsOrders(const std::string& json) {
  return Deliver(&FakeState::subs_orders, "onSuccess", {json});
}

bool PaymentSdkFake::FailSubsOrders(const std::string& errorCode) {
  return Deliver(&FakeState::subs_orders, "onFailed", {errorCode});
}

PaymentSdkFake::Received PaymentSdkFake::State() {
  std::lock_guard lock(Fake().mutex);
  return Fake().received;
}

}  // namespace rt::java::fakes
