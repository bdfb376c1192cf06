/*
 * Shows groups of rows under headers that open and close, spawning pooled objects just for what
 * falls inside the view. Group counts become a tree of header and row nodes; a layout pass then
 * walks it from the top, summing offsets and giving each node in view an object, which goes back
 * to its pool on leaving. Scrolling, clicks and changed counts end in the same pass. Initialisers
 * run in the middle of it and may change the list, so edits_ is raised on every structural change
 * and every pass, and running walks compare it to notice that their references are stale. Building
 * needs both Awake and Init, in either order.
 */
#include "ui/lists/UIGroupWarpContent.h"

#include <algorithm>
#include <cmath>

#include "core/DebugLog.h"
#include "engine/ui/Canvas.h"
#include "runtime/ScriptCall.h"
#include "ui/lists/ListSupport.h"

using engine::Vector2;
using engine::Vector3;

// Flips the open state and recomputes the extent that LayoutPass tests against the view. Closed,
// the extent is the header alone; open, each row adds its own extent plus one gap: a header of 60
// with three rows of 40 and a gap of 5 gives 60 + 3 × 45 = 195.
void UIGroupWarpContent::GroupNode::Trigger(float space) {
    isOpen_ = !isOpen_;
    if (!ChildItemList) return;
    if (!isOpen_) {
        boundY_ = height_;
        return;
    }
    float sum = height_;
    for (const GroupNode& row : *ChildItemList) sum += row.BoundY() + space;
    boundY_ = sum;
}

void UIGroupWarpContent::Awake() {
    awoken = true;
    Rebuild();
}

void UIGroupWarpContent::Start() {
    // Layout has to be settled first, or the position recorded here would be an outdated one.
    // Setting both positions alike makes the first LateUpdate measure movement from here.
    engine::Canvas::ForceUpdateCanvases();
    if (engine::RectTransform* c = scrollRect ? scrollRect->content() : nullptr) {
        contentPosition = c->position();
        lastContentPosition = contentPosition;
        snapAnchor = Vector3(contentPosition.x, contentPosition.y, 0.0f);
    }
}

// Called before Awake, this just stores the counts, and Awake builds from them. Called again
// later, it rebuilds the whole list.
void UIGroupWarpContent::Init(std::vector<int> counts) {
    initCalled = true;
    pendingCounts = std::move(counts);
    Rebuild();
}

// Pools are keyed by prefab name, the same name each node carries, which is how ShowAt finds its
// pool. A reused pool takes all its objects back here, so the caller must drop every node that
// still points at one; count matters just for a new pool.
GameBase::GameObjectPool* UIGroupWarpContent::PoolFor(GameBase::PoolModule& module, engine::GameObject* prefab, int count) {
    const std::string& name = prefab->name();
    if (auto it = pools.find(name); it != pools.end() && it->second != nullptr) {
        it->second->UnSpawnAll();
        return it->second;
    }
    GameBase::GameObjectPool* pool = module.CreatePool(name, prefab, count, false, content->gameObject());
    pools[name] = pool;
    return pool;
}

void UIGroupWarpContent::Rebuild() {
    if (!awoken || !initCalled) return;
    if (!scrollRect || !content || !goItemPrefab || !goHeaderPrefab) {
        DebugLog::LogErrorFormat("{0}", "异常:请检测<" + gameObject()->name() +
                                            ">物体上UIGroupWarpContent组件的scrollRect、content、goItemPrefab、goHeaderPrefab是否设置...." +
                                            lists::NameOf(scrollRect.get()) + " _" + lists::NameOf(content.get()) + "_" +
                                            lists::NameOf(goItemPrefab.get()) + "_" + lists::NameOf(goHeaderPrefab.get()));
        return;
    }
    // Empty counts leave a list that is already built as it is, instead of clearing it.
    if (pendingCounts.empty()) return;
    GameBase::PoolModule* module = lists::Pools();
    if (module == nullptr) {
        DebugLog::LogErrorFormat("{0}", "UIGroupWarpContent: no PoolModule");
        return;
    }
    PoolFor(*module, goItemPrefab.get(), 4);
    PoolFor(*module, goHeaderPrefab.get(), 2);
    ++edits_;
    // The nodes can go without a Release each, because PoolFor has already taken their objects
    // back.
    headers.clear();
    headers.reserve(pendingCounts.size());
    for (std::size_t g = 0; g < pendingCounts.size(); ++g) {
        headers.emplace_back(goHeaderPrefab->name(), headerHeight);
        headers.back().Index = static_cast<int>(g);
    }
    groupCounts.clear();
    ApplyGroupCounts(pendingCounts);
    auto& changed = scrollRect->onValueChanged();
    // Without this, every rebuild would add one more layout pass per scroll event. It also drops
    // listeners that other code put on this scroll rect.
    changed.RemoveAllListeners();
    changed.AddListener([this](Vector2) { LayoutPass(); });
    LayoutPass();
}

