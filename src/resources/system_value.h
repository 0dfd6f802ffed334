#pragma once

#include <utility>

#include "runtime/core/system_object.h"

namespace Tessary {

// A plain value handed to a one-object callback (ACTION_SYSOBJECT): the value itself, as a
// SystemObject. The receiver recovers it with std::dynamic_pointer_cast<T>(sender).
template <class T>
class SystemValue final : public rt::SystemObject, public T {
 public:
  explicit SystemValue(T value) : T(std::move(value)) {}
};

}  // namespace Tessary
