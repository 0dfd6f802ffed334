/*
 * Makes a handle whose construction fails at once if the class is not defined.
 */
#include "runtime/java/java_class.h"

#include <utility>

#include "runtime/java/java_messages.h"

namespace rt::java {

JavaClass::JavaClass(std::string name) : name_(std::move(name)) {
  JavaMessages::EnsurePump();
  JavaVM::Instance().RequireClass(name_);
}

}  // namespace rt::java
