/*
 * Shows a scrolling list whose entries differ in size, giving pooled objects only to the entries
 * in or near the view. AddItem stores entries in lstData, or queues them for the top or the
 * bottom. UpdateWindow works out the first visible index from the content's position, returns
 * objects outside the window to the pool and spawns or moves those inside it. Scrolling repeats
 * this when the first index changes. Releasing the pointer with the scrollbar at an end asks the
 * script for more entries, and a delayed routine inserts the queued batch.
 */
#include "ui/lists/UIDiffSizeWarpContent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"
#include "runtime/ScriptCall.h"
#include "runtime/pools/PoolModule.h"
#include "ui/lists/ListSupport.h"

namespace {

using lists::Pools;

// The pool by name, each time: the module may have dropped it since.
GameBase::GameObjectPool* FindPool(const std::string& name) {
    GameBase::PoolModule* pools = Pools();
    return pools != nullptr ? pools->GetPool(name) : nullptr;
}

engine::RectTransform* RectOf(engine::Component* c) {
    return c != nullptr ? dynamic_cast<engine::RectTransform*>(c->transform()) : nullptr;
}

}  // namespace

ReScrollRect* UIDiffSizeWarpContent::_ScrollRect() {
    // The lookup is repeated whenever the cached reference is empty, so callers go through this
    // method and still check for null.
    if (!scrollRectCache) scrollRectCache = GetComponent<ReScrollRect>();
    return scrollRectCache.get();
}

engine::RectTransform* UIDiffSizeWarpContent::_Content() {
    if (!contentCache) {
        if (ReScrollRect* scroll = _ScrollRect()) contentCache = scroll->content();
    }
    return contentCache.get();
}

std::string UIDiffSizeWarpContent::PrefabName() const { return itemPrefab ? itemPrefab->name() : std::string(); }

// ---- layout queries

engine::Vector2 UIDiffSizeWarpContent::GetSizeAt(int i) const {
    // The size is converted to int before 1 is subtracted, so an empty list gives -1 and every
    // index is rejected. A rejected index logs an error and yields a zero size.
    if (i < 0 || i > static_cast<int>(lstData.size()) - 1) {
        engine::Debug::LogError("Current index is out of range:" + std::to_string(i));
        return {};
    }
    return lstData[static_cast<std::size_t>(i)].itemSize;
}

float UIDiffSizeWarpContent::AxisLength() const {
    return layout == Layout::Vertical ? viewportSize.y : viewportSize.x;
}

// The step from one entry to the next: its length along the scroll axis plus the gap that follows
// it.
float UIDiffSizeWarpContent::Pitch(int i) const {
    const engine::Vector2 size = GetSizeAt(i);
    return layout == Layout::Vertical ? size.y + spacing.y : size.x + spacing.x;
}

// Adds up the steps of all earlier entries, so the cost grows with the index. With heights 40 and
// 60 and a gap of 10, entry 2 sits at y = -(50 + 70) = -120. An index past the end gets the last
// entry's position, and a negative one gets zero.
engine::Vector2 UIDiffSizeWarpContent::GetItemPosition(int i) const {
    const int n = static_cast<int>(lstData.size());
    if (i > n - 1) i = n - 1;
    float sum = 0.0f;
    for (int k = 0; k < i; ++k) sum += Pitch(k);
    return layout == Layout::Vertical ? engine::Vector2{0.0f, -sum} : engine::Vector2{sum, 0.0f};
}

// Counts the gap after the last entry as well. Across the scroll axis the content takes the size
// of the view.
engine::Vector2 UIDiffSizeWarpContent::GetContentSize() const {
    float sum = 0.0f;
    for (int k = 0; k < static_cast<int>(lstData.size()); ++k) sum += Pitch(k);
    return layout == Layout::Vertical ? engine::Vector2{viewportSize.x, sum} : engine::Vector2{sum, viewportSize.y};
}

int UIDiffSizeWarpContent::GetFirstVisibleIndex() {
    engine::RectTransform* content = _Content();
    const engine::Vector2 p = content != nullptr ? content->anchoredPosition() : engine::Vector2{};
    const int n = static_cast<int>(lstData.size());
    // A vertical entry is out only once its bottom is two gaps above the view's top, a horizontal
    // one as soon as its right edge reaches the view's left.
    const bool vertical = layout == Layout::Vertical;
    // With heights of 40, a gap of 10 and the content scrolled by 120, the sums are 60, 110 and
    // 160, so entries 0 and 1 are out and the result is 2.
    float s = vertical ? spacing.y : -spacing.x;
    const float scrolled = vertical ? p.y : -p.x;
    int f = 0;
    for (int j = 0; j < n; ++j) {
        s += Pitch(j);
        if (s > scrolled) break;
        ++f;
    }
    // Content scrolled past every entry falls back to index 0, and so does an empty list, so
    // callers must check the list size before using the result as an index.
    return f >= n ? 0 : f;
}

