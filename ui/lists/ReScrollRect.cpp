/*
 * Forwards drag and pointer-exit callbacks to script or native delegates through one shared
 * helper, after the base view has updated its own state for a drag.
 */
#include "ui/lists/ReScrollRect.h"

namespace {

// A handler may replace the field that is calling it, so each call runs on a copy.
template <typename Plain, typename WithParam>
void Notify(const Plain& plain, const WithParam& withParam, engine::PointerEventData& eventData) {
    // Calling an empty std::function throws, hence the tests. withParam refers to the live field,
    // so one set by the plain handler still runs for this event.
    if (plain) {
        Plain call = plain;
        call();
    }
    if (withParam) {
        WithParam call = withParam;
        call(eventData);
    }
}

}  // namespace

void ReScrollRect::OnBeginDrag(engine::PointerEventData& eventData) {
    ScrollRect::OnBeginDrag(eventData);
    Notify(OnPointerDown, OnPointerDownWithParam, eventData);
}

void ReScrollRect::OnDrag(engine::PointerEventData& eventData) {
    ScrollRect::OnDrag(eventData);
    Notify(OnPointerDrag, OnPointerDragWithParam, eventData);
}

void ReScrollRect::OnEndDrag(engine::PointerEventData& eventData) {
    ScrollRect::OnEndDrag(eventData);
    Notify(OnPointerUp, OnPointerUpWithParam, eventData);
}

void ReScrollRect::OnPointerExit(engine::PointerEventData& eventData) {
    Notify(OnExit, OnExitWithParam, eventData);
}
