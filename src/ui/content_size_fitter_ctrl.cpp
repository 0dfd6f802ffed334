/*
 * Chooses the text's alignment and the fitter's two modes anew each frame, so a changed text is
 * picked up without a call.
 */
#include "ui/content_size_fitter_ctrl.h"

#include "runtime/core/scene_object.h"
#include "runtime/core/transform.h"

namespace Quillory {

void ContentSizeFitterCtrl::Start() {
  if (auto child = transform()->Find("Text"))
    m_text = child->gameObject()->GetComponent<rt::Text>();
  m_sizeFilter = gameObject()->GetComponent<rt::ContentSizeFitter>();
}

void ContentSizeFitterCtrl::Update() {
  // Start looks both up once; with either missing, the object is left as it is.
  if (!m_text || !m_sizeFilter) return;
  using Fit = rt::ContentSizeFitter::FitMode;
  // At the default limit, 199 stays on one line and 199.5 wraps.
  if (m_text->preferredWidth() > static_cast<float>(m_nMaxWidth)) {
    m_text->SetAlignment(rt::TextAnchor::MiddleLeft);
    m_sizeFilter->SetHorizontalFit(Fit::Unconstrained);
    m_sizeFilter->SetVerticalFit(Fit::PreferredSize);
  } else {
    m_text->SetAlignment(rt::TextAnchor::MiddleCenter);
    m_sizeFilter->SetHorizontalFit(Fit::PreferredSize);
    m_sizeFilter->SetVerticalFit(Fit::Unconstrained);
  }
}

}  // namespace Quillory
