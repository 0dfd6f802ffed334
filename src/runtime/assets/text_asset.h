#pragma once

#include <string>
#include <string_view>

#include "runtime/core/object.h"

namespace rt {

// A text file as an asset: its exact bytes.
class TextAsset final : public Object {
 public:
  TextAsset(std::string name, std::string bytes)
      : Object(std::move(name)), bytes_(std::move(bytes)) {}

  // The bytes as stored.
  const std::string& bytes() const { return bytes_; }
  // The bytes as text: without a leading UTF-8 byte-order mark, not otherwise changed.
  std::string text() const {
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    return bytes_.starts_with(kBom) ? bytes_.substr(kBom.size()) : bytes_;
  }

 private:
  std::string bytes_;
};

}  // namespace rt
