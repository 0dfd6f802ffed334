#pragma once

#include "runtime/core/actions.h"
#include "runtime/core/behaviour.h"
#include "runtime/core/routine.h"
#include "runtime/core/scene_object.h"
#include "runtime/math/vector2.h"
#include "runtime/math/vector3.h"
#include "runtime/ui/event_handlers.h"

namespace Quillory {

// A full-screen tutorial mask with one circular or rectangular click region. Without a region
// callback, touches inside the region pass through to what lies below and all others stop at the
// mask; with one, the mask takes every touch and tells the callback "valid" or "invalid" on
// click.
class GuideMaskComponent : public rt::Behaviour,
                           public rt::ICanvasRaycastFilter,
                           public rt::IPointerClickHandler {
 public:
  static constexpr int kCircle = 1;
  static constexpr int kRectangle = 2;

  // `pos` is the region centre as a screen point; `region` the circle's radius (x) or the
  // rectangle's half-extents, which are scaled by 720 / screen height.
  void SetClickRegion(int regionType, const rt::Vector3& pos, const rt::Vector2& region,
                      ACTION_STRING onCheckRegion);
  bool IsRaycastLocationValid(const rt::Vector2& screenPoint,
                              const rt::Camera* eventCamera) override;
  void OnPointerClick(rt::PointerEventData& eventData) override;
  // Activates Text after `delay` seconds.
  void ShowText(float delay);

  rt::Ref<rt::SceneObject> Text;
  int m_RegionType = -1;
  rt::Vector3 m_Center;
  rt::Vector2 m_Size;
  ACTION_STRING m_CheckRegion;
  bool m_ClickValid = false;

 private:
  bool RegionContains(const rt::Vector2& screenPoint, const rt::Camera* eventCamera) const;
  rt::Routine ShowTextAfter(float delay);
};

}  // namespace Quillory
