/*
 * Converts registered records to and from JSON by walking a type's property list and recursing
 * into lists, vectors and nested records. Reading parses the text into a document, then
 * RecordReader matches its members to properties, converting values before it assigns them.
 * Writing sends property values through RecordWriter straight into a RapidJSON writer over a
 * string buffer. Both walks carry a ValuePath, used to say where an error lies, and a depth that
 * starts at 1 for the root object and is held to one shared limit. The functions at the end set up
 * these walks and discard partial results when one fails.
 */
#include "runtime/types/json_record.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <charconv>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

#include "runtime/types/json_reader.h"
#include "runtime/types/utf8.h"
#include "runtime/types/value_traits.h"

namespace rt {
namespace {

// One wording for the reader, the writer and ParseJson, which put the value's path, or "JSON" and
// an offset, around it.
std::string TooDeep() {
  return "nesting deeper than " + std::to_string(kMaxJsonRecordDepth) + " levels";
}

// A JSON bool, number or string as a value (integers as int64, other numbers as double), or none
// for null, arrays and objects.
std::optional<PropertyValue> ScalarOf(const rapidjson::Value& json) {
  if (json.IsBool()) return PropertyValue(json.GetBool());
  if (json.IsInt64()) return PropertyValue(json.GetInt64());
  // IsInt64 is tested first, so only integers above 9223372036854775807 get here. The double may
  // round them: 18446744073709551615 becomes 18446744073709551616.
  if (json.IsUint64()) return PropertyValue(static_cast<double>(json.GetUint64()));
  // IsNumber is also true for integers, so it has to follow the integer tests or they would all
  // turn into doubles.
  if (json.IsNumber()) return PropertyValue(json.GetDouble());
  if (json.IsString()) return PropertyValue(std::string(json.GetString(), json.GetStringLength()));
  return std::nullopt;
}

// Pairs a JSON key with a pointer to the float member it stands for, so that one template reads,
// and one writes, all the vector-like kinds. The order of the pairs is the order of the keys
// written.
template <class V>
using Components = std::initializer_list<std::pair<const char*, float V::*>>;

constexpr Components<Vector2> kVector2 = {{"x", &Vector2::x}, {"y", &Vector2::y}};
constexpr Components<Vector3> kVector3 = {
    {"x", &Vector3::x}, {"y", &Vector3::y}, {"z", &Vector3::z}};
constexpr Components<Vector4> kVector4 = {
    {"x", &Vector4::x}, {"y", &Vector4::y}, {"z", &Vector4::z}, {"w", &Vector4::w}};
constexpr Components<Quaternion> kQuaternion = {
    {"x", &Quaternion::x}, {"y", &Quaternion::y}, {"z", &Quaternion::z}, {"w", &Quaternion::w}};
constexpr Components<Color> kColor = {
    {"r", &Color::r}, {"g", &Color::g}, {"b", &Color::b}, {"a", &Color::a}};
constexpr Components<Rect> kRect = {
    {"x", &Rect::x}, {"y", &Rect::y}, {"width", &Rect::width}, {"height", &Rect::height}};

// The kinds whose JSON may name just some of their parts. Fill fetches the present value for these
// so that the parts left out keep it; other kinds, lists included, are replaced whole. A new kind
// that is read part by part must be added here, or its missing parts fall back to the type's
// default.
bool StartsFromCurrent(ValueKind kind) {
  switch (kind) {
    case ValueKind::Vector2:
    case ValueKind::Vector3:
    case ValueKind::Vector4:
    case ValueKind::Quaternion:
    case ValueKind::Color:
    case ValueKind::Rect:
    case ValueKind::Record:
      return true;
    default:
      return false;
  }
}

// Recurses from Fill through Read to ReadNested and back to Fill. It keeps references to the
// registry and the options, so both must outlive it; FillRecord uses one reader for a single call.
class RecordReader {
 public:
  RecordReader(const TypeRegistry& registry, const JsonReadOptions& options)
      : registry_(registry), options_(options) {}

