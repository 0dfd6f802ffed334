#include "runtime/java/java_value.h"

#include <algorithm>
#include <stdexcept>

#include "runtime/java/java_array.h"
#include "runtime/java/java_object.h"

namespace rt::java {
namespace {

[[noreturn]] void WrongKind(const char* asked) {
  throw std::logic_error(std::string("Java value is not ") + asked);
}

std::string Quoted(const std::string& text) {
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

}  // namespace

Value::Value(JavaRef object) {
  if (object) value_ = std::move(object);
}

bool Value::AsBool() const {
  if (kind() != Kind::Boolean) WrongKind("a boolean");
  return std::get<bool>(value_);
}

std::int32_t Value::AsInt() const {
  if (kind() != Kind::Int) WrongKind("an int");
  return std::get<std::int32_t>(value_);
}

std::int64_t Value::AsLong() const {
  if (kind() != Kind::Long) WrongKind("a long");
  return std::get<std::int64_t>(value_);
}

const std::string& Value::AsString() const {
  if (kind() != Kind::String) WrongKind("a string");
  return std::get<std::string>(value_);
}

const JavaRef& Value::AsObject() const {
  if (kind() != Kind::Object) WrongKind("an object");
  return std::get<JavaRef>(value_);
}

std::string Value::Descriptor() const {
  switch (kind()) {
    case Kind::Null:
      return "Ljava/lang/Object;";
    case Kind::Boolean:
      return "Z";
    case Kind::Int:
      return "I";
    case Kind::Long:
      return "J";
    case Kind::String:
      return "Ljava/lang/String;";
    case Kind::Object:
      break;
  }
  return DescriptorOfClass(AsObject()->getClassName());
}

std::string Value::Text() const {
  switch (kind()) {
    case Kind::Null:
      return "null";
    case Kind::Boolean:
      return AsBool() ? "true" : "false";
    case Kind::Int:
      return std::to_string(AsInt());
    case Kind::Long:
      return std::to_string(AsLong()) + "L";
    case Kind::String:
      return Quoted(AsString());
    case Kind::Object:
      break;
  }
  if (const auto* array = dynamic_cast<const JavaArray*>(AsObject().get())) {
    std::string text = "{";
    for (const Value& element : array->Elements()) {
      if (text.size() > 1) text += ", ";
      text += element.Text();
    }
    return text + "}";
  }
  return "<" + AsObject()->getClassName() + ">";
}

std::string DescriptorOfClass(const std::string& className) {
  std::string descriptor = className;
  std::replace(descriptor.begin(), descriptor.end(), '.', '/');
  return descriptor.starts_with('[') ? descriptor : "L" + descriptor + ";";
}

std::string ClassOfDescriptor(const std::string& descriptor) {
  std::string name = descriptor;
  if (name.size() >= 2 && name.front() == 'L' && name.back() == ';')
    name = name.substr(1, name.size() - 2);
  std::replace(name.begin(), name.end(), '/', '.');
  return name;
}

}  // namespace rt::java
