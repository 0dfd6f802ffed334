// What text costs. Grapheme counting of a 10,000-character mixed-script text through ICU, beside
// counting its code points (the floor). Laying a 2,000-character paragraph out in a 400 px wide
// rectangle, and best fit over sizes 10 to 40, beside HarfBuzz shaping the same text with the
// same font: alone, and followed by the same wrapping rules over its advances.

#include <benchmark/benchmark.h>
#include <hb.h>

#include <cstdint>
#include <string>
#include <vector>

#include "checked_main.h"
#include "runtime/text/code_points.h"
#include "runtime/text/font_face.h"
#include "runtime/text/text_generator.h"
#include "runtime/text/unicode_breaks.h"
#include "test_font.h"

namespace {

constexpr float kWidth = 400.0f;
constexpr float kHeight = 600.0f;

// Words of several lengths and scripts a font without ideographs covers, cycled into a text of
// about `characters` code points.
std::string Paragraph(std::size_t characters) {
  const char* words[] = {"city",   "harbour", "the",     "builds",  "a",       "tower",
                         "of",     "bright",  "glass,",  "and",     "every",   "street",
                         "lights", "up.",     "Players", "gather",  "coins",   "quickly",
                         "while",  "markets", "open;",   "rooftop", "gardens", "bloom."};
  std::string text;
  std::size_t count = 0;
  for (std::size_t i = 0; count < characters; ++i) {
    std::string word = words[(i * 7) % std::size(words)];
    if (count + word.size() + 1 > characters) word.resize(characters - count - 1);
    text += word;
    text += ' ';
    count += word.size() + 1;
  }
  text.pop_back();
  text += '.';
  return text;
}

// Latin with combining accents, Cyrillic, Greek, Chinese, Arabic, emoji sequences and flags.
std::string MixedScript(std::size_t codePoints) {
  const char* pieces[] = {
      "Hello ",
      "e\xCC\x81t\xC3\xA9 ",
      "\xD0\x9C\xD0\xB8\xD1\x80 ",
      "\xCE\x9A\xCF\x8C\xCF\x83\xCE\xBC\xCE\xBF\xCF\x82 ",
      "\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xB8\x96\xE7\x95\x8C ",
      "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7 ",
      "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7 ",
      "\xF0\x9F\x87\xAF\xF0\x9F\x87\xB5 "};
  std::string text;
  for (std::size_t i = 0; rt::CountCodePoints(text) < codePoints; ++i)
    text += pieces[i % std::size(pieces)];
  while (rt::CountCodePoints(text) > codePoints) text.pop_back();
  return text;
}

void BM_GraphemesIcu(benchmark::State& state) {
  const std::string text = MixedScript(10000);
  for (auto _ : state) benchmark::DoNotOptimize(rt::CountGraphemes(text));
  state.counters["graphemes"] = rt::CountGraphemes(text);
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_GraphemesIcu);

void BM_CodePointsFloor(benchmark::State& state) {
  const std::string text = MixedScript(10000);
  for (auto _ : state) benchmark::DoNotOptimize(rt::CountCodePoints(text));
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_CodePointsFloor);

rt::TextGenerationSettings Settings(rt::FontFace* face, bool bestFit) {
  rt::TextGenerationSettings s;
  s.font = face;
  s.fontSize = 20;
  s.generationExtents = {kWidth, kHeight};
  s.resizeTextForBestFit = bestFit;
  s.resizeTextMinSize = 10;
  s.resizeTextMaxSize = 40;
  return s;
}

// A fresh generator each time: ICU's line breaks, the wrap and the quads, with the face's glyph
// metrics warm, as a text shown again on a screen finds them.
void OurLayout(benchmark::State& state, bool bestFit) {
  const std::string text = Paragraph(2000);
  auto face = rt::FontFace::Load(test::DejaVuSansBytes());
  auto settings = Settings(face.get(), bestFit);
  int size = 0;
  for (auto _ : state) {
    rt::TextGenerator generator;
    generator.Populate(text, settings);
    size = generator.fontSizeUsedForBestFit();
    benchmark::DoNotOptimize(generator.verts().data());
    if (generator.characterCount() != 2000) bench::Fail(state, "not 2,000 characters");
  }
  state.counters["size"] = size;
}
void BM_OurLayout(benchmark::State& state) { OurLayout(state, false); }
void BM_OurBestFit(benchmark::State& state) { OurLayout(state, true); }
BENCHMARK(BM_OurLayout);
BENCHMARK(BM_OurBestFit);

// HarfBuzz over the same font bytes at a pixel size (its own OpenType metrics, unhinted).
class HarfBuzz {
 public:
  HarfBuzz() {
    const std::string& bytes = test::DejaVuSansBytes();
    blob_ = hb_blob_create(bytes.data(), static_cast<unsigned>(bytes.size()),
                           HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    face_ = hb_face_create(blob_, 0);
    font_ = hb_font_create(face_);
    buffer_ = hb_buffer_create();
    hb_font_extents_t extents;
    hb_font_get_h_extents(font_, &extents);
    units_ = static_cast<float>(hb_face_get_upem(face_));
    line_units_ = static_cast<float>(extents.ascender - extents.descender + extents.line_gap);
  }
  ~HarfBuzz() {
    hb_buffer_destroy(buffer_);
    hb_font_destroy(font_);
    hb_face_destroy(face_);
    hb_blob_destroy(blob_);
  }
  HarfBuzz(const HarfBuzz&) = delete;
  HarfBuzz& operator=(const HarfBuzz&) = delete;

  // Shapes text at the pixel size; the advances, in pixels, per glyph with its cluster (byte
  // offset).
  unsigned Shape(const std::string& text, int pixelSize) {
    hb_font_set_scale(font_, pixelSize * 64, pixelSize * 64);
    hb_buffer_clear_contents(buffer_);
    hb_buffer_add_utf8(buffer_, text.data(), static_cast<int>(text.size()), 0,
                       static_cast<int>(text.size()));
    hb_buffer_guess_segment_properties(buffer_);
    hb_shape(font_, buffer_, nullptr, 0);
    return hb_buffer_get_length(buffer_);
  }
  // Each character's advance after Shape, the whole of a cluster's on its first character.
  void Advances(const rt::CodePoints& chars, std::vector<float>& out) const {
    out.assign(chars.values.size(), 0.0f);
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer_, &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer_, &count);
    std::size_t c = 0;
    for (unsigned g = 0; g < count; ++g) {
      while (c + 1 < chars.offsets.size() && chars.offsets[c + 1] <= info[g].cluster) ++c;
      out[c] += static_cast<float>(pos[g].x_advance) / 64.0f;
    }
  }
  float LineHeight(int pixelSize) const {
    return line_units_ * static_cast<float>(pixelSize) / units_;
  }