// Grows or trims each group at its end and renumbers the rows across all groups: counts 3 and 2
// give the second group's rows the indices 3 and 4. A negative count is taken as no rows. Rows
// already on screen keep their object and are not initialised again, so a caller wanting them to
// show new numbers has to refresh them.
void UIGroupWarpContent::ApplyGroupCounts(const std::vector<int>& counts) {
    ++edits_;
    groupCounts = counts;
    int sum = 0;
    for (std::size_t g = 0; g < counts.size() && g < headers.size(); ++g) {
        GroupNode& header = headers[g];
        if (!header.ChildItemList) header.ChildItemList = std::make_unique<std::vector<GroupNode>>();
        auto& rows = *header.ChildItemList;
        const int want = std::max(counts[g], 0);
        for (int r = 0; r < want; ++r) {
            if (static_cast<int>(rows.size()) <= r) {
                // Rows keep the height they were created with. If cellHeight has changed since,
                // one pitch no longer describes the group, and LayoutRows has to walk every row
                // until the group has been emptied.
                if (!rows.empty() && rows.front().Height() != cellHeight) header.mixedRows = true;
                rows.emplace_back(goItemPrefab->name(), cellHeight);
            }
            rows[r].Index = sum + r;
        }
        while (static_cast<int>(rows.size()) > want) {
            // The object must go back before the node is destroyed, as the node holds the
            // reference needed to return it.
            Release(rows.back());
            rows.pop_back();
        }
        if (rows.empty()) header.mixedRows = false;
        // Trimmed rows may lie inside the tracked range, which must not reach past the end of the
        // vector.
        header.shownHi = std::min<int>(header.shownHi, static_cast<int>(rows.size()));
        header.shownLo = std::min(header.shownLo, header.shownHi);
        sum += want;
    }
    ResizeContent();
}

std::vector<int> UIGroupWarpContent::CurrentCounts() const {
    std::vector<int> counts;
    counts.reserve(headers.size());
    for (const GroupNode& h : headers) counts.push_back(h.ChildItemList ? static_cast<int>(h.ChildItemList->size()) : 0);
    return counts;
}

void UIGroupWarpContent::ResizeContent() {
    if (!content) return;
    const float groups = static_cast<float>(headers.size());
    // Gaps lie between headers, while each open row brings its own: two headers of 60, a gap of 5
    // and three open rows of 40 give 120 + 5 + 135 = 260.
    float height = headerHeight * groups + heightSpace * (groups - 1.0f);
    for (const GroupNode& h : headers) {
        if (h.IsOpen() && h.ChildItemList) height += (cellHeight + heightSpace) * static_cast<float>(h.ChildItemList->size());
    }
    Vector2 size = content->sizeDelta();
    if (size.y != height) content->SetSizeDelta({size.x, height});
}

