#include "runtime/java/java_vm.h"

#include <utility>

#include "runtime/java/java_builtins.h"
#include "runtime/java/java_exception.h"
#include "runtime/java/java_messages.h"
#include "runtime/java/java_object.h"
#include "runtime/java/java_threads.h"

namespace rt::java {
namespace {

constexpr const char* kObject = "java.lang.Object";

bool IsReference(const std::string& descriptor) {
  return descriptor.starts_with('L') || descriptor.starts_with('[');
}

// A string object passed back to Java is its text.
void Normalise(std::vector<Value>& args) {
  for (Value& arg : args) {
    if (arg.kind() != Value::Kind::Object) continue;
    if (const auto* text = dynamic_cast<const JavaString*>(arg.AsObject().get()))
      arg = Value(text->text());
  }
}

std::string SignatureOf(const std::vector<Value>& args, const std::string& result) {
  std::string signature = "(";
  for (const Value& arg : args) signature += arg.Descriptor();
  return signature + ")" + result;
}

const char* ResultDescriptor(ResultKind result) {
  switch (result) {
    case ResultKind::Void:
      return "V";
    case ResultKind::Boolean:
      return "Z";
    case ResultKind::Int:
      return "I";
    case ResultKind::Long:
      return "J";
    case ResultKind::String:
      return "Ljava/lang/String;";
    case ResultKind::Object:
      break;
  }
  return "Ljava/lang/Object;";
}

}  // namespace

bool ResultFits(ResultKind expected, const std::string& resultDescriptor) {
  if (expected == ResultKind::Object) return IsReference(resultDescriptor);
  return resultDescriptor == ResultDescriptor(expected);
}

Value CallMethod(const JavaRef& self, const std::string& method, ResultKind result,
                 std::vector<Value> args) {
  return JavaVM::Instance().CallMethod(self, method, result, std::move(args));
}

std::string JavaCall::Text() const {
  std::string text = className + "." + method;
  if (!signature.starts_with('(')) return text;
  text += "(";
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i > 0) text += ", ";
    text += args[i].Text();
  }
  return text + ")";
}

JavaVM& JavaVM::Instance() {
  static JavaVM* vm = new JavaVM();
  return *vm;
}

JavaVM::JavaVM() { DefineBuiltins(); }

void JavaVM::DefineBuiltins() { DefineBuiltinClasses(*this); }

void JavaVM::Define(JavaClassDef def) {
  std::unique_lock lock(classes_mutex_);
  const std::string name = def.name();
  classes_.insert_or_assign(name, std::move(def));
}

bool JavaVM::HasClass(const std::string& name) const {
  std::shared_lock lock(classes_mutex_);
  return classes_.contains(name);
}

void JavaVM::RequireClass(const std::string& name) const {
  if (!HasClass(name)) throw JavaException("java.lang.ClassNotFoundException", name);
}

bool JavaVM::IsAssignable(const std::string& from, const std::string& to) const {
  if (from == to || to == kObject) return true;
  if (from.starts_with('[') || to.starts_with('[')) {
    if (!from.starts_with('[') || !to.starts_with('[')) return false;
    const std::string from_element = ClassOfDescriptor(from.substr(1));
    const std::string to_element = ClassOfDescriptor(to.substr(1));
    return IsReference(from.substr(1)) && IsReference(to.substr(1)) &&
           IsAssignable(from_element, to_element);
  }
  std::vector<std::string> bases;
  {
    std::shared_lock lock(classes_mutex_);
    const auto found = classes_.find(from);
    if (found == classes_.end()) return false;
    if (found->first != kObject) bases.push_back(found->second.superclass());
    for (const std::string& base : found->second.interfaces()) bases.push_back(base);
  }
  for (const std::string& base : bases)
    if (IsAssignable(base, to)) return true;
  return false;
}

namespace {

bool Accepts(const JavaVM& vm, const std::string& parameter, const Value& arg) {
  switch (arg.kind()) {
    case Value::Kind::Null:
      return IsReference(parameter);
    case Value::Kind::Boolean:
      return parameter == "Z";
    case Value::Kind::Int:
      return parameter == "I";
    case Value::Kind::Long:
      return parameter == "J";
    case Value::Kind::String:
      return parameter == "Ljava/lang/String;" || parameter == "Ljava/lang/Object;" ||
             parameter == "Ljava/lang/CharSequence;";
    case Value::Kind::Object:
      break;
  }
  return IsReference(parameter) &&
         vm.IsAssignable(arg.AsObject()->getClassName(), ClassOfDescriptor(parameter));
}

bool Takes(const JavaVM& vm, const JavaSignature& signature, const std::vector<Value>& args) {
  if (signature.parameters.size() != args.size()) return false;
  for (std::size_t i = 0; i < args.size(); ++i)
    if (!Accepts(vm, signature.parameters[i], args[i])) return false;
  return true;
}

}  // namespace

