#pragma once

#include <string>
#include <utility>

#include "engine/composite_format.h"
#include "engine/exceptions.h"

namespace Tessary {

// A setting that keeps its construction value until it is changed once; a second change is
// refused.
template <typename T>
class WriteOnce {
 public:
  explicit WriteOnce(T defaultValue) : value(std::move(defaultValue)) {}

  const T& Value() const { return value; }
  // Throws InvalidOperationException("Value already set") after the one permitted change,
  // keeping the old value.
  void SetValue(T newValue) {
    if (hasSetAfterConstructor) throw InvalidOperationException("Value already set");
    value = std::move(newValue);
    hasSetAfterConstructor = true;
  }

  operator const T&() const { return value; }

  // The value's standard text ("True" or "False" for a bool).
  std::string ToString() const { return FormatArg(value).ToString(); }

 private:
  T value;
  bool hasSetAfterConstructor = false;
};

}  // namespace Tessary
