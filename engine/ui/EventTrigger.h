/*
 * Declares a component that lets callbacks be attached to UI events by type, without writing a
 * handler class for each. Implementing the handler interfaces is what lets ExecuteEvents find it;
 * each override passes its data to Raise, which runs the entries of that type. A single list holds
 * the entries for all types.
 */
#pragma once

#include <vector>

#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// The numbers do not follow the order of a gesture, so do not compare them for sequence: a drag
// goes through InitializePotentialDrag 12, BeginDrag 13, Drag 5, Drop 6 and EndDrag 14.
enum class EventTriggerType {
    PointerEnter = 0, PointerExit = 1, PointerDown = 2, PointerUp = 3, PointerClick = 4, Drag = 5, Drop = 6,
    Scroll = 7, UpdateSelected = 8, Select = 9, Deselect = 10, Move = 11, InitializePotentialDrag = 12,
    BeginDrag = 13, EndDrag = 14, Submit = 15, Cancel = 16
};

// Forwards every UI event its object receives to the entries registered for that event type.
// It handles all of them, so events stop bubbling at its object.
class EventTrigger : public UIBehaviour,
                     public IPointerEnterHandler, public IPointerExitHandler, public IPointerDownHandler,
                     public IPointerUpHandler, public IPointerClickHandler, public IInitializePotentialDragHandler,
                     public IBeginDragHandler, public IDragHandler, public IEndDragHandler, public IDropHandler,
                     public IScrollHandler, public IUpdateSelectedHandler, public ISelectHandler,
                     public IDeselectHandler, public ISubmitHandler, public ICancelHandler {
public:
    using TriggerEvent = UIEvent<BaseEventData&>;
    // Several entries may share one eventID; an event of that type invokes each of them.
    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerClick;
        TriggerEvent callback;
    };

    EventTrigger() = default;

    // The live list, open to edits: changes show at the next Raise, and adding or removing entries
    // can invalidate references obtained from Get.
    std::vector<Entry>& triggers() { return triggers_; }
    // The entry for the type, added when missing.
    TriggerEvent& Get(EventTriggerType type);

    void OnPointerEnter(PointerEventData& d) override;
    void OnPointerExit(PointerEventData& d) override;
    void OnPointerDown(PointerEventData& d) override;
    void OnPointerUp(PointerEventData& d) override;
    void OnPointerClick(PointerEventData& d) override;
    void OnInitializePotentialDrag(PointerEventData& d) override;
    void OnBeginDrag(PointerEventData& d) override;
    void OnDrag(PointerEventData& d) override;
    void OnEndDrag(PointerEventData& d) override;
    void OnDrop(PointerEventData& d) override;
    void OnScroll(PointerEventData& d) override;
    void OnUpdateSelected(BaseEventData& d) override;
    void OnSelect(BaseEventData& d) override;
    void OnDeselect(BaseEventData& d) override;
    void OnSubmit(BaseEventData& d) override;
    void OnCancel(BaseEventData& d) override;

private:
    void Raise(EventTriggerType type, BaseEventData& data);
    std::vector<Entry> triggers_;
};

}  // namespace engine
