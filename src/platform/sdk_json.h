#pragma once

#include <rapidjson/document.h>

#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/status.h"
#include "runtime/types/json_record.h"
#include "runtime/types/type_registry.h"

// Reads the SDKs' JSON replies into registered records by field name. The SDKs are loose about
// types, so a text field also takes a number (its JSON text) or a bool ("true", "false"), an
// integer field also takes a text holding a decimal integer, and null counts as missing. A
// missing member keeps the field's value; unknown members are ignored; a nested record (an error
// inside an ad) is read from an object. Errors name the field, never its value, so a reply's
// identifiers and purchase data never reach a log through them. Any thread.
namespace SdkJson {

// Fills an instance of `type` (a pointer to its C++ type) from a JSON object.
rt::Status Fill(const rt::TypeInfo& type, void* instance, const rapidjson::Value& json);

// A text read leniently: texts as they are, numbers as their JSON text, bools as "true" or
// "false"; an error for anything else.
rt::Result<std::string> TextOf(const rapidjson::Value& json);

// "field: message", or "field[2]: message" when the message starts at an element.
std::string Located(std::string_view field, const rt::Status& inner);

// A new T filled from a JSON object.
template <class T>
rt::Result<T> Read(const rapidjson::Value& json) {
  const rt::TypeInfo* type = rt::TypeRegistry::Global().Find<T>();
  if (type == nullptr) return rt::TypeRegistry::NotRegistered(typeid(T));
  T record{};
  rt::Status status = Fill(*type, &record, json);
  if (!status) return status;
  return record;
}

// A new T filled from JSON text holding an object.
template <class T>
rt::Result<T> ReadText(std::string_view text) {
  rt::Result<rapidjson::Document> document = rt::ParseJson(text);
  if (!document) return document.status();
  return Read<T>(document.value());
}

// The elements of a JSON array: records, or texts for T = std::string.
template <class T>
rt::Result<std::vector<T>> ReadArray(const rapidjson::Value& json) {
  if (!json.IsArray()) return rt::Status::Error("expected an array");
  std::vector<T> items;
  items.reserve(json.Size());
  for (rapidjson::SizeType i = 0; i < json.Size(); ++i) {
    rt::Result<T> item = [&]() -> rt::Result<T> {
      if constexpr (std::is_same_v<T, std::string>)
        return TextOf(json[i]);
      else
        return Read<T>(json[i]);
    }();
    if (!item) return rt::Status::Error(Located("[" + std::to_string(i) + "]", item.status()));
    items.push_back(std::move(item.value()));
  }
  return items;
}

// A JSON array of texts.
std::string WriteTexts(const std::vector<std::string>& texts);

}  // namespace SdkJson
