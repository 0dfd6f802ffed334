/*
 * Implements a fixed-length array whose accessors each lock and copy; an index out of range throws
 * std::out_of_range, not a Java exception.
 */
#include "runtime/java/java_array.h"

#include <utility>

namespace rt::java {

// "java.lang.String" becomes "[Ljava.lang.String;", while an element class that is itself an array
// only gains a bracket: "[[Ljava.lang.String;".
JavaArray::JavaArray(const std::string& elementClass, std::size_t length)
    : JavaObject(elementClass.starts_with('[') ? "[" + elementClass : "[L" + elementClass + ";"),
      element_descriptor_(DescriptorOfClass(elementClass)),
      elements_(length) {}

std::size_t JavaArray::length() const {
  std::lock_guard lock(mutex_);
  return elements_.size();
}

Value JavaArray::Get(std::size_t index) const {
  std::lock_guard lock(mutex_);
  return elements_.at(index);
}

void JavaArray::Set(std::size_t index, Value value) {
  std::lock_guard lock(mutex_);
  elements_.at(index) = std::move(value);
}

std::vector<Value> JavaArray::Elements() const {
  std::lock_guard lock(mutex_);
  return elements_;
}

}  // namespace rt::java