int UIDiffSizeWarpContent::GetVisibleCount(int first) const {
    const int n = static_cast<int>(lstData.size());
    const float length = AxisLength();
    int c = 0;
    float s = 0.0f;
    while (first + c < n && s < length) {
        s += Pitch(first + c);
        ++c;
    }
    // One more than it takes to fill the view, because the first entry may be partly scrolled out.
    // A view of 100 with steps of 50 gives 3. The result can exceed the number of entries left,
    // which is why callers clip it.
    return c + 1;
}

int UIDiffSizeWarpContent::GetWindowCount(int first) const {
    return std::min(GetVisibleCount(first), static_cast<int>(lstData.size()) - first);
}

// ---- window

void UIDiffSizeWarpContent::ResizeContent() {
    if (engine::RectTransform* content = _Content()) content->SetSizeDelta(GetContentSize());
}

void UIDiffSizeWarpContent::UpdateWindow() {
    const int n = static_cast<int>(lstData.size());
    const int f = GetFirstVisibleIndex();
    const int visible = GetVisibleCount(f);
    const int w = std::min(visible, n - f);
    // In index order, so objects leaving at the low end are back in the pool before the high end
    // takes any. A script called while showing may change the list: the bound is read each time.
    for (std::size_t i = 0; i < lstData.size(); ++i) {
        const int k = static_cast<int>(i);
        // The upper bound is inclusive. With ten entries, f = 2 and w = 3, entries 2 to 5 have
        // objects.
        if (k < f || k > f + w) HideItem(i);
        else ShowItem(i);
    }
    // With ten entries and a visible count of 3, index 2 gives 3 / 9 and index 8 gives 9 / 9. The
    // lower limit of 1 on the divisor covers lists shorter than the view.
    OnProgress(engine::Mathf::Clamp01(static_cast<float>(f + 1) / static_cast<float>(std::max(n + 2 - visible, 1))));
}

void UIDiffSizeWarpContent::ShowItem(std::size_t i) {
    if (!lstData[i].ItemPoolCtrl) {
        GameBase::GameObjectPool* pool = itemPool != nullptr ? FindPool(itemPool->Name()) : nullptr;
        // The entry stays without an object, and the next UpdateWindow that covers it tries again.
        if (pool != itemPool || pool == nullptr) return;
        engine::GameObject* item = pool->Spawn(engine::Vector3::zero(), engine::Quaternion::identity());
        if (item == nullptr) return;
        // A pooled object can carry the transform of its last use, so scale and position are reset
        // before the callbacks see it.
        item->transform()->SetLocalScale(engine::Vector3::one());
        item->transform()->SetLocalPosition(engine::Vector3::zero());
        // Copied because the callbacks below may change the list, and both should receive the same
        // index.
        const int index = lstData[i].index;
        item->SetName(PrefabName() + std::to_string(index));
        auto* ctrl = item->GetComponent<GameBase::PoolCtrl>();
        if (ctrl == nullptr) ctrl = item->AddComponent<GameBase::PoolCtrl>();
        lstData[i].ItemPoolCtrl = ctrl;
        // Captures the pool's name and not its pointer, so an object released after the pool was
        // dropped finds no owner and the function returns false.
        ctrl->SetReleaseFunc(GameBase::PoolCtrl::ReleaseFunc::From([name = pool->Name()](engine::GameObject* go) {
            GameBase::GameObjectPool* owner = FindPool(name);
            return owner != nullptr && owner->UnSpawn(go);
        }));
        ctrl->Initialize(false);
        if (onInitializeItem) {
            // Calls a copy, so a handler that replaces onInitializeItem while running does not
            // destroy itself.
            OnInitializeItem call = onInitializeItem;
            call(item, index);
        }
        runtime::CallScript(onInitializeItemLua, luaSelf, item, index);
        // The callbacks may have shortened the list. For the same reason the entry is looked up by
        // position each time; a reference to it could dangle after an insertion.
        if (i >= lstData.size()) return;
    }
    if (engine::RectTransform* rect = RectOf(lstData[i].ItemPoolCtrl.get())) {
        // Runs for entries that already had an object too, which is how they move when InsertBatch
        // changes their index.
        rect->SetAnchoredPosition(GetItemPosition(lstData[i].index));
    }
}

