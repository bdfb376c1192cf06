/*
 * Builds its marker pool on waking and lends the objects out on request, while one stored listener
 * passes scroll changes on to CellScrolledAction until the component is destroyed.
 */
#include "ui/lists/UIIsleCtrl.h"

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

void UIIsleCtrl::Awake() {
    pointerPool = std::make_unique<GameBase::GameObjectPool>(
        "_", _pointerPrefab.get(), 2, [](engine::GameObject* marker) { marker->transform()->SetLocalScale(engine::Vector3::one()); },
        false, _pointerParent.get(), false);
    if (engine::ScrollRect* scroll = _cellScroll.get()) {
        scrolled_ = [this](engine::Vector2) {
            if (CellScrolledAction) {
                // Called through a copy, so a handler that replaces or clears CellScrolledAction
                // does not destroy the delegate it is running in.
                CellScrolled call = CellScrolledAction;
                call();
            }
        };
        scroll->onValueChanged().AddListener(scrolled_);
    }
}

void UIIsleCtrl::OnDestroy() {
    // The scroll view may outlive this component; its listener must not call into a dead one.
    if (engine::ScrollRect* scroll = _cellScroll.get()) scroll->onValueChanged().RemoveListener(scrolled_);
    CellScrolledAction = nullptr;
}

engine::GameObject* UIIsleCtrl::GetPointer() {
    // Before Awake has run there is no pool, and the caller gets null.
    if (!pointerPool) return nullptr;
    return pointerPool->Spawn(engine::Vector3::zero(), engine::Quaternion::identity());
}

void UIIsleCtrl::ReleasePointer(engine::GameObject* marker) {
    if (pointerPool && marker != nullptr) pointerPool->UnSpawn(marker);
}
