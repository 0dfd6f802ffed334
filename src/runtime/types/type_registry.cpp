/*
 * Holds the registered types and enums, found by name or by C++ type under one mutex, and converts
 * property values to a declared type. Registration takes two steps: Reserve claims the name and
 * the C++ type with a null entry, then Commit fills that entry or Cancel removes it. Until Commit,
 * lookups return null as if the type were unknown. Convert chooses by the wanted kind, calls
 * itself for list items, and reports failure as a Status that carries the path to the value.
 */
#include "runtime/types/type_registry.h"

#include <cxxabi.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <optional>

namespace rt {
namespace {

std::string Demangle(std::type_index type) {
  int status = 0;
  // The result is allocated with malloc, hence the free below, which accepts null. If demangling
  // fails, the raw type name is used.
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : type.name();
  std::free(demangled);
  return name;
}

// Shortest text that reads back as the same double.
std::string NumberText(double value) {
  // The shortest form of a double fits easily in 64 characters. to_chars writes no terminator, so
  // the string is built from the range. A float arrives widened and shows the extra digits: 0.1f
  // gives 0.10000000149011612.
  char buffer[64];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof(buffer), value);
  return error == std::errc() ? std::string(buffer, end) : std::string("?");
}

// The value of a number kind, as an integer of `name`'s range [min, max].
Result<std::int64_t> IntegerOf(const PropertyValue& value, std::int64_t min, std::int64_t max,
                               const char* name, const ValuePath& path) {
  // The value must be of a number kind: whatever isn't an integer is read as a float or double
  // below, and Get would throw std::bad_variant_access for a string.
  std::string text;
  if (value.kind() == ValueKind::Int32 || value.kind() == ValueKind::Int64) {
    const std::int64_t number =
        value.Is<std::int32_t>() ? value.Get<std::int32_t>() : value.Get<std::int64_t>();
    if (number >= min && number <= max) return number;
    text = std::to_string(number);
  } else {
    const double number = value.Is<float>() ? value.Get<float>() : value.Get<double>();
    // NaN differs from itself and is turned away here, as is 2.5. Infinity equals its own trunc
    // and fails the range check instead.
    if (number != std::trunc(number)) return path.Error(NumberText(number) + " is not an integer");
    // double(max) + 1 is the first value above the range for both 32 and 64 bits.
    if (number >= static_cast<double>(min) && number < static_cast<double>(max) + 1.0) {
      // Casting a double outside the int64 range is undefined, so the check comes first. For
      // int32, 2147483647.0 passes and 2147483648.0 doesn't. For int64, max already rounds up to
      // 2^63 as a double and adding 1.0 changes nothing, which is why the comparison is a strict
      // one.
      return static_cast<std::int64_t>(number);
    }
    text = NumberText(number);
  }
  return path.Error(text + " is out of range for " + name);
}

// An Int64 beyond 2^53 may be rounded: 9007199254740993 becomes 9007199254740992.
double DoubleOf(const PropertyValue& value) {
  switch (value.kind()) {
    case ValueKind::Int32:
      return value.Get<std::int32_t>();
    case ValueKind::Int64:
      return static_cast<double>(value.Get<std::int64_t>());
    case ValueKind::Float:
      return value.Get<float>();
    default:
      return value.Get<double>();
  }
}

}  // namespace

TypeRegistry& TypeRegistry::Global() {
  // Never destroyed, so static objects may still look types up while the process exits.
  static TypeRegistry* const registry = new TypeRegistry();
  return *registry;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  std::shared_lock lock(mutex_);
  auto named = types_.by_name.find(name);
  if (named == types_.by_name.end()) return nullptr;
  // at() finds the entry because Reserve and Cancel change both maps under one exclusive lock.
  return types_.by_type.at(named->second).get();
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
  std::shared_lock lock(mutex_);
  auto found = types_.by_type.find(type);
  return found == types_.by_type.end() ? nullptr : found->second.get();
}

const EnumInfo* TypeRegistry::FindEnum(std::string_view name) const {
  std::shared_lock lock(mutex_);
  auto named = enums_.by_name.find(name);
  if (named == enums_.by_name.end()) return nullptr;
  return enums_.by_type.at(named->second).get();
}

