#pragma once
// The virtualised list for entries of different sizes (chat lines, notice paragraphs). The caller
// gives each entry's size; the list stacks them along one axis and keeps pooled item objects only
// for the entries in the visible window. Ending a drag at the very top asks the script for older
// entries, inserted above; at the very bottom, for newer ones, appended below.
//
// Positions, the first visible index and the visible count are summed from the first entry on
// every query: scripts may rewrite `lstData`, so no running offsets are kept.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"
#include "lua/Delegate.h"
#include "lua/LuaRef.h"
#include "runtime/pools/GameObjectPool.h"
#include "runtime/pools/PoolCtrl.h"
#include "ui/lists/ReScrollRect.h"

// One entry: its index (its place in lstData when the scripts number entries gap-free), its size
// and the pool control of the item object that shows it (none while it has none).
struct ListItemData {
    int index = 0;
    engine::Vector2 itemSize;
    engine::Ref<GameBase::PoolCtrl> ItemPoolCtrl;
};

class UIDiffSizeWarpContent : public engine::Behaviour, public engine::IPointerClickHandler {
public:
    enum class Layout : int { Vertical = 0, Horizontal = 1 };
    enum class Alignment : int { Left = 0, Mid = 1, Right = 2, Top = 3, Bottom = 4 };
    enum class LoadType : int { Top = 0, Default = 1, Bottom = 2 };
    using OnInitializeItem = lua::Delegate<void(engine::GameObject*, int)>;
    using OnLoadHistoryItem = lua::Delegate<void()>;

    Layout layout = Layout::Vertical;
    engine::Vector2 spacing;
    bool needMoveTop = true;
    engine::Ref<ReScrollRect> scrollRectCache;
    bool initialised = false;
    engine::Ref<engine::RectTransform> contentCache;
    engine::Vector2 viewportSize;
    int lastFirstIndex = 0;
    std::vector<ListItemData> lstData;
    std::vector<ListItemData> spareList;
    GameBase::GameObjectPool* itemPool = nullptr;
    std::vector<ListItemData> lstTopData;
    std::vector<ListItemData> lstBottomData;
    engine::Ref<engine::GameObject> itemPrefab;
    Alignment alignment = Alignment::Left;
    OnInitializeItem onInitializeItem;
    OnLoadHistoryItem onLoadHistoryItem;
    lua::LuaFunction onInitializeItemLua;
    lua::LuaFunction onLoadHistoryItemLua;
    lua::LuaFunction onHistoryAddLua;
    lua::LuaFunction onLoadNewItemLua;
    lua::LuaFunction onNewItemAddLua;
    lua::LuaTable luaSelf;
    engine::Ref<engine::Scrollbar> scrollbar;
    bool historyReady = true;
    bool newItemsReady = true;
    engine::Vector2 dragStartPos;
    engine::Vector2 dragEndPos;

    ReScrollRect* _ScrollRect();
    engine::RectTransform* _Content();

    void AddItem(int index, engine::Vector2 size, int loadType = static_cast<int>(LoadType::Default));
    void Refresh() { UpdateWindow(); }
    void ClearItems();
    void SetSelf(lua::LuaTable self) { luaSelf = std::move(self); }
    void OnPointerClick(engine::PointerEventData& eventData) override;
    // Hooks for specialised lists; they do nothing here.
    virtual void OnClick(int index);
    virtual void OnProgress(float progress);

    void OnDisable() override;
    void OnDestroy() override;

    // The layout's queries, summed from the first entry.
    engine::Vector2 GetSizeAt(int i) const;
    engine::Vector2 GetItemPosition(int i) const;
    engine::Vector2 GetContentSize() const;
    int GetFirstVisibleIndex();
    int GetVisibleCount(int first) const;
    int GetWindowCount(int first) const;

private:
    float AxisLength() const;
    float Pitch(int i) const;
    void Prepare();
    void ApplyList();
    void ResizeContent();
    void UpdateWindow();
    void ShowItem(std::size_t i);
    void HideItem(std::size_t i);
    void OnScrollValueChanged();
    void LoadAtEdge();
    void FindScrollbar();
    engine::Routine HistoryGate();
    engine::Routine NewItemsGate();
    void LoadHistory();
    void LoadNewItems();
    void FlushPending(bool isTop);
    engine::Routine InsertBatch(std::vector<ListItemData> lstDatas, bool isTop);
    std::string PrefabName() const;

    engine::Action<engine::Vector2> scrollListener_;
    // The batch of each end waiting out its fifth of a second (top, bottom): hiding the list stops
    // the routines, and the batch goes back to its pending list instead of being lost.
    std::vector<ListItemData> inFlight_[2];
};

// A component item templates of the variable-size list may carry: shows the entry's index and
// takes the entry's height.
class DiffSizeContentItem : public engine::Behaviour {
public:
    engine::Ref<engine::Text> text;
    engine::Ref<engine::RectTransform> rectCache;

    engine::Vector2 GetItemSize(int i, const std::vector<ListItemData>& list) const;
    void SetData(const ListItemData& entry);
};
