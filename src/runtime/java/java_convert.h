#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>

#include "runtime/java/java_value.h"

namespace rt::java {

// What a call expects back, which the called method's declared result must give: a call for a
// string finds only methods returning a String, as a JNI method lookup by signature does.
enum class ResultKind { Void, Boolean, Int, Long, String, Object };

template <class R>
constexpr ResultKind ResultKindOf() {
  if constexpr (std::is_void_v<R>) return ResultKind::Void;
  else if constexpr (std::is_same_v<R, bool>) return ResultKind::Boolean;
  else if constexpr (std::is_same_v<R, std::int32_t>) return ResultKind::Int;
  else if constexpr (std::is_same_v<R, std::int64_t>) return ResultKind::Long;
  else if constexpr (std::is_same_v<R, std::string> || std::is_same_v<R, std::optional<std::string>>)
    return ResultKind::String;
  else {
    static_assert(std::is_same_v<R, JavaRef>, "a Java call returns void, bool, int32_t, int64_t, "
                                              "a (nullable) string or a JavaRef");
    return ResultKind::Object;
  }
}

// The declared result descriptor fits what the caller expects.
bool ResultFits(ResultKind expected, const std::string& resultDescriptor);

// The returned value as R. A null String read as std::string is the empty text.
template <class R>
R FromValue(const Value& value) {
  if constexpr (std::is_void_v<R>) return;
  else if constexpr (std::is_same_v<R, bool>) return value.AsBool();
  else if constexpr (std::is_same_v<R, std::int32_t>) return value.AsInt();
  else if constexpr (std::is_same_v<R, std::int64_t>) return value.AsLong();
  else if constexpr (std::is_same_v<R, std::string>)
    return value.IsNull() ? std::string() : value.AsString();
  else if constexpr (std::is_same_v<R, std::optional<std::string>>)
    return value.IsNull() ? std::nullopt : std::optional<std::string>(value.AsString());
  else return value.IsNull() ? JavaRef() : value.AsObject();
}

// A native argument as a Java value; a missing text is null.
inline Value ToValue(const std::optional<std::string>& text) {
  return text ? Value(*text) : Value();
}
template <class T>
Value ToValue(const T& value) {
  return Value(value);
}

}  // namespace rt::java
