#pragma once
// The isle screens' companion: a small pool of marker objects handed out and taken back on
// request, and a notice whenever the cell scroll view moves.
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIEvent.h"
#include "lua/Delegate.h"
#include "runtime/pools/GameObjectPool.h"

class UIIsleCtrl : public engine::Behaviour {
public:
    using CellScrolled = lua::Delegate<void()>;

    engine::Ref<engine::GameObject> _pointerParent;
    engine::Ref<engine::GameObject> _pointerPrefab;
    // The component's own pool, not one of the pool module's.
    std::unique_ptr<GameBase::GameObjectPool> pointerPool;
    engine::Ref<engine::ScrollRect> _cellScroll;
    CellScrolled CellScrolledAction;

    void Awake() override;
    void OnDestroy() override;

    engine::GameObject* GetPointer();
    void ReleasePointer(engine::GameObject* marker);

private:
    engine::Action<engine::Vector2> scrolled_;
};
