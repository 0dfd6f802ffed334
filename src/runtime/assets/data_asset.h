#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "runtime/core/object.h"
#include "runtime/core/status.h"

namespace rt {

// A data asset: an engine object of a type the system registers by name (with a factory),
// its fields filled by name from JSON:
//
//   {"type": "CurveAsset", "fields": {"curve": {"keys": [{"time": 0, "value": 1}]}}}
//
// "fields" is optional (the factory's values stand); references to other objects must be null.
// Fails, saying why, for text that is not such an object, a type that is not registered or not
// an engine type with a factory, and for fields the type cannot take.
Result<std::shared_ptr<Object>> ReadDataAsset(std::string name, std::string_view json);

}  // namespace rt
