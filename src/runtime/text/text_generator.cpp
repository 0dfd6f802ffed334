/*
 * Lays text out in two stages: Prepare decodes it and finds its break opportunities, then Wrap
 * splits it into lines at a given face and width. Populate picks a font size, if asked by trial
 * wraps through FitsAt, and Build turns the lines into quads; the preferred-size queries stop
 * after wrapping. Measuring is done in pixels, with extents multiplied by the scale on the way in
 * and results divided by it on the way out. The wrapping callers share scratch_lines_, so its
 * content lasts only until the next wrap.
 */
#include "runtime/text/text_generator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "runtime/text/font_face.h"
#include "runtime/text/unicode_breaks.h"

namespace rt {
namespace {

// Widths within this of the rectangle still fit (float sums of pixel advances).
constexpr float kFitTolerance = 0.001f;

bool IsSpace(char32_t c) {
  return c == U' ' || c == U'\t' || c == 0x3000 || (c >= 0x2000 && c <= 0x200A);
}

int PixelSize(int fontSize, float scaleFactor) {
  // Rounds to whole pixels: 13 at scale 1.5 is 19.5, which gives 20.
  return std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * scaleFactor)));
}

float ScaleOf(const TextGenerationSettings& settings) {
  return settings.scaleFactor > 0.0f ? settings.scaleFactor : 1.0f;
}

// Both helpers rely on the order of TextAnchor, three per row: MiddleRight is 5, so its column is
// 2 (right) and its row 1 (middle).
int HorizontalPlace(TextAnchor anchor) { return static_cast<int>(anchor) % 3; }
int VerticalPlace(TextAnchor anchor) { return static_cast<int>(anchor) / 3; }

}  // namespace

void TextGenerator::Prepare(std::string_view text) {
  // The flag tells an empty first text from the initially empty text_.
  if (prepared_once_ && text == text_) return;
  text_.assign(text);
  prepared_ = CodePoints::Decode(text_);
  breaks_ = LineBreakOpportunities(text_, prepared_);
  prepared_once_ = true;
}

// Greedy: each line takes characters until one no longer fits. With advances of 10 and a width of
// 50, "aaa bbb" overflows at the second b (60), goes back to the break before the first b, and
// yields the line "aaa " with width 30.
bool TextGenerator::Wrap(SizedFace& face, float maxWidth, bool wrap, std::size_t maxLines,
                         std::vector<Line>& lines) const {
  lines.clear();
  const auto& chars = prepared_.values;
  const std::size_t n = chars.size();
  std::size_t start = 0;
  std::size_t last_break = 0;  // 0: none on this line yet
  float width = 0.0f;
  float trimmed = 0.0f;
  // Closes the line before `end` and resets the per-line state. The result is false once there is
  // one line too many, which lets best fit give up early.
  auto end_line = [&](std::size_t end, float lineWidth) {
    lines.push_back({start, end, lineWidth});
    start = end;
    last_break = 0;
    width = trimmed = 0.0f;
    return lines.size() <= maxLines;
  };
  for (std::size_t i = 0; i < n; ++i) {
    char32_t c = chars[i];
    if (c == U'\n') {
      if (!end_line(i + 1, trimmed)) return false;
      continue;
    }
    // breaks_[i] means a line may end before character i. A break at the line's own start is
    // ignored, as it would give an empty line.
    if (i > start && breaks_[i]) last_break = i;
    float advance = face.Glyph(c).advance;
    // Spaces never cause a wrap; they hang past the edge. Requiring i > start puts at least one
    // character on each line, so a rectangle narrower than a glyph still makes progress.
    if (wrap && !IsSpace(c) && i > start && width + advance > maxWidth + kFitTolerance) {
      // Without a break opportunity on the line, the word is split right before the character that
      // overflowed.
      std::size_t at = last_break > start ? last_break : i;
      float line_width = 0.0f;
      float run = 0.0f;
      // Measured again because width and trimmed may already include characters after the break,
      // which go to the next line.
      for (std::size_t k = start; k < at; ++k) {
        run += face.Glyph(chars[k]).advance;
        if (!IsSpace(chars[k])) line_width = run;
      }
      if (!end_line(at, line_width)) return false;
      i = at - 1;  // the new line starts at `at`
      continue;
    }
    width += advance;
    if (!IsSpace(c)) trimmed = width;
  }
  // A final newline opens one more, empty line: "a\n" has two lines, while an empty text has none.
  if (start < n || (n > 0 && chars[n - 1] == U'\n')) {
    lines.push_back({start, n, trimmed});
    if (lines.size() > maxLines) return false;
  }
  return true;
}

