/*
 * Formats a GUID as lower-case hexadecimal text and makes random ones; both text forms come from
 * one routine that walks the bytes through a fixed reordering table.
 */
#include "runtime/io/guid.h"

#include <openssl/rand.h>

#include <stdexcept>

namespace rt {
namespace {

// Byte order of the text form.
constexpr std::array<int, 16> kTextOrder = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};

// Bytes 00 to 0f in order give "03020100-0504-0706-0809-0a0b0c0d0e0f"; a dash goes in before text
// bytes 4, 6, 8 and 10.
std::string Text(const Guid::Bytes& bytes, bool dashes) {
  constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(36);
  for (std::size_t i = 0; i < kTextOrder.size(); ++i) {
    if (dashes && (i == 4 || i == 6 || i == 8 || i == 10)) text.push_back('-');
    std::uint8_t byte = bytes[static_cast<std::size_t>(kTextOrder[i])];
    text.push_back(kDigits[byte >> 4]);
    text.push_back(kDigits[byte & 0x0F]);
  }
  return text;
}

}  // namespace

Guid Guid::NewRandom() {
  Bytes bytes{};
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
    throw std::runtime_error("OpenSSL RAND_bytes failed");
  }
  // Byte 7 opens the third text group, so that group starts with 4.
  bytes[7] = static_cast<std::uint8_t>((bytes[7] & 0x0F) | 0x40);  // version 4
  bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
  return Guid(bytes);
}

std::string Guid::ToString() const { return Text(bytes_, true); }

std::string Guid::ToStringN() const { return Text(bytes_, false); }

}  // namespace rt
