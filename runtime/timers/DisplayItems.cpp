/*
 * Serves counted requests in two displays. In the replacing one, AddOne, Update and the hide
 * timers lead to HideAt and ShowNext, which move items between the shown and the free list while
 * pendingCount_ holds the requests not yet shown. In the one-by-one display, ShowStep takes one
 * request at a time and schedules itself again through Invoke, while auto-recycling runs on a
 * timer manager that Update advances.
 */
#include "runtime/timers/DisplayItems.h"

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

// ---- replacing display

void UIReplaceDisplayItem::Awake() {
    hideHandler_ = GameBase::Timer::EventHandlerPara::From(
        [this](engine::Object* o) { ForceHide(dynamic_cast<engine::GameObject*>(o)); });
}

void UIReplaceDisplayItem::Update() {
    // Timers run first, so an item whose time is up has already given its slot to a pending
    // request before the oldest one is considered.
    timerMgr_.OnUpdate(engine::Time::deltaTime());
    ReplaceOldest();
}

void UIReplaceDisplayItem::AddOne() {
    pendingCount_ += 1;
    if (static_cast<int>(shownItems_.size()) < MaxCount) {
        ShowNext();
    } else {
        ReplaceOldest();
    }
}

void UIReplaceDisplayItem::ShowNext() {
    if (pendingCount_ < 1 || static_cast<int>(shownItems_.size()) >= MaxCount) return;
    auto item = AcquireItem();
    // A failed acquisition leaves the request counted, so a later call can still serve it.
    if (!item) return;
    pendingCount_ -= 1;
    if (OnShowNext) OnShowNext(item->ItemGo.get());
    item->Timer = timerMgr_.Wait(RemainSeconds, item->ItemGo.get(), hideHandler_);
}

std::shared_ptr<UIReplaceDisplayItem::DisplayItem> UIReplaceDisplayItem::AcquireItem() {
    std::shared_ptr<DisplayItem> item;
    while (!freeItems_.empty() && !item) {
        item = freeItems_.front();
        freeItems_.pop_front();
        if (!item->ItemGo) item.reset();  // destroyed while hidden
    }
    if (!item) {
        if (!Prefab) return nullptr;
        engine::GameObject* go = engine::Object::Instantiate(Prefab.get(), transform(), true);
        if (go == nullptr) return nullptr;
        go->transform()->SetLocalScale(engine::Vector3::one());
        go->transform()->SetLocalRotation(engine::Quaternion::identity());
        item = std::make_shared<DisplayItem>();
        item->ItemGo = go;
    }
    // Appending at the moment of showing keeps shownItems_ sorted by StartTime, which
    // ReplaceOldest relies on.
    shownItems_.push_back(item);
    item->StartTime = engine::Time::time();
    engine::GameObject* go = item->ItemGo.get();
    go->transform()->SetAsLastSibling();
    go->SetActive(true);
    return item;
}

void UIReplaceDisplayItem::HideAt(std::size_t index) {
    if (index >= shownItems_.size()) return;
    // This copy keeps the item alive once the erase drops the list's reference.
    auto item = shownItems_[index];
    shownItems_.erase(shownItems_.begin() + static_cast<std::ptrdiff_t>(index));
    engine::GameObject* go = item->ItemGo.get();
    if (go != nullptr) go->SetActive(false);
    freeItems_.push_back(item);
    // The object will be reused, and a timer left over from this showing would cut the next one
    // short.
    if (item->Timer) {
        item->Timer->Stop();
        item->Timer.reset();
    }
    if (OnHide) OnHide(go);
}

void UIReplaceDisplayItem::ReplaceOldest() {
    while (pendingCount_ > 0 && !shownItems_.empty()) {
        // If the oldest item is too young, so are the others. With MinSeconds 1, an item shown at
        // 4.0 stays at 4.75 and can go at 5.0.
        if (engine::Time::time() - shownItems_.front()->StartTime < MinSeconds) return;
        HideAt(0);
        ShowNext();
    }
}

void UIReplaceDisplayItem::ForceHide(engine::GameObject* obj) {
    for (std::size_t i = 0; i < shownItems_.size(); ++i) {
        if (obj != nullptr && shownItems_[i]->ItemGo.get() == obj) {
            HideAt(i);
            ShowNext();
            return;
        }
    }
}

// ---- one-by-one display

void UIDisplayOneByOne::Awake() {
    if (Prefab) EnsurePool();
}

// Made at wake when the template is set by then; a component added from code gets its template
// afterwards, so its pool is made on first use instead.
void UIDisplayOneByOne::EnsurePool() {
    if (pool_) return;
    pool_ = std::make_unique<GameBase::GameObjectPool>(
        "_", Prefab.get(), 2,
        [](engine::GameObject* go) {
            go->transform()->SetLocalScale(engine::Vector3::one());
            go->transform()->SetLocalPosition(engine::Vector3::zero());
        },
        false, gameObject(), false);
}

void UIDisplayOneByOne::Update() { timerMgr_.OnUpdate(engine::Time::deltaTime()); }

void UIDisplayOneByOne::ShowOne() {
    pendingCount_ += 1;
    // Only a request that raises the count from 0 to 1 starts a step here; later ones are picked
    // up by the Invoke that each showing schedules.
    if (pendingCount_ == 1) ShowStep();
}

void UIDisplayOneByOne::ShowStep() {
    if (pendingCount_ <= 0) return;
    if (pendingCount_ == 1) {
        // With MiniInterval 1 and the last showing 0.4 s ago, the step is put off by 0.6 s.
        // lastShowTime_ starts at 0, so the first item also waits until game time reaches
        // MiniInterval.
        const float wait = MiniInterval - (engine::Time::time() - lastShowTime_);
        if (wait > 0.0f) {
            Invoke([this] { ShowStep(); }, wait);
            return;
        }
    }
    if (engine::GameObject* cur = currentItem_.get()) {
        Recycle(cur);
        if (recycleTimer_) recycleTimer_->Stop();
    }
    pendingCount_ -= 1;
    EnsurePool();
    engine::GameObject* item = pool_ ? pool_->Spawn(engine::Vector3::zero(), engine::Quaternion::identity()) : nullptr;
    currentItem_ = item;
    if (item != nullptr) {
        if (auto* rt = dynamic_cast<engine::RectTransform*>(item->transform())) {
            rt->SetAnchoredPosition3D(engine::Vector3::zero());
        }
        if (OnShowItem) OnShowItem(item);
    }
    lastShowTime_ = engine::Time::time();
    if (AutoRecycleTime > 0.0f && item != nullptr) {
        // The timer may outlive the object, so it holds a Ref and tests it before use.
        engine::Ref<engine::GameObject> ref(item);
        recycleTimer_ = timerMgr_.Wait(AutoRecycleTime, GameBase::Timer::EventHandler::From([this, ref] {
                                           if (ref) Recycle(ref.get());
                                       }));
    }
    // Scheduled even with nothing pending; the step then returns at once.
    Invoke([this] { ShowStep(); }, MiniInterval);
}

void UIDisplayOneByOne::Recycle(engine::GameObject* item) {
    if (item == nullptr) return;
    if (currentItem_.get() == item) {
        currentItem_ = nullptr;
        // A script recycling the item itself must not have its auto-recycle fire later.
        if (recycleTimer_) {
            recycleTimer_->Stop();
            recycleTimer_.reset();
        }
    }
    if (pool_) pool_->UnSpawn(item);
}
