#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/java/java_convert.h"
#include "runtime/java/java_object.h"
#include "runtime/java/java_vm.h"

namespace rt::java {

// Native code's handle to a Java class by its fully qualified name: static calls and static
// fields by name, and new instances. Made on the main thread (it keeps the by-name messages
// flowing to the frames); calls through it may come from any thread. Every call is checked and
// logged by the JavaVM and throws the JavaException the Java side throws.
class JavaClass {
 public:
  // Throws java.lang.ClassNotFoundException when no such class is defined.
  explicit JavaClass(std::string name);

  const std::string& name() const { return name_; }
  // The java.lang.Class object, to pass where Java takes a Class.
  JavaRef ClassObject() const { return std::make_shared<JavaClassObject>(name_); }

  // CallStatic<bool>("isAgreePrivacyPolicy", activity).
  template <class R = void, class... A>
  R CallStatic(const std::string& method, const A&... args) const {
    return FromValue<R>(JavaVM::Instance().CallStatic(name_, method, ResultKindOf<R>(),
                                                      std::vector<Value>{ToValue(args)...}));
  }
  template <class R>
  R GetStatic(const std::string& field) const {
    return FromValue<R>(JavaVM::Instance().GetStatic(name_, field, ResultKindOf<R>()));
  }

 private:
  std::string name_;
};

// A new instance of the class: NewObject("org.json.JSONObject", text).
template <class... A>
JavaRef NewObject(const std::string& className, const A&... args) {
  return JavaVM::Instance().NewObject(className, std::vector<Value>{ToValue(args)...});
}

}  // namespace rt::java