  // Reads every known member first, then sets them all, so a failure leaves instance as it was.
  Status Fill(const TypeInfo& type, void* instance, const rapidjson::Value& json,
              const ValuePath& path, int depth) {
    if (!json.IsObject()) return path.Error("expected an object");
    if (depth > kMaxJsonRecordDepth) return path.Error(TooDeep());
    std::vector<std::pair<const PropertyInfo*, PropertyValue>> staged;
    for (const PropertyInfo* property : type.Properties()) {
      // Skipped before the lookup, so whatever the JSON holds under a read-only name is not even
      // checked.
      if (property->IsReadOnly()) continue;
      const std::string& name = property->name();
      // The key borrows the property's name without copying it, which is enough for a lookup that
      // ends within this pass.
      const rapidjson::Value key(rapidjson::StringRef(name.data(), name.size()));
      auto member = json.FindMember(key);
      // Nothing is staged for a missing member, so the second loop leaves that property alone.
      if (member == json.MemberEnd()) continue;
      std::optional<PropertyValue> current;
      if (StartsFromCurrent(property->type().kind)) current = type.Get(instance, *property);
      Result<PropertyValue> value =
          Read(member->value, property->type(), current ? &*current : nullptr, path.Field(name),
               depth + 1);
      // Nothing has been assigned yet, so one bad member also holds back the good ones staged
      // before it.
      if (!value) return value.status();
      staged.emplace_back(property, std::move(value).value());
    }
    for (const auto& [property, value] : staged) {
      // The property may be declared by a base type, so the instance pointer is first moved to the
      // owner's part of the object; with the unadjusted pointer, a base at a non-zero offset would
      // be written in the wrong place.
      detail::PropertyAccess::Assign(*property, type.Upcast(instance, property->owner()), value);
    }
    return Status::Ok();
  }

 private:
  // The value of `type` that json describes, starting from current (or the type's default) for
  // vectors and records.
  Result<PropertyValue> Read(const rapidjson::Value& json, const ValueType& type,
                             const PropertyValue* current, const ValuePath& path, int depth) {
    // Only objects and arrays count as levels: an object at depth 128 may still hold numbers,
    // which arrive here with depth 129, but not another object or array. ParseJson already keeps
    // to this limit, but a caller may pass FillRecord a value built in another way.
    if ((json.IsObject() || json.IsArray()) && depth > kMaxJsonRecordDepth) {
      return path.Error(TooDeep());
    }
    switch (type.kind) {
      case ValueKind::Vector2:
        return ReadComponents(json, type, current, path, kVector2);
      case ValueKind::Vector3:
        return ReadComponents(json, type, current, path, kVector3);
      case ValueKind::Vector4:
        return ReadComponents(json, type, current, path, kVector4);
      case ValueKind::Quaternion:
        return ReadComponents(json, type, current, path, kQuaternion);
      case ValueKind::Color:
        return ReadComponents(json, type, current, path, kColor);
      case ValueKind::Rect:
        return ReadComponents(json, type, current, path, kRect);
      case ValueKind::List:
        return ReadList(json, type, path, depth);
      case ValueKind::Record:
        return ReadNested(json, type, current, path, depth);
      case ValueKind::Object:
        return ReadObject(json, type, path);
      default: {
        // Bools, numbers, strings and enums end up here. ScalarOf just reports what the JSON
        // holds; Convert decides whether that fits the type, so an enum can come from a string or
        // a number. Null is refused, as it gives no scalar.
        std::optional<PropertyValue> scalar = ScalarOf(json);
        if (!scalar) return path.Error("expected " + registry_.Describe(type));
        return registry_.Convert(*scalar, type, path);
      }
    }
  }

