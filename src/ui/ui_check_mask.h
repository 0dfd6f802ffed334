#pragma once

#include <functional>
#include <string>

#include "runtime/core/behaviour.h"
#include "runtime/math/vector2.h"
#include "runtime/ui/event_handlers.h"

namespace Quillory {

// A tutorial mask that asks a script predicate before handing a click, a begin drag or an end
// drag on to the first UI object under it (that object only, not its parents); drag moves are
// always handed on. Until a predicate is set, it hands nothing on but the drag moves.
class UICheckMask : public rt::Behaviour,
                    public rt::IPointerClickHandler,
                    public rt::IBeginDragHandler,
                    public rt::IDragHandler,
                    public rt::IEndDragHandler {
 public:
  using Checker = std::function<bool(const std::string&, const rt::Vector2&)>;

  void SetCheckCallback(Checker checker) { m_Checker = std::move(checker); }

  void OnPointerClick(rt::PointerEventData& eventData) override;
  void OnBeginDrag(rt::PointerEventData& eventData) override;
  void OnDrag(rt::PointerEventData& eventData) override;
  void OnEndDrag(rt::PointerEventData& eventData) override;

  Checker m_Checker;

 private:
  void PassIfAllowed(rt::PointerEventData& eventData, const char* eventName,
                     rt::EventTriggerType type);
  void Pass(rt::PointerEventData& eventData, rt::EventTriggerType type);
};

}  // namespace Quillory
