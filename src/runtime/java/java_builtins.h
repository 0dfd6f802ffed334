#pragma once

#include <memory>
#include <string>

#include <rapidjson/document.h>

#include "runtime/java/java_object.h"

namespace rt::java {

class JavaVM;

// The engine's player class, whose static field "currentActivity" is the running activity.
inline constexpr const char* kPlayerClass = "rt.engine.EnginePlayer";
inline constexpr const char* kActivityClass = "rt.engine.EngineActivity";

// An org.json.JSONObject, parsed from its text.
class JsonObject final : public JavaObject {
 public:
  // Throws org.json.JSONException for text that is not one JSON object.
  explicit JsonObject(const std::string& text);

  const rapidjson::Document& document() const { return document_; }
  // The object written compactly.
  std::string ToString() const;

 private:
  rapidjson::Document document_;
};

// Defines the classes the Java side always has: java.lang.Object, String and Class,
// java.lang.reflect.Array, org.json.JSONObject, android.app.Activity, the engine's activity and
// player classes.
void DefineBuiltinClasses(JavaVM& vm);

}  // namespace rt::java
