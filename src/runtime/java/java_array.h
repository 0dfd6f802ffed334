#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

#include "runtime/java/java_object.h"

namespace rt::java {

// A Java array of references, made by java.lang.reflect.Array.newInstance; its elements start
// null. Safe from any thread.
class JavaArray final : public JavaObject {
 public:
  // elementClass: "java.lang.String" makes a String[] ("[Ljava.lang.String;").
  JavaArray(const std::string& elementClass, std::size_t length);

  // "Ljava/lang/String;" for a String[].
  const std::string& elementDescriptor() const { return element_descriptor_; }
  std::size_t length() const;
  Value Get(std::size_t index) const;
  void Set(std::size_t index, Value value);
  std::vector<Value> Elements() const;

 private:
  std::string element_descriptor_;
  mutable std::mutex mutex_;
  std::vector<Value> elements_;
};

}  // namespace rt::java