void UIGroupWarpContent::LayoutPass() {
    if (!content) return;
    const float t = content->anchoredPosition().y;
    float y = 0.0f;
    // Raising the counter also stops an outer pass when this one was started from inside its
    // initialiser.
    const unsigned mine = ++edits_;
    for (std::size_t h = 0; h < headers.size(); ++h) {
        GroupNode& node = headers[h];
        const float top = y - t;
        // The extent includes an open group's rows, so a header keeps its object while any part of
        // its group is in view.
        if (top + node.BoundY() < 0.0f || top > viewPixel) {
            Release(node);
        } else if (!ShowAt(node, y)) {
            return;
        }
        if (topHover && node.ItemPoolCtrl && node.ChildItemList && node.IsOpen()) {
            // Pins the header of an open group to the view's top, then lets the group's end push
            // it out. With height 60, extent 195 and y 0, a scroll of 100 places it at 100; at 150
            // it stops at 135, so 15 of it is cut off. The results can be ignored: the object
            // exists, so no initialiser runs.
            if (top < 0.0f) ShowAt(node, t);
            if (top + (node.BoundY() - node.Height()) < 0.0f) ShowAt(node, y + node.BoundY() - node.Height());
        }
        y += node.Height() + heightSpace;
        if (!node.ChildItemList) continue;
        if (node.IsOpen()) {
            if (!LayoutRows(node, y, t) || edits_ != mine) return;
        } else {
            ReleaseRows(node);
        }
    }
}

// The rows of an open group in the band, found from the row pitch rather than by walking every
// row; the previous band's rows are walked with the new one, so a scroll costs what changes.
bool UIGroupWarpContent::LayoutRows(GroupNode& header, float& y, float t) {
    auto& rows = *header.ChildItemList;
    const int n = static_cast<int>(rows.size());
    if (n == 0) return true;
    const unsigned mine = edits_;
    const float height = rows.front().Height();
    const float pitch = height + heightSpace;
    const bool uniform = pitch > 0.0f && !header.mixedRows;
    int lo = 0, hi = n;
    if (uniform) {
        // Visible: y + r × pitch − t + height ≥ 0 and y + r × pitch − t ≤ viewPixel.
        const double first = std::ceil((static_cast<double>(t) - y - height) / pitch);
        // With y 200, height 100, pitch 110, t 1000 and a view of 300, first is ceil(6.36) = 7 and
        // last is floor(10) = 10, so rows 7 to 10 are shown and hi, being exclusive, is 11.
        // Clamping before the cast keeps far-off values within int range, and a group outside the
        // view gets an empty band.
        const double last = std::floor((static_cast<double>(viewPixel) + t - y) / pitch);
        lo = static_cast<int>(std::clamp(first, 0.0, static_cast<double>(n)));
        hi = static_cast<int>(std::clamp(last + 1.0, static_cast<double>(lo), static_cast<double>(n)));
    }
    if (!uniform) {
        // Set before the walk, so that a nested call finds any row shown so far.
        header.shownLo = 0;
        header.shownHi = n;
        for (int r = 0; r < n; ++r) {
            const float top = y - t;
            if (top + rows[r].BoundY() < 0.0f || top > viewPixel) {
                Release(rows[r]);
            } else if (!ShowAt(rows[r], y)) {
                return false;
            }
            y += rows[r].Height() + heightSpace;
        }
        return true;
    }
    const float y0 = y;
    const int oldLo = header.shownLo, oldHi = header.shownHi;
    // While the walk runs the tracked range covers both bands, so a pass made from inside an
    // initialiser still finds every row this one has shown.
    header.shownLo = oldLo < oldHi ? std::min(oldLo, lo) : lo;
    // An empty old range is left out: merging 0..0 with 7..11 would track rows 0 to 6 for nothing.
    header.shownHi = oldLo < oldHi ? std::max(oldHi, hi) : hi;
    bool intact = true;
    lists::WalkWindows(oldLo, oldHi, lo, hi, [&](int r, bool inNew) {
        if (inNew) {
            intact = ShowAt(rows[r], y0 + pitch * static_cast<float>(r));
        } else {
            Release(rows[r]);
        }
        return intact;
    });
    // ShowAt reports just the changes made by an initialiser; the counter also catches one made
    // while a row was being released. The header may be gone by then, so it must not be written.
    if (!intact || edits_ != mine) return false;
    header.shownLo = lo;
    header.shownHi = hi;
    y = y0 + pitch * static_cast<float>(n);
    return true;
}

