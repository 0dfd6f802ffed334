#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <variant>

namespace rt::java {

class JavaObject;
using JavaRef = std::shared_ptr<JavaObject>;

// One value crossing between native code and Java: null, a boolean, an int, a long, a string or
// an object (arrays, proxies and class objects included). An int is never taken for a long: a
// Java method that takes a long needs a 64-bit value, as through JNI.
class Value {
 public:
  enum class Kind { Null, Boolean, Int, Long, String, Object };

  Value() = default;
  Value(std::nullptr_t) {}
  Value(bool value) : value_(value) {}
  Value(std::int32_t value) : value_(value) {}
  Value(std::int64_t value) : value_(value) {}
  Value(std::string value) : value_(std::move(value)) {}
  Value(const char* value) : value_(std::string(value)) {}
  // A null pointer is the null value.
  Value(JavaRef object);
  template <class T>
    requires(std::is_base_of_v<JavaObject, T> && !std::is_same_v<T, JavaObject>)
  Value(std::shared_ptr<T> object) : Value(JavaRef(std::move(object))) {}

  Kind kind() const { return static_cast<Kind>(value_.index()); }
  bool IsNull() const { return kind() == Kind::Null; }

  // The value as the type asked for; std::logic_error when it is of another kind.
  bool AsBool() const;
  std::int32_t AsInt() const;
  std::int64_t AsLong() const;
  const std::string& AsString() const;
  const JavaRef& AsObject() const;

  // The JNI type descriptor of the value's runtime type: "Z", "I", "J", "Ljava/lang/String;",
  // the object's class ("Lorg/json/JSONObject;", "[Ljava/lang/String;"); null is
  // "Ljava/lang/Object;".
  std::string Descriptor() const;
  // The value as a call log shows it: null, true, 7, 7L, "text" (quoted, with \" and \\),
  // arrays as {e1, e2}, other objects as <class name>.
  std::string Text() const;

 private:
  std::variant<std::monostate, bool, std::int32_t, std::int64_t, std::string, JavaRef> value_;
};

// The arguments a Java method or proxy method receives, already checked against its signature.
using JavaArgs = std::span<const Value>;

// "org.json.JSONObject" -> "Lorg/json/JSONObject;"; array names ("[Ljava.lang.String;") -> their
// descriptor with slashes.
std::string DescriptorOfClass(const std::string& className);
// The inverse for class and array descriptors; primitive descriptors are returned as they are.
std::string ClassOfDescriptor(const std::string& descriptor);

}  // namespace rt::java
