/*
 * Turns the bytes of a table file into key and text pairs. Parse decodes the whole input once,
 * walks it line by line and has SplitFields cut each line; the first line with too few fields ends
 * the parse with an error in place of the entries. The map's keys are views into the decoded
 * string, which must stay unchanged during the loop, while the returned entries own their strings.
 */
#include "ui/text_table.h"

#include <array>
#include <cstddef>
#include <unordered_map>

#include "ui/utf16_text.h"

namespace Quillory {
namespace {

constexpr std::size_t kShortestLine = 4;
constexpr std::size_t kFields = 4;

// The first four "|"-separated fields of the line; fewer when the line has fewer.
std::size_t SplitFields(std::string_view line, std::array<std::string_view, kFields>& fields) {
  std::size_t count = 0;
  std::size_t start = 0;
  while (count < kFields) {
    const std::size_t bar = line.find('|', start);
    // A bar at the end still yields an empty field: "a|k|b|" gives four fields, while "a|k|b|t|x"
    // gives a, k, b and t.
    fields[count++] = line.substr(start, bar == std::string_view::npos ? bar : bar - start);
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  return count;
}

}  // namespace

rt::Result<std::vector<TextTable::Entry>> TextTable::Parse(std::string_view bytes) {
  const std::string text = Utf16Text::DecodeUtf8(bytes);
  const std::string_view all(text);
  std::vector<Entry> entries;
  std::unordered_map<std::string_view, std::size_t> slotOfKey;
  std::size_t lineNumber = 0;
  std::size_t start = 0;
  while (start < all.size()) {
    const std::size_t end = all.find('\n', start);
    std::string_view line = all.substr(start, end == std::string_view::npos ? end : end - start);
    start = end == std::string_view::npos ? all.size() : end + 1;
    ++lineNumber;
    if (line.ends_with('\r')) line.remove_suffix(1);
    // The line is already counted here, so the number in an error matches the file. "|||" is
    // skipped too: it has four empty fields but 3 characters.
    if (Utf16Text::Length(line) < kShortestLine) continue;
    std::array<std::string_view, kFields> fields;
    if (SplitFields(line, fields) < kFields) {
      return rt::Status::Error("line " + std::to_string(lineNumber) + " has fewer than " +
                               std::to_string(kFields) + " fields");
    }
    const auto [slot, added] = slotOfKey.try_emplace(fields[1], entries.size());
    if (added) {
      entries.push_back({std::string(fields[1]), std::string(fields[3])});
    } else {
      entries[slot->second].text = std::string(fields[3]);
    }
  }
  return entries;
}

}  // namespace Quillory
