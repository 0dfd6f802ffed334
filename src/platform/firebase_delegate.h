#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/lua_type_dictionaries.h"
#include "platform/firebase_sdk.h"
#include "platform/sdk_action_list.h"
#include "runtime/core/behaviour.h"

// The glue to the analytics and push-messaging SDK, on the engine root object: brings the SDK up
// when it starts, sends the native side's and the scripts' analytics events, and reports
// launches from notifications and push messages through the shell's DcEx. Events sent before
// the SDK is ready are dropped. The SDK's answers (the dependency status, tokens, push
// messages) arrive on Java threads and are handled on the main thread at the next frame.
class FirebaseDelegate final : public rt::Behaviour {
 public:
  // The SDK's app object; none until the SDK reported its dependencies available.
  rt::java::JavaRef instance;
  // Set once the start-up events were sent.
  bool inited = false;

  FirebaseDelegate();

  // Asks the SDK to check its dependencies; the engine runs it when the behaviour starts.
  void Start() override;
  void InitMessaging() {}
  void OnTokenReceived(const std::string&) {}
  // A push message with a "tracking_key" reports "receive_remote_notification" (with a
  // notification part) or "open_notification" (without one) with the key's value.
  void OnMessageReceived(const FirebaseMessage& message);

  // One text parameter per entry, in the container's order.
  void Log(const std::string& eventName, const Tessary::LuaType::StringStringDictionary* parameters);
  // One integer parameter "id".
  void LogEventInt(const std::string& eventName, int val);
  // One text parameter "id".
  void LogEventString(const std::string& eventName, const std::string& val);
  // "val", then the user id, the platform name and the device id.
  void LogInternal(const std::string& name, const std::string& val);

  // A bool becomes the text "True" or "False".
  static FirebaseParameter WrapParam(const std::string& name, bool value);
  static FirebaseParameter WrapParam(const std::string& name, int value);
  static FirebaseParameter WrapParam(const std::string& name, std::int64_t value);
  static FirebaseParameter WrapParam(const std::string& name, const std::string& value);

 protected:
  void Update() override;

 private:
  void OnDependencyStatus(const std::string& status);
  void Send(const std::string& name, const std::vector<FirebaseParameter>& parameters);

  // What the Java threads hand to the main thread; shared with the proxies, which may outlive
  // the behaviour.
  std::shared_ptr<SdkActionList> fromJava_ = std::make_shared<SdkActionList>();
};
