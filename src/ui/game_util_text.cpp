/*
 * Measures UI text: one method fits a text's rectangle to the width of its characters, the other
 * counts characters as a reader sees them.
 */
#include "engine/x_debug.h"
#include "runtime/core/scene_object.h"
#include "runtime/text/font_face.h"
#include "runtime/text/unicode_breaks.h"
#include "ui/game_util.h"

namespace Quillory {

float GameUtil::FitTextContentSize(const rt::Ref<rt::Text>& text) {
  if (!text) return 0.0f;
  rt::FontFace* face = text->font() ? text->font()->face() : nullptr;
  if (!face) {
    XDebug::LogError(
        "GameUtil.FitTextContentSize: \"" + text->gameObject()->name() + "\" has no readable font",
        "[com]:", true);
    return 0.0f;
  }
  // Advances are taken in the normal style at the text's font size, whatever style the text itself
  // uses.
  rt::SizedFace& sized = face->AtSize(text->fontSize(), rt::FontStyle::Normal);
  float width = 0.0f;
  // Sums the advances over code points, not bytes, as on a single line: 10, 12 and 8 give 30. Line
  // breaks don't start a new sum.
  for (char32_t c : rt::CodePoints::Decode(text->text()).values) width += sized.Glyph(c).advance;
  if (auto rect = text->gameObject()->GetComponent<rt::RectTransform>())
    rect->SetSizeWithCurrentAnchors(rt::RectTransform::Axis::Horizontal, width);
  return width;
}

int GameUtil::GetLocalizationCharCount(const std::optional<std::string>& s) {
  // An "e" followed by a combining accent counts as one; no string counts as zero.
  return s ? rt::CountGraphemes(*s) : 0;
}

}  // namespace Quillory
