/*
 * Turns bytes into Base64 text and back, six bits per character. Both encoding overloads share one
 * loop over groups of three bytes, while decoding looks characters up in a table built at compile
 * time from the same alphabet. Decoding is strict, so a byte string has exactly one accepted text.
 */
#include "runtime/io/base64.h"

#include <array>

namespace rt {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int kInvalid = -1;

constexpr std::array<int, 256> MakeDecodeTable() {
  std::array<int, 256> table{};
  // Zero is the value of 'A', so characters outside the alphabet need a marker of their own.
  for (int& value : table) value = kInvalid;
  for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = i;
  return table;
}

constexpr std::array<int, 256> kDecode = MakeDecodeTable();

std::string Encode(const unsigned char* data, std::size_t size) {
  std::string text;
  text.reserve((size + 2) / 3 * 4);
  for (std::size_t i = 0; i < size; i += 3) {
    std::uint32_t chunk = static_cast<std::uint32_t>(data[i]) << 16;
    if (i + 1 < size) chunk |= static_cast<std::uint32_t>(data[i + 1]) << 8;
    if (i + 2 < size) chunk |= data[i + 2];
    text.push_back(kAlphabet[(chunk >> 18) & 63]);
    text.push_back(kAlphabet[(chunk >> 12) & 63]);
    // A short last group has zero bits in place of the absent bytes and is padded: "Ma" gives
    // chunk 0x4D6100 and the text "TWE=".
    text.push_back(i + 1 < size ? kAlphabet[(chunk >> 6) & 63] : '=');
    text.push_back(i + 2 < size ? kAlphabet[chunk & 63] : '=');
  }
  return text;
}

Status Refused(const std::string& why, std::size_t offset) {
  return Status::Error("invalid Base64: " + why + " at offset " + std::to_string(offset));
}

}  // namespace

std::string Base64Encode(std::string_view bytes) {
  return Encode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
  return Encode(bytes.data(), bytes.size());
}

Result<std::string> Base64Decode(std::string_view text) {
  if (text.size() % 4 != 0) return Refused("length not a multiple of 4", text.size());
  std::size_t padding = 0;
  if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
  const std::size_t data_end = text.size() - padding;
  std::string bytes;
  bytes.reserve(text.size() / 4 * 3);
  std::uint32_t bits = 0;
  int bit_count = 0;
  for (std::size_t i = 0; i < data_end; ++i) {
    int value = kDecode[static_cast<unsigned char>(text[i])];
    if (value == kInvalid) {
      return Refused(text[i] == '=' ? "misplaced padding" : "character outside the alphabet", i);
    }
    // Bits already turned into bytes move up and fall off the top; only the lowest bit_count bits
    // are still pending.
    bits = (bits << 6) | static_cast<std::uint32_t>(value);
    bit_count += 6;
    if (bit_count >= 8) {
      bit_count -= 8;
      bytes.push_back(static_cast<char>((bits >> bit_count) & 0xFF));
    }
  }
  // "TWE=" leaves two zero bits over; "TWF=" leaves 01 and is refused at offset 2, as it would
  // otherwise decode to the same bytes.
  if ((bits & ((1u << bit_count) - 1)) != 0) return Refused("non-zero padding bits", data_end - 1);
  return bytes;
}

}  // namespace rt
