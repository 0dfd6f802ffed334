#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/event_params.h"

// What the social SDK reports for a login, a share, an app request or a graph query.
struct FacebookResult {
  bool cancelled = false;
  // Empty when there is no error.
  std::string error;
  // Empty when the SDK returned none.
  std::string rawResult;
};

// The access token of the logged-in player. Its text and user id are secrets: never logged.
struct FacebookAccessToken {
  std::string userId;
  std::string tokenString;
  std::vector<std::string> permissions;
};

// The Java calls of the social-login and sharing SDK. Its results come back through the
// callbacks on the main thread. Calls throw the JavaException the Java side throws.
class FacebookSdk {
 public:
  static constexpr const char* kSdkClass = "com.quill.social.Social";
  static constexpr const char* kResultClass = "com.quill.social.Result";
  static constexpr const char* kTokenClass = "com.quill.social.AccessToken";
  static constexpr const char* kParamsClass = "com.quill.social.Params";
  static constexpr const char* kInitCallback = "com.quill.social.InitCallback";
  static constexpr const char* kResultCallback = "com.quill.social.ResultCallback";
  static constexpr const char* kTokenCallback = "com.quill.social.TokenCallback";

  using ResultCallback = std::function<void(const FacebookResult&)>;

  static bool IsInitialized();
  static void Init(std::function<void()> onInitialized);
  static void ActivateApp();
  static void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                       ResultCallback onResult);
  static void LogOut();
  static bool IsLoggedIn();
  static std::optional<FacebookAccessToken> CurrentAccessToken();
  // onResult gets none when the refresh brought no token.
  static void RefreshCurrentAccessToken(
      std::function<void(const std::optional<FacebookAccessToken>&)> onResult);
  // Empty texts are sent as null.
  static void Share(const std::string& contentUrl, const std::string& title,
                    const std::string& description, const std::string& photoUrl,
                    ResultCallback onResult);
  static void AppRequest(const std::string& message, const std::string& actionType,
                         const std::vector<std::string>& toIds, const std::string& title,
                         ResultCallback onResult);
  static void GraphGet(const std::string& path, ResultCallback onResult);
  // The amounts go as decimal text.
  static void LogPurchase(float amount, const std::string& currency, const EventParams& parameters);
  static void LogAppEvent(const std::string& name, float valueToSum, const EventParams& parameters);

  FacebookSdk() = delete;
};
