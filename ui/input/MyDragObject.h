#pragma once
// Lets the user drag a UI element; the screen script learns where it was let go through the
// callbacks it stores here, each with fixed arguments handed back unchanged.
#include <any>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "lua/Delegate.h"

namespace uTools {

class MyDragObject : public engine::Behaviour,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler,
                     public engine::IPointerUpHandler {
public:
    using ValueFunc = lua::Delegate<void(std::any)>;
    using PairFunc = lua::Delegate<void(std::any, std::any)>;
    using PositionPairFunc = lua::Delegate<void(engine::Vector3, std::any, std::any)>;
    using PositionFunc = lua::Delegate<void(engine::Vector3)>;

    engine::Vector3 currPos;
    float DropGoBackTime = 0.5f;  // kept for the scripts
    ValueFunc StartDragFunc;
    std::any StartFuncParam1;
    PairFunc DestroyFunc;
    std::any DestroyFuncParam1;
    std::any DestroyFuncParam2;
    PositionPairFunc DistanceFunc;
    std::any DistanceFuncParam1;
    std::any DistanceFuncParam2;
    ValueFunc MouseUpFunc;
    std::any MouseUpParam;
    bool isTrigger = false;
    PositionFunc DragUpFunc;

    void OnEnable() override { isTrigger = false; }
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

private:
    engine::RectTransform* Rect();

    engine::Ref<engine::RectTransform> cachedRect;
    engine::Vector3 dragStartPosition;
};

}  // namespace uTools
