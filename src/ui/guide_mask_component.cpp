/*
 * Decides which touches a tutorial mask takes and reports clicks on it. The raycast test runs
 * before the click and leaves its result in m_ClickValid, which OnPointerClick turns into the
 * callback's text.
 */
#include "ui/guide_mask_component.h"

#include "runtime/core/screen.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/rect_transform_utility.h"

namespace Quillory {

void GuideMaskComponent::SetClickRegion(int regionType, const rt::Vector3& pos,
                                        const rt::Vector2& region, ACTION_STRING onCheckRegion) {
  rt::Vector2 size = region;
  // On a 1440 high screen a half-width of 200 becomes 100. A circle's radius is kept as given, and
  // a height of 0 skips the division.
  if (regionType == kRectangle && rt::Screen::height() > 0) {
    size = size * (720.0f / static_cast<float>(rt::Screen::height()));
  }
  m_RegionType = regionType;
  m_Center = pos;
  m_Size = size;
  m_CheckRegion = std::move(onCheckRegion);
}

bool GuideMaskComponent::RegionContains(const rt::Vector2& screenPoint,
                                        const rt::Camera* eventCamera) const {
  if (m_RegionType <= 0) return false;
  auto* rect = dynamic_cast<rt::RectTransform*>(transform().get());
  if (!rect) return false;
  // Both points are converted to the mask's local space, so the distance is compared in its units,
  // not in pixels. If either conversion fails, the point counts as outside.
  auto touch =
      rt::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, screenPoint, eventCamera);
  auto centre = rt::RectTransformUtility::ScreenPointToLocalPointInRectangle(
      *rect, {m_Center.x, m_Center.y}, eventCamera);
  if (!touch || !centre) return false;
  rt::Vector2 d = *touch - *centre;
  // Points exactly on the edge are outside. Any other positive type is treated as a circle.
  if (m_RegionType == kRectangle) return std::abs(d.x) < m_Size.x && std::abs(d.y) < m_Size.y;
  return d.magnitude() < m_Size.x;
}

bool GuideMaskComponent::IsRaycastLocationValid(const rt::Vector2& screenPoint,
                                                const rt::Camera* eventCamera) {
  bool inside = RegionContains(screenPoint, eventCamera);
  if (!m_CheckRegion) return !inside;
  m_ClickValid = inside;
  return true;
}

void GuideMaskComponent::OnPointerClick(rt::PointerEventData& /*eventData*/) {
  // A copy, as the callback may set a new region and so replace m_CheckRegion during the call.
  ACTION_STRING callback = m_CheckRegion;
  if (callback) callback(m_ClickValid ? "valid" : "invalid");
}

void GuideMaskComponent::ShowText(float delay) { StartCoroutine(ShowTextAfter(delay)); }

rt::Routine GuideMaskComponent::ShowTextAfter(float delay) {
  co_yield rt::WaitForSeconds{delay};
  // Tested after the wait, since the object may be gone by then.
  if (Text) Text->SetActive(true);
}

}  // namespace Quillory
