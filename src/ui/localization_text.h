#pragma once

#include <string>

#include "runtime/ui/ui_components.h"

namespace Quillory {

// A UI text that shows the localized text of its key, once, when it is created.
class LocalizationText : public rt::Text {
 public:
  // A non-empty key is stored and its text shown; an empty one is stored and the text left as
  // it is.
  void SetText(const std::string& key);

  std::string keyString;

 protected:
  void Awake() override;
};

}  // namespace Quillory
