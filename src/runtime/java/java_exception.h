#pragma once

#include <stdexcept>
#include <string>

namespace rt::java {

// A Java exception thrown by Java code (a stand-in class or a proxy) and raised into the caller,
// as a failing JNI call does. what() is the exception's Java text, "<class>: <message>".
class JavaException : public std::runtime_error {
 public:
  JavaException(std::string className, const std::string& message);

  const std::string& className() const { return class_name_; }

 private:
  std::string class_name_;
};

}  // namespace rt::java
