#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rt::java {

// A JNI method signature, "(Ljava/lang/String;J[Ljava/lang/String;)V", split into the descriptor
// of each parameter and of the result. Types: V (result only), Z, I, J, class types
// L...; and arrays [.
struct JavaSignature {
  std::vector<std::string> parameters;
  std::string result;

  // Throws std::invalid_argument for a malformed signature.
  static JavaSignature Parse(std::string_view signature);
};

}  // namespace rt::java
