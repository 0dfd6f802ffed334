#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace rt::java::fakes {

// A stand-in for the published social-login and sharing SDK, in the Java classes the social
// delegate calls. Every dialog and query answers at once, during the call, with the outcome set
// here (the real SDK answers later, but on the main thread too). For tests and the demo only.
class SocialSdkFake {
 public:
  static constexpr const char* kSdkClass = "com.quill.social.Social";
  static constexpr const char* kResultClass = "com.quill.social.Result";
  static constexpr const char* kTokenClass = "com.quill.social.AccessToken";
  static constexpr const char* kParamsClass = "com.quill.social.Params";
  static constexpr const char* kInitCallback = "com.quill.social.InitCallback";
  static constexpr const char* kResultCallback = "com.quill.social.ResultCallback";
  static constexpr const char* kTokenCallback = "com.quill.social.TokenCallback";

  struct Outcome {
    bool cancelled = false;
    std::optional<std::string> error;
    std::optional<std::string> rawResult;
  };
  struct Token {
    std::string userId;
    std::string tokenString;
    std::vector<std::string> permissions;
  };
  // The name a purchase is recorded under.
  static constexpr const char* kPurchaseEvent = "purchase";

  struct AppEvent {
    std::string name;
    // The value to sum, or a purchase's amount, as decimal text.
    std::string value;
    // A purchase's currency; empty for other events.
    std::string currency;
    std::vector<std::pair<std::string, std::string>> parameters;
  };

  // Defines the classes in the JavaVM and forgets everything before.
  static void Register();

  // A login that succeeds logs in with this token (default: none, the login fails with the
  // outcome).
  static void SetLoginToken(std::optional<Token> token);
  static void SetLoginOutcome(Outcome outcome);
  // What shares, app requests and graph queries answer (default: raw result "{}").
  static void SetShareOutcome(Outcome outcome);
  static void SetGraphOutcome(Outcome outcome);
  // The token a refresh brings (default none).
  static void SetRefreshToken(std::optional<Token> token);
  // After a log-out the SDK goes on reporting itself logged in for this many queries.
  static void SetLogoutLag(int queries);

  static bool Initialized();
  static int Activations();
  static std::vector<AppEvent> AppEvents();

  SocialSdkFake() = delete;
};

}  // namespace rt::java::fakes
