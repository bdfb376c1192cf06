#pragma once
// The engine's scroll view with delegates on its drag callbacks and pointer exit, each in a plain
// form and in a form that receives the pointer event. Lists and scripts hang their handlers here.
#include <functional>

#include "engine/ui/EventInterfaces.h"
#include "engine/ui/ScrollRect.h"

class ReScrollRect : public engine::ScrollRect, public engine::IPointerExitHandler {
public:
    using OnScrollBeginDrag = std::function<void()>;
    using OnScrollBeginDragWithParam = std::function<void(engine::PointerEventData&)>;
    using OnScrollEndDrag = std::function<void()>;
    using OnScrollEndDragWithParam = std::function<void(engine::PointerEventData&)>;
    using OnScrollDrag = std::function<void()>;
    using OnScrollDragWithParam = std::function<void(engine::PointerEventData&)>;
    using OnScrollExit = std::function<void()>;
    using OnScrollExitWithParam = std::function<void(engine::PointerEventData&)>;

    OnScrollBeginDrag OnPointerDown;
    OnScrollBeginDragWithParam OnPointerDownWithParam;
    OnScrollEndDrag OnPointerUp;
    OnScrollEndDragWithParam OnPointerUpWithParam;
    OnScrollDrag OnPointerDrag;
    OnScrollDragWithParam OnPointerDragWithParam;
    OnScrollExit OnExit;
    OnScrollExitWithParam OnExitWithParam;

    // The view handles the event first; then the plain delegate, then the one taking the event.
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
    // No handling of the view's own: only the two delegates.
    void OnPointerExit(engine::PointerEventData& eventData) override;
};
