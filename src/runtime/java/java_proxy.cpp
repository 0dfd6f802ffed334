#include "runtime/java/java_proxy.h"

#include <utility>

#include "runtime/java/java_exception.h"
#include "runtime/java/java_vm.h"

namespace rt::java {

Value JavaProxy::Invoke(const std::string& method, std::vector<Value> args) {
  JavaVM::Instance().ProxyMethod(interfaceName(), method, args);
  const auto found = handlers_.find(method);
  if (found == handlers_.end())
    throw JavaException("java.lang.UnsupportedOperationException",
                        "the proxy of " + interfaceName() + " does not implement " + method);
  return found->second(args);
}

void JavaProxy::Implement(std::string method, Handler handler) {
  handlers_.insert_or_assign(std::move(method), std::move(handler));
}

}  // namespace rt::java
