#pragma once

#include "runtime/math/color.h"
#include "runtime/math/vector2.h"
#include "runtime/text/font_style.h"

namespace rt {

class FontFace;

// Where a text block sits in its rectangle: vertical place first, then horizontal.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};
// Wrap breaks lines at the rectangle's width; Overflow never wraps.
enum class HorizontalWrapMode { Wrap, Overflow };
// Truncate hides the lines that do not fit the rectangle's height; Overflow shows them all.
enum class VerticalWrapMode { Truncate, Overflow };

// Everything a text generator lays a text out with.
struct TextGenerationSettings {
  FontFace* font = nullptr;
  Color color = Color::white();
  int fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  float lineSpacing = 1.0f;
  TextAnchor textAnchor = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;
  // The rectangle's size and pivot (0..1 in each axis): positions come out relative to the
  // pivot.
  Vector2 generationExtents;
  Vector2 pivot{0.5f, 0.5f};
  // Pixels per layout unit: glyphs are measured at fontSize x scaleFactor pixels and positions
  // come out divided by it again.
  float scaleFactor = 1.0f;
};

}  // namespace rt
