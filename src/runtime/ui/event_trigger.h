#pragma once

#include <memory>
#include <vector>

#include "runtime/core/behaviour.h"
#include "runtime/core/event.h"
#include "runtime/ui/event_handlers.h"

namespace rt {

// Receives every kind of UI event and calls the entries set for that kind, in list order. The
// entries are taken before the first call, so an entry that adds or removes entries changes
// nothing for this event.
class EventTrigger : public Behaviour,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler,
                     public IScrollHandler,
                     public IUpdateSelectedHandler,
                     public ISelectHandler,
                     public IDeselectHandler,
                     public IMoveHandler,
                     public ISubmitHandler,
                     public ICancelHandler {
 public:
  struct Entry {
    EventTriggerType eventID = EventTriggerType::PointerClick;
    Event<BaseEventData&> callback;
  };

  EventTrigger() = default;
  // A copy has the same kinds of entries, without their listeners.
  EventTrigger(const EventTrigger& other);

  std::vector<std::shared_ptr<Entry>>& triggers() { return triggers_; }
  // Adds an entry of that kind and returns it.
  Entry& AddEntry(EventTriggerType eventID);

  void OnPointerEnter(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;
  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerClick(PointerEventData& eventData) override;
  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;
  void OnDrop(PointerEventData& eventData) override;
  void OnScroll(PointerEventData& eventData) override;
  void OnUpdateSelected(BaseEventData& eventData) override;
  void OnSelect(BaseEventData& eventData) override;
  void OnDeselect(BaseEventData& eventData) override;
  void OnMove(BaseEventData& eventData) override;
  void OnSubmit(BaseEventData& eventData) override;
  void OnCancel(BaseEventData& eventData) override;

 protected:
  void RunEntries(EventTriggerType eventID, BaseEventData& eventData);

 private:
  std::vector<std::shared_ptr<Entry>> triggers_;
};

}  // namespace rt
