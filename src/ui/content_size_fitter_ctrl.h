#pragma once

#include "runtime/core/behaviour.h"
#include "runtime/ui/content_size_fitter.h"
#include "runtime/ui/ui_components.h"

namespace Quillory {

// A bubble text that stays on one centred line while its text's preferred width is at most
// m_nMaxWidth, and wraps left-aligned at its current width beyond: the object's size fitter
// then fits the height instead of the width. The text is the child "Text"; the fitter is the
// object's own.
class ContentSizeFitterCtrl : public rt::Behaviour {
 public:
  int m_nMaxWidth = 199;

 protected:
  void Start() override;
  void Update() override;

 private:
  rt::Ref<rt::Text> m_text;
  rt::Ref<rt::ContentSizeFitter> m_sizeFilter;
};

}  // namespace Quillory
