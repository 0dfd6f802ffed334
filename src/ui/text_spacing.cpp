/*
 * Widens or narrows the gaps between characters by shifting their quads sideways after the text
 * has built its mesh. ModifyMesh splits the text into lines, moves each character by spacing_
 * times the Offset of its place in the line, and writes the moved corners back. It relies on the
 * mesh holding one quad per code point, line breaks included, in text order.
 */
#include "ui/text_spacing.h"

#include <string_view>
#include <vector>

#include "runtime/core/debug_log.h"
#include "runtime/core/scene_object.h"
#include "runtime/text/code_points.h"
#include "runtime/ui/ui_components.h"

namespace {

enum class Mode { Left, Centre, Right };

// Only the horizontal part of the anchor matters; whatever is neither left nor centre counts as
// right.
Mode ModeOf(rt::TextAnchor anchor) {
  switch (anchor) {
    case rt::TextAnchor::UpperLeft:
    case rt::TextAnchor::MiddleLeft:
    case rt::TextAnchor::LowerLeft:
      return Mode::Left;
    case rt::TextAnchor::UpperCenter:
    case rt::TextAnchor::MiddleCenter:
    case rt::TextAnchor::LowerCenter:
      return Mode::Centre;
    default:
      return Mode::Right;
  }
}

// The code-point length of each "\n"-separated line of the text.
std::vector<std::size_t> LineLengths(std::string_view text) {
  // Starts with one line, so empty text gives {0} and "ab\n" gives {2, 0}.
  std::vector<std::size_t> lengths{0};
  for (char32_t c : rt::CodePoints::Decode(text).values) {
    if (c == U'\n')
      lengths.push_back(0);
    else
      ++lengths.back();
  }
  return lengths;
}

// The number of spacings a character moves, chosen so that the aligned edge or the middle stays
// put. For three characters: left 0, 1, 2; right -2, -1, 0; centre -1, 0, 1. An even count has no
// middle character, so four centred ones get -1.5, -0.5, 0.5, 1.5.
float Offset(Mode mode, std::size_t place, std::size_t count) {
  auto c = static_cast<float>(place);
  auto n = static_cast<float>(count);
  switch (mode) {
    case Mode::Left:
      return c;
    case Mode::Right:
      return c - (n - 1.0f);
    case Mode::Centre:
      return c - static_cast<float>(count / 2) + (count % 2 == 0 ? 0.5f : 0.0f);
  }
  return 0.0f;
}

}  // namespace

void TextSpacing::ModifyMesh(rt::VertexHelper& vh) {
  if (!isActiveAndEnabled() || vh.currentVertCount() == 0) return;
  auto text = gameObject()->GetComponent<rt::Text>();
  if (!text) {
    rt::Debug::LogError("TextSpacing: no text component on \"" + gameObject()->name() + "\"");
    return;
  }
  Mode mode = ModeOf(text->alignment());
  std::vector<rt::UIVertex> stream;
  vh.GetUIVertexStream(stream);
  std::vector<std::size_t> lengths = LineLengths(text->text());

  std::size_t start = 0;
  for (std::size_t l = 0; l < lengths.size(); ++l) {
    bool last = l + 1 == lengths.size();
    // A character takes six stream vertices, two triangles. Each line but the last also counts its
    // line break: "ab\ncd" covers 18 and then 12.
    std::size_t covered = (lengths[l] + (last ? 0 : 1)) * 6;
    // The stream can be shorter than the text calls for, so its size bounds the loop too.
    for (std::size_t j = start; j < start + covered && j < stream.size(); ++j)
      stream[j].position.x += spacing_ * Offset(mode, (j - start) / 6, lengths[l]);
    start += covered;
  }
  // Stream vertices 0, 1, 2 and 4 of a character are its quad's vertices 0 to 3.
  const std::size_t moved = std::min(start, stream.size());
  for (std::size_t j = 0; j < moved; ++j) {
    std::size_t corner = j % 6;
    // The two triangles share two corners, and these are the repeats. Stream vertex 16 is corner 4
    // of character 2, so it goes to mesh vertex 2 * 4 + 3 = 11.
    if (corner == 3 || corner == 5) continue;
    int vertex = static_cast<int>((j / 6) * 4 + (corner == 4 ? 3 : corner));
    if (vertex < vh.currentVertCount()) vh.SetUIVertex(stream[j], vertex);
  }
}
