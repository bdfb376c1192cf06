/*
 * Both displays count requests and rely on their component's Update to advance a private timer
 * manager. The replacing one keeps its own items in a shown and a free list; the other owns a pool
 * and tracks a single current item. The public settings can be filled in after the component is
 * added, before the first request.
 */
#pragma once
// Short-lived UI items made from a template under the component's object: a replacing display of
// up to MaxCount items and a one-at-a-time display fed from a private pool.
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "lua/Delegate.h"
#include "runtime/pools/GameObjectPool.h"
#include "runtime/timers/Timer.h"

class UIReplaceDisplayItem : public engine::Behaviour {
public:
    using ItemCallback = lua::Delegate<void(engine::GameObject*)>;

    void Awake() override;
    void Update() override;

    void AddOne();
    void ForceHide(engine::GameObject* item);

    // At 0 nothing is shown and requests only pile up in pendingCount_.
    std::int32_t MaxCount = 0;
    float RemainSeconds = 0.0f;
    // Time an item is kept before a waiting request may push it out; RemainSeconds is when it
    // hides by itself.
    float MinSeconds = 0.0f;
    engine::Ref<engine::GameObject> Prefab;
    ItemCallback OnShowNext;
    ItemCallback OnHide;

    int shownCount() const { return static_cast<int>(shownItems_.size()); }
    int pendingCount() const { return pendingCount_; }

private:
    struct DisplayItem {
        engine::Ref<engine::GameObject> ItemGo;
        float StartTime = 0.0f;
        GameBase::TimerMgr::TimerPtr Timer;
    };
    void ShowNext();
    std::shared_ptr<DisplayItem> AcquireItem();
    void HideAt(std::size_t index);
    void ReplaceOldest();

    // Oldest first, by StartTime; the front is the one to replace.
    std::vector<std::shared_ptr<DisplayItem>> shownItems_;
    // May hold items whose object was destroyed; AcquireItem drops them when it meets them.
    std::deque<std::shared_ptr<DisplayItem>> freeItems_;
    std::int32_t pendingCount_ = 0;
    GameBase::TimerMgr timerMgr_;
    GameBase::Timer::EventHandlerPara hideHandler_;
};

class UIDisplayOneByOne : public engine::Behaviour {
public:
    using ItemCallback = lua::Delegate<void(engine::GameObject*)>;

    void Awake() override;
    void Update() override;

    void ShowOne();
    void Recycle(engine::GameObject* item);

    engine::Ref<engine::GameObject> Prefab;
    float MiniInterval = 0.0f;
    // Zero or less turns auto-recycling off.
    float AutoRecycleTime = -1.0f;
    ItemCallback OnShowItem;

    engine::GameObject* currentItem() const { return currentItem_.get(); }
    GameBase::GameObjectPool* pool() const { return pool_.get(); }

private:
    void ShowStep();
    void EnsurePool();

    std::unique_ptr<GameBase::GameObjectPool> pool_;
    float lastShowTime_ = 0.0f;
    std::int32_t pendingCount_ = 0;
    engine::Ref<engine::GameObject> currentItem_;
    GameBase::TimerMgr::TimerPtr recycleTimer_;
    GameBase::TimerMgr timerMgr_;
};