JavaVM::Member JavaVM::Find(const std::string& className, const std::string& name,
                            const char* kind, ResultKind result, std::vector<Value>& args) const {
  Normalise(args);
  const bool is_static = std::string_view(kind) == "static method";
  const bool is_constructor = std::string_view(kind) == "constructor";
  std::string current = className;
  while (true) {
    std::vector<Member> candidates;
    std::string superclass;
    {
      std::shared_lock lock(classes_mutex_);
      const auto found = classes_.find(current);
      if (found == classes_.end()) {
        if (current == className) throw JavaException("java.lang.ClassNotFoundException", className);
        break;
      }
      const JavaClassDef& def = found->second;
      const std::vector<Member>& members =
          is_constructor ? def.constructors() : is_static ? def.statics() : def.methods();
      for (const Member& member : members)
        if (member.name == name) candidates.push_back(member);
      if (current != kObject && !is_constructor) superclass = def.superclass();
    }
    for (Member& member : candidates) {
      if (Takes(*this, member.parsed, args) && ResultFits(result, member.parsed.result))
        return std::move(member);
    }
    if (superclass.empty()) break;
    current = superclass;
  }
  throw JavaException("java.lang.NoSuchMethodError",
                      std::string("no ") + kind + " with name='" + name + "' signature='" +
                          SignatureOf(args, ResultDescriptor(result)) + "' in class " +
                          DescriptorOfClass(className));
}

void JavaVM::Record(bool isStatic, const std::string& className, const std::string& method,
                    const std::string& signature, const std::vector<Value>& args) {
  std::lock_guard lock(log_mutex_);
  calls_.push_back({isStatic, className, method, signature, args});
  if (calls_.size() > kMaxCalls) calls_.pop_front();
}

Value JavaVM::CallStatic(const std::string& className, const std::string& method,
                         ResultKind result, std::vector<Value> args) {
  Member member = Find(className, method, "static method", result, args);
  Record(true, className, method, member.signature, args);
  return member.static_body(args);
}

Value JavaVM::CallMethod(const JavaRef& self, const std::string& method, ResultKind result,
                         std::vector<Value> args) {
  if (!self) throw JavaException("java.lang.NullPointerException", "call of " + method + " on null");
  Member member = Find(self->getClassName(), method, "method", result, args);
  Record(false, self->getClassName(), method, member.signature, args);
  if (!member.instance_body)
    throw JavaException("java.lang.AbstractMethodError", self->getClassName() + "." + method);
  return member.instance_body(*self, args);
}

JavaRef JavaVM::NewObject(const std::string& className, std::vector<Value> args) {
  Member member = Find(className, "<init>", "constructor", ResultKind::Void, args);
  Record(true, className, "<init>", member.signature, args);
  return member.constructor_body(args);
}

Value JavaVM::GetStatic(const std::string& className, const std::string& field,
                        ResultKind result) {
  JavaClassDef::FieldGetter getter;
  std::string descriptor;
  {
    std::shared_lock lock(classes_mutex_);
    const auto found = classes_.find(className);
    if (found == classes_.end()) throw JavaException("java.lang.ClassNotFoundException", className);
    for (const JavaClassDef::Field& candidate : found->second.fields()) {
      if (candidate.name == field && ResultFits(result, candidate.descriptor)) {
        getter = candidate.getter;
        descriptor = candidate.descriptor;
      }
    }
  }
  if (!getter)
    throw JavaException("java.lang.NoSuchFieldError",
                        "no static field with name='" + field + "' signature='" +
                            ResultDescriptor(result) + "' in class " + DescriptorOfClass(className));
  Record(true, className, field, descriptor, {});
  return getter();
}

JavaSignature JavaVM::ProxyMethod(const std::string& interfaceName, const std::string& method,
                                  std::vector<Value>& args) const {
  Normalise(args);
  std::vector<JavaSignature> declared;
  {
    std::shared_lock lock(classes_mutex_);
    const auto found = classes_.find(interfaceName);
    if (found == classes_.end() || !found->second.isInterface())
      throw JavaException("java.lang.ClassNotFoundException", interfaceName);
    for (const Member& member : found->second.methods())
      if (member.name == method) declared.push_back(member.parsed);
  }
  for (JavaSignature& signature : declared)
    if (Takes(*this, signature, args)) return std::move(signature);
  throw JavaException("java.lang.NoSuchMethodError",
                      "no method with name='" + method + "' signature='" + SignatureOf(args, "") +
                          "' in interface " + DescriptorOfClass(interfaceName));
}

std::vector<JavaCall> JavaVM::Calls() const {
  std::lock_guard lock(log_mutex_);
  return std::vector<JavaCall>(calls_.begin(), calls_.end());
}

void JavaVM::ClearCalls() {
  std::lock_guard lock(log_mutex_);
  calls_.clear();
}

void JavaVM::Reset() {
  JavaThreads::JoinAll();
  JavaMessages::Clear();
  {
    std::unique_lock lock(classes_mutex_);
    classes_.clear();
  }
  DefineBuiltins();
  ClearCalls();
}

}  // namespace rt::java
