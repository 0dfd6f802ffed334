/*
 * Collects a class description through chained calls, each changing this object and returning it.
 * Signatures are parsed when a member is added, so later users find the parsed form beside the
 * text. Nothing reaches the JavaVM until the finished definition is passed to its Define.
 */
#include "runtime/java/java_class_def.h"

#include <stdexcept>
#include <utility>

namespace rt::java {

JavaClassDef& JavaClassDef::Extends(std::string superclass) {
  superclass_ = std::move(superclass);
  return *this;
}

JavaClassDef& JavaClassDef::Implements(std::string interfaceName) {
  interfaces_.push_back(std::move(interfaceName));
  return *this;
}

JavaClassDef& JavaClassDef::Interface() {
  interface_ = true;
  return *this;
}

JavaClassDef& JavaClassDef::Declare(std::string method, const std::string& signature) {
  // The last three fields are the static, instance and constructor bodies, in that order. A
  // declared method leaves all three empty, whereas the functions below fill exactly one.
  methods_.push_back({std::move(method), signature, JavaSignature::Parse(signature), {}, {}, {}});
  return *this;
}

JavaClassDef& JavaClassDef::Static(std::string method, const std::string& signature,
                                   StaticBody body) {
  statics_.push_back(
      {std::move(method), signature, JavaSignature::Parse(signature), std::move(body), {}, {}});
  return *this;
}

JavaClassDef& JavaClassDef::Method(std::string method, const std::string& signature,
                                   InstanceBody body) {
  // Appends without looking for the same name, so overloads sit side by side and differ by
  // signature.
  methods_.push_back(
      {std::move(method), signature, JavaSignature::Parse(signature), {}, std::move(body), {}});
  return *this;
}

JavaClassDef& JavaClassDef::Constructor(const std::string& signature, ConstructorBody body) {
  JavaSignature parsed = JavaSignature::Parse(signature);
  // "()V" passes, while "()Z" throws as the class is being described, before any instance is made.
  if (parsed.result != "V") throw std::invalid_argument("a Java constructor returns void");
  constructors_.push_back({"<init>", signature, std::move(parsed), {}, {}, std::move(body)});
  return *this;
}

JavaClassDef& JavaClassDef::StaticField(std::string field, std::string descriptor,
                                        FieldGetter getter) {
  fields_.push_back({std::move(field), std::move(descriptor), std::move(getter)});
  return *this;
}

}  // namespace rt::java
