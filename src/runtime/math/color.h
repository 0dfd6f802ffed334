/*
 * Colours as floats (Color) and as bytes (Color32), with blending, arithmetic and conversion
 * between them. Float arithmetic treats alpha like the other components and never clamps, so
 * results may leave 0..1; clamping happens in Lerp's t, in HSVToRGB without hdr, and on the way to
 * bytes. Conversions between the two types are explicit because going to bytes loses range and
 * precision.
 */
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "runtime/math/mathf.h"
#include "runtime/math/vector4.h"

namespace rt {

// An RGBA colour of floats, normally in 0..1. A default-constructed colour is (0, 0, 0, 0), like
// clear; the component constructor makes it opaque unless told otherwise.
struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 0.0f;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr explicit Color(const Vector4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
  constexpr explicit operator Vector4() const { return {r, g, b, a}; }

  static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
  static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
  static constexpr Color yellow() { return {1.0f, 0.92156863f, 0.015686275f, 1.0f}; }
  static constexpr Color cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
  static constexpr Color grey() { return gray(); }
  static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

  // Components r, g, b, a by index 0..3; any other index throws std::out_of_range.
  constexpr float& operator[](int index) {
    switch (index) {
      case 0:
        return r;
      case 1:
        return g;
      case 2:
        return b;
      case 3:
        return a;
      default:
        // In a constant expression a bad index fails to compile, since a throw cannot be evaluated
        // there.
        throw std::out_of_range("Invalid Color index(" + std::to_string(index) + ")!");
    }
  }
  constexpr float operator[](int index) const {
    switch (index) {
      case 0:
        return r;
      case 1:
        return g;
      case 2:
        return b;
      case 3:
        return a;
      default:
        throw std::out_of_range("Invalid Color index(" + std::to_string(index) + ")!");
    }
  }

  // A t outside 0..1 extrapolates: from 0.2 to 0.5 with t = 2 gives 0.8.
  static constexpr Color LerpUnclamped(const Color& x, const Color& y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
            x.a + (y.a - x.a) * t};
  }
  static constexpr Color Lerp(const Color& x, const Color& y, float t) {
    return LerpUnclamped(x, y, Mathf::Clamp01(t));
  }

  // Hue, saturation and value, each in 0..1 for components in 0..1.
  static void RGBToHSV(const Color& rgb, float& h, float& s, float& v) {
    float maxC = Mathf::Max(rgb.r, Mathf::Max(rgb.g, rgb.b));
    float minC = Mathf::Min(rgb.r, Mathf::Min(rgb.g, rgb.b));
    float delta = maxC - minC;
    v = maxC;
    // Black has no largest component to divide by, so its saturation is 0.
    s = maxC > 0.0f ? delta / maxC : 0.0f;
    // Greys have no hue; returning here also avoids dividing by a zero delta.
    if (delta <= 0.0f) {
      h = 0.0f;
      return;
    }
    // Exact comparison works because maxC is one of the components. Ties take the first match: (1,
    // 1, 0) goes through red and gets 1 / 6.
    if (maxC == rgb.r) {
      h = (rgb.g - rgb.b) / delta;
    } else if (maxC == rgb.g) {
      h = 2.0f + (rgb.b - rgb.r) / delta;
    } else {
      h = 4.0f + (rgb.r - rgb.g) / delta;
    }
    h /= 6.0f;
    // Only the red branch goes negative, when blue exceeds green: (1, 0, 0.5) gives -0.5 / 6 =
    // -0.083, which wraps to 0.917.
    if (h < 0.0f) h += 1.0f;
  }
  // The opaque colour of hue, saturation and value (hue wraps around 0..1); with hdr false the
  // components are clamped to 0..1.
  static Color HSVToRGB(float h, float s, float v, bool hdr = true) {
    float sector = Mathf::Repeat(h, 1.0f) * 6.0f;
    // Offsets for red, green and blue that shift the same falloff curve to each channel's place on
    // the circle.
    float k[3] = {5.0f, 3.0f, 1.0f};
    float out[3];
    for (int i = 0; i < 3; ++i) {
      float n = Mathf::Repeat(k[i] + sector, 6.0f);
      // f is 0 where the channel is full, 1 where it is lowest, with ramps one sector wide
      // between. Hue 0.917 is sector 5.5: n is 4.5, 2.5 and 0.5, f is 0, 1 and 0.5, so with s = v
      // = 1 the result is (1, 0, 0.5).
      float f = Mathf::Clamp(Mathf::Min(n, 4.0f - n), 0.0f, 1.0f);
      out[i] = v - v * s * f;
      // With hdr true a v above 1 survives, so v = 2 can give components of 2.
      if (!hdr) out[i] = Mathf::Clamp01(out[i]);
    }
    return {out[0], out[1], out[2], 1.0f};
  }