  template <class V>
  Result<PropertyValue> ReadComponents(const rapidjson::Value& json, const ValueType& type,
                                       const PropertyValue* current, const ValuePath& path,
                                       Components<V> components) {
    if (!json.IsObject()) return path.Error("expected an object");
    // Starts from the field's present value where there is one, otherwise from the type's default,
    // as for list elements. Reading {"y": 2} over (1, 5, 3) therefore gives (1, 2, 3), and {}
    // changes nothing.
    V value =
        current && current->Is<V>() ? current->Get<V>() : type.make_default().template Get<V>();
    for (const auto& [key, component] : components) {
      auto member = json.FindMember(key);
      if (member == json.MemberEnd()) continue;
      const ValuePath at = path.Field(key);
      std::optional<PropertyValue> scalar = ScalarOf(member->value);
      // A key that is present must hold a usable value: {"x": null} is an error, not a missing x.
      if (!scalar) return at.Error("expected a number");
      Result<PropertyValue> number = registry_.Convert(*scalar, float_type_, at);
      if (!number) return number.status();
      value.*component = number->Get<float>();
    }
    return PropertyValue(value);
  }

  Result<PropertyValue> ReadList(const rapidjson::Value& json, const ValueType& type,
                                 const ValuePath& path, int depth) {
    if (!json.IsArray()) return path.Error("expected an array");
    PropertyValue::List items;
    items.reserve(json.Size());
    for (rapidjson::SizeType i = 0; i < json.Size(); ++i) {
      // Elements get no current value, even when the list already has one at that index. In a list
      // of records, {"speed": 2} therefore sets the element's other fields to their defaults
      // instead of keeping the old ones.
      Result<PropertyValue> item = Read(json[i], *type.element, nullptr, path.Index(i), depth + 1);
      if (!item) return item.status();
      items.push_back(std::move(item).value());
    }
    return PropertyValue(std::move(items));
  }

  Result<PropertyValue> ReadNested(const rapidjson::Value& json, const ValueType& type,
                                   const PropertyValue* current, const ValuePath& path, int depth) {
    if (!json.IsObject()) return path.Error("expected an object");
    // The property type gives just the C++ type; the registry supplies the property list that Fill
    // needs. A record type used as a field must therefore be registered itself.
    const TypeInfo* info = registry_.Find(type.cpp_type);
    if (!info) return path.Error(registry_.NameOf(type.cpp_type) + " is not a registered type");
    PropertyValue record = current && current->Is<RecordValue>() ? *current : type.make_default();
    // The depth is passed on unchanged, because the caller of Read already added one for this
    // object.
    Status status = Fill(*info, record.Get<RecordValue>().data(), json, path, depth);
    if (!status) return status;
    return record;
  }

  Result<PropertyValue> ReadObject(const rapidjson::Value& json, const ValueType& type,
                                   const ValuePath& path) {
    // Tested before the resolver, so a record whose references are all null can be read with
    // default options.
    if (json.IsNull()) return PropertyValue(Ref<Object>());
    if (!options_.resolve_object) {
      return path.Error("an object reference cannot be read without a resolver");
    }
    Result<Ref<Object>> object = options_.resolve_object(json, type);
    if (!object) return path.Error(object.error());
    // The resolver is told the expected type but its answer is not taken on trust: an object that
    // Convert refuses for the property's type becomes an error at this path.
    return registry_.Convert(PropertyValue(object.value()), type, path);
  }

  const TypeRegistry& registry_;
  const JsonReadOptions& options_;
  // Described once per reader, as ReadComponents converts each component through it.
  const ValueType float_type_ = detail::DescribeValue<float>();
};

// Strings are checked with IsUtf8 before they reach the writer, whose own check reads past a
// sequence cut short at the end of a string.
using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

// Passes a document's events to the writer, refusing text that is not UTF-8.
class CheckedUtf8 {
 public:
  explicit CheckedUtf8(JsonWriter& writer) : writer_(writer) {}

