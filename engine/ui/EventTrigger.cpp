/*
 * Turns each handler call into a Raise with the matching type, which invokes the callbacks of the
 * entries carrying that type. Entries come from Get, or straight from the list the class exposes,
 * and Raise walks them in list order.
 */
#include "engine/ui/EventTrigger.h"

#include "engine/ui/EventData.h"

namespace engine {

// Only the first entry of a type is returned, while Raise calls them all. The reference points
// into triggers_, so use it before another entry is added, which may move the storage.
EventTrigger::TriggerEvent& EventTrigger::Get(EventTriggerType type) {
    for (auto& e : triggers_) {
        if (e.eventID == type) return e.callback;
    }
    triggers_.push_back(Entry{type, {}});
    return triggers_.back().callback;
}

void EventTrigger::Raise(EventTriggerType type, BaseEventData& data) {
    // Copied: a callback may add entries.
    const auto entries = triggers_;
    // An entry added by a callback is not in the copy, so it first fires at the next event of its
    // type.
    for (const auto& e : entries) {
        if (e.eventID == type) e.callback.Invoke(data);
    }
}

void EventTrigger::OnPointerEnter(PointerEventData& d) { Raise(EventTriggerType::PointerEnter, d); }
void EventTrigger::OnPointerExit(PointerEventData& d) { Raise(EventTriggerType::PointerExit, d); }
void EventTrigger::OnPointerDown(PointerEventData& d) { Raise(EventTriggerType::PointerDown, d); }
void EventTrigger::OnPointerUp(PointerEventData& d) { Raise(EventTriggerType::PointerUp, d); }
void EventTrigger::OnPointerClick(PointerEventData& d) { Raise(EventTriggerType::PointerClick, d); }
void EventTrigger::OnInitializePotentialDrag(PointerEventData& d) { Raise(EventTriggerType::InitializePotentialDrag, d); }
void EventTrigger::OnBeginDrag(PointerEventData& d) { Raise(EventTriggerType::BeginDrag, d); }
void EventTrigger::OnDrag(PointerEventData& d) { Raise(EventTriggerType::Drag, d); }
void EventTrigger::OnEndDrag(PointerEventData& d) { Raise(EventTriggerType::EndDrag, d); }
void EventTrigger::OnDrop(PointerEventData& d) { Raise(EventTriggerType::Drop, d); }
void EventTrigger::OnScroll(PointerEventData& d) { Raise(EventTriggerType::Scroll, d); }
void EventTrigger::OnUpdateSelected(BaseEventData& d) { Raise(EventTriggerType::UpdateSelected, d); }
void EventTrigger::OnSelect(BaseEventData& d) { Raise(EventTriggerType::Select, d); }
void EventTrigger::OnDeselect(BaseEventData& d) { Raise(EventTriggerType::Deselect, d); }
void EventTrigger::OnSubmit(BaseEventData& d) { Raise(EventTriggerType::Submit, d); }
void EventTrigger::OnCancel(BaseEventData& d) { Raise(EventTriggerType::Cancel, d); }

}  // namespace engine