void UIDiffSizeWarpContent::HideItem(std::size_t i) {
    GameBase::PoolCtrl* ctrl = lstData[i].ItemPoolCtrl.get();
    // The entry lets go of its object before the release, so nothing that runs during the release
    // finds it still attached.
    lstData[i].ItemPoolCtrl = nullptr;
    if (ctrl == nullptr) return;
    ctrl->Release();
    ctrl->gameObject()->SetName(PrefabName());
}

// ---- set-up and entries

void UIDiffSizeWarpContent::Prepare() {
    // Runs on the first AddItem and on every ClearItems, so it has to undo its earlier work as
    // well: listeners, scroll position, shown objects and entries.
    ReScrollRect* scroll = _ScrollRect();
    engine::RectTransform* content = _Content();
    if (scroll == nullptr || content == nullptr) return;  // a list without its scroll view is not provided for
    // Without this, each ClearItems would add another scroll listener. It also removes listeners
    // that other code added to this scroll view.
    scroll->onValueChanged().RemoveAllListeners();
    // Kept in a member so OnDestroy can remove this same listener.
    scrollListener_ = [this](engine::Vector2) { OnScrollValueChanged(); };
    scroll->onValueChanged().AddListener(scrollListener_);
    scroll->OnPointerDownWithParam = [this](engine::PointerEventData& e) { dragStartPos = e.position; };
    scroll->OnPointerUpWithParam = [this](engine::PointerEventData& e) {
        dragEndPos = e.position;
        LoadAtEdge();
    };
    engine::Vector2 anchored = content->anchoredPosition();
    if (layout == Layout::Vertical) {
        scroll->SetVertical(true);
        scroll->SetHorizontal(false);
        anchored.y = 0.0f;
    } else {
        scroll->SetHorizontal(true);
        scroll->SetVertical(false);
        anchored.x = 0.0f;
    }
    content->SetAnchoredPosition(anchored);
    // The layout queries use this stored size, so a view resized later counts only after the next
    // Prepare.
    viewportSize = scroll->viewRect()->rect().size();
    // Must come before the clear, since the entries hold the references through which shown
    // objects return to the pool.
    for (std::size_t i = 0; i < lstData.size(); ++i) HideItem(i);
    lstData.clear();
    GameBase::PoolModule* pools = Pools();
    if (pools == nullptr) return;
    if (itemPool != nullptr && pools->GetPool(itemPool->Name()) == itemPool) {
        itemPool->UnSpawnAll();
    } else {
        // The instance id in the name gives two lists with the same prefab separate pools.
        itemPool = pools->CreatePool(PrefabName() + std::to_string(GetInstanceID()), itemPrefab.get(), 4, false,
                                     content->gameObject(), nullptr);
    }
}

void UIDiffSizeWarpContent::ApplyList() {
    engine::RectTransform* content = _Content();
    const engine::Vector2 size = GetContentSize();
    if (needMoveTop && content != nullptr && size.y > viewportSize.y) {
        // Scrolls to the end of the list: content 500 high in a view of 200 is moved up by 300. It
        // comes before UpdateWindow, which reads the position to choose the entries.
        content->SetAnchoredPosition({0.0f, size.y - viewportSize.y});
    }
    UpdateWindow();
}

void UIDiffSizeWarpContent::AddItem(int index, engine::Vector2 size, int loadType) {
    if (!initialised) {
        // Prepare empties lstData, so it has to run before the new entry is stored.
        Prepare();
        initialised = true;
    }
    ListItemData entry;
    entry.index = index;
    entry.itemSize = size;
    switch (loadType) {
        // Top and bottom entries are only queued here; they reach the list when a load flushes the
        // queue. Their indices count from 0 within the batch, because InsertBatch does the
        // shifting.
        case static_cast<int>(LoadType::Top): lstTopData.push_back(entry); break;
        case static_cast<int>(LoadType::Default):
            lstData.push_back(entry);
            ApplyList();
            ResizeContent();
            break;
        case static_cast<int>(LoadType::Bottom): lstBottomData.push_back(entry); break;
        default: break;  // dropped
    }
}

void UIDiffSizeWarpContent::ClearItems() {
    spareList.clear();
    Prepare();
    // Only the height is cleared. Entries still queued for the top or the bottom stay in their
    // queues.
    if (engine::RectTransform* content = _Content()) content->SetSizeDelta({content->sizeDelta().x, 0.0f});
    // The spare list is copied in, never shared: a later clear must still see the shown entries.
    lstData = spareList;
    ApplyList();
}

