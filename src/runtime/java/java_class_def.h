#pragma once

#include <functional>
#include <string>
#include <vector>

#include "runtime/java/java_signature.h"
#include "runtime/java/java_value.h"

namespace rt::java {

// A Java class (or interface) written in C++ for the stand-in: its name, its superclass and
// interfaces, and its members with their JNI signatures. Bodies get arguments already checked
// against the signature and return a value of the declared result (null for void). Bodies may
// run on any thread.
//   JavaClassDef("org.json.JSONObject")
//       .Constructor("(Ljava/lang/String;)V", [](JavaArgs a) { ... })
//       .Method("toString", "()Ljava/lang/String;", [](JavaObject& self, JavaArgs) { ... });
class JavaClassDef {
 public:
  using StaticBody = std::function<Value(JavaArgs args)>;
  using InstanceBody = std::function<Value(JavaObject& self, JavaArgs args)>;
  using ConstructorBody = std::function<JavaRef(JavaArgs args)>;
  using FieldGetter = std::function<Value()>;

  struct Member {
    std::string name;
    std::string signature;
    JavaSignature parsed;
    StaticBody static_body;
    InstanceBody instance_body;
    ConstructorBody constructor_body;
  };
  struct Field {
    std::string name;
    std::string descriptor;
    FieldGetter getter;
  };

  explicit JavaClassDef(std::string name) : name_(std::move(name)) {}

  JavaClassDef& Extends(std::string superclass);
  JavaClassDef& Implements(std::string interfaceName);
  // Makes this an interface: its methods are declared (Declare) and implemented by proxies.
  JavaClassDef& Interface();
  JavaClassDef& Declare(std::string method, const std::string& signature);
  JavaClassDef& Static(std::string method, const std::string& signature, StaticBody body);
  JavaClassDef& Method(std::string method, const std::string& signature, InstanceBody body);
  JavaClassDef& Constructor(const std::string& signature, ConstructorBody body);
  JavaClassDef& StaticField(std::string field, std::string descriptor, FieldGetter getter);

  const std::string& name() const { return name_; }
  const std::string& superclass() const { return superclass_; }
  const std::vector<std::string>& interfaces() const { return interfaces_; }
  bool isInterface() const { return interface_; }
  const std::vector<Member>& statics() const { return statics_; }
  const std::vector<Member>& methods() const { return methods_; }
  const std::vector<Member>& constructors() const { return constructors_; }
  const std::vector<Field>& fields() const { return fields_; }

 private:
  std::string name_;
  std::string superclass_ = "java.lang.Object";
  std::vector<std::string> interfaces_;
  bool interface_ = false;
  std::vector<Member> statics_;
  std::vector<Member> methods_;
  std::vector<Member> constructors_;
  std::vector<Field> fields_;
};

}  // namespace rt::java
