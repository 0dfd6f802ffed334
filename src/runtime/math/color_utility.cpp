/*
 * Turns colour text into four integer channels of 0 to 255 and then into a Color of 0 to 1 floats.
 * Text that begins with '#' goes to the hex reader; everything else, the empty string included,
 * goes to the name table. Both readers report failure as an empty optional, so success is decided
 * in one place.
 */
#include "runtime/math/color_utility.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace rt {
namespace {

// Packed as 0xRRGGBBAA. Names must be lower case here, because the lookup lowers its input before
// comparing.
constexpr std::pair<std::string_view, std::uint32_t> kNamed[] = {
    {"red", 0xff0000ff},     {"cyan", 0x00ffffff},      {"blue", 0x0000ffff},
    {"darkblue", 0x0000a0ff}, {"lightblue", 0xadd8e6ff}, {"purple", 0x800080ff},
    {"yellow", 0xffff00ff},  {"lime", 0x00ff00ff},      {"fuchsia", 0xff00ffff},
    {"white", 0xffffffff},   {"silver", 0xc0c0c0ff},    {"grey", 0x808080ff},
    {"gray", 0x808080ff},    {"black", 0x000000ff},     {"orange", 0xffa500ff},
    {"brown", 0xa52a2aff},   {"maroon", 0x800000ff},    {"green", 0x008000ff},
    {"olive", 0x808000ff},   {"navy", 0x000080ff},      {"teal", 0x008080ff},
    {"aqua", 0x00ffffff},    {"magenta", 0xff00ffff},
};

std::optional<int> HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

// The channels of a hex colour without its '#': 3 or 4 digits of one digit per channel, 6 or 8
// of two.
std::optional<std::array<int, 4>> HexChannels(std::string_view digits) {
  const std::size_t size = digits.size();
  if (size != 3 && size != 4 && size != 6 && size != 8) return std::nullopt;
  const std::size_t per_channel = size <= 4 ? 1 : 2;
  // Alpha starts at 255 and keeps that value when the text has three channels.
  std::array<int, 4> channels{0, 0, 0, 255};
  for (std::size_t channel = 0; channel * per_channel < size; ++channel) {
    int value = 0;
    for (std::size_t i = 0; i < per_channel; ++i) {
      const auto digit = HexDigit(digits[channel * per_channel + i]);
      if (!digit) return std::nullopt;
      value = value * 16 + *digit;
    }
    // One digit d means the pair dd, which is d * 17: 'f' gives 255 and '8' gives 136 (0x88).
    channels[channel] = per_channel == 1 ? value * 17 : value;
  }
  return channels;
}

std::optional<std::array<int, 4>> NamedChannels(std::string_view text) {
  std::string lower(text);
  // std::tolower is undefined for negative arguments other than EOF, and a plain char above 127
  // can be negative, hence the cast.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const auto& [name, rgba] : kNamed) {
    if (name == lower) {
      return std::array<int, 4>{static_cast<int>(rgba >> 24), static_cast<int>((rgba >> 16) & 0xff),
                                static_cast<int>((rgba >> 8) & 0xff), static_cast<int>(rgba & 0xff)};
    }
  }
  return std::nullopt;
}

}  // namespace

bool ColorUtility::TryParseHtmlString(std::string_view text, Color& color) {
  const auto channels = !text.empty() && text[0] == '#' ? HexChannels(text.substr(1))
                                                        : NamedChannels(text);
  if (!channels) {
    color = Color::black();
    return false;
  }
  color = Color((*channels)[0] / 255.0f, (*channels)[1] / 255.0f, (*channels)[2] / 255.0f,
                (*channels)[3] / 255.0f);
  return true;
}

}  // namespace rt
