#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/core/behaviour.h"
#include "runtime/ui/ui_components.h"

namespace Quillory {

class Localization;

// Keeps the text of its object showing the localized text of `key` while enabled: shown when
// enabled, again at every language change.
class AutoLocalizeUGUIText : public rt::Behaviour {
 public:
  // Shows the key's text.
  void SetText();

  std::string key;
  rt::Ref<rt::Text> text;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::weak_ptr<Localization> subscribedTo_;
  std::uint64_t subscription_ = 0;
};

}  // namespace Quillory
