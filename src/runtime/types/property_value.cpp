/*
 * Turns value kinds and positions inside nested values into text for messages. A ValuePath is a
 * chain of steps linked by parent pointers, so ToString has to climb from the innermost step
 * before it can write from the outermost. Error puts that text before a message and returns a
 * Status, while ThrowWrongValue throws.
 */
#include "runtime/types/property_value.h"

#include <stdexcept>
#include <vector>

#include "runtime/types/value_traits.h"

namespace rt {

const char* KindName(ValueKind kind) {
  switch (kind) {
    case ValueKind::Bool:
      return "bool";
    case ValueKind::Int32:
      return "int32";
    case ValueKind::Int64:
      return "int64";
    case ValueKind::Float:
      return "float";
    case ValueKind::Double:
      return "double";
    case ValueKind::String:
      return "string";
    case ValueKind::Vector2:
      return "Vector2";
    case ValueKind::Vector3:
      return "Vector3";
    case ValueKind::Vector4:
      return "Vector4";
    case ValueKind::Quaternion:
      return "Quaternion";
    case ValueKind::Color:
      return "Color";
    case ValueKind::Rect:
      return "Rect";
    case ValueKind::Enum:
      return "enum";
    case ValueKind::List:
      return "list";
    case ValueKind::Record:
      return "record";
    case ValueKind::Object:
      return "object reference";
  }
  // Reached for a number outside the enum, since the switch names each kind.
  return "unknown";
}

// Bool and Enum don't count as numbers, so TypeRegistry::Convert refuses both where an integer,
// float or double is wanted.
bool PropertyValue::IsNumber() const {
  switch (kind()) {
    case ValueKind::Int32:
    case ValueKind::Int64:
    case ValueKind::Float:
    case ValueKind::Double:
      return true;
    default:
      return false;
  }
}

// For root.Field("paths").Index(2).Field("speed") the steps are gathered as speed, 2, paths and
// written in reverse: "paths", "[2]", ".speed". The root has no parent and adds nothing, so its
// own text is empty.
std::string ValuePath::ToString() const {
  std::vector<const ValuePath*> steps;
  for (const ValuePath* step = this; step->parent_; step = step->parent_) {
    steps.push_back(step);
  }
  std::string text;
  for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
    const ValuePath& step = **it;
    if (step.index_ != kNoIndex) {
      text += '[';
      text += std::to_string(step.index_);
      text += ']';
    } else {
      if (!text.empty()) text += '.';
      text += step.name_;
    }
  }
  return text;
}

Status ValuePath::Error(std::string_view message) const {
  if (IsRoot()) return Status::Error(std::string(message));
  return Status::Error(ToString() + ": " + std::string(message));
}

namespace detail {
void ThrowWrongValue(ValueKind expected, const PropertyValue& value) {
  throw std::logic_error(std::string("a ") + KindName(value.kind()) +
                         " value was given where a converted " + KindName(expected) +
                         " value was expected");
}
}  // namespace detail

}  // namespace rt