  bool Null() { return writer_.Null(); }
  bool Bool(bool b) { return writer_.Bool(b); }
  bool Int(int i) { return writer_.Int(i); }
  bool Uint(unsigned u) { return writer_.Uint(u); }
  bool Int64(std::int64_t i) { return writer_.Int64(i); }
  bool Uint64(std::uint64_t u) { return writer_.Uint64(u); }
  bool Double(double d) { return writer_.Double(d); }
  bool RawNumber(const char* text, rapidjson::SizeType length, bool copy) {
    return writer_.RawNumber(text, length, copy);
  }
  bool String(const char* text, rapidjson::SizeType length, bool copy) {
    // The check comes first, so bad text never reaches the writer. Returning false ends
    // Document::Accept, which WriteObjectReference reports as an error.
    return IsUtf8(std::string_view(text, length)) && writer_.String(text, length, copy);
  }
  bool Key(const char* text, rapidjson::SizeType length, bool copy) {
    return IsUtf8(std::string_view(text, length)) && writer_.Key(text, length, copy);
  }
  bool StartObject() { return writer_.StartObject(); }
  bool EndObject(rapidjson::SizeType members) { return writer_.EndObject(members); }
  bool StartArray() { return writer_.StartArray(); }
  bool EndArray(rapidjson::SizeType elements) { return writer_.EndArray(elements); }

 private:
  JsonWriter& writer_;
};

// Emits events into a writer owned by the caller as it walks. An error returns at once and leaves
// objects or arrays open in the output, so the caller must throw the buffer away, as WriteRecord
// does.
class RecordWriter {
 public:
  RecordWriter(const TypeRegistry& registry, const JsonWriteOptions& options, JsonWriter& writer)
      : registry_(registry), options_(options), writer_(writer) {}

  Status WriteObject(const TypeInfo& type, const void* instance, const ValuePath& path, int depth) {
    if (depth > kMaxJsonRecordDepth) return path.Error(TooDeep());
    writer_.StartObject();
    for (const PropertyInfo* property : type.Properties()) {
      // Matches Fill, which would ignore the member on reading.
      if (property->IsReadOnly()) continue;
      const std::string& name = property->name();
      writer_.Key(name.data(), static_cast<rapidjson::SizeType>(name.size()));
      // The depth grows by one per level as in RecordReader, so the writer refuses nesting that
      // the reader could not take back.
      Status status =
          WriteValue(type.Get(instance, *property), property->type(), path.Field(name), depth + 1);
      if (!status) return status;
    }
    writer_.EndObject();
    return Status::Ok();
  }

 private:
  Status WriteValue(const PropertyValue& value, const ValueType& type, const ValuePath& path,
                    int depth) {
    // Chosen by the kind the value holds, not by the declared type, which is passed along for the
    // element type of lists.
    switch (value.kind()) {
      case ValueKind::Bool:
        writer_.Bool(value.Get<bool>());
        return Status::Ok();
      case ValueKind::Int32:
        writer_.Int(value.Get<std::int32_t>());
        return Status::Ok();
      case ValueKind::Int64:
        writer_.Int64(value.Get<std::int64_t>());
        return Status::Ok();
      case ValueKind::Float:
        return WriteFloat(value.Get<float>(), path);
      case ValueKind::Double:
        // JSON has no notation for infinities or NaN.
        if (!std::isfinite(value.Get<double>())) return NotFinite(path);
        writer_.Double(value.Get<double>());
        return Status::Ok();
      case ValueKind::String: {
        const std::string& text = value.Get<std::string>();
        if (!IsUtf8(text)) return path.Error("the text is not valid UTF-8");
        writer_.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
        return Status::Ok();
      }
      case ValueKind::Vector2:
        return WriteComponents(value.Get<Vector2>(), kVector2, path, depth);
      case ValueKind::Vector3:
        return WriteComponents(value.Get<Vector3>(), kVector3, path, depth);
      case ValueKind::Vector4:
        return WriteComponents(value.Get<Vector4>(), kVector4, path, depth);
      case ValueKind::Quaternion:
        return WriteComponents(value.Get<Quaternion>(), kQuaternion, path, depth);
      case ValueKind::Color:
        return WriteComponents(value.Get<Color>(), kColor, path, depth);
      case ValueKind::Rect:
        return WriteComponents(value.Get<Rect>(), kRect, path, depth);
      case ValueKind::Enum:
        writer_.Int64(value.Get<EnumValue>().value);
        return Status::Ok();
      case ValueKind::List:
        return WriteList(value.Get<PropertyValue::List>(), type, path, depth);
      case ValueKind::Record: {
        const RecordValue& record = value.Get<RecordValue>();
        // Looked up by the type the record value itself carries, since its data pointer is untyped
        // and must be walked with the matching property list.
        const TypeInfo* info = registry_.Find(record.type());
        if (!info) return path.Error(registry_.NameOf(record.type()) + " is not a registered type");
        return WriteObject(*info, record.data(), path, depth);
      }
      case ValueKind::Object:
        return WriteObjectReference(value.Get<Ref<Object>>(), path);
    }
    // The cases above all return, so this is reached only by a value of a kind that has no case.
    return path.Error("cannot write this value");
  }

