#include "runtime/java/java_exception.h"

#include <utility>

namespace rt::java {

JavaException::JavaException(std::string className, const std::string& message)
    : std::runtime_error(className + ": " + message), class_name_(std::move(className)) {}

}  // namespace rt::java