 private:
  hb_blob_t* blob_;
  hb_face_t* face_;
  hb_font_t* font_;
  hb_buffer_t* buffer_;
  float units_;
  float line_units_;
};

bool IsSpace(char32_t c) { return c == U' '; }

// The generator's wrapping rules over given advances: lines needed at the width.
std::size_t WrapLines(const rt::CodePoints& chars, const std::vector<bool>& breaks,
                      const std::vector<float>& advances, float width) {
  std::size_t lines = 0, start = 0, last_break = 0;
  float run = 0.0f;
  for (std::size_t i = 0; i < chars.values.size(); ++i) {
    if (i > start && breaks[i]) last_break = i;
    if (!IsSpace(chars.values[i]) && i > start && run + advances[i] > width + 0.001f) {
      std::size_t at = last_break > start ? last_break : i;
      ++lines;
      start = at;
      last_break = 0;
      run = 0.0f;
      i = at - 1;
      continue;
    }
    run += advances[i];
  }
  return lines + (start < chars.values.size() ? 1 : 0);
}

void BM_HarfBuzzShapeOnly(benchmark::State& state) {
  const std::string text = Paragraph(2000);
  HarfBuzz hb;
  for (auto _ : state) benchmark::DoNotOptimize(hb.Shape(text, 20));
}
BENCHMARK(BM_HarfBuzzShapeOnly);

void BM_HarfBuzzLayout(benchmark::State& state) {
  const std::string text = Paragraph(2000);
  HarfBuzz hb;
  std::vector<float> advances;
  std::size_t lines = 0;
  for (auto _ : state) {
    hb.Shape(text, 20);
    auto chars = rt::CodePoints::Decode(text);
    auto breaks = rt::LineBreakOpportunities(text, chars);
    hb.Advances(chars, advances);
    lines = WrapLines(chars, breaks, advances, kWidth);
    benchmark::DoNotOptimize(lines);
  }
  state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_HarfBuzzLayout);

void BM_HarfBuzzBestFit(benchmark::State& state) {
  const std::string text = Paragraph(2000);
  HarfBuzz hb;
  std::vector<float> advances;
  int chosen = 0;
  for (auto _ : state) {
    auto chars = rt::CodePoints::Decode(text);
    auto breaks = rt::LineBreakOpportunities(text, chars);
    chosen = 10;
    for (int size = 40; size > 10; --size) {
      hb.Shape(text, size);
      hb.Advances(chars, advances);
      std::size_t lines = WrapLines(chars, breaks, advances, kWidth);
      float line = hb.LineHeight(size);
      if (line + static_cast<float>(lines - 1) * line <= kHeight) {
        chosen = size;
        break;
      }
    }
    benchmark::DoNotOptimize(chosen);
  }
  state.counters["size"] = chosen;
}
BENCHMARK(BM_HarfBuzzBestFit);

}  // namespace

CHECKED_BENCHMARK_MAIN();
