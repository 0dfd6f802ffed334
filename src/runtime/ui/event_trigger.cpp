/*
 * Forwards each UI event to RunEntries, which invokes the callbacks of the entries with the
 * matching kind. Because the component implements every handler interface, the search up the
 * hierarchy stops at its object for any kind while it is enabled, even when no entry matches.
 */
#include "runtime/ui/event_trigger.h"

namespace rt {

EventTrigger::EventTrigger(const EventTrigger& other) : Behaviour(other) {
  // Makes new entries instead of sharing the pointers, since a shared entry would tie the
  // listeners of both components together.
  for (const auto& entry : other.triggers_) AddEntry(entry->eventID);
}

EventTrigger::Entry& EventTrigger::AddEntry(EventTriggerType eventID) {
  auto entry = std::make_shared<Entry>();
  entry->eventID = eventID;
  triggers_.push_back(entry);
  // The entry lives on the heap, so this reference stays valid when the list grows.
  return *entry;
}

void EventTrigger::RunEntries(EventTriggerType eventID, BaseEventData& eventData) {
  // Copying the shared pointers also keeps an entry alive while its own callback removes it from
  // the list.
  std::vector<std::shared_ptr<Entry>> snapshot = triggers_;
  for (const auto& entry : snapshot) {
    if (entry->eventID == eventID) entry->callback.Invoke(eventData);
  }
}

// Pointer events reach the callbacks as BaseEventData, so a listener that needs the position or
// button has to cast down.
void EventTrigger::OnPointerEnter(PointerEventData& e) { RunEntries(EventTriggerType::PointerEnter, e); }
void EventTrigger::OnPointerExit(PointerEventData& e) { RunEntries(EventTriggerType::PointerExit, e); }
void EventTrigger::OnPointerDown(PointerEventData& e) { RunEntries(EventTriggerType::PointerDown, e); }
void EventTrigger::OnPointerUp(PointerEventData& e) { RunEntries(EventTriggerType::PointerUp, e); }
void EventTrigger::OnPointerClick(PointerEventData& e) { RunEntries(EventTriggerType::PointerClick, e); }
void EventTrigger::OnInitializePotentialDrag(PointerEventData& e) {
  RunEntries(EventTriggerType::InitializePotentialDrag, e);
}
void EventTrigger::OnBeginDrag(PointerEventData& e) { RunEntries(EventTriggerType::BeginDrag, e); }
void EventTrigger::OnDrag(PointerEventData& e) { RunEntries(EventTriggerType::Drag, e); }
void EventTrigger::OnEndDrag(PointerEventData& e) { RunEntries(EventTriggerType::EndDrag, e); }
void EventTrigger::OnDrop(PointerEventData& e) { RunEntries(EventTriggerType::Drop, e); }
void EventTrigger::OnScroll(PointerEventData& e) { RunEntries(EventTriggerType::Scroll, e); }
void EventTrigger::OnUpdateSelected(BaseEventData& e) {
  RunEntries(EventTriggerType::UpdateSelected, e);
}
void EventTrigger::OnSelect(BaseEventData& e) { RunEntries(EventTriggerType::Select, e); }
void EventTrigger::OnDeselect(BaseEventData& e) { RunEntries(EventTriggerType::Deselect, e); }
void EventTrigger::OnMove(BaseEventData& e) { RunEntries(EventTriggerType::Move, e); }
void EventTrigger::OnSubmit(BaseEventData& e) { RunEntries(EventTriggerType::Submit, e); }
void EventTrigger::OnCancel(BaseEventData& e) { RunEntries(EventTriggerType::Cancel, e); }

}  // namespace rt
