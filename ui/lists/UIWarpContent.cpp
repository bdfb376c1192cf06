/*
 * Shows a long scrolling list with objects for just the lines in view, taken from a pool and given
 * back as lines leave. Awake and Init lead to Rebuild, which makes one light record per entry and
 * shows the first lines; after that, scroll events are turned into a first line, and
 * setUpdateRectItem moves the window of shown records. Initialiser callbacks may call back into
 * the list in the middle of a walk, so each change to records or window raises edits_, and a
 * running loop stops when it sees a different number. Content changes to visible entries are
 * marked and then carried out together in Update.
 */
#include "ui/lists/UIWarpContent.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/DebugLog.h"
#include "engine/app/Input.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "runtime/ScriptCall.h"
#include "ui/lists/ListSupport.h"

using engine::Vector2;
using engine::Vector3;

namespace {

// Line arithmetic in 64 bits: scripts may write large view counts.
int ClampToInt(long long v) {
    return static_cast<int>(std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

// Rounds up, so a partly filled last line counts: 10 entries at 3 per line need 4 lines.
int UIWarpContent::Lines() const {
    return static_cast<int>(std::ceil(static_cast<float>(dataCount) / static_cast<float>(PerLine())));
}

engine::RectTransform* UIWarpContent::ScrollContent() const {
    return scrollRect ? scrollRect->content() : nullptr;
}

// Awake and Init may come in either order. Each sets its own flag and tries to build, and Rebuild
// does nothing until both flags are set.
void UIWarpContent::Awake() {
    awoken = true;
    Rebuild();
}

void UIWarpContent::Start() {
    // Layout has to be brought up to date first, or the position read below could be the one from
    // before layout. Starting both positions equal also keeps the first velocity from being a jump
    // from zero.
    engine::Canvas::ForceUpdateCanvases();
    if (engine::RectTransform* c = ScrollContent()) {
        contentPosition = c->position();
        lastContentPosition = contentPosition;
        snapAnchor = Vector3(contentPosition.x, contentPosition.y, 0.0f);
    }
}

void UIWarpContent::Init(int count) {
    initCalled = true;
    pendingCount = count;
    Rebuild();
}

void UIWarpContent::Rebuild() {
    if (!awoken || !initCalled) return;
    if (!scrollRect || !content || !goItemPrefab) {
        DebugLog::LogErrorFormat("{0}", "异常:请检测<" + gameObject()->name() +
                                            ">物体上UIWarpContent组件的scrollRect、content、goItemPrefab是否设置...." +
                                            lists::NameOf(scrollRect.get()) + " _" + lists::NameOf(content.get()) + "_" +
                                            lists::NameOf(goItemPrefab.get()));
        return;
    }
    // Objects go back to the pool before the records are cleared, because the records hold the
    // handles needed to release them.
    for (int i = shownLo_; i < shownHi_ && i < static_cast<int>(slots.size()); ++i) ReleaseSlot(slots[i]);
    shownLo_ = shownHi_ = 0;
    // Tells a walk that is still running further up the call stack that its records are being
    // replaced.
    ++edits_;
    slots.clear();
    // A negative count would become an enormous size once cast to size_t, so it is raised to 0;
    // the loop below then adds nothing.
    slots.reserve(static_cast<std::size_t>(std::max(pendingCount, 0)));
    for (int i = 0; i < pendingCount; ++i) slots.push_back(WarpItemData{i, {}, true});

    GameBase::PoolModule* pools = lists::Pools();
    if (pools == nullptr) {
        DebugLog::LogErrorFormat("{0}", "UIWarpContent: no PoolModule");
        return;
    }
    if (itemPool != nullptr) {
        itemPool->UnSpawnAll();
    } else {
        // The instance ID gives two lists with the same prefab separate pools. The name is kept so
        // that OnDestroy can clear the right one.
        poolName = goItemPrefab->name() + std::to_string(GetInstanceID());
        itemPool = pools->CreatePool(poolName, goItemPrefab.get(), 4, false, content->gameObject());
    }
    if (pendingCount != dataCount) {
        dataCount = pendingCount;
        ResizeContent();
    }
    auto& changed = scrollRect->onValueChanged();
    // Clearing first keeps repeated builds from stacking up handlers. It also drops listeners
    // added elsewhere, so those have to be added after a build.
    changed.RemoveAllListeners();
    changed.AddListener([this](Vector2) { OnScrollChanged(); });

    // Just the scrolling axis goes back to 0; the offset across it is left as laid out.
    Vector2 p = content->anchoredPosition();
    if (arrangement == Arrangement::Vertical) p.y = 0.0f;
    if (arrangement == Arrangement::Horizontal) p.x = 0.0f;
    content->SetAnchoredPosition(p);
    setUpdateRectItem(0);

    if (!gridLayout) {
        gridLayout = content->gameObject()->GetComponent<engine::GridLayoutGroup>();
        if (gridLayout) {
            // The grid component and this class would both position the entries. A list long
            // enough to scroll turns the grid off and uses ShowSlot's positions; a short one
            // leaves placement to the grid and switches off scrolling and the image's raycasts.
            const bool scrolls = pendingCount > FixMaxCount;
            gridLayout->SetEnabled(!scrolls);
            scrollRect->SetEnabled(scrolls);
            if (!ownImage) ownImage = gameObject()->GetComponent<engine::Image>();
            if (ownImage) ownImage->SetRaycastTarget(scrolls);
        }
    }
}

void UIWarpContent::ResizeContent() {
    if (!content) return;
    const float lines = static_cast<float>(Lines());
    Vector2 size = content->sizeDelta();
    if (arrangement == Arrangement::Vertical) {
        // Vertical spacing counts the gaps between lines: 4 lines of 50 with spacing 10 give 200 +
        // 30 = 230.
        size.y = cellHeight * lines + cellHeightSpace * (lines - 1.0f);
    } else if (arrangement == Arrangement::Horizontal) {
        // Horizontally the last line keeps its spacing too, so the same numbers give 240.
        // ApplyOffset includes that extra spacing in its horizontal range.
        size.x = cellWidth * lines + cellWidthSpace * lines;
    } else {
        return;
    }
    // LateUpdate calls this each frame, so the size is written just when it differs, which avoids
    // needless layout work.
    if (size != content->sizeDelta()) content->SetSizeDelta(size);
}

Vector3 UIWarpContent::getLocalPositionByIndex(int index) const {
    const int per = PerLine();
    const float along = static_cast<float>(index % per);
    const float across = static_cast<float>(index / per);
    switch (arrangement) {
        case Arrangement::Vertical:
            return {ColumnPitch() * along, -RowPitch() * across, 0.0f};
        case Arrangement::Horizontal:
            return {ColumnPitch() * across, -RowPitch() * along, 0.0f};
        case Arrangement::Ignore:
            break;
    }
    return Vector3::zero();
}

int UIWarpContent::FirstLineFromContent() const {
    if (!content) return 0;
    const Vector2 p = content->anchoredPosition();
    float line = 0.0f;
    if (arrangement == Arrangement::Vertical) line = std::max(p.y, 0.0f) / RowPitch();
    if (arrangement == Arrangement::Horizontal) line = std::fabs(std::min(p.x, 0.0f)) / ColumnPitch();
    // Cells of no size give no line count (0 / 0); a huge one is clamped, not cast past its range.
    if (!(line >= 0.0f)) return 0;
    return ClampToInt(static_cast<long long>(std::floor(std::min(line, 2.0e9f))));
}

// Walks the old and the new window together in index order, so a move costs the entries that
// change and objects leaving at the low end are back in the pool before new ones are taken.
void UIWarpContent::setUpdateRectItem(int line) {
    if (line < 0) return;
    currentLine = line;
    if (dataCount < 1) return;
    // The count and the number of records can differ, so the smaller one bounds every index used
    // below.
    const long long n = std::min<long long>(dataCount, static_cast<long long>(slots.size()));
    const long long per = PerLine();
    const int lo = static_cast<int>(std::clamp<long long>(line * per, 0, n));
    const int hi = static_cast<int>(std::clamp<long long>((line + static_cast<long long>(viewCount)) * per, lo, n));
    // Records may have been removed since the last walk, so the old window is cut to those that
    // exist.
    const int oldLo = std::min<int>(shownLo_, static_cast<int>(n));
    const int oldHi = std::min<int>(shownHi_, static_cast<int>(n));
    // While the walk runs the tracked range covers both windows, so a move made from inside an
    // initialiser still finds every object this one has shown.
    if (oldLo < oldHi) {
        shownLo_ = std::min(oldLo, lo);
        shownHi_ = std::max(oldHi, hi);
    } else {
        shownLo_ = lo;
        shownHi_ = hi;
    }
    // Takes a fresh number, which stops any outer walk and lets this one notice when it is
    // overtaken itself.
    const unsigned mine = ++edits_;
    lists::WalkWindows(oldLo, oldHi, lo, hi, [&](int i, bool inNew) {
        if (edits_ != mine || i >= static_cast<int>(slots.size())) return false;
        if (inNew) return ShowSlot(i);
        ReleaseSlot(slots[i]);
        return true;
    });
    // A newer change has already set the tracked range to match its own result, so this walk must
    // not overwrite it.
    if (edits_ != mine) return;
    shownLo_ = lo;
    shownHi_ = hi;
}

// Gives a record its object and place. An entry that already has an object is just repositioned;
// the initialiser runs for newly spawned ones. False stops the calling walk, while true is
// returned even if nothing could be spawned, so the other entries still get their turn.
bool UIWarpContent::ShowSlot(int i) {
    WarpItemData* slot = &slots[i];
    engine::GameObject* item = slot->ItemPoolCtrl ? slot->ItemPoolCtrl->gameObject() : nullptr;
    const int index = slot->Index;
    if (item == nullptr) {
        if (itemPool == nullptr) return true;
        item = itemPool->Spawn(Vector3::zero(), engine::Quaternion::identity());
        if (item == nullptr) return true;
        item->transform()->SetLocalScale(Vector3::one());
        item->transform()->SetLocalPosition(Vector3::zero());
        item->SetName(goItemPrefab->name() + std::to_string(index));
        if (ChangeItemSize) {
            if (auto* rt = dynamic_cast<engine::RectTransform*>(item->transform())) rt->SetSizeDelta({cellWidth, cellHeight});
        }
        auto* ctrl = item->GetComponent<GameBase::PoolCtrl>();
        if (ctrl == nullptr) ctrl = item->AddComponent<GameBase::PoolCtrl>();
        // Stored before the initialiser runs, so that a nested move or rebuild can find and
        // release this object.
        slot->ItemPoolCtrl = ctrl;
        // The release function captures the pool pointer and not the list, so it does not depend
        // on the itemPool field, which OnDestroy clears.
        GameBase::GameObjectPool* pool = itemPool;
        ctrl->SetReleaseFunc(GameBase::PoolCtrl::ReleaseFunc::From([pool](engine::GameObject* o) { return pool->UnSpawn(o); }));
        ctrl->Initialize();
        // After the callback the records may have been rebuilt and slot may point to freed memory.
        // The number is therefore compared first, and the record is then looked up again by index.
        const unsigned before = edits_;
        InitializeItem(item, index);
        if (edits_ != before) return false;
        // The initialiser may have released or destroyed what it was given.
        if (!slots[i].ItemPoolCtrl) return true;
    }
    // Runs after the initialiser, so a position set there is overwritten.
    item->transform()->SetLocalPosition(getLocalPositionByIndex(index));
    if (!notIndexingAuto) item->transform()->SetSiblingIndex(index);
    return true;
}

void UIWarpContent::ReleaseSlot(WarpItemData& slot) {
    if (!slot.ItemPoolCtrl) return;
    GameBase::PoolCtrl* ctrl = slot.ItemPoolCtrl.get();
    // Emptied before the release, so code reached through Release already finds this record
    // without an object.
    slot.ItemPoolCtrl = nullptr;
    ctrl->Release();
    if (goItemPrefab) ctrl->gameObject()->SetName(goItemPrefab->name());
}

void UIWarpContent::InitializeItem(engine::GameObject* item, int index) {
    if (onInitializeItem) {
        // Calls a copy, because the callback may replace or clear onInitializeItem while it is
        // running.
        OnInitializeItem call = onInitializeItem;
        call(item, index);
    }
    runtime::CallScript(onInitializeItemLua, luaSelf, item, index);
}

void UIWarpContent::OnScrollChanged() {
    const int line = FirstLineFromContent();
    // Scrolling within one line changes no entry, so the window moves just when the first line
    // does.
    if (line != currentLine) setUpdateRectItem(line);
}

// Runs the initialiser again on each shown entry, whether or not its DirtyFlag is set, and takes
// nothing from the pool. It stops at the first edit, since the range and the records may have
// changed by then.
void UIWarpContent::RefreshShown() {
    const unsigned mine = edits_;
    for (int i = shownLo_; i < shownHi_ && i < static_cast<int>(slots.size()) && edits_ == mine; ++i) {
        if (!slots[i].ItemPoolCtrl) continue;
        InitializeItem(slots[i].ItemPoolCtrl->gameObject(), slots[i].Index);
        if (edits_ == mine) slots[i].DirtyFlag = false;
    }
}

void UIWarpContent::Update() {
    lists::PressStep(*this);
    // Several edits in one frame share this flag, so they cost a single pass over the shown
    // entries.
    if (refreshPending) {
        RefreshShown();
        refreshPending = false;
    }
}

void UIWarpContent::LateUpdate() {
    engine::RectTransform* c = ScrollContent();
    if (c == nullptr) return;
    contentPosition = c->position();
    // Movement since the last frame, not divided by the frame time. It has to be taken before
    // lastContentPosition is updated at the end.
    contentVelocity = contentPosition - lastContentPosition;
    ResizeContent();
    lists::SettleStep(*this, *scrollRect, c, ScrollbarValue());
    lastContentPosition = contentPosition;
}

float UIWarpContent::ScrollbarValue() const {
    if (!scrollRect) return 0.0f;
    engine::Scrollbar* bar = nullptr;
    if (arrangement == Arrangement::Vertical) bar = scrollRect->verticalScrollbar();
    if (arrangement == Arrangement::Horizontal) bar = scrollRect->horizontalScrollbar();
    return bar != nullptr ? bar->value() : 0.0f;
}

// Marks shown entries from index on, since an insertion or removal shifts what those display.
// Entries outside the window need no mark because they are initialised when they come into view.
void UIWarpContent::MarkShownFrom(int index) {
    bool marked = false;
    for (int i = shownLo_; i < shownHi_ && i < static_cast<int>(slots.size()); ++i) {
        if (slots[i].ItemPoolCtrl && slots[i].Index >= index) {
            slots[i].DirtyFlag = true;
            marked = true;
        }
    }
    if (marked) refreshPending = true;
}

void UIWarpContent::AddItem(int index) {
    if (index < 0 || index > dataCount) return;
    ++edits_;
    // Whatever index is given, the new record goes at the end, since records hold numbers and not
    // content. With 5 entries, AddItem(2) appends number 5 and marks the shown entries from 2 on,
    // so the initialiser fills them with the shifted data.
    slots.push_back(WarpItemData{dataCount, {}, true});
    ++dataCount;
    ResizeContent();
    MarkShownFrom(index);
    setUpdateRectItem(FirstLineFromContent());
}

void UIWarpContent::DelItem(int index) {
    if (index < 0 || index >= dataCount) return;
    ++edits_;
    if (!slots.empty()) {
        // As in AddItem, the last record is the one that goes, whichever entry was deleted; the
        // entries from index on are refreshed to show the shifted data.
        if (GameBase::PoolCtrl* ctrl = slots.back().ItemPoolCtrl.get()) ctrl->Release();
        slots.pop_back();
    }
    --dataCount;
    // Keeps the tracked range within the remaining records, and its low end no higher than its
    // high end.
    shownHi_ = std::min<int>(shownHi_, static_cast<int>(slots.size()));
    shownLo_ = std::min(shownLo_, shownHi_);
    ResizeContent();
    MarkShownFrom(index);
    setUpdateRectItem(FirstLineFromContent());
}

void UIWarpContent::UpdateItem(int index) {
    for (int i = shownLo_; i < shownHi_ && i < static_cast<int>(slots.size()); ++i) {
        if (slots[i].Index == index && slots[i].ItemPoolCtrl) {
            slots[i].DirtyFlag = true;
            refreshPending = true;
            return;
        }
    }
}

void UIWarpContent::ClearItems() {
    ++edits_;
    dataCount = 0;
    if (itemPool != nullptr) itemPool->UnSpawnAll();
    // UnSpawnAll has already taken the objects back, so the handles are just dropped; releasing
    // them here would return each object twice.
    for (int i = shownLo_; i < shownHi_ && i < static_cast<int>(slots.size()); ++i) slots[i].ItemPoolCtrl = nullptr;
    shownLo_ = shownHi_ = 0;
}

void UIWarpContent::ResetPos() {
    // Movement stops first, or leftover inertia would carry the content away from the start again.
    if (scrollRect) scrollRect->StopMovement();
    if (content) {
        const Vector3 p = content->localPosition();
        content->SetLocalPosition(arrangement == Arrangement::Horizontal ? Vector3(0.0f, p.y, 0.0f) : Vector3(p.x, 0.0f, 0.0f));
    }
    if (dataCount != 0) setUpdateRectItem(0);
}

// Refreshes at once, whereas UpdateItem waits for the next Update.
void UIWarpContent::Refresh() { RefreshShown(); }

// Shared gate of the Aim methods. True also means that scrollRect is set, which ApplyOffset relies
// on without testing it.
bool UIWarpContent::AimIndexChecked(int index) {
    if (dataCount < index || !scrollRect) return false;
    if (dataCount < visibleCount) {
        if (arrangement == Arrangement::Vertical) scrollRect->SetVerticalNormalizedPosition(0.0f);
        if (arrangement == Arrangement::Horizontal) scrollRect->SetHorizontalNormalizedPosition(0.0f);
        return false;
    }
    return true;
}

void UIWarpContent::AimAtFirstPos(int index) {
    if (!AimIndexChecked(index)) return;
    const float i = static_cast<float>(index);
    // The index counts from 1, so 1 gives offset 0, and 4 with a pitch of 60 gives 180. Horizontal
    // offsets are negative because the content moves left.
    if (arrangement == Arrangement::Vertical) ApplyOffset(RowPitch() * (i - 1.0f));
    else if (arrangement == Arrangement::Horizontal) ApplyOffset(ColumnPitch() * (1.0f - i));
    else ApplyOffset(0.0f);
}

void UIWarpContent::AimAtEndPos(int index) {
    if (!AimIndexChecked(index)) return;
    const float d = static_cast<float>(index - visibleCount);
    // Places the entry last in view: index 10 with 4 visible, a pitch of 60 and offsetForVisible
    // 20 gives 20 + 6 × 60 = 380.
    if (arrangement == Arrangement::Vertical) ApplyOffset(offsetForVisible + RowPitch() * d);
    else if (arrangement == Arrangement::Horizontal) ApplyOffset(-ColumnPitch() * d - offsetForVisible);
    else ApplyOffset(0.0f);
}

void UIWarpContent::AimAtCenterPos(int index) {
    if (!AimIndexChecked(index)) return;
    // Half the visible count is rounded up: with 5 visible, index 10 gives 10 - 3 = 7 pitches.
    const float d = static_cast<float>(index) - std::ceil(static_cast<float>(visibleCount) * 0.5f);
    if (arrangement == Arrangement::Vertical) ApplyOffset(RowPitch() * d);
    else if (arrangement == Arrangement::Horizontal) ApplyOffset(-ColumnPitch() * d);
    else ApplyOffset(0.0f);
}

void UIWarpContent::AimAtLastPos(int slot, int index, Vector2 offset) {
    if (!AimIndexChecked(index)) return;
    // In a horizontal list, slot is the place in view counted from 1. Index 5 in slot 2 at a pitch
    // of 60 gives -180, the same offset that puts entry 4 first.
    ApplyOffset(arrangement == Arrangement::Ignore ? 0.0f : offset.x + ColumnPitch() * static_cast<float>(slot - index));
}

// A range of 0 (every entry fits) sends the list to its start rather than dividing by it.
void UIWarpContent::ApplyOffset(float p) {
    const float span = static_cast<float>(dataCount - visibleCount);
    if (arrangement == Arrangement::Vertical) {
        const float range = offsetForVisible + RowPitch() * span;
        // Normalised vertical position is 1 at the top, hence the subtraction. With 20 entries, 5
        // visible, a pitch of 60 and offsetForVisible 20, the range is 920, and an offset of 180
        // gives about 0.80. Taking the minimum and maximum with 0 keeps the clamp bounds in order
        // when the range is negative.
        const float value = range == 0.0f ? 1.0f : 1.0f - std::clamp(p, std::min(0.0f, range), std::max(0.0f, range)) / range;
        scrollRect->SetVerticalNormalizedPosition(value);
        // At the very top the window is set directly and does not wait for a scroll event.
        if (engine::Mathf::Approximately(value, 1.0f)) setUpdateRectItem(0);
    } else if (arrangement == Arrangement::Horizontal) {
        // Here range and offset are both negative, so their quotient still runs from 0 at the
        // start to 1 at the end.
        const float range = ColumnPitch() * -span - (cellWidthSpace + offsetForVisible);
        const float value = range == 0.0f ? 0.0f : std::clamp(p, std::min(range, 0.0f), std::max(range, 0.0f)) / range;
        scrollRect->SetHorizontalNormalizedPosition(value);
    } else {
        DebugLog::LogFormat("not support type", static_cast<int>(arrangement));
    }
}

void UIWarpContent::SetItemInView(int index) {
    const int n = index - viewCount;
    // An index below viewCount belongs to the opening stretch of the list, so the call leaves the
    // position alone: index 3 with a viewCount of 5 gives -2.
    if (n < 0 || !content) return;
    const float view = [&] {
        auto* own = dynamic_cast<engine::RectTransform*>(transform());
        if (own == nullptr) return 0.0f;
        return arrangement == Arrangement::Vertical ? own->rect().height : own->rect().width;
    }();
    const float count = static_cast<float>(viewCount);
    if (arrangement == Arrangement::Vertical) {
        const float c = RowPitch() * static_cast<float>(n);
        if (c >= content->anchoredPosition().y) {
            content->SetAnchoredPosition(content->anchoredPosition() +
                                         Vector2(0.0f, c + cellHeight * count + cellHeightSpace * (count - 1.0f) - view));
        }
    } else if (arrangement == Arrangement::Horizontal) {
        const float c = ColumnPitch() * static_cast<float>(n);
        if (content->anchoredPosition().x >= -c) {
            content->SetAnchoredPosition(content->anchoredPosition() -
                                         Vector2(c + cellWidth * count + cellWidthSpace * (count - 1.0f) - view, 0.0f));
        }
    }
    // The content was moved directly, so the window is worked out again from its new position.
    setUpdateRectItem(FirstLineFromContent());
}

void UIWarpContent::OnDestroy() {
    // Dropping the callbacks and script references lets go of what they hold and keeps the rest of
    // the teardown from calling into them.
    onInitializeItem = nullptr;
    onBeginDrag = nullptr;
    onStop = nullptr;
    onInitializeItemLua = lua::LuaFunction();
    onBeginDragLua = lua::LuaFunction();
    onStopLua = lua::LuaFunction();
    luaSelf = lua::LuaTable();
    // Has to run while itemPool is still set, because it hands the shown objects back through it.
    ClearItems();
    // An empty name means no pool was ever requested. The module is looked up again since it may
    // be gone by now.
    if (!poolName.empty()) {
        if (GameBase::PoolModule* pools = lists::Pools()) pools->Clear(false, poolName);
    }
    scrollRect = nullptr;
    content = nullptr;
    itemPool = nullptr;
    slots.clear();
    goItemPrefab = nullptr;
}
