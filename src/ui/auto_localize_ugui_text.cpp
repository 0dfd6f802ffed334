/*
 * Shows the text on enabling and holds a language listener from then until OnDisable.
 */
#include "ui/auto_localize_ugui_text.h"

#include "runtime/core/scene_object.h"
#include "ui/localization.h"

namespace Quillory {

void AutoLocalizeUGUIText::SetText() {
  if (text) text->SetText(Localization::Instance()->GetText(key));
}

void AutoLocalizeUGUIText::Awake() { text = gameObject()->GetComponent<rt::Text>(); }

void AutoLocalizeUGUIText::OnEnable() {
  if (!text || key.empty()) return;
  SetText();
  const std::shared_ptr<Localization> table = Localization::Instance();
  // The listener captures a bare this, so OnDisable must remove it, and from this same table,
  // which is why the table is remembered.
  subscription_ = table->AddLanguageChangedListener([this] { SetText(); });
  subscribedTo_ = table;
}

void AutoLocalizeUGUIText::OnDisable() {
  if (const std::shared_ptr<Localization> table = subscribedTo_.lock()) {
    table->RemoveLanguageChangedListener(subscription_);
  }
  // With this cleared, disabling after an OnEnable that returned early removes nothing.
  subscribedTo_.reset();
}

}  // namespace Quillory
