#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/lua_type_dictionaries.h"
#include "engine/singleton.h"
#include "platform/facebook_sdk.h"
#include "platform/qv_delegate.h"
#include "runtime/core/actions.h"
#include "runtime/core/routine.h"

using FacebookLoginSuccessDelegate =
    std::function<void(const std::string& userId, const std::string& accessToken,
                       const std::vector<std::string>& requestedPermissions,
                       const std::vector<std::string>& grantedPermissions)>;
using FacebookShareCallbackDelegate = std::function<void(const std::string& result)>;
using FacebookGetFriendsCallbackDelegate =
    std::function<void(const std::vector<std::string>& ids, const std::vector<std::string>& names,
                       int totalFriendCount)>;

// The glue to the social-login and sharing SDK, on the engine root object: login and logout,
// token refresh, shares and app requests, the friends who also play, read-only graph queries and
// the SDK's own app events. Failed logins are reported through the attribution bridge. Access
// tokens and user ids go to the scripts only, never to a log. Main thread.
class FacebookDelegate final : public Singleton<FacebookDelegate> {
 public:
  // The attribution bridge failed logins are reported through; installed by the shell.
  static inline std::function<rt::Ref<QvDelegate>()> attributionDelegate;

  std::vector<std::string> requestedPermissions{"public_profile", "email"};
  std::vector<std::string> grantedPermissions;
  FacebookLoginSuccessDelegate LoginSuccessCallback;
  ACTION_STRING LoginFailCallback;
  ACTION_STRING refreshTokenCallback;

  // The refresh callback gets the refreshed token's text, the empty text when the refresh
  // brought none.
  void RefreshAccessToken(ACTION_STRING callback);
  void ShowLoginPrompt(FacebookLoginSuccessDelegate successCallback, ACTION_STRING failCallback);
  // Only when logged in; the callback runs once the SDK reports the player logged out.
  void Logout(ACTION_SCENEOBJECT successCallback);
  void ShareLink(const std::string& url, FacebookShareCallbackDelegate callback);
  void ShareImage(const std::string& imageUrl, FacebookShareCallbackDelegate callback);
  void AppRequest(const std::string& selectPanelTitle, const std::string& message,
                  const std::vector<std::string>& toIds, FacebookShareCallbackDelegate callback);
  void GetAppFriends(FacebookGetFriendsCallbackDelegate callback);
  bool IsLoggedIn() const;
  void LogPurchase(const std::string& productId, float priceInUsd);
  void Log(const std::string& eventName, float valueToSum,
           const Tessary::LuaType::StringStringDictionary* parameters);
  bool IsGranted(const std::string& permission) const;
  void ApiCall(const std::string& path, ACTION_STRING callback);

  // "canceled", the error, the empty text or "success".
  static std::string ShareOutcome(const FacebookResult& result);
  // The friends reply's ids and names (objects with both only) and its total count.
  struct Friends {
    std::vector<std::string> ids;
    std::vector<std::string> names;
    int total = 0;
  };
  static Friends ParseFriends(const FacebookResult& result);

 protected:
  void Awake() override;
  void OnApplicationPause(bool paused) override;

 private:
  void InitSdk();
  void OnLoginResult(const FacebookResult& result);
  rt::Routine WaitForLogout(ACTION_SCENEOBJECT successCallback);
};
