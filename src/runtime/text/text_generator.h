#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/math/rect.h"
#include "runtime/text/code_points.h"
#include "runtime/text/text_generation_settings.h"
#include "runtime/text/ui_vertex.h"

namespace rt {

class SizedFace;

// One laid-out character: where the pen stood (x, and the top of its line) and how far it moved.
struct UICharInfo {
  Vector2 cursorPos;
  float charWidth = 0.0f;
};

// One laid-out line: its first character, its height and the y of its top.
struct UILineInfo {
  int startCharIdx = 0;
  float height = 0.0f;
  float topY = 0.0f;
};

// Lays texts out in a rectangle over a font face: characters are code points, lines break at
// "\n" and, when wrapping, at ICU's line-break opportunities; every shown character, spaces and
// newlines included, becomes one quad of four vertices. The rules are written down in this
// folder's README. Keeps the last text's break opportunities, so laying the same text out again
// (another size, another rectangle) skips ICU.
class TextGenerator {
 public:
  // Lays text out; false (and nothing laid out) without a font.
  bool Populate(std::string_view text, const TextGenerationSettings& settings);
  // The widest line with wrapping off, and the block's height wrapped at the settings' width
  // with nothing hidden, in layout units; 0 without a font.
  float GetPreferredWidth(std::string_view text, const TextGenerationSettings& settings);
  float GetPreferredHeight(std::string_view text, const TextGenerationSettings& settings);

  // Four vertices per shown character: top-left, top-right, bottom-right, bottom-left.
  const std::vector<UIVertex>& verts() const { return verts_; }
  const std::vector<UICharInfo>& characters() const { return characters_; }
  const std::vector<UILineInfo>& lines() const { return lines_; }
  int characterCount() const { return static_cast<int>(prepared_.values.size()); }
  // Characters on the shown lines.
  int characterCountVisible() const { return visible_; }
  // The size the text was laid out at (the chosen one with best fit).
  int fontSizeUsedForBestFit() const { return size_used_; }
  // The box around every shown glyph's ink.
  const Rect& rectExtents() const { return rect_extents_; }

 private:
  struct Line {
    std::size_t start = 0;
    std::size_t end = 0;  // one past the last character, the newline included
    float width = 0.0f;   // without trailing spaces
  };

  void Prepare(std::string_view text);
  // The lines at that face; stops (returning false) once more than maxLines are needed.
  bool Wrap(SizedFace& face, float maxWidth, bool wrap, std::size_t maxLines,
            std::vector<Line>& lines) const;
  // How many lines of that face fit the height (all of them when not truncating).
  static std::size_t LinesThatFit(const SizedFace& face, const TextGenerationSettings& settings,
                                  float height);
  // Prepares the text and wraps it at the settings' size into the scratch lines; none without a
  // font.
  SizedFace* WrapForPreferred(std::string_view text, const TextGenerationSettings& settings,
                              float width, bool wrap);
  bool FitsAt(int fontSize, const TextGenerationSettings& settings);
  void Build(SizedFace& face, const TextGenerationSettings& settings);

  std::string text_;
  bool prepared_once_ = false;
  CodePoints prepared_;
  std::vector<bool> breaks_;
  std::vector<Line> scratch_lines_;

  std::vector<UIVertex> verts_;
  std::vector<UICharInfo> characters_;
  std::vector<UILineInfo> lines_;
  int visible_ = 0;
  int size_used_ = 0;
  Rect rect_extents_;
};

}  // namespace rt
