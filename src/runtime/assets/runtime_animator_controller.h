#pragma once

#include <string>

#include "runtime/core/object.h"

namespace rt {

// An animator's state machine as the application ships it (its JSON description); the
// animation runtime builds the states from it.
class RuntimeAnimatorController final : public Object {
 public:
  RuntimeAnimatorController(std::string name, std::string json)
      : Object(std::move(name)), json_(std::move(json)) {}

  const std::string& json() const { return json_; }

 private:
  std::string json_;
};

}  // namespace rt
