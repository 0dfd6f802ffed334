#include "platform/facebook_sdk.h"

#include <memory>
#include <utility>

#include "engine/composite_format.h"
#include "runtime/java/java_array.h"
#include "runtime/java/java_class.h"
#include "runtime/java/java_proxy.h"

namespace {

using rt::java::JavaArgs;
using rt::java::JavaClass;
using rt::java::JavaRef;
using rt::java::Value;

std::string TextOr(const Value& value) { return value.IsNull() ? std::string() : value.AsString(); }

FacebookResult ReadResult(const JavaRef& result) {
  if (!result) return {};
  return {result->Call<bool>("isCancelled"),
          result->Call<std::optional<std::string>>("getError").value_or(""),
          result->Call<std::optional<std::string>>("getRawResult").value_or("")};
}

FacebookAccessToken ReadToken(const JavaRef& token) {
  FacebookAccessToken read{token->Call<std::string>("getUserId"),
                           token->Call<std::string>("getTokenString"),
                           {}};
  const JavaRef permissions = token->Call<JavaRef>("getPermissions");
  if (auto* array = dynamic_cast<rt::java::JavaArray*>(permissions.get()))
    for (const Value& permission : array->Elements()) read.permissions.push_back(TextOr(permission));
  return read;
}

std::shared_ptr<rt::java::JavaArray> Strings(const std::vector<std::string>& texts) {
  auto array = std::make_shared<rt::java::JavaArray>("java.lang.String", texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i) array->Set(i, texts[i]);
  return array;
}

JavaRef Params(const EventParams& parameters) {
  const JavaRef params = rt::java::NewObject(FacebookSdk::kParamsClass);
  for (const auto& [key, value] : parameters) params->Call("putString", key, value);
  return params;
}

Value NullWhenEmpty(const std::string& text) { return text.empty() ? Value() : Value(text); }

std::string Decimal(float amount) { return Tessary::FormatArg(amount).ToString(); }

class InitCallbackProxy final : public rt::java::JavaProxy {
 public:
  explicit InitCallbackProxy(std::function<void()> done) : JavaProxy(FacebookSdk::kInitCallback) {
    Implement("onInitialized", [done = std::move(done)](JavaArgs) -> Value {
      done();
      return {};
    });
  }
};

class ResultCallbackProxy final : public rt::java::JavaProxy {
 public:
  explicit ResultCallbackProxy(FacebookSdk::ResultCallback onResult)
      : JavaProxy(FacebookSdk::kResultCallback) {
    Implement("onResult", [onResult = std::move(onResult)](JavaArgs args) -> Value {
      onResult(ReadResult(args[0].IsNull() ? nullptr : args[0].AsObject()));
      return {};
    });
  }
};

class TokenCallbackProxy final : public rt::java::JavaProxy {
 public:
  explicit TokenCallbackProxy(std::function<void(const std::optional<FacebookAccessToken>&)> done)
      : JavaProxy(FacebookSdk::kTokenCallback) {
    Implement("onToken", [done = std::move(done)](JavaArgs args) -> Value {
      if (args[0].IsNull())
        done(std::nullopt);
      else
        done(ReadToken(args[0].AsObject()));
      return {};
    });
  }
};

JavaClass Sdk() { return JavaClass(FacebookSdk::kSdkClass); }

}  // namespace

bool FacebookSdk::IsInitialized() { return Sdk().CallStatic<bool>("isInitialized"); }

void FacebookSdk::Init(std::function<void()> onInitialized) {
  Sdk().CallStatic("init", std::make_shared<InitCallbackProxy>(std::move(onInitialized)));
}

void FacebookSdk::ActivateApp() { Sdk().CallStatic("activateApp"); }

void FacebookSdk::LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                           ResultCallback onResult) {
  Sdk().CallStatic("logInWithReadPermissions", Strings(permissions),
                   std::make_shared<ResultCallbackProxy>(std::move(onResult)));
}

void FacebookSdk::LogOut() { Sdk().CallStatic("logOut"); }

bool FacebookSdk::IsLoggedIn() { return Sdk().CallStatic<bool>("isLoggedIn"); }

std::optional<FacebookAccessToken> FacebookSdk::CurrentAccessToken() {
  const JavaRef token = Sdk().CallStatic<JavaRef>("currentAccessToken");
  if (!token) return std::nullopt;
  return ReadToken(token);
}

void FacebookSdk::RefreshCurrentAccessToken(
    std::function<void(const std::optional<FacebookAccessToken>&)> onResult) {
  Sdk().CallStatic("refreshCurrentAccessToken",
                   std::make_shared<TokenCallbackProxy>(std::move(onResult)));
}

void FacebookSdk::Share(const std::string& contentUrl, const std::string& title,
                        const std::string& description, const std::string& photoUrl,
                        ResultCallback onResult) {
  Sdk().CallStatic("share", NullWhenEmpty(contentUrl), title, description, NullWhenEmpty(photoUrl),
                   std::make_shared<ResultCallbackProxy>(std::move(onResult)));
}

void FacebookSdk::AppRequest(const std::string& message, const std::string& actionType,
                             const std::vector<std::string>& toIds, const std::string& title,
                             ResultCallback onResult) {
  Sdk().CallStatic("appRequest", message, actionType, Value(), Strings(toIds), Value(), title,
                   std::make_shared<ResultCallbackProxy>(std::move(onResult)));
}

void FacebookSdk::GraphGet(const std::string& path, ResultCallback onResult) {
  Sdk().CallStatic("graphGet", path, std::make_shared<ResultCallbackProxy>(std::move(onResult)));
}

void FacebookSdk::LogPurchase(float amount, const std::string& currency,
                              const EventParams& parameters) {
  Sdk().CallStatic("logPurchase", Decimal(amount), currency, Params(parameters));
}

void FacebookSdk::LogAppEvent(const std::string& name, float valueToSum,
                              const EventParams& parameters) {
  Sdk().CallStatic("logAppEvent", name, Decimal(valueToSum), Params(parameters));
}
