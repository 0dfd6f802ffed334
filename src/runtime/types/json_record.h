#pragma once

#include <rapidjson/document.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "runtime/core/object.h"
#include "runtime/core/status.h"
#include "runtime/types/property_value.h"
#include "runtime/types/type_info.h"
#include "runtime/types/type_registry.h"

// Records read from and written to JSON by field name, through the type registry: one JSON object
// per record, one member per property (by its registered name). Reading sets each known member;
// unknown members and read-only properties are ignored, missing ones keep what the record holds.
// Vector2/3/4 and Quaternion read from {"x", "y", "z", "w"}, Color from {"r", "g", "b", "a"},
// Rect from {"x", "y", "width", "height"}, each missing key keeping its component; an enum from
// its name or its number (written as its number); a list from an array, each element starting
// from a default value; a nested record from an object, starting from what the field holds.
// Any problem fails the whole read with the path of the value ("paths[2].speed: expected a
// number"), and leaves the record as it was.
namespace rt {

// Deepest nesting of arrays and objects that is read or written.
inline constexpr int kMaxJsonRecordDepth = 128;

// Turns the JSON of an engine-object reference into the object (none for an empty reference), or
// says why it cannot. JSON null always reads as none without asking.
using JsonObjectResolver =
    std::function<Result<Ref<Object>>(const rapidjson::Value& json, const ValueType& expected)>;
// Writes a live engine-object reference as JSON into out; none is always written as null.
using JsonObjectWriter = std::function<Status(const Ref<Object>& object, rapidjson::Value& out,
                                              rapidjson::Document::AllocatorType& alloc)>;

struct JsonReadOptions {
  // Where the typed forms below find T; the process's registry when null. The forms that take a
  // TypeInfo use its registry.
  const TypeRegistry* registry = nullptr;
  // Without one, a reference other than null is an error.
  JsonObjectResolver resolve_object;
};

struct JsonWriteOptions {
  const TypeRegistry* registry = nullptr;
  // Without one, a live reference is an error.
  JsonObjectWriter write_object;
};

// Parses JSON text (UTF-8, validated; a leading byte-order mark is skipped). Malformed text and
// nesting deeper than kMaxJsonRecordDepth give an error with the byte offset.
Result<rapidjson::Document> ParseJson(std::string_view text);

// Fills an instance of `type` (a pointer to its C++ type) from a JSON object.
Status FillRecord(const TypeInfo& type, void* instance, const rapidjson::Value& json,
                  const JsonReadOptions& options = {});
// A new instance from the type's factory, filled from a JSON object.
Result<std::shared_ptr<void>> ReadRecord(const TypeInfo& type, const rapidjson::Value& json,
                                         const JsonReadOptions& options = {});
Result<std::shared_ptr<void>> ReadRecordFromText(const TypeInfo& type, std::string_view text,
                                                 const JsonReadOptions& options = {});

// The record as JSON text, its properties in registration order (the base's first); read-only
// properties are left out. Non-finite numbers and text that is not UTF-8 are errors.
Result<std::string> WriteRecord(const TypeInfo& type, const void* instance,
                                const JsonWriteOptions& options = {});

namespace detail {
const TypeRegistry& RegistryOf(const TypeRegistry* registry);
}  // namespace detail

// Fills a registered record or engine object (see TypeRegistry::Bind).
template <class T>
requires(!std::is_const_v<T>) Status
    FillRecord(T& instance, const rapidjson::Value& json, const JsonReadOptions& options = {}) {
  auto bound = detail::RegistryOf(options.registry).Bind(instance);
  if (!bound) return bound.status();
  return FillRecord(*bound->first, const_cast<void*>(bound->second), json, options);
}

// A new T (default-constructed, not from the factory), filled from a JSON object or text.
template <class T>
Result<T> ReadRecord(const rapidjson::Value& json, const JsonReadOptions& options = {}) {
  T record{};
  Status status = FillRecord(record, json, options);
  if (!status) return status;
  return record;
}

template <class T>
Result<T> ReadRecordFromText(std::string_view text, const JsonReadOptions& options = {}) {
  Result<rapidjson::Document> document = ParseJson(text);
  if (!document) return document.status();
  return ReadRecord<T>(document.value(), options);
}

template <class T>
Result<std::string> WriteRecord(const T& instance, const JsonWriteOptions& options = {}) {
  auto bound = detail::RegistryOf(options.registry).Bind(instance);
  if (!bound) return bound.status();
  return WriteRecord(*bound->first, bound->second, options);
}

}  // namespace rt