const EnumInfo* TypeRegistry::FindEnum(std::type_index type) const {
  std::shared_lock lock(mutex_);
  auto found = enums_.by_type.find(type);
  return found == enums_.by_type.end() ? nullptr : found->second.get();
}

// Find and FindEnum each take mutex_, so this must not be called with it held; Reserve uses
// Demangle in its messages instead.
std::string TypeRegistry::NameOf(std::type_index type) const {
  if (const TypeInfo* info = Find(type)) return info->name();
  if (const EnumInfo* info = FindEnum(type)) return info->name();
  return Demangle(type);
}

Status TypeRegistry::NotRegistered(std::type_index type) {
  return Status::Error(Demangle(type) + " is not a registered type");
}

void TypeRegistry::Reserve(const std::string& name, std::type_index type, bool is_enum) {
  if (name.empty()) {
    throw std::logic_error("the type " + Demangle(type) + " needs a name to be registered");
  }
  // Held over both the checks and the inserts, so two threads can't claim the same name. Types and
  // enums share one set of names, and a name that is reserved but not yet committed counts as
  // taken.
  std::unique_lock lock(mutex_);
  if (types_.by_name.count(name) || enums_.by_name.count(name)) {
    throw std::logic_error("the type name '" + name + "' is already registered");
  }
  if (types_.by_type.count(type) || enums_.by_type.count(type)) {
    throw std::logic_error("the C++ type " + Demangle(type) + " is already registered");
  }
  if (is_enum) {
    enums_.by_type.emplace(type, nullptr);
    enums_.by_name.emplace(name, type);
  } else {
    types_.by_type.emplace(type, nullptr);
    types_.by_name.emplace(name, type);
  }
}

void TypeRegistry::Commit(std::unique_ptr<TypeInfo> info) {
  std::unique_lock lock(mutex_);
  // Needs an earlier Reserve for the same C++ type, since the result of find is used unchecked.
  types_.by_type.find(info->cpp_type())->second = std::move(info);
}

void TypeRegistry::Commit(std::unique_ptr<EnumInfo> info) {
  std::unique_lock lock(mutex_);
  enums_.by_type.find(info->cpp_type())->second = std::move(info);
}

// Takes the same arguments as the Reserve it undoes, and belongs before Commit: it would erase a
// filled entry just the same.
void TypeRegistry::Cancel(const std::string& name, std::type_index type, bool is_enum) {
  std::unique_lock lock(mutex_);
  if (is_enum) {
    enums_.by_type.erase(type);
    enums_.by_name.erase(name);
  } else {
    types_.by_type.erase(type);
    types_.by_name.erase(name);
  }
}

// The text completes "expected ..." in Convert. Kinds without a case of their own use KindName, as
// in "a Vector3".
std::string TypeRegistry::Describe(const ValueType& type) const {
  switch (type.kind) {
    case ValueKind::Bool:
      return "a boolean";
    case ValueKind::Int32:
    case ValueKind::Int64:
      return "an integer";
    case ValueKind::Float:
    case ValueKind::Double:
      return "a number";
    case ValueKind::String:
      return "a string";
    case ValueKind::Enum:
      return "a name or value of " + NameOf(type.cpp_type);
    case ValueKind::List:
      return "a list";
    case ValueKind::Record:
      return "a " + NameOf(type.cpp_type) + " record";
    case ValueKind::Object:
      return "a reference to " + NameOf(type.cpp_type);
    default:
      return std::string("a ") + KindName(type.kind);
  }
}