// ---- scrolling, drags and loads

void UIDiffSizeWarpContent::OnScrollValueChanged() {
    const int f = GetFirstVisibleIndex();
    // The scroll view reports every small movement, but the window depends on the position only
    // through the first index, so the walk over the list is skipped while that stays the same.
    if (f >= 0 && f != lastFirstIndex) {
        UpdateWindow();
        lastFirstIndex = f;
    }
}

void UIDiffSizeWarpContent::FindScrollbar() {
    if (scrollbar) return;
    if (ReScrollRect* scroll = _ScrollRect()) {
        scrollbar = layout == Layout::Vertical ? scroll->verticalScrollbar() : scroll->horizontalScrollbar();
    }
}

void UIDiffSizeWarpContent::LoadAtEdge() {
    FindScrollbar();
    engine::Scrollbar* bar = scrollbar.get();
    // Without a scrollbar there is no edge to detect, so no load starts.
    if (bar == nullptr) return;
    const float v = bar->value();
    // Only the exact end values count: 1 loads history and 0 loads new entries.
    if (v > 0.0f && v < 1.0f) return;
    if (v == 1.0f) StartCoroutine(HistoryGate());
    else if (v == 0.0f) StartCoroutine(NewItemsGate());
}

engine::Routine UIDiffSizeWarpContent::HistoryGate() {
    if (!historyReady) co_return;
    // Closed before the load and reopened a second later, so repeated releases at the edge cause
    // one load per second. The other end has its own flag and is not held back.
    historyReady = false;
    LoadHistory();
    co_await engine::WaitForSeconds(1.0f);
    historyReady = true;
}

engine::Routine UIDiffSizeWarpContent::NewItemsGate() {
    if (!newItemsReady) co_return;
    newItemsReady = false;
    LoadNewItems();
    co_await engine::WaitForSeconds(1.0f);
    newItemsReady = true;
}

void UIDiffSizeWarpContent::LoadHistory() {
    // The script is asked only when nothing is queued. If it adds top entries during this call,
    // the flush below already takes them; entries that arrive later wait for the next load.
    if (lstTopData.empty()) runtime::CallScript(onLoadHistoryItemLua, luaSelf);
    if (!lstData.empty()) FlushPending(true);
}

void UIDiffSizeWarpContent::LoadNewItems() {
    if (lstBottomData.empty()) runtime::CallScript(onLoadNewItemLua, luaSelf);
    if (!lstData.empty()) FlushPending(false);
}

void UIDiffSizeWarpContent::FlushPending(bool isTop) {
    std::vector<ListItemData>& pending = isTop ? lstTopData : lstBottomData;
    if (pending.empty() || !initialised) return;
    std::vector<ListItemData> batch = pending;
    pending.clear();
    // Keeps a second copy while the routine waits. If the list is disabled meanwhile, OnDisable
    // puts these entries back in their queue.
    inFlight_[isTop ? 0 : 1] = batch;
    StartCoroutine(InsertBatch(std::move(batch), isTop));
}

engine::Routine UIDiffSizeWarpContent::InsertBatch(std::vector<ListItemData> lstDatas, bool isTop) {
    co_await engine::WaitForSeconds(0.2f);
    // From here on the entries belong to lstData, so OnDisable must no longer requeue them.
    inFlight_[isTop ? 0 : 1].clear();
    float h = 0.0f;
    for (const ListItemData& e : lstDatas) h += e.itemSize.y + spacing.y;
    const int k = static_cast<int>(lstDatas.size());
    if (isTop) {
        // Two entries put before five turn the old indices 0 to 4 into 2 to 6, while the new ones
        // keep 0 and 1. At the bottom it is the batch that shifts, from 0 and 1 to 5 and 6.
        for (ListItemData& e : lstData) e.index += k;
        lstData.insert(lstData.begin(), lstDatas.begin(), lstDatas.end());
    } else {
        const int n = static_cast<int>(lstData.size());
        for (ListItemData& e : lstDatas) e.index += n;
        lstData.insert(lstData.end(), lstDatas.begin(), lstDatas.end());
    }
    // The script already finds the new entries in the list, but the content size and the shown
    // objects have not been updated yet.
    runtime::CallScript(isTop ? onHistoryAddLua : onNewItemAddLua, luaSelf);
    ResizeContent();
    UpdateWindow();
    // The drag's screen length is taken as a content distance unchanged.
    const float d = std::fabs(dragEndPos.y - dragStartPos.y);
    if (engine::RectTransform* content = _Content()) {
        // Entries added on top push the old ones down by h, so the content moves up by h less the
        // drag: 120 and 30 give 90. At the bottom it moves by the drag plus the first new entry.
        // Reading front() relies on FlushPending never starting an empty batch.
        const float shift = isTop ? h - d : d + lstDatas.front().itemSize.y + spacing.y;
        content->SetAnchoredPosition(content->anchoredPosition() + engine::Vector2{0.0f, shift});
    }
}

