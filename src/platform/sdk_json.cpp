/*
 * Converts parsed JSON into registered records, driven by each type's property list. Fill looks up
 * a member per writable property and hands it to ValueOf, which picks a reader by the field's
 * kind. Records go back through Fill and lists through ValueOf, so nesting is handled by
 * recursion. An error stops the read and gains its field name or index at each level on the way
 * out.
 */
#include "platform/sdk_json.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "runtime/types/type_info.h"

namespace SdkJson {
namespace {

using rt::PropertyValue;
using rt::Result;
using rt::Status;
using rt::ValueKind;


// Takes 3, 3.0 and "3"; refuses 3.5 and 3000000000, which does not fit 32 bits.
Result<std::int32_t> Int32Of(const rapidjson::Value& json) {
  if (json.IsInt()) return std::int32_t{json.GetInt()};
  if (json.IsDouble()) {
    const double number = json.GetDouble();
    // The range test must come before the cast, because converting a double that does not fit is
    // undefined behaviour.
    if (std::floor(number) == number && number >= std::numeric_limits<std::int32_t>::min() &&
        number <= std::numeric_limits<std::int32_t>::max())
      return static_cast<std::int32_t>(number);
  }
  if (json.IsString()) {
    const char* begin = json.GetString();
    const char* end = begin + json.GetStringLength();
    std::int32_t number = 0;
    const auto [last, error] = std::from_chars(begin, end, number);
    // The whole text must be the number: "-12" passes, while "12a", "+12", " 12", an empty text
    // and an overflowing number fail.
    if (error == std::errc() && last == end && begin != end) return number;
  }
  return Status::Error("expected a 32-bit integer");
}

// Only these spellings count: "TRUE", "1" and the number 1 are errors.
Result<bool> BoolOf(const rapidjson::Value& json) {
  if (json.IsBool()) return json.GetBool();
  if (json.IsString()) {
    const std::string_view text(json.GetString(), json.GetStringLength());
    if (text == "true" || text == "True") return true;
    if (text == "false" || text == "False") return false;
  }
  return Status::Error("expected a bool");
}

Result<PropertyValue> ValueOf(const rt::TypeRegistry& registry, const rt::ValueType& type,
                              const PropertyValue& current, const rapidjson::Value& json);

Result<PropertyValue> RecordOf(const rt::TypeRegistry& registry, const rt::ValueType& type,
                               const PropertyValue& current, const rapidjson::Value& json) {
  if (!json.IsObject()) return Status::Error("expected an object");
  const rt::TypeInfo* nested = registry.Find(type.cpp_type);
  if (nested == nullptr) return rt::TypeRegistry::NotRegistered(type.cpp_type);
  // Starts from the field's current value, so members missing from the nested object keep what
  // they had.
  PropertyValue record = current;
  Status status = Fill(*nested, record.Get<rt::RecordValue>().data(), json);
  if (!status) return status;
  return record;
}

Result<PropertyValue> ListOf(const rt::TypeRegistry& registry, const rt::ValueType& type,
                             const rapidjson::Value& json) {
  if (!json.IsArray()) return Status::Error("expected an array");
  PropertyValue::List items;
  items.reserve(json.Size());
  for (rapidjson::SizeType i = 0; i < json.Size(); ++i) {
    Result<PropertyValue> item =
        ValueOf(registry, *type.element, type.element->make_default(), json[i]);
    if (!item) return Status::Error(Located("[" + std::to_string(i) + "]", item.status()));
    items.push_back(std::move(item.value()));
  }
  return PropertyValue(std::move(items));
}

Result<PropertyValue> ValueOf(const rt::TypeRegistry& registry, const rt::ValueType& type,
                              const PropertyValue& current, const rapidjson::Value& json) {
  switch (type.kind) {
    case ValueKind::String: {
      Result<std::string> text = TextOf(json);
      if (!text) return text.status();
      return PropertyValue(std::move(text.value()));
    }
    case ValueKind::Int32: {
      Result<std::int32_t> number = Int32Of(json);
      if (!number) return number.status();
      return PropertyValue(number.value());
    }
    case ValueKind::Bool: {
      Result<bool> flag = BoolOf(json);
      if (!flag) return flag.status();
      return PropertyValue(flag.value());
    }
    case ValueKind::Record:
      return RecordOf(registry, type, current, json);
    case ValueKind::List:
      return ListOf(registry, type, json);
    // An unsupported kind fails the whole read, but only when the reply holds a non-null member
    // for that field.
    default:
      return Status::Error(std::string("a field of kind ") + rt::KindName(type.kind) +
                           " is not read from an SDK reply");
  }
}

}  // namespace

Result<std::string> TextOf(const rapidjson::Value& json) {
  if (json.IsString()) return std::string(json.GetString(), json.GetStringLength());
  if (json.IsBool()) return std::string(json.GetBool() ? "true" : "false");
  if (json.IsNumber()) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    // Written anew from the parsed number, so 1.50 comes out as 1.5.
    json.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
  }
  return Status::Error("expected a text");
}

// Properties are set one by one, so after an error the earlier ones are already changed. Read
// avoids passing on such a half-filled record by returning only the error; a direct caller must
// allow for it.
Status Fill(const rt::TypeInfo& type, void* instance, const rapidjson::Value& json) {
  if (!json.IsObject()) return Status::Error("expected an object");
  for (const rt::PropertyInfo* property : type.Properties()) {
    if (property->IsReadOnly()) continue;
    const auto member = json.FindMember(property->name().c_str());
    if (member == json.MemberEnd() || member->value.IsNull()) continue;
    Result<PropertyValue> value = ValueOf(type.registry(), property->type(),
                                          type.Get(instance, *property), member->value);
    if (!value) return Status::Error(Located(property->name(), value.status()));
    Status set = type.Set(instance, *property, value.value());
    if (!set) return set;
  }
  return Status::Ok();
}

// An inner "[2]: expected a text" under "ads" becomes "ads[2]: expected a text"; other messages
// are joined with ": ".
std::string Located(std::string_view field, const Status& inner) {
  return std::string(field) + (inner.message().starts_with("[") ? "" : ": ") + inner.message();
}

std::string WriteTexts(const std::vector<std::string>& texts) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  writer.StartArray();
  for (const std::string& text : texts)
    writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
  writer.EndArray();
  return std::string(buffer.GetString(), buffer.GetSize());
}

}  // namespace SdkJson