// A break in the switch means the value's kind doesn't fit and leads to the general "expected ..."
// error at the end. Cases that can say more, such as a number out of range, return their own
// error.
Result<PropertyValue> TypeRegistry::Convert(const PropertyValue& value, const ValueType& type,
                                            const ValuePath& path) const {
  const ValueKind source = value.kind();
  switch (type.kind) {
    case ValueKind::Int32:
    case ValueKind::Int64: {
      if (!value.IsNumber()) break;
      if (type.kind == ValueKind::Int64) {
        Result<std::int64_t> number =
            IntegerOf(value, std::numeric_limits<std::int64_t>::min(),
                      std::numeric_limits<std::int64_t>::max(), "int64", path);
        if (!number) return number.status();
        return PropertyValue(number.value());
      }
      Result<std::int64_t> number =
          IntegerOf(value, std::numeric_limits<std::int32_t>::min(),
                    std::numeric_limits<std::int32_t>::max(), "int32", path);
      if (!number) return number.status();
      // IntegerOf has already held the number to the int32 range, so the cast loses nothing.
      return PropertyValue(static_cast<std::int32_t>(number.value()));
    }
    case ValueKind::Float: {
      if (!value.IsNumber()) break;
      if (source == ValueKind::Float) return value;
      const double number = DoubleOf(value);
      // Doubles from here on round to infinity: the largest float plus half its last step.
      constexpr double kFloatLimit = 0x1.ffffffp+127;
      // Infinity and NaN exist as floats and pass through, while a finite 1e39 is an error rather
      // than becoming infinity. Smaller values round to the nearest float.
      if (std::isfinite(number) && std::fabs(number) >= kFloatLimit) {
        return path.Error(NumberText(number) + " is out of range for float");
      }
      return PropertyValue(static_cast<float>(number));
    }
    case ValueKind::Double:
      if (!value.IsNumber()) break;
      return PropertyValue(DoubleOf(value));
    case ValueKind::Enum: {
      const EnumInfo* info = FindEnum(type.cpp_type);
      if (!info) return path.Error(Demangle(type.cpp_type) + " is not a registered enum");
      if (const EnumValue* own = value.TryGet<EnumValue>()) {
        // The number isn't looked up here, so an EnumValue of the right type passes even when no
        // name is registered for it. Plain numbers below do need a name.
        if (own->type == type.cpp_type) return value;
        break;
      }
      if (const std::string* name = value.TryGet<std::string>()) {
        if (std::optional<std::int64_t> number = info->ValueOf(*name)) {
          return PropertyValue(EnumValue{type.cpp_type, *number});
        }
        return path.Error("'" + *name + "' is not a name of " + info->name());
      }
      if (!value.IsNumber()) break;
      Result<std::int64_t> number =
          IntegerOf(value, std::numeric_limits<std::int64_t>::min(),
                    std::numeric_limits<std::int64_t>::max(), "int64", path);
      // A failure in IntegerOf isn't returned as it stands, so that 2.5 reads "2.5 is not a value
      // of ..." like any other number without a name.
      if (number && info->NameOf(number.value())) {
        return PropertyValue(EnumValue{type.cpp_type, number.value()});
      }
      const std::string text =
          number ? std::to_string(number.value()) : NumberText(DoubleOf(value));
      return path.Error(text + " is not a value of " + info->name());
    }
    case ValueKind::List: {
      const PropertyValue::List* items = value.TryGet<PropertyValue::List>();
      if (!items) break;
      PropertyValue::List converted;
      converted.reserve(items->size());
      for (std::size_t i = 0; i < items->size(); ++i) {
        // The first item that fails ends the conversion, and no partial list is returned.
        // Converting the list 1, 2.5 to int32 at the path "sizes" gives "sizes[1]: 2.5 is not an
        // integer".
        Result<PropertyValue> item = Convert((*items)[i], *type.element, path.Index(i));
        if (!item) return item.status();
        converted.push_back(std::move(item).value());
      }
      return PropertyValue(std::move(converted));
    }
    case ValueKind::Record: {
      const RecordValue* record = value.TryGet<RecordValue>();
      // The C++ type must match exactly; a record of a derived type is refused.
      if (record && record->type() == type.cpp_type) return value;
      break;
    }
    case ValueKind::Object: {
      const Ref<Object>* ref = value.TryGet<Ref<Object>>();
      if (!ref) break;
      const Object* object = ref->get();
      // An empty reference fits any object type and is tested first, because accepts_object needs
      // a live object.
      if (!object || type.accepts_object(*object)) return value;
      break;
    }
    default:
      // Bool, String, the vectors, Quaternion, Color and Rect are never converted: the number 1 is
      // no boolean.
      if (source == type.kind) return value;
      break;
  }
  return path.Error("expected " + Describe(type));
}

}  // namespace rt
