#pragma once
// The vertical pooled list of groups: each group is a header row and its item rows, shown below
// the header while the group is open. Only the headers and rows that overlap the visible band
// have objects, from one pool per template; with `topHover` the header of an open group scrolled
// past stays pinned at the top until the end of its group pushes it away.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "lua/Delegate.h"
#include "lua/LuaRef.h"
#include "runtime/pools/GameObjectPool.h"
#include "runtime/pools/PoolCtrl.h"
#include "runtime/pools/PoolModule.h"

class UIGroupWarpContent : public engine::Behaviour {
public:
    enum class LerpType { Horizontal = 0, Vertical = 1, Grid = 2 };

    using OnInitializeItem = lua::Delegate<void(engine::GameObject*, std::string, int, bool)>;
    using OnStartDragFun = lua::Delegate<void()>;
    using OnStopFun = lua::Delegate<void()>;

    // One header or one row.
    class GroupNode {
    public:
        GroupNode(std::string name, float height) : name_(std::move(name)), height_(height), boundY_(height) {}

        int Index = 0;
        engine::Ref<GameBase::PoolCtrl> ItemPoolCtrl;
        // A header's rows, made on first use; none for a row.
        std::unique_ptr<std::vector<GroupNode>> ChildItemList;

        bool IsOpen() const { return isOpen_; }
        void SetIsOpen(bool open) { isOpen_ = open; }
        const std::string& Name() const { return name_; }
        float Height() const { return height_; }
        float BoundY() const { return boundY_; }
        void Trigger(float space);

        // The rows [shownLo, shownHi) that may hold objects (headers only).
        int shownLo = 0;
        int shownHi = 0;
        // Some rows were made at another cell height (scripts can change it): the band is then
        // found by walking every row.
        bool mixedRows = false;

    private:
        bool isOpen_ = false;
        std::string name_;
        float height_;
        float boundY_;
    };

    OnInitializeItem onInitializeItem;
    lua::LuaFunction onInitializeItemLua;
    lua::LuaFunction onBeginDragLua;
    lua::LuaFunction onStopLua;
    bool pressedLastFrame = false;
    engine::Vector3 contentPosition;
    engine::Vector3 lastContentPosition;
    engine::Vector3 contentVelocity;
    engine::Vector3 snapAnchor;
    lua::LuaTable luaSelf;
    bool CanLerp = false;
    bool topHover = true;
    LerpType lerpType = LerpType::Grid;
    float cellHeight = 0.0f;
    float headerHeight = 0.0f;
    float heightSpace = 0.0f;
    float viewPixel = 200.0f;
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::RectTransform> content;
    engine::Ref<engine::GameObject> goItemPrefab;
    engine::Ref<engine::GameObject> goHeaderPrefab;
    std::map<std::string, GameBase::GameObjectPool*> pools;
    std::vector<int> groupCounts;
    std::vector<GroupNode> headers;
    bool dragged = false;
    int lerpIndex = -1;
    OnStopFun onStop;
    OnStartDragFun onBeginDrag;
    bool awoken = false;
    bool initCalled = false;
    std::vector<int> pendingCounts;

    int GetCurrentLerpIndex() const { return lerpIndex; }

    void Init(std::vector<int> counts);
    void AddInitFunction(lua::LuaTable self) { luaSelf = std::move(self); }
    int GetItemIndexInGroup(int index) const;
    int GetItemGroupId(int index) const;
    int GetGroupCount(int group) const;
    void SetGroupOpen(int group, bool open);
    void AddHeader(int rows);
    void AddItem(int group, int n);
    void DelItem(int group, int n);
    void ResetPos();
    void ClickHeader(int group);
    void RefreshHeader(int group);
    void RefreshGroup(int group);
    void RefreshAll();

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    bool InRange(int group) const { return group >= 0 && group < static_cast<int>(headers.size()); }
    void Rebuild();
    GameBase::GameObjectPool* PoolFor(GameBase::PoolModule& module, engine::GameObject* prefab, int count);
    void ApplyGroupCounts(const std::vector<int>& counts);
    std::vector<int> CurrentCounts() const;
    void ResizeContent();
    void LayoutPass();
    // False when an initialiser changed the list under the pass.
    bool LayoutRows(GroupNode& header, float& y, float top);
    void ReleaseRows(GroupNode& header);
    bool ShowAt(GroupNode& node, float y);
    void Release(GroupNode& node);
    void Initialise(GroupNode& node);

    // Counts rebuilds, count changes and layout passes: a script callback may make one mid-pass.
    unsigned edits_ = 0;
};