std::size_t TextGenerator::LinesThatFit(const SizedFace& face,
                                        const TextGenerationSettings& settings, float height) {
  if (settings.verticalOverflow == VerticalWrapMode::Overflow)
    return std::numeric_limits<std::size_t>::max();
  float line_height = face.lineHeight();
  float advance = line_height * settings.lineSpacing;
  // Even the first line has to fit whole, otherwise nothing is shown.
  if (line_height > height + kFitTolerance) return 0;
  if (advance <= 0.0f) return std::numeric_limits<std::size_t>::max();
  // The first line takes its full height and the others the spaced advance: height 40 with line
  // height 16 and spacing 1 gives 1 + 24 / 16, so 2 lines.
  return 1 + static_cast<std::size_t>((height - line_height + kFitTolerance) / advance);
}

bool TextGenerator::FitsAt(int fontSize, const TextGenerationSettings& settings) {
  float scale = ScaleOf(settings);
  SizedFace& face = settings.font->AtSize(PixelSize(fontSize, scale), settings.fontStyle);
  // The test is on line count alone. With vertical overflow there is no limit, so the first
  // candidate tried is accepted.
  std::size_t fit = LinesThatFit(face, settings, settings.generationExtents.y * scale);
  return Wrap(face, settings.generationExtents.x * scale,
              settings.horizontalOverflow == HorizontalWrapMode::Wrap, fit, scratch_lines_);
}

bool TextGenerator::Populate(std::string_view text, const TextGenerationSettings& settings) {
  verts_.clear();
  characters_.clear();
  lines_.clear();
  visible_ = 0;
  size_used_ = 0;
  rect_extents_ = Rect();
  if (!settings.font) return false;
  Prepare(text);
  int size = settings.fontSize;
  if (settings.resizeTextForBestFit) {
    int smallest = std::min(settings.resizeTextMinSize, settings.resizeTextMaxSize);
    size = smallest;
    // Tries sizes from the largest down and keeps the first that fits. With 10 to 40 it tests 40
    // to 11; 10 is the fallback and is taken untested.
    for (int candidate = settings.resizeTextMaxSize; candidate > smallest; --candidate) {
      if (FitsAt(candidate, settings)) {
        size = candidate;
        break;
      }
    }
  }
  size_used_ = size;
  float scale = ScaleOf(settings);
  Build(settings.font->AtSize(PixelSize(size, scale), settings.fontStyle), settings);
  return true;
}