  // "RGBA(r.rrr, g.ggg, b.bbb, a.aaa)"
  std::string ToString() const {
    return "RGBA(" + FormatFixed(r, 3) + ", " + FormatFixed(g, 3) + ", " + FormatFixed(b, 3) +
           ", " + FormatFixed(a, 3) + ")";
  }
};

constexpr Color operator+(const Color& x, const Color& y) {
  return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
}
constexpr Color operator-(const Color& x, const Color& y) {
  // Alpha is subtracted too: one opaque colour minus another has alpha 0.
  return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
}
// Component-wise product (tinting).
constexpr Color operator*(const Color& x, const Color& y) {
  return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}
// Scales alpha as well, so opaque red times 0.5 is (0.5, 0, 0, 0.5).
constexpr Color operator*(const Color& x, float d) { return {x.r * d, x.g * d, x.b * d, x.a * d}; }
constexpr Color operator*(float d, const Color& x) { return {x.r * d, x.g * d, x.b * d, x.a * d}; }
constexpr Color operator/(const Color& x, float d) { return {x.r / d, x.g / d, x.b / d, x.a / d}; }
// Equal within the vector tolerance.
constexpr bool operator==(const Color& x, const Color& y) {
  return static_cast<Vector4>(x) == static_cast<Vector4>(y);
}
constexpr bool operator!=(const Color& x, const Color& y) { return !(x == y); }

// An RGBA colour of bytes, 0..255 (texture pixels).
struct Color32 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;

  constexpr Color32() = default;
  // Unlike Color's constructor, alpha has no default here and must be given.
  constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_)
      : r(r_), g(g_), b(b_), a(a_) {}
  // Each component clamped to 0..1, times 255, rounded.
  explicit Color32(const Color& c)
      : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}
  // Each component divided by 255.
  constexpr explicit operator Color() const {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }

  // Component-wise blend, truncated to bytes; t clamped to [0, 1].
  static constexpr Color32 Lerp(const Color32& x, const Color32& y, float t) {
    t = Mathf::Clamp01(t);
    return {Blend(x.r, y.r, t), Blend(x.g, y.g, t), Blend(x.b, y.b, t), Blend(x.a, y.a, t)};
  }

  // "RGBA(r, g, b, a)"
  std::string ToString() const {
    return "RGBA(" + std::to_string(r) + ", " + std::to_string(g) + ", " + std::to_string(b) +
           ", " + std::to_string(a) + ")";
  }

 private:
  static std::uint8_t ToByte(float f) {
    // Clamping comes first because converting a float outside the byte range is undefined.
    // Rounding makes 0.25 (63.75) become 64, not 63.
    return static_cast<std::uint8_t>(Mathf::Round(Mathf::Clamp01(f) * 255.0f));
  }
  static constexpr std::uint8_t Blend(std::uint8_t from, std::uint8_t to, float t) {
    // The subtraction is done in int, so a falling blend works: 200 to 100 at t = 0.25 is 175. The
    // cast drops the fraction: 10 to 13 at 0.5 is 11.5, stored as 11.
    return static_cast<std::uint8_t>(from + (to - from) * t);
  }
};

constexpr bool operator==(const Color32& x, const Color32& y) {
  // Bytes compare exactly, with no tolerance.
  return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}
constexpr bool operator!=(const Color32& x, const Color32& y) { return !(x == y); }

}  // namespace rt
