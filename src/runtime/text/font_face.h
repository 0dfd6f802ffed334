#pragma once

#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/text/font_style.h"

namespace rt {

// One glyph at one pixel size, in pixels: the pen moves right by advance; the ink box starts
// bearingX right of the pen and reaches bearingY above the baseline.
struct GlyphMetrics {
  float advance = 0.0f;
  float bearingX = 0.0f;
  float bearingY = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
};

// A font's glyphs at one pixel size and style. Metrics are read from the font the first time a
// code point is asked for and kept.
class SizedFace {
 public:
  // Pixels from the baseline up to the top of the line, and from one baseline to the next.
  float ascender() const { return ascender_; }
  float lineHeight() const { return line_height_; }
  int pixelSize() const { return pixel_size_; }
  // Control characters have no glyph: advance and box 0. A code point the font lacks is the
  // font's missing-glyph box.
  const GlyphMetrics& Glyph(char32_t codePoint) {
    if (codePoint < kDirect) {
      if (!direct_loaded_[codePoint]) LoadDirect(codePoint);
      return direct_[codePoint];
    }
    return GlyphOutsideDirect(codePoint);
  }

 private:
  friend class FontFace;
  static constexpr char32_t kDirect = 256;

  SizedFace(class FontFace& owner, int pixelSize, FontStyle style);
  void LoadDirect(char32_t codePoint);
  const GlyphMetrics& GlyphOutsideDirect(char32_t codePoint);
  GlyphMetrics Load(char32_t codePoint) const;

  FontFace& owner_;
  int pixel_size_;
  FontStyle style_;
  float ascender_ = 0.0f;
  float line_height_ = 0.0f;
  std::array<GlyphMetrics, kDirect> direct_{};
  std::array<bool, kDirect> direct_loaded_{};
  std::unordered_map<char32_t, GlyphMetrics> others_;
};

// A TrueType or OpenType font read with FreeType, with hinted metrics per pixel size and style.
// Main thread only.
class FontFace {
 public:
  // None when the bytes are not a font FreeType can read.
  static std::unique_ptr<FontFace> Load(std::string bytes);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  // The glyphs at that pixel size (sizes below 1 count as 1) and style; kept for the face's
  // life.
  SizedFace& AtSize(int pixelSize, FontStyle style);
  const std::string& familyName() const { return family_name_; }

 private:
  friend class SizedFace;
  struct FreeType;
  explicit FontFace(std::string bytes);
  bool Open();
  // Makes the face measure at that size; returns false when the font refuses it.
  bool SelectSize(int pixelSize) const;

  std::string bytes_;
  std::unique_ptr<FreeType> freetype_;
  std::string family_name_;
  mutable int selected_size_ = 0;
  std::vector<std::unique_ptr<SizedFace>> sizes_;
};

}  // namespace rt