// ---- clicks and hooks

void UIDiffSizeWarpContent::OnPointerClick(engine::PointerEventData& eventData) {
    if (!initialised) return;
    ReScrollRect* scroll = _ScrollRect();
    engine::RectTransform* content = _Content();
    engine::RectTransform* viewRect = RectOf(scroll);
    if (content == nullptr || viewRect == nullptr) return;
    engine::Vector3 corner = viewRect->GetWorldCorners()[1];
    if (auto* canvas = GetComponentInParent<engine::Canvas>()) {
        engine::Camera* camera = canvas->worldCamera();
        // On an overlay canvas world units are already screen pixels. In the other modes the
        // corner has to go through the camera before it can be compared with the pointer.
        if (camera != nullptr && canvas->renderMode() != engine::RenderMode::ScreenSpaceOverlay) {
            corner = camera->WorldToScreenPoint(corner);
        }
    }
    const engine::Vector2 local = eventData.position - engine::Vector2{corner.x, corner.y} - content->anchoredPosition();
    const engine::Rect box = content->rect();
    const int f = GetFirstVisibleIndex();
    const int count = GetWindowCount(f);
    // Only entries in the current window are tested, and the first match ends the search. The
    // bounds are inclusive, so a click on an edge shared by two entries goes to the lower one.
    for (int j = 0; j < count; ++j) {
        const int e = f + j;
        const engine::Vector2 p = GetItemPosition(e);
        const engine::Vector2 s = GetSizeAt(e);
        if (std::fabs(local.x - box.width / 2.0f - p.x) <= s.x / 2.0f &&
            std::fabs(local.y + box.height / 2.0f - p.y) <= s.y / 2.0f) {
            // Passes the position in lstData, which need not equal the index stored in the entry.
            OnClick(e);
            return;
        }
    }
}

void UIDiffSizeWarpContent::OnClick(int) {}

void UIDiffSizeWarpContent::OnProgress(float) {}

void UIDiffSizeWarpContent::OnDisable() {
    // Hiding the list stops its routines: a gate they would have reopened opens now, and a batch
    // they would have inserted waits for the next load at its end.
    historyReady = true;
    newItemsReady = true;
    for (int end = 0; end < 2; ++end) {
        std::vector<ListItemData>& pending = end == 0 ? lstTopData : lstBottomData;
        // The interrupted batch goes ahead of anything queued since, so the entries keep the order
        // in which they were added.
        pending.insert(pending.begin(), inFlight_[end].begin(), inFlight_[end].end());
        inFlight_[end].clear();
    }
}

void UIDiffSizeWarpContent::OnDestroy() {
    // Uses the cached reference directly, so no component lookup happens during destruction. The
    // listener and both pointer callbacks capture this list and must be gone before it is.
    if (ReScrollRect* scroll = scrollRectCache.get()) {
        scroll->onValueChanged().RemoveListener(scrollListener_);
        scroll->OnPointerDownWithParam = nullptr;
        scroll->OnPointerUpWithParam = nullptr;
    }
    // Every script reference goes with the list.
    onInitializeItemLua.Release();
    onLoadHistoryItemLua.Release();
    onHistoryAddLua.Release();
    onLoadNewItemLua.Release();
    onNewItemAddLua.Release();
    luaSelf.Release();
}

// ---- item component

engine::Vector2 DiffSizeContentItem::GetItemSize(int i, const std::vector<ListItemData>& list) const {
    // Unlike the list's own GetSizeAt, an index out of range gives a zero size without logging.
    if (i < 0 || i >= static_cast<int>(list.size())) return {};
    return list[static_cast<std::size_t>(i)].itemSize;
}

void DiffSizeContentItem::SetData(const ListItemData& entry) {
    const std::string name = std::to_string(entry.index);
    if (engine::Text* label = text.get()) label->SetText(name);
    gameObject()->SetName(name);
    if (!rectCache) rectCache = dynamic_cast<engine::RectTransform*>(transform());
    // Only the height comes from the entry; the width passed on is the one the rectangle has now.
    if (engine::RectTransform* rect = rectCache.get()) rect->SetSizeDelta({rect->rect().width, entry.itemSize.y});
}
