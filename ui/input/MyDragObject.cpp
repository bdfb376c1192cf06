#include "ui/input/MyDragObject.h"

#include "engine/core/GameObject.h"
#include "engine/ui/EventData.h"
#include "ui/core/UIManager.h"

namespace uTools {
namespace {

// Screen pixels to canvas units; a scale not yet known (0) moves nothing rather than to infinity.
float ToCanvas(float pixels, float scale) { return scale != 0.0f ? pixels / scale : 0.0f; }

// Runs a copy: a script that clears the field inside its call drops only the field, not the
// callback that is running.
template <class D, class... A>
void Run(const D& field, const A&... args) {
    const D copy = field;
    copy(args...);
}

}  // namespace

engine::RectTransform* MyDragObject::Rect() {
    if (!cachedRect) cachedRect = dynamic_cast<engine::RectTransform*>(transform());
    return cachedRect.get();
}

void MyDragObject::OnBeginDrag(engine::PointerEventData&) {
    dragStartPosition = transform()->localPosition();
    if (StartDragFunc) Run(StartDragFunc, StartFuncParam1);
}

void MyDragObject::OnDrag(engine::PointerEventData& e) {
    engine::Transform* t = transform();
    if (DragUpFunc) {
        if (engine::RectTransform* rect = Rect()) {
            rect->SetLocalPosition(rect->localPosition() +
                                   engine::Vector3{ToCanvas(e.delta.x, UIManager::ScreenWidthScale()),
                                                   ToCanvas(e.delta.y, UIManager::ScreenHeightScale()), 0.0f});
        }
        currPos = t->localPosition();
    }
    if (DistanceFunc) {
        if (engine::RectTransform* rect = Rect()) rect->SetLocalPosition(rect->localPosition() + engine::Vector3{0, 1, 0});
        currPos = t->localPosition();
    }
    const engine::Vector3 p = t->localPosition();
    t->SetLocalPosition({p.x, 60.0f, p.z});
}

void MyDragObject::OnEndDrag(engine::PointerEventData&) {
    if (DestroyFunc && !isTrigger) {
        Run(DestroyFunc, DestroyFuncParam1, DestroyFuncParam2);
        isTrigger = true;
    }
    if (DragUpFunc) {
        Run(DragUpFunc, currPos);
        if (DragUpFunc) transform()->SetLocalPosition(dragStartPosition);
    }
    if (DistanceFunc) {
        Run(DistanceFunc, currPos, DistanceFuncParam1, DistanceFuncParam2);
        if (DistanceFunc) transform()->SetLocalPosition(dragStartPosition);
    }
}

void MyDragObject::OnPointerUp(engine::PointerEventData&) {
    if (MouseUpFunc && !isTrigger) {
        Run(MouseUpFunc, MouseUpParam);
        isTrigger = true;
    }
}

}  // namespace uTools
