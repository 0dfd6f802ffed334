#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "runtime/java/java_object.h"

namespace rt::java {

// A native object implementing a Java interface by name, handed to Java code as a listener or
// callback. Java code calls its methods through Invoke, on threads of its own: a subclass
// implements them in its constructor and keeps whatever state they share behind a lock.
class JavaProxy : public JavaObject {
 public:
  using Handler = std::function<Value(JavaArgs args)>;

  // The interface must be defined in the JavaVM when the proxy is invoked.
  explicit JavaProxy(std::string interfaceName) : JavaObject(std::move(interfaceName)) {}

  const std::string& interfaceName() const { return getClassName(); }

  // Calls the interface method by name: the arguments are checked against the interface's
  // declaration (java.lang.NoSuchMethodError otherwise); a method the proxy does not implement
  // throws java.lang.UnsupportedOperationException. Any thread.
  Value Invoke(const std::string& method, std::vector<Value> args);

 protected:
  // Implements one method of the interface; only in the subclass's constructor.
  void Implement(std::string method, Handler handler);

 private:
  std::map<std::string, Handler> handlers_;
};

}  // namespace rt::java
