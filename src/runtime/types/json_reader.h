#pragma once

#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

#include "runtime/types/json_number.h"
#include "runtime/types/utf8.h"

// One way to read JSON text from outside for every reader of it: the parse never reads past the
// text (a NUL byte inside it is text after the root, not its end), strings must be UTF-8 and may
// not escape a lone surrogate, every number is converted by ConvertJsonNumber (a number beyond
// the double range is refused), and arrays and objects nest at most `max_depth` deep.
namespace rt {

enum class JsonFault {
  None,
  Syntax,            // malformed text; `code` says how
  NumberOutOfRange,  // a number beyond the double range
  LoneSurrogate,     // a string escaping half of a surrogate pair
  TooDeep,           // nesting deeper than the limit
  Stopped,           // the handler stopped the parse
};

struct JsonReadResult {
  JsonFault fault = JsonFault::None;
  rapidjson::ParseErrorCode code = rapidjson::kParseErrorNone;
  std::size_t offset = 0;  // byte offset in the text given

  explicit operator bool() const { return fault == JsonFault::None; }
  // What went wrong, in the reader's words ("Invalid value.", ...); empty for Stopped.
  std::string Message(int max_depth) const {
    switch (fault) {
      case JsonFault::None:
      case JsonFault::Stopped:
        return {};
      case JsonFault::Syntax:
        return rapidjson::GetParseError_En(code);
      case JsonFault::NumberOutOfRange:
        return rapidjson::GetParseError_En(rapidjson::kParseErrorNumberTooBig);
      case JsonFault::LoneSurrogate:
        return rapidjson::GetParseError_En(rapidjson::kParseErrorStringUnicodeSurrogateInvalid);
      case JsonFault::TooDeep:
        return "nesting deeper than " + std::to_string(max_depth) + " levels";
    }
    return {};
  }
};

namespace detail {

// Stands between the reader and the handler: converts numbers, checks strings, counts depth.
template <class Handler>
class JsonReadFilter {
 public:
  JsonReadFilter(Handler& handler, int max_depth) : handler_(handler), max_depth_(max_depth) {}

  JsonFault fault() const { return fault_; }

  bool Null() { return handler_.Null(); }
  bool Bool(bool value) { return handler_.Bool(value); }
  bool Int(int value) { return handler_.Int64(value); }
  bool Uint(unsigned value) { return handler_.Int64(value); }
  bool Int64(std::int64_t value) { return handler_.Int64(value); }
  bool Uint64(std::uint64_t value) { return handler_.Uint64(value); }
  bool Double(double value) { return handler_.Double(value); }
  bool RawNumber(const char* text, rapidjson::SizeType length, bool) {
    const std::optional<JsonNumber> number = ConvertJsonNumber(std::string_view(text, length));
    if (!number) return Fail(JsonFault::NumberOutOfRange);
    if (const auto* integer = std::get_if<std::int64_t>(&*number)) return handler_.Int64(*integer);
    if (const auto* natural = std::get_if<std::uint64_t>(&*number))
      return handler_.Uint64(*natural);
    return handler_.Double(std::get<double>(*number));
  }
  bool String(const char* text, rapidjson::SizeType length, bool copy) {
    if (HasEncodedSurrogate(std::string_view(text, length))) return Fail(JsonFault::LoneSurrogate);
    return handler_.String(text, length, copy);
  }
  bool Key(const char* text, rapidjson::SizeType length, bool copy) {
    if (HasEncodedSurrogate(std::string_view(text, length))) return Fail(JsonFault::LoneSurrogate);
    return handler_.Key(text, length, copy);
  }
  bool StartObject() { return Enter() && handler_.StartObject(); }
  bool EndObject(rapidjson::SizeType members) {
    --depth_;
    return handler_.EndObject(members);
  }
  bool StartArray() { return Enter() && handler_.StartArray(); }
  bool EndArray(rapidjson::SizeType elements) {
    --depth_;
    return handler_.EndArray(elements);
  }

 private:
  bool Enter() { return ++depth_ <= max_depth_ || Fail(JsonFault::TooDeep); }
  bool Fail(JsonFault fault) {
    fault_ = fault;
    return false;
  }

  Handler& handler_;
  int max_depth_;
  int depth_ = 0;
  JsonFault fault_ = JsonFault::Stopped;
};

}  // namespace detail

// Parses `text` into the handler's events (a RapidJSON SAX handler; numbers arrive as Int64,
// Uint64 or Double). With `skip_bom`, a leading UTF-8 byte-order mark is skipped; without it, it
// is malformed text.
template <class Handler>
JsonReadResult ReadJson(std::string_view text, Handler& handler, int max_depth, bool skip_bom) {
  constexpr unsigned kFlags = rapidjson::kParseIterativeFlag |
                              rapidjson::kParseValidateEncodingFlag |
                              rapidjson::kParseNumbersAsStringsFlag;
  std::size_t start = 0;
  if (skip_bom && text.substr(0, 3) == "\xEF\xBB\xBF") start = 3;
  rapidjson::MemoryStream stream(text.data() + start, text.size() - start);
  detail::JsonReadFilter<Handler> filter(handler, max_depth);
  rapidjson::Reader reader;
  const rapidjson::ParseResult parsed = reader.Parse<kFlags>(stream, filter);
  JsonReadResult result;
  if (parsed.IsError()) {
    result.fault =
        parsed.Code() == rapidjson::kParseErrorTermination ? filter.fault() : JsonFault::Syntax;
    result.code = parsed.Code();
    result.offset = start + parsed.Offset();
  } else if (start + stream.Tell() != text.size()) {
    // The reader takes a NUL byte for the end of the text.
    result.fault = JsonFault::Syntax;
    result.code = rapidjson::kParseErrorDocumentRootNotSingular;
    result.offset = start + stream.Tell();
  }
  return result;
}

}  // namespace rt
