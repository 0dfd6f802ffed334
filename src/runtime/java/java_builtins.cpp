/*
 * Supplies the Java classes that are defined before any SDK: the language basics, reflective
 * arrays, JSON objects and the engine's activity. DefineBuiltinClasses registers them all, and the
 * lambdas turn bad arguments into the JavaException that Java callers expect. The array bodies
 * check their arguments through ArrayArgument and IndexIn before they touch a JavaArray, and the
 * JSON bodies work on the document that JsonObject parsed when it was constructed.
 */
#include "runtime/java/java_builtins.h"

#include <cstdint>

#include <rapidjson/error/en.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "runtime/java/java_array.h"
#include "runtime/java/java_exception.h"
#include "runtime/java/java_vm.h"

namespace rt::java {
namespace {

constexpr const char* kObjectClass = "java.lang.Object";

// Null and a non-array object end in the same IllegalArgumentException. The reference is borrowed
// from the argument, so it must not outlive the call.
JavaArray& ArrayArgument(const Value& value) {
  auto* array = value.IsNull() ? nullptr : dynamic_cast<JavaArray*>(value.AsObject().get());
  if (array == nullptr) throw JavaException("java.lang.IllegalArgumentException", "Argument is not an array");
  return *array;
}

// Accepts 0 to length - 1; for a length of 3, index 3 throws with "length=3; index=3". An array
// never changes its length, so the result still holds when Get or Set locks the array again.
std::size_t IndexIn(const JavaArray& array, std::int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= array.length())
    throw JavaException("java.lang.ArrayIndexOutOfBoundsException",
                        "length=" + std::to_string(array.length()) + "; index=" + std::to_string(index));
  return static_cast<std::size_t>(index);
}

void DefineReflectArray(JavaVM& vm) {
  vm.Define(
      JavaClassDef("java.lang.reflect.Array")
          .Static("newInstance", "(Ljava/lang/Class;I)Ljava/lang/Object;",
                  [](JavaArgs args) -> Value {
                    // Must come before the cast below, which dereferences the object.
                    if (args[0].IsNull()) throw JavaException("java.lang.NullPointerException", "componentType == null");
                    const auto& type = dynamic_cast<const JavaClassObject&>(*args[0].AsObject());
                    // Checked while the number is still signed: converted to size_t, -1 would
                    // become an enormous length.
                    if (args[1].AsInt() < 0)
                      throw JavaException("java.lang.NegativeArraySizeException",
                                          std::to_string(args[1].AsInt()));
                    return std::make_shared<JavaArray>(type.name(),
                                                       static_cast<std::size_t>(args[1].AsInt()));
                  })
          .Static("getLength", "(Ljava/lang/Object;)I",
                  [](JavaArgs args) -> Value {
                    return static_cast<std::int32_t>(ArrayArgument(args[0]).length());
                  })
          .Static("get", "(Ljava/lang/Object;I)Ljava/lang/Object;",
                  [](JavaArgs args) -> Value {
                    JavaArray& array = ArrayArgument(args[0]);
                    return array.Get(IndexIn(array, args[1].AsInt()));
                  })
          .Static("set", "(Ljava/lang/Object;ILjava/lang/Object;)V", [&vm](JavaArgs args) -> Value {
            JavaArray& array = ArrayArgument(args[0]);
            const std::size_t index = IndexIn(array, args[1].AsInt());
            const Value& element = args[2];
            // Null fits any array. Other elements are compared by class, with both descriptors
            // turned into class names first, so a String[] refuses a JSONObject.
            if (!element.IsNull() &&
                !vm.IsAssignable(ClassOfDescriptor(element.Descriptor()),
                                 ClassOfDescriptor(array.elementDescriptor())))
              throw JavaException("java.lang.IllegalArgumentException", "array element type mismatch");
            array.Set(index, element);
            return {};
          }));
}

void DefineJsonObject(JavaVM& vm) {
  vm.Define(JavaClassDef("org.json.JSONObject")
                .Constructor("(Ljava/lang/String;)V",
                             [](JavaArgs args) -> JavaRef {
                               if (args[0].IsNull())
                                 throw JavaException("java.lang.NullPointerException", "json == null");
                               return std::make_shared<JsonObject>(args[0].AsString());
                             })
                .Method("toString", "()Ljava/lang/String;",
                        [](JavaObject& self, JavaArgs) -> Value {
                          return dynamic_cast<JsonObject&>(self).ToString();
                        })
                .Method("has", "(Ljava/lang/String;)Z",
                        [](JavaObject& self, JavaArgs args) -> Value {
                          const auto& document = dynamic_cast<JsonObject&>(self).document();
                          // True for a member whose value is JSON null as well, since only the
                          // name is looked up.
                          return document.HasMember(args[0].AsString().c_str());
                        })
                .Method("optString", "(Ljava/lang/String;)Ljava/lang/String;",
                        [](JavaObject& self, JavaArgs args) -> Value {
                          const auto& document = dynamic_cast<JsonObject&>(self).document();
                          const auto found = document.FindMember(args[0].AsString().c_str());
                          // A missing member and one that is not a string look the same to the
                          // caller: for {"n":5}, both "n" and "x" give empty text.
                          if (found == document.MemberEnd() || !found->value.IsString()) return "";
                          // The explicit length keeps text that contains a null character whole.
                          return std::string(found->value.GetString(), found->value.GetStringLength());
                        }));
}

}  // namespace

