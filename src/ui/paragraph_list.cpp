/*
 * Reads a dialogue's paragraphs from JSON and fills in their localized texts. Deserialize
 * registers the record types and lets the reader build the list; each TranslatedText stays as read
 * until Translate or TranslateAll looks up its key. Get returns a pointer into the vector, which
 * holds only while the list is neither resized nor destroyed.
 */
#include "ui/paragraph_list.h"

#include <mutex>

#include "runtime/types/json_record.h"
#include "runtime/types/type_registry.h"
#include "ui/localization.h"

namespace Quillory {

void Paragraph::Translate(const std::map<std::string, std::string>& args) {
  TranslatedText = Localization::Instance()->GetText(TextKey, &args);
}

rt::Result<ParagraphList> ParagraphList::Deserialize(std::string_view json) {
  // The reader works from the registered properties, so they have to be in place before the first
  // read.
  RegisterParagraphTypes();
  return rt::ReadRecordFromText<ParagraphList>(json);
}

const Paragraph* ParagraphList::Get(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return &paragraphs[static_cast<std::size_t>(index)];
}

void ParagraphList::TranslateAll(const std::map<std::string, std::string>& args) {
  for (Paragraph& paragraph : paragraphs) paragraph.Translate(args);
}

void RegisterParagraphTypes() {
  static std::once_flag once;
  // Concurrent first calls are fine: one thread registers while the others wait for it to finish.
  std::call_once(once, [] {
    rt::TypeRegistry::RegisterEnum<textState>("Quillory.textState")
        .Value("empty", textState::empty)
        .Value("addNew", textState::addNew)
        .Value("localization", textState::localization)
        .Value("editor", textState::editor)
        .Value("tempText", textState::tempText);
    rt::TypeRegistry::Register<Paragraph>("Quillory.Paragraph")
        .Factory()
        .Property("TextKey", &Paragraph::TextKey)
        .Property("AutoNextDelay", &Paragraph::AutoNextDelay)
        .Property("LetterDelay", &Paragraph::LetterDelay)
        .Property("TranslatedText", &Paragraph::TranslatedText)
        .Property("TempText", &Paragraph::TempText)
        .Property("state", &Paragraph::state);
    rt::TypeRegistry::Register<ParagraphList>("Quillory.ParagraphList")
        .Factory()
        .Property("paragraphs", &ParagraphList::paragraphs);
  });
}

}  // namespace Quillory