  Status WriteFloat(float value, const ValuePath& path) {
    // Must precede to_chars, which would give "inf" or "nan"; RawValue copies its text to the
    // output without checking it.
    if (!std::isfinite(value)) return NotFinite(path);
    if (value == 0.0f && std::signbit(value)) {
      // "-0" would read back as the integer 0.
      writer_.RawValue("-0.0", 4, rapidjson::kNumberType);
      return Status::Ok();
    }
    // The shortest text that reads back as the same float ("0.1", not 0.10000000149011612).
    char text[32];
    // The error is not looked at because 32 characters always suffice: a float needs at most 9
    // significant digits, so a sign, the digits, a point and an exponent such as "e-38" take 15. A
    // whole number comes out without a point, 3.0f as "3", and is parsed back as an integer that
    // Convert makes a float again.
    auto [end, error] = std::to_chars(text, text + sizeof(text), value);
    writer_.RawValue(text, static_cast<std::size_t>(end - text), rapidjson::kNumberType);
    return Status::Ok();
  }

  template <class V>
  Status WriteComponents(const V& value, Components<V> components, const ValuePath& path,
                         int depth) {
    // The braces around the components are a level of their own: a vector in a record at depth 128
    // arrives with depth 129 and is refused, just as Read would refuse it.
    if (depth > kMaxJsonRecordDepth) return path.Error(TooDeep());
    writer_.StartObject();
    for (const auto& [key, component] : components) {
      writer_.Key(key);
      Status status = WriteFloat(value.*component, path.Field(key));
      if (!status) return status;
    }
    writer_.EndObject();
    return Status::Ok();
  }

  Status WriteList(const PropertyValue::List& items, const ValueType& type, const ValuePath& path,
                   int depth) {
    // Applies to an empty list too, as its brackets alone make a level.
    if (depth > kMaxJsonRecordDepth) return path.Error(TooDeep());
    writer_.StartArray();
    for (std::size_t i = 0; i < items.size(); ++i) {
      Status status = WriteValue(items[i], *type.element, path.Index(i), depth + 1);
      if (!status) return status;
    }
    writer_.EndArray();
    return Status::Ok();
  }