void UIGroupWarpContent::ReleaseRows(GroupNode& header) {
    auto& rows = *header.ChildItemList;
    for (int r = header.shownLo; r < header.shownHi && r < static_cast<int>(rows.size()); ++r) Release(rows[r]);
    header.shownLo = header.shownHi = 0;
}

// Places the node's object y below the content's origin, spawning and initialising it first if
// there is none. False means the initialiser changed the list: the node may no longer exist and
// the caller must stop. True also covers a missing pool or a failed spawn, where the walk simply
// goes on.
bool UIGroupWarpContent::ShowAt(GroupNode& node, float y) {
    if (!node.ItemPoolCtrl) {
        auto it = pools.find(node.Name());
        if (it == pools.end() || it->second == nullptr) return true;
        GameBase::GameObjectPool* pool = it->second;
        engine::GameObject* obj = pool->Spawn(Vector3::zero(), engine::Quaternion::identity());
        if (obj == nullptr) return true;
        obj->transform()->SetLocalScale(Vector3::one());
        obj->transform()->SetLocalPosition(Vector3::zero());
        // Headers are drawn over the rows.
        if (goItemPrefab && node.Name() == goItemPrefab->name()) {
            obj->transform()->SetAsFirstSibling();
        } else {
            obj->transform()->SetAsLastSibling();
        }
        auto* ctrl = obj->GetComponent<GameBase::PoolCtrl>();
        if (ctrl == nullptr) ctrl = obj->AddComponent<GameBase::PoolCtrl>();
        ctrl->SetReleaseFunc(GameBase::PoolCtrl::ReleaseFunc::From([pool](engine::GameObject* o) { return pool->UnSpawn(o); }));
        ctrl->Initialize();
        // Stored before Initialise, which does nothing for a node without an object, and so that a
        // nested pass does not spawn a second one.
        node.ItemPoolCtrl = ctrl;
        const unsigned before = edits_;
        Initialise(node);
        if (edits_ != before) return false;
        if (!node.ItemPoolCtrl) return true;
    }
    engine::Transform* t = node.ItemPoolCtrl->transform();
    const Vector3 p = t->localPosition();
    t->SetLocalPosition({p.x, -y, p.z});
    return true;
}

void UIGroupWarpContent::Release(GroupNode& node) {
    if (!node.ItemPoolCtrl) return;
    GameBase::PoolCtrl* ctrl = node.ItemPoolCtrl.get();
    // Cleared first, so a call coming back in during the release finds the node empty and cannot
    // return the object twice.
    node.ItemPoolCtrl = nullptr;
    ctrl->Release();
}

void UIGroupWarpContent::Initialise(GroupNode& node) {
    if (!node.ItemPoolCtrl) return;
    // Copies: the native initialiser may change the list, and the node with it.
    engine::GameObject* obj = node.ItemPoolCtrl->gameObject();
    const std::string name = node.Name();
    const int index = node.Index;
    const bool open = node.IsOpen();
    if (onInitializeItem) {
        // The copy keeps the delegate alive if the call replaces or clears onInitializeItem.
        OnInitializeItem call = onInitializeItem;
        call(obj, name, index, open);
    }
    runtime::CallScript(onInitializeItemLua, luaSelf, obj, name, index, open);
}

// Turns a row's index across all groups into its place within its group: with counts 3 and 2,
// index 4 becomes 4 − 3 = 1, and 5 is past the end and gives -1. Expects an index that is not
// negative.
int UIGroupWarpContent::GetItemIndexInGroup(int index) const {
    for (int count : groupCounts) {
        if (index < count) return index;
        index -= count;
    }
    return -1;
}

int UIGroupWarpContent::GetItemGroupId(int index) const {
    for (std::size_t g = 0; g < groupCounts.size(); ++g) {
        if (index < groupCounts[g]) return static_cast<int>(g);
        index -= groupCounts[g];
    }
    return -1;
}

int UIGroupWarpContent::GetGroupCount(int group) const {
    if (!InRange(group)) return -1;
    const auto& rows = headers[group].ChildItemList;
    return rows ? static_cast<int>(rows->size()) : 0;
}

