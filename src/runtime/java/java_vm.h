#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <vector>

#include "runtime/java/java_class_def.h"
#include "runtime/java/java_convert.h"
#include "runtime/java/java_value.h"

namespace rt::java {

class JavaProxy;

// One call native code made into Java, as the call log keeps it.
struct JavaCall {
  bool isStatic = false;
  std::string className;
  // "<init>" for a constructor, the field's name for a static field read.
  std::string method;
  // The signature of the member that was called (the field's descriptor for a field read).
  std::string signature;
  std::vector<Value> args;

  // "org.json.JSONObject.<init>(\"{}\")": class, member and the arguments' texts.
  std::string Text() const;
};

// The Java side of the process, played by classes written in C++: a registry of classes by
// fully qualified name, calls into them by name with arguments checked against the registered
// signatures (a wrong type or count of arguments is java.lang.NoSuchMethodError, as a JNI
// lookup is), and the log of every call native code made. Holds the built-in classes from the
// start: java.lang.Object, String and Class, java.lang.reflect.Array, org.json.JSONObject,
// android.app.Activity and the engine's player class. Safe from any thread; bodies run on the
// calling thread, outside the registry's lock.
class JavaVM {
 public:
  // The process's Java side; never destroyed, so threads ending at exit still find it.
  static JavaVM& Instance();

  JavaVM(const JavaVM&) = delete;
  JavaVM& operator=(const JavaVM&) = delete;

  // Adds the class, replacing one of the same name.
  void Define(JavaClassDef def);
  bool HasClass(const std::string& name) const;
  // Throws java.lang.ClassNotFoundException when the class is not defined.
  void RequireClass(const std::string& name) const;
  // Whether an object of class `from` is a `to`: the same class, a superclass or interface
  // of it (transitively), java.lang.Object, or an array of assignable elements.
  bool IsAssignable(const std::string& from, const std::string& to) const;

  Value CallStatic(const std::string& className, const std::string& method, ResultKind result,
                   std::vector<Value> args);
  Value CallMethod(const JavaRef& self, const std::string& method, ResultKind result,
                   std::vector<Value> args);
  // A new instance; throws what the constructor throws.
  JavaRef NewObject(const std::string& className, std::vector<Value> args);
  Value GetStatic(const std::string& className, const std::string& field, ResultKind result);

  // For proxies: the declared signature of the interface's method taking these arguments;
  // throws java.lang.NoSuchMethodError when the interface declares none.
  JavaSignature ProxyMethod(const std::string& interfaceName, const std::string& method,
                            std::vector<Value>& args) const;

  // Calls kept in the log; the oldest go first.
  static constexpr std::size_t kMaxCalls = 10000;

  // The calls made through CallStatic, CallMethod, NewObject and GetStatic, in order (the last
  // kMaxCalls).
  std::vector<JavaCall> Calls() const;
  void ClearCalls();

  // Back to the start: the Java threads joined, by-name messages dropped, only the built-in
  // classes defined, the call log empty. For tests.
  void Reset();

 private:
  using Member = JavaClassDef::Member;

  JavaVM();
  void DefineBuiltins();
  // The member of the class (or its superclasses) with the name whose parameters take args;
  // throws NoSuchMethodError. `kind` is "static method", "method" or "constructor".
  Member Find(const std::string& className, const std::string& name, const char* kind,
              ResultKind result, std::vector<Value>& args) const;
  void Record(bool isStatic, const std::string& className, const std::string& method,
              const std::string& signature, const std::vector<Value>& args);

  mutable std::shared_mutex classes_mutex_;
  std::map<std::string, JavaClassDef> classes_;
  mutable std::mutex log_mutex_;
  std::deque<JavaCall> calls_;
};

}  // namespace rt::java
