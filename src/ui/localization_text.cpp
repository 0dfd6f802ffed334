/*
 * Looks its key up in the shared Localization table and shows the result, on waking and on each
 * SetText.
 */
#include "ui/localization_text.h"

#include "ui/localization.h"

namespace Quillory {

void LocalizationText::SetText(const std::string& key) {
  keyString = key;
  if (!key.empty()) rt::Text::SetText(Localization::Instance()->GetText(key));
}

void LocalizationText::Awake() {
  rt::Text::Awake();
  SetText(keyString);
}

}  // namespace Quillory
