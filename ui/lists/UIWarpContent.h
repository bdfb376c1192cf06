#pragma once
// The virtualised list of equal cells: only the objects of the lines in the current window are
// alive, taken from a pool and given back as they scroll out. A script gives the entry count and
// initialises every entry that becomes visible; aim-at operations scroll an entry into place and
// an optional snap glides the nearest cell onto the list's start after a release.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "lua/Delegate.h"
#include "lua/LuaRef.h"
#include "runtime/pools/GameObjectPool.h"
#include "runtime/pools/PoolCtrl.h"

class UIWarpContent : public engine::Behaviour {
public:
    enum class Arrangement { Horizontal = 0, Vertical = 1, Ignore = 2 };
    enum class LerpType { Horizontal = 0, Vertical = 1, Grid = 2 };

    using OnInitializeItem = lua::Delegate<void(engine::GameObject*, int)>;
    using OnStartDragFun = lua::Delegate<void()>;
    using OnStopFun = lua::Delegate<void()>;

    struct WarpItemData {
        int Index = 0;
        engine::Ref<GameBase::PoolCtrl> ItemPoolCtrl;
        bool DirtyFlag = true;
    };

    OnInitializeItem onInitializeItem;
    lua::LuaFunction onInitializeItemLua;
    lua::LuaFunction onBeginDragLua;
    lua::LuaFunction onStopLua;
    bool pressedLastFrame = false;
    bool refreshPending = true;
    engine::Vector3 contentPosition;
    engine::Vector3 lastContentPosition;
    engine::Vector3 contentVelocity;
    engine::Vector3 snapAnchor;
    lua::LuaTable luaSelf;
    bool CanLerp = false;
    Arrangement arrangement = Arrangement::Horizontal;
    LerpType lerpType = LerpType::Grid;
    // Scripts may write any value; below 1 counts as 1 (see PerLine).
    int maxPerLine = 1;
    float cellWidth = 200.0f;
    float cellHeight = 200.0f;
    float cellWidthSpace = 0.0f;
    float cellHeightSpace = 0.0f;
    int viewCount = 5;
    int FixMaxCount = 5;
    int visibleCount = 1;
    float offsetForVisible = 0.0f;
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::RectTransform> content;
    engine::Ref<engine::GameObject> goItemPrefab;
    bool notIndexingAuto = false;
    engine::Ref<engine::GridLayoutGroup> gridLayout;
    int dataCount = 0;
    int currentLine = -1;
    std::vector<WarpItemData> slots;
    GameBase::GameObjectPool* itemPool = nullptr;
    bool dragged = false;
    int lerpIndex = -1;
    OnStopFun onStop;
    OnStartDragFun onBeginDrag;
    engine::Ref<engine::Image> ownImage;
    bool awoken = false;
    bool initCalled = false;
    int pendingCount = 0;
    std::string poolName;
    bool ChangeItemSize = false;

    int GetCurrentScrollPerLineIndex() const { return currentLine; }
    int GetCurrentLerpIndex() const { return lerpIndex; }

    void Init(int count);
    void AddInitFunction(lua::LuaTable self) { luaSelf = std::move(self); }
    void UpdateItem(int index);
    void setUpdateRectItem(int line);
    void AddItem(int index);
    void DelItem(int index);
    void ClearItems();
    engine::Vector3 getLocalPositionByIndex(int index) const;
    void ResetPos();
    void Refresh();
    void AimAtFirstPos(int index);
    void AimAtEndPos(int index);
    void AimAtCenterPos(int index);
    void AimAtLastPos(int slot, int index, engine::Vector2 offset);
    void SetItemInView(int index);

    // The window's entry range [lo, hi) that may hold item objects.
    int shownBegin() const { return shownLo_; }
    int shownEnd() const { return shownHi_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    int PerLine() const { return maxPerLine < 1 ? 1 : maxPerLine; }
    float RowPitch() const { return cellHeight + cellHeightSpace; }
    float ColumnPitch() const { return cellWidth + cellWidthSpace; }
    int Lines() const;
    void Rebuild();
    void ResizeContent();
    int FirstLineFromContent() const;
    void OnScrollChanged();
    // False when the initialiser changed the list under the caller.
    bool ShowSlot(int i);
    void ReleaseSlot(WarpItemData& slot);
    void InitializeItem(engine::GameObject* item, int index);
    void RefreshShown();
    void MarkShownFrom(int index);
    bool AimIndexChecked(int index);
    void ApplyOffset(float p);
    float ScrollbarValue() const;
    engine::RectTransform* ScrollContent() const;

    int shownLo_ = 0;
    int shownHi_ = 0;
    // Counts rebuilds, edits and window moves: a script callback may make one while a walk runs.
    unsigned edits_ = 0;
};
