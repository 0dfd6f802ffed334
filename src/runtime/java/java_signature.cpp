#include "runtime/java/java_signature.h"

#include <stdexcept>

namespace rt::java {
namespace {

// The type descriptor starting at `at`, moved past; void only where allowed.
std::string ReadType(std::string_view signature, std::size_t& at, bool void_allowed) {
  const std::size_t start = at;
  while (at < signature.size() && signature[at] == '[') ++at;
  if (at >= signature.size()) throw std::invalid_argument("truncated Java signature");
  const char c = signature[at];
  if (c == 'L') {
    const std::size_t end = signature.find(';', at);
    if (end == std::string_view::npos || end == at + 1)
      throw std::invalid_argument("unterminated class type in a Java signature");
    at = end + 1;
  } else if (c == 'V') {
    if (!void_allowed || at != start) throw std::invalid_argument("void parameter in a Java signature");
    ++at;
  } else if (c == 'Z' || c == 'I' || c == 'J') {
    ++at;
  } else {
    throw std::invalid_argument(std::string("unknown type '") + c + "' in a Java signature");
  }
  return std::string(signature.substr(start, at - start));
}

}  // namespace

JavaSignature JavaSignature::Parse(std::string_view signature) {
  if (signature.empty() || signature.front() != '(')
    throw std::invalid_argument("a Java signature starts with '('");
  JavaSignature parsed;
  std::size_t at = 1;
  while (at < signature.size() && signature[at] != ')')
    parsed.parameters.push_back(ReadType(signature, at, false));
  if (at >= signature.size()) throw std::invalid_argument("a Java signature needs ')'");
  ++at;
  parsed.result = ReadType(signature, at, true);
  if (at != signature.size()) throw std::invalid_argument("trailing text after a Java signature");
  return parsed;
}

}  // namespace rt::java