  Status WriteObjectReference(const Ref<Object>& object, const ValuePath& path) {
    if (!object) {
      // Written without asking the callback, so write_object is only called with a live object.
      writer_.Null();
      return Status::Ok();
    }
    if (!options_.write_object) {
      return path.Error("an object reference cannot be written without a writer");
    }
    // The callback fills a separate document, so when it fails none of its output has reached the
    // writer. The nodes live in this document's allocator, which lasts until Accept has replayed
    // them. A callback that succeeds without setting the value writes null, the state a new
    // document starts in.
    rapidjson::Document json;
    Status status = options_.write_object(object, json, json.GetAllocator());
    if (!status) return path.Error(status.message());
    CheckedUtf8 checked(writer_);
    // Fails for text that is not UTF-8 and also for a non-finite double, which RapidJSON's writer
    // refuses.
    if (!json.Accept(checked)) return path.Error("the object reference is not valid JSON");
    return Status::Ok();
  }

  static Status NotFinite(const ValuePath& path) {
    return path.Error("a number that is not finite cannot be written");
  }

  const TypeRegistry& registry_;
  const JsonWriteOptions& options_;
  JsonWriter& writer_;
};

}  // namespace

namespace detail {
// Kept out of the unnamed namespace because the templates in the header call it.
const TypeRegistry& RegistryOf(const TypeRegistry* registry) {
  return registry ? *registry : TypeRegistry::Global();
}
}  // namespace detail

Result<rapidjson::Document> ParseJson(std::string_view text) {
  JsonReadResult result;
  // Populate runs this with the document as the handler of the parse events and takes over the
  // finished root only when it returns true. The result is kept outside the lambda because
  // Populate does not hand back the reason for a failure. The document copies its strings, so the
  // text need not outlive the call.
  auto generate = [&](rapidjson::Document& document) {
    result = ReadJson(text, document, kMaxJsonRecordDepth, true);
    return static_cast<bool>(result);
  };
  rapidjson::Document document;
  document.Populate(generate);
  if (!result) {
    // Counts from the start of the text as given, a skipped byte-order mark included: an error at
    // the first character after the mark is at offset 3.
    const std::string offset = std::to_string(result.offset);
    if (result.fault == JsonFault::TooDeep)
      return Status::Error("JSON " + TooDeep() + " at offset " + offset);
    return Status::Error("JSON parse error at offset " + offset + ": " +
                         result.Message(kMaxJsonRecordDepth));
  }
  return document;
}

Status FillRecord(const TypeInfo& type, void* instance, const rapidjson::Value& json,
                  const JsonReadOptions& options) {
  // The root object is level 1 and its path is empty, so error paths begin with the name of a
  // member.
  return RecordReader(type.registry(), options).Fill(type, instance, json, ValuePath(), 1);
}

Result<std::shared_ptr<void>> ReadRecord(const TypeInfo& type, const rapidjson::Value& json,
                                         const JsonReadOptions& options) {
  std::shared_ptr<void> instance = type.Create();
  // A type registered without a way to create it can still be filled through FillRecord with an
  // instance the caller made.
  if (!instance) return Status::Error(type.name() + " has no factory");
  Status status = FillRecord(type, instance.get(), json, options);
  // The half-made instance is released here; the caller gets the error alone.
  if (!status) return status;
  return instance;
}

Result<std::shared_ptr<void>> ReadRecordFromText(const TypeInfo& type, std::string_view text,
                                                 const JsonReadOptions& options) {
  Result<rapidjson::Document> document = ParseJson(text);
  if (!document) return document.status();
  // The document dies on return. Strings have been copied into the record by then, but a resolver
  // must not keep a reference to the JSON it is given.
  return ReadRecord(type, document.value(), options);
}

Result<std::string> WriteRecord(const TypeInfo& type, const void* instance,
                                const JsonWriteOptions& options) {
  rapidjson::StringBuffer buffer;
  JsonWriter writer(buffer);
  // The pointer is untyped, so the type must describe exactly the object it points to; the typed
  // overload gets a matching pair from Bind.
  Status status =
      RecordWriter(type.registry(), options, writer).WriteObject(type, instance, ValuePath(), 1);
  if (!status) return status;
  // The size is passed along, so the copy does not depend on a terminating NUL.
  return std::string(buffer.GetString(), buffer.GetSize());
}

}  // namespace rt
