#pragma once

#include <string>

#include "runtime/core/actions.h"
#include "runtime/core/behaviour.h"

namespace Features::AppTracking {

enum class AuthorizationStatus { notDetermined = 0, restricted = 1, denied = 2, authorized = 3 };

// The consent reply the iOS side sends: {"statusCode": n}.
struct AppTrackingCallBackData {
  int statusCode = 0;
};

// The scripts' side of the tracking-consent question, placed in a scene: asks when it starts
// and hands the status to the scripts' callback. This host has no consent query: the status is
// notDetermined and a request is answered at once, as on Android.
class AppTrackingAuthorization final : public rt::Behaviour {
 public:
  ACTION_INT CallBackDelegate;

  static bool NeedRequestAppTracking();
  void OnCallBackAuthorizationForNoneIOS(int status);
  // The iOS side's reply; a reply without an integer "statusCode" is logged and dropped.
  void DoOnCallBackAuthorization(const std::string& json);
  void DumpStatus(AuthorizationStatus) {}

 protected:
  void Start() override;
};

class AppTrackingTransparency {
 public:
  static AuthorizationStatus TrackingAuthorizationStatus() {
    return AuthorizationStatus::notDetermined;
  }
  static int GetAuthorizationStatus() { return 0; }
  // Answers the scene's AppTrackingAuthorization at once with notDetermined.
  static void RequestAppTrackingAuthorization();

  AppTrackingTransparency() = delete;
};

}  // namespace Features::AppTracking
