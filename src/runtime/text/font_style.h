#pragma once

namespace rt {

// How a text's glyphs are drawn: bold thickens them (and widens their advances), italic
// slants them.
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

}  // namespace rt