void UIGroupWarpContent::SetGroupOpen(int group, bool open) {
    if (InRange(group)) headers[group].SetIsOpen(open);
}

void UIGroupWarpContent::AddHeader(int rows) {
    if (!goHeaderPrefab) return;
    // Read before the new header is added, so the count pushed below lands at that header's place.
    std::vector<int> counts = CurrentCounts();
    ++edits_;
    headers.emplace_back(goHeaderPrefab->name(), headerHeight);
    headers.back().Index = static_cast<int>(headers.size()) - 1;
    headers.back().SetIsOpen(true);
    counts.push_back(rows);
    ApplyGroupCounts(counts);
    LayoutPass();
}

void UIGroupWarpContent::AddItem(int group, int n) {
    if (!InRange(group) || n < 1) return;
    std::vector<int> counts = CurrentCounts();
    counts[group] += n;
    ApplyGroupCounts(counts);
    LayoutPass();
}

void UIGroupWarpContent::DelItem(int group, int n) {
    if (!InRange(group) || n < 1) return;
    std::vector<int> counts = CurrentCounts();
    // Asking for more rows than the group has removes none, rather than emptying it.
    if (counts[group] < n) return;
    counts[group] -= n;
    ApplyGroupCounts(counts);
    LayoutPass();
}

void UIGroupWarpContent::ResetPos() {
    if (scrollRect) scrollRect->StopMovement();
    if (content) content->SetAnchoredPosition({content->anchoredPosition().x, 0.0f});
}

void UIGroupWarpContent::ClickHeader(int group) {
    if (!InRange(group)) return;
    // The state flips first, so the header's initialiser receives the new one and the pass uses
    // the new extent.
    headers[group].Trigger(heightSpace);
    RefreshHeader(group);
    LayoutPass();
    ResizeContent();
}

void UIGroupWarpContent::RefreshHeader(int group) {
    if (InRange(group)) Initialise(headers[group]);
}

void UIGroupWarpContent::RefreshGroup(int group) {
    if (!InRange(group)) return;
    const unsigned mine = edits_;
    // Everything is looked up again by index on each turn, since an initialiser may have moved or
    // removed the nodes; the loop ends once edits_ shows a change.
    for (int r = headers[group].shownLo; InRange(group) && headers[group].ChildItemList && edits_ == mine &&
                                         r < headers[group].shownHi && r < static_cast<int>(headers[group].ChildItemList->size());
         ++r) {
        Initialise((*headers[group].ChildItemList)[r]);
    }
    if (edits_ == mine) RefreshHeader(group);
}

void UIGroupWarpContent::RefreshAll() {
    for (int g = 0; g < static_cast<int>(headers.size()); ++g) {
        RefreshHeader(g);
        RefreshGroup(g);
    }
}

void UIGroupWarpContent::Update() { lists::PressStep(*this); }

void UIGroupWarpContent::LateUpdate() {
    engine::RectTransform* c = scrollRect ? scrollRect->content() : nullptr;
    if (c == nullptr) return;
    contentPosition = c->position();
    // Distance moved since the last frame, not divided by time: going from 100 to 112 gives 12.
    contentVelocity = contentPosition - lastContentPosition;
    lists::SettleStep(*this, *scrollRect, c);
    lastContentPosition = contentPosition;
}

void UIGroupWarpContent::OnDestroy() {
    if (GameBase::PoolModule* module = lists::Pools()) {
        for (auto& [name, pool] : pools) {
            // Objects go back to their pool before the module is told to clear it by name. Without
            // a module the stored pool pointers are not touched.
            if (pool != nullptr) pool->UnSpawnAll();
            module->Clear(false, name);
        }
    }
    onInitializeItem = nullptr;
    scrollRect = nullptr;
    content = nullptr;
    goItemPrefab = nullptr;
    goHeaderPrefab = nullptr;
    onStop = nullptr;
    onBeginDrag = nullptr;
    onInitializeItemLua = lua::LuaFunction();
    onBeginDragLua = lua::LuaFunction();
    onStopLua = lua::LuaFunction();
    luaSelf = lua::LuaTable();
    pools.clear();
}
