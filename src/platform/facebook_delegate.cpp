#include "platform/facebook_delegate.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <charconv>
#include <utility>

#include "engine/x_debug.h"
#include "runtime/core/scene_object.h"

namespace {

// The text a JSON value holds, numbers in their shortest form.
std::string TextOf(const rapidjson::Value& value) {
  if (value.IsString()) return std::string(value.GetString(), value.GetStringLength());
  if (value.IsInt64()) return std::to_string(value.GetInt64());
  if (value.IsUint64()) return std::to_string(value.GetUint64());
  if (value.IsBool()) return value.GetBool() ? "true" : "false";
  return {};
}

int IntegerOf(const std::string& text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

}  // namespace

void FacebookDelegate::Awake() { InitSdk(); }

void FacebookDelegate::OnApplicationPause(bool) { InitSdk(); }

void FacebookDelegate::InitSdk() {
  if (FacebookSdk::IsInitialized()) {
    FacebookSdk::ActivateApp();
    return;
  }
  FacebookSdk::Init([] {
    if (FacebookSdk::IsInitialized()) FacebookSdk::ActivateApp();
  });
}

void FacebookDelegate::RefreshAccessToken(ACTION_STRING callback) {
  refreshTokenCallback = std::move(callback);
  const rt::Ref<FacebookDelegate> self = rt::Ref<FacebookDelegate>(this).Weak();
  FacebookSdk::RefreshCurrentAccessToken([self](const std::optional<FacebookAccessToken>& token) {
    if (self && self->refreshTokenCallback)
      self->refreshTokenCallback(token ? token->tokenString : std::string());
  });
}

void FacebookDelegate::ShowLoginPrompt(FacebookLoginSuccessDelegate successCallback,
                                       ACTION_STRING failCallback) {
  FacebookSdk::LogOut();
  LoginSuccessCallback = std::move(successCallback);
  LoginFailCallback = std::move(failCallback);
  const rt::Ref<FacebookDelegate> self = rt::Ref<FacebookDelegate>(this).Weak();
  FacebookSdk::LogInWithReadPermissions(requestedPermissions, [self](const FacebookResult& result) {
    if (self) self->OnLoginResult(result);
  });
}

void FacebookDelegate::OnLoginResult(const FacebookResult& result) {
  if (FacebookSdk::IsLoggedIn()) {
    if (!LoginSuccessCallback) return;
    const FacebookAccessToken token = FacebookSdk::CurrentAccessToken().value_or(FacebookAccessToken{});
    grantedPermissions.insert(grantedPermissions.end(), token.permissions.begin(),
                              token.permissions.end());
    LoginSuccessCallback(token.userId, token.tokenString, requestedPermissions, grantedPermissions);
    return;
  }
  if (!LoginFailCallback) return;
  const rt::Ref<QvDelegate> attribution = attributionDelegate ? attributionDelegate() : nullptr;
  if (attribution) {
    const EventParams parameters{{"reason", result.rawResult}};
    attribution->LogEvent("fb_login_failure", &parameters);
  } else {
    XDebug::LogError("The attribution delegate is missing: the failed login is not reported",
                     XDebug::CHANNEL_COMMON, true);
  }
  LoginFailCallback(result.cancelled ? std::string("Login Cancelled") : result.error);
}

void FacebookDelegate::Logout(ACTION_SCENEOBJECT successCallback) {
  if (!FacebookSdk::IsLoggedIn()) return;
  FacebookSdk::LogOut();
  StartCoroutine(WaitForLogout(std::move(successCallback)));
}

rt::Routine FacebookDelegate::WaitForLogout(ACTION_SCENEOBJECT successCallback) {
  while (FacebookSdk::IsLoggedIn()) co_yield rt::WaitForSeconds{0.1f};
  if (successCallback) successCallback(nullptr);
}

std::string FacebookDelegate::ShareOutcome(const FacebookResult& result) {
  if (!result.error.empty()) return result.error;
  if (result.cancelled) return "canceled";
  if (result.rawResult.empty()) return {};
  return "success";
}

void FacebookDelegate::ShareLink(const std::string& url, FacebookShareCallbackDelegate callback) {
  FacebookSdk::Share(url, "", "", "", [callback = std::move(callback)](const FacebookResult& result) {
    if (callback) callback(ShareOutcome(result));
  });
}

void FacebookDelegate::ShareImage(const std::string& imageUrl,
                                  FacebookShareCallbackDelegate callback) {
  FacebookSdk::Share("", "", "", imageUrl,
                     [callback = std::move(callback)](const FacebookResult& result) {
                       if (callback) callback(ShareOutcome(result));
                     });
}

void FacebookDelegate::AppRequest(const std::string& selectPanelTitle, const std::string& message,
                                  const std::vector<std::string>& toIds,
                                  FacebookShareCallbackDelegate callback) {
  FacebookSdk::AppRequest(message, "send", toIds, selectPanelTitle,
                          [callback = std::move(callback)](const FacebookResult& result) {
                            if (callback) callback(ShareOutcome(result));
                          });
}

FacebookDelegate::Friends FacebookDelegate::ParseFriends(const FacebookResult& result) {
  Friends friends;
  if (!result.error.empty() || result.cancelled || result.rawResult.empty()) return friends;
  rapidjson::Document document;
  document.Parse<rapidjson::kParseIterativeFlag>(result.rawResult.data(), result.rawResult.size());
  if (document.HasParseError() || !document.IsObject()) return friends;
  if (auto data = document.FindMember("data"); data != document.MemberEnd() && data->value.IsArray()) {
    for (const rapidjson::Value& entry : data->value.GetArray()) {
      if (!entry.IsObject() || !entry.HasMember("name") || !entry.HasMember("id")) continue;
      friends.ids.push_back(TextOf(entry["id"]));
      friends.names.push_back(TextOf(entry["name"]));
    }
  }
  if (auto summary = document.FindMember("summary");
      summary != document.MemberEnd() && summary->value.IsObject()) {
    if (auto total = summary->value.FindMember("total_count"); total != summary->value.MemberEnd())
      friends.total = IntegerOf(TextOf(total->value));
  }
  return friends;
}

void FacebookDelegate::GetAppFriends(FacebookGetFriendsCallbackDelegate callback) {
  FacebookSdk::GraphGet("/me/friends", [callback = std::move(callback)](const FacebookResult& result) {
    const Friends friends = ParseFriends(result);
    if (callback) callback(friends.ids, friends.names, friends.total);
  });
}

bool FacebookDelegate::IsLoggedIn() const { return FacebookSdk::IsLoggedIn(); }

void FacebookDelegate::LogPurchase(const std::string& productId, float priceInUsd) {
  FacebookSdk::LogPurchase(priceInUsd, "USD", {{"productId", productId}});
}

void FacebookDelegate::Log(const std::string& eventName, float valueToSum,
                           const Tessary::LuaType::StringStringDictionary* parameters) {
  EventParams sent;
  if (parameters != nullptr) sent.assign(parameters->Entries().begin(), parameters->Entries().end());
  FacebookSdk::LogAppEvent(eventName, valueToSum, sent);
}

bool FacebookDelegate::IsGranted(const std::string& permission) const {
  return std::find(grantedPermissions.begin(), grantedPermissions.end(), permission) !=
         grantedPermissions.end();
}

void FacebookDelegate::ApiCall(const std::string& path, ACTION_STRING callback) {
  FacebookSdk::GraphGet(path, [callback = std::move(callback)](const FacebookResult& result) {
    if (callback) callback(result.rawResult);
  });
}
