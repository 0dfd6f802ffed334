#include "platform/app_tracking.h"

#include <rapidjson/document.h>

#include "runtime/core/debug_log.h"
#include "runtime/core/object.h"

namespace Features::AppTracking {

bool AppTrackingAuthorization::NeedRequestAppTracking() {
  return AppTrackingTransparency::TrackingAuthorizationStatus() ==
         AuthorizationStatus::notDetermined;
}

void AppTrackingAuthorization::OnCallBackAuthorizationForNoneIOS(int status) {
  if (CallBackDelegate) CallBackDelegate(status);
}

void AppTrackingAuthorization::DoOnCallBackAuthorization(const std::string& json) {
  rapidjson::Document document;
  document.Parse(json.data(), json.size());
  if (document.HasParseError() || !document.IsObject() || !document.HasMember("statusCode") ||
      !document["statusCode"].IsInt()) {
    rt::Debug::LogWarning("AppTrackingAuthorization: unreadable consent reply");
    return;
  }
  const AppTrackingCallBackData data{document["statusCode"].GetInt()};
  if (CallBackDelegate) CallBackDelegate(data.statusCode);
}

void AppTrackingAuthorization::Start() {
  DumpStatus(AppTrackingTransparency::TrackingAuthorizationStatus());
  AppTrackingTransparency::RequestAppTrackingAuthorization();
}

void AppTrackingTransparency::RequestAppTrackingAuthorization() {
  if (auto found = rt::Object::FindObjectOfType<AppTrackingAuthorization>())
    found->OnCallBackAuthorizationForNoneIOS(static_cast<int>(AuthorizationStatus::notDetermined));
}

}  // namespace Features::AppTracking
