#pragma once

#include <string_view>
#include <vector>

#include "runtime/text/code_points.h"

namespace rt {

// User-perceived characters (extended grapheme clusters) in a UTF-8 text, by ICU's rules.
// Ill-formed bytes count as U+FFFD each.
int CountGraphemes(std::string_view utf8);

// For each character of `characters` (decoded from utf8), whether a line may start there by
// ICU's line-breaking rules. The first character is never a break.
std::vector<bool> LineBreakOpportunities(std::string_view utf8, const CodePoints& characters);

}  // namespace rt
