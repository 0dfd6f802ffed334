#pragma once

#include <string>

#include "runtime/math/mathf.h"
#include "runtime/math/vector2.h"
#include "runtime/math/vector3.h"

namespace rt {

// A 2D rectangle: position (x, y) of its minimum corner, width and height. Width or height may be
// negative; the min/max accessors then describe an inverted rectangle.
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float width_, float height_)
      : x(x_), y(y_), width(width_), height(height_) {}
  constexpr Rect(const Vector2& position, const Vector2& size)
      : x(position.x), y(position.y), width(size.x), height(size.y) {}

  static constexpr Rect zero() { return {}; }
  static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
    return {xmin, ymin, xmax - xmin, ymax - ymin};
  }

  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  // Moving one edge keeps the opposite edge in place.
  constexpr void SetXMin(float value) {
    float oldXMax = xMax();
    x = value;
    width = oldXMax - x;
  }
  constexpr void SetYMin(float value) {
    float oldYMax = yMax();
    y = value;
    height = oldYMax - y;
  }
  constexpr void SetXMax(float value) { width = value - x; }
  constexpr void SetYMax(float value) { height = value - y; }

  constexpr Vector2 position() const { return {x, y}; }
  constexpr void SetPosition(const Vector2& value) {
    x = value.x;
    y = value.y;
  }
  constexpr Vector2 size() const { return {width, height}; }
  constexpr void SetSize(const Vector2& value) {
    width = value.x;
    height = value.y;
  }
  constexpr Vector2 center() const { return {x + width / 2.0f, y + height / 2.0f}; }
  // Moves the rectangle, keeping its size.
  constexpr void SetCenter(const Vector2& value) {
    x = value.x - width / 2.0f;
    y = value.y - height / 2.0f;
  }
  constexpr Vector2 min() const { return {xMin(), yMin()}; }
  constexpr void SetMin(const Vector2& value) {
    SetXMin(value.x);
    SetYMin(value.y);
  }
  constexpr Vector2 max() const { return {xMax(), yMax()}; }
  constexpr void SetMax(const Vector2& value) {
    SetXMax(value.x);
    SetYMax(value.y);
  }

  // Min edges inclusive, max edges exclusive. An inverted rectangle contains nothing unless
  // allowInverse, which first puts its edges in order.
  constexpr bool Contains(const Vector2& point, bool allowInverse = false) const {
    Rect r = allowInverse ? Ordered(*this) : *this;
    return point.x >= r.xMin() && point.x < r.xMax() && point.y >= r.yMin() && point.y < r.yMax();
  }
  // As the 2D form; z is ignored.
  constexpr bool Contains(const Vector3& point, bool allowInverse = false) const {
    return Contains(Vector2(point.x, point.y), allowInverse);
  }
  // True when the interiors meet; rectangles that only touch along an edge do not overlap.
  constexpr bool Overlaps(const Rect& other, bool allowInverse = false) const {
    Rect a = allowInverse ? Ordered(*this) : *this;
    Rect b = allowInverse ? Ordered(other) : other;
    return b.xMax() > a.xMin() && b.xMin() < a.xMax() && b.yMax() > a.yMin() && b.yMin() < a.yMax();
  }

  // "(x:x.xx, y:y.yy, width:w.ww, height:h.hh)"
  std::string ToString() const {
    return "(x:" + FormatFixed(x, 2) + ", y:" + FormatFixed(y, 2) +
           ", width:" + FormatFixed(width, 2) + ", height:" + FormatFixed(height, 2) + ")";
  }

 private:
  // The same area with non-negative width and height.
  static constexpr Rect Ordered(const Rect& r) {
    return MinMaxRect(Mathf::Min(r.xMin(), r.xMax()), Mathf::Min(r.yMin(), r.yMax()),
                      Mathf::Max(r.xMin(), r.xMax()), Mathf::Max(r.yMin(), r.yMax()));
  }
};

// Exact comparison of the four fields.
constexpr bool operator==(const Rect& a, const Rect& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
constexpr bool operator!=(const Rect& a, const Rect& b) { return !(a == b); }

}  // namespace rt
