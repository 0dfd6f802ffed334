#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/status.h"

namespace Quillory {

// How a paragraph's text was made; carried by the lists, read by nothing.
enum class textState { empty = 0, addNew = 1, localization = 2, editor = 3, tempText = 4 };

// One paragraph of a dialogue: the key of its text and how long after it is shown the next one
// follows (0 or less: only a click moves on).
struct Paragraph {
  std::string TextKey;
  float AutoNextDelay = 0.0f;
  float LetterDelay = 0.0f;
  std::string TranslatedText;
  std::string TempText;
  textState state = textState::empty;

  // TranslatedText = the key's localized text, its parameters filled from `args` first.
  void Translate(const std::map<std::string, std::string>& args);
};

// The paragraphs of a dialogue in display order, read from the JSON {"paragraphs": [{"TextKey":
// ..., "AutoNextDelay": ...}, ...]} by field name.
struct ParagraphList {
  std::vector<Paragraph> paragraphs;

  // The list, or why the text is none.
  static rt::Result<ParagraphList> Deserialize(std::string_view json);

  // The paragraph at the index, or none past the end (or before the start).
  const Paragraph* Get(int index) const;
  int Count() const { return static_cast<int>(paragraphs.size()); }
  void TranslateAll(const std::map<std::string, std::string>& args);
};

// Makes the paragraph records and their state nameable by the JSON reader. Safe to call more
// than once.
void RegisterParagraphTypes();

}  // namespace Quillory