// Throws from the constructor, so every JsonObject that exists holds a parsed JSON object. The
// lookups in `has` and `optString` depend on that, as rapidjson allows member access on objects
// only.
JsonObject::JsonObject(const std::string& text) : JavaObject("org.json.JSONObject") {
  document_.Parse(text.c_str(), text.size());
  if (document_.HasParseError())
    throw JavaException("org.json.JSONException",
                        std::string(rapidjson::GetParseError_En(document_.GetParseError())) +
                            " at character " + std::to_string(document_.GetErrorOffset()));
  // Valid JSON can still be refused here: "[1]" parses without error but is an array.
  if (!document_.IsObject())
    throw JavaException("org.json.JSONException", "Value is not a JSONObject");
}

// Writes the parsed document again instead of returning the source text, so whitespace between
// tokens is gone while members keep their order.
std::string JsonObject::ToString() const {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  document_.Accept(writer);
  return std::string(buffer.GetString(), buffer.GetSize());
}

void DefineBuiltinClasses(JavaVM& vm) {
  vm.Define(JavaClassDef(kObjectClass)
                .Constructor("()V", [](JavaArgs) -> JavaRef { return std::make_shared<JavaObject>(kObjectClass); })
                .Method("toString", "()Ljava/lang/String;", [](JavaObject& self, JavaArgs) -> Value {
                  // The low 24 bits of the address, in decimal. Two live objects can share them,
                  // so the text is no unique key.
                  return self.getClassName() + "@" +
                         std::to_string(reinterpret_cast<std::uintptr_t>(&self) & 0xffffff);
                }));
  vm.Define(JavaClassDef("java.lang.String")
                .Implements("java.lang.CharSequence")
                .Constructor("(Ljava/lang/String;)V", [](JavaArgs args) -> JavaRef {
                  if (args[0].IsNull()) throw JavaException("java.lang.NullPointerException", "original == null");
                  return std::make_shared<JavaString>(args[0].AsString());
                }));
  vm.Define(JavaClassDef("java.lang.CharSequence").Interface());
  vm.Define(JavaClassDef("java.lang.Class"));
  DefineReflectArray(vm);
  DefineJsonObject(vm);
  vm.Define(JavaClassDef("android.app.Activity"));
  // The superclass link matters for currentActivity below: the field is declared as
  // android.app.Activity but holds an object of this class.
  vm.Define(JavaClassDef(kActivityClass).Extends("android.app.Activity"));
  vm.Define(JavaClassDef(kPlayerClass)
                .StaticField("currentActivity", "Landroid/app/Activity;", []() -> Value {
                  // Made on the first read and kept, so every read gives the same activity and
                  // comparisons by reference hold.
                  static const JavaRef activity = std::make_shared<JavaObject>(kActivityClass);
                  return activity;
                }));
}

}  // namespace rt::java
