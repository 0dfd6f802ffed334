#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/java/java_convert.h"
#include "runtime/java/java_value.h"

namespace rt::java {

// Calls the instance method of self's class (or a superclass) by name with the arguments; the
// overload is the one whose parameters take the arguments' types and whose result fits.
// Throws JavaException (java.lang.NoSuchMethodError when none fits, or whatever the method
// throws).
Value CallMethod(const JavaRef& self, const std::string& method, ResultKind result,
                 std::vector<Value> args);

// A Java object: an instance of a class the stand-in knows by its fully qualified name. Stand-in
// classes written in C++ derive from it to keep their state; any thread may call into one, so
// state shared with other threads is theirs to lock.
class JavaObject : public std::enable_shared_from_this<JavaObject> {
 public:
  explicit JavaObject(std::string className) : class_name_(std::move(className)) {}
  virtual ~JavaObject() = default;
  JavaObject(const JavaObject&) = delete;
  JavaObject& operator=(const JavaObject&) = delete;

  // The fully qualified name ("org.json.JSONObject"; "[Ljava.lang.String;" for an array).
  const std::string& getClassName() const { return class_name_; }

  // An instance call by name, as JNI makes it: Call<void>("setTags", array).
  template <class R = void, class... A>
  R Call(const std::string& method, const A&... args) {
    return FromValue<R>(CallMethod(shared_from_this(), method, ResultKindOf<R>(),
                                   std::vector<Value>{ToValue(args)...}));
  }

 private:
  std::string class_name_;
};

// A string object made with new java.lang.String(text); as an argument it is its text.
class JavaString final : public JavaObject {
 public:
  explicit JavaString(std::string text) : JavaObject("java.lang.String"), text_(std::move(text)) {}
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// A java.lang.Class object: what a class handle is when passed as an argument.
class JavaClassObject final : public JavaObject {
 public:
  explicit JavaClassObject(std::string name)
      : JavaObject("java.lang.Class"), name_(std::move(name)) {}
  // The class it stands for ("java.lang.String").
  const std::string& name() const { return name_; }

 private:
  std::string name_;
};

}  // namespace rt::java
