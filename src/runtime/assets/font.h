#pragma once

#include <string>

#include "runtime/core/object.h"

namespace rt {

// A font file as the application ships it (TrueType or OpenType bytes); the text runtime reads
// its glyphs.
class Font final : public Object {
 public:
  Font(std::string name, std::string bytes) : Object(std::move(name)), bytes_(std::move(bytes)) {}

  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

}  // namespace rt
