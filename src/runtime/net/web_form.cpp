#include "runtime/net/web_form.h"

#include <utility>

namespace rt {
namespace {

void AppendEncoded(std::string& out, const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                       (byte >= '0' && byte <= '9') || byte == '*' || byte == '-' || byte == '.' ||
                       byte == '_';
    if (plain) {
      out += c;
    } else if (byte == ' ') {
      out += '+';
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0x0F];
    }
  }
}

}  // namespace

void WebForm::AddField(std::string name, std::string value) {
  fields_.emplace_back(std::move(name), std::move(value));
}

std::string WebForm::Encode() const {
  std::string out;
  for (const auto& [name, value] : fields_) {
    if (!out.empty()) {
      out += '&';
    }
    AppendEncoded(out, name);
    out += '=';
    AppendEncoded(out, value);
  }
  return out;
}

}  // namespace rt
