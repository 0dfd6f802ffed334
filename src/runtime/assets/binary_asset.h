#pragma once

#include <string>

#include "runtime/core/object.h"

namespace rt {

// Any other file as an asset: a plain blob of bytes.
class BinaryAsset final : public Object {
 public:
  BinaryAsset(std::string name, std::string bytes)
      : Object(std::move(name)), bytes_(std::move(bytes)) {}

  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

}  // namespace rt