void TextGenerator::Build(SizedFace& face, const TextGenerationSettings& settings) {
  const float scale = ScaleOf(settings);
  const float width = settings.generationExtents.x * scale;
  const float height = settings.generationExtents.y * scale;
  Wrap(face, width, settings.horizontalOverflow == HorizontalWrapMode::Wrap,
       std::numeric_limits<std::size_t>::max(), scratch_lines_);
  // All lines are wrapped first and the surplus is hidden, so truncating never changes where the
  // shown lines break.
  std::size_t shown = std::min(scratch_lines_.size(), LinesThatFit(face, settings, height));

  const float line_height = face.lineHeight();
  const float line_advance = line_height * settings.lineSpacing;
  const float block =
      shown == 0 ? 0.0f : line_height + static_cast<float>(shown - 1) * line_advance;
  // The origin is the pivot and y points up: a 100 by 100 rectangle with pivot 0.5 has left -50
  // and top 50.
  const float left = -settings.pivot.x * width;
  const float top = (1.0f - settings.pivot.y) * height;
  const float slack_y = height - block;
  const int vertical = VerticalPlace(settings.textAnchor);
  // A middle block 40 high in that rectangle has slack 60 and starts at 50 - 30 = 20. Slack turns
  // negative when the text overflows, so a centred block sticks out equally on both sides.
  const float block_top = top - (vertical == 0 ? 0.0f : vertical == 1 ? slack_y / 2.0f : slack_y);
  const int horizontal = HorizontalPlace(settings.textAnchor);
  const float inverse = 1.0f / scale;

  float min_x = std::numeric_limits<float>::max(), min_y = min_x;
  float max_x = std::numeric_limits<float>::lowest(), max_y = max_x;
  const auto& chars = prepared_.values;
  for (std::size_t l = 0; l < shown; ++l) {
    const Line& line = scratch_lines_[l];
    float slack_x = width - line.width;
    float pen = left + (horizontal == 0 ? 0.0f : horizontal == 1 ? slack_x / 2.0f : slack_x);
    float line_top = block_top - static_cast<float>(l) * line_advance;
    float baseline = line_top - face.ascender();
    lines_.push_back({static_cast<int>(line.start), line_height * inverse, line_top * inverse});
    for (std::size_t i = line.start; i < line.end; ++i) {
      const GlyphMetrics& glyph = face.Glyph(chars[i]);
      characters_.push_back({{pen * inverse, line_top * inverse}, glyph.advance * inverse});
      float x0 = pen + glyph.bearingX, x1 = x0 + glyph.width;
      float y0 = baseline + glyph.bearingY, y1 = y0 - glyph.height;
      // Glyphs without ink, such as spaces, stay out of the bounds but still get a quad below,
      // which keeps character i at vertices 4i to 4i + 3.
      if (glyph.width > 0.0f && glyph.height > 0.0f) {
        min_x = std::min(min_x, x0), max_x = std::max(max_x, x1);
        min_y = std::min(min_y, y1), max_y = std::max(max_y, y0);
      }
      x0 *= inverse, x1 *= inverse, y0 *= inverse, y1 *= inverse;
      verts_.push_back({{x0, y0, 0.0f}, settings.color, {0.0f, 1.0f}});
      verts_.push_back({{x1, y0, 0.0f}, settings.color, {1.0f, 1.0f}});
      verts_.push_back({{x1, y1, 0.0f}, settings.color, {1.0f, 0.0f}});
      verts_.push_back({{x0, y1, 0.0f}, settings.color, {0.0f, 0.0f}});
      pen += glyph.advance;
    }
    visible_ += static_cast<int>(line.end - line.start);
  }
  // Without any ink the minimum is still above the maximum, and the rectangle keeps its reset
  // value.
  if (min_x <= max_x)
    rect_extents_ =
        Rect::MinMaxRect(min_x * inverse, min_y * inverse, max_x * inverse, max_y * inverse);
}

SizedFace* TextGenerator::WrapForPreferred(std::string_view text,
                                           const TextGenerationSettings& settings, float width,
                                           bool wrap) {
  if (!settings.font) return nullptr;
  Prepare(text);
  float scale = ScaleOf(settings);
  SizedFace& face = settings.font->AtSize(PixelSize(settings.fontSize, scale), settings.fontStyle);
  Wrap(face, width * scale, wrap, std::numeric_limits<std::size_t>::max(), scratch_lines_);
  return &face;
}

float TextGenerator::GetPreferredWidth(std::string_view text,
                                       const TextGenerationSettings& settings) {
  // The width of 0 has no effect, because wrapping is off.
  if (!WrapForPreferred(text, settings, 0.0f, false)) return 0.0f;
  float widest = 0.0f;
  for (const Line& line : scratch_lines_) widest = std::max(widest, line.width);
  return widest / ScaleOf(settings);
}

float TextGenerator::GetPreferredHeight(std::string_view text,
                                        const TextGenerationSettings& settings) {
  SizedFace* face = WrapForPreferred(text, settings, settings.generationExtents.x,
                                     settings.horizontalOverflow == HorizontalWrapMode::Wrap);
  std::size_t n = scratch_lines_.size();
  if (!face || n == 0) return 0.0f;
  float line_height = face->lineHeight();
  // Three lines of height 16 at spacing 1.5 take 16 + 2 * 24 = 64 pixels, or 32 units at scale 2.
  return (line_height + static_cast<float>(n - 1) * line_height * settings.lineSpacing) /
         ScaleOf(settings);
}

}  // namespace rt
