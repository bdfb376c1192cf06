#pragma once
// Companions of the engine's scroll view. ScrollViewLayout creates items under the list's layout
// parent, jumps the content so an item sits on an anchor object, and after the user lets go glides
// the nearest item onto the anchor, reporting the settled snap to the script.
// BottomScrollViewLayout shrinks and sinks the content's children as they move away from an
// anchor, so the row curves downwards on both sides of it.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/ScrollRect.h"
#include "lua/LuaRef.h"

class ScrollViewLayout : public engine::Behaviour,
                         public engine::IBeginDragHandler,
                         public engine::IDragHandler,
                         public engine::IEndDragHandler {
public:
    enum class LerpType : std::int32_t { Horizontal = 0, Vertical = 1, Grid = 2 };

    struct Nearest {
        std::int32_t index = -1;
        engine::Vector3 offset;
    };

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

    void Create(const lua::LuaFunction& onCreated);
    void CreateWithGameobject(engine::GameObject* prefab, const lua::LuaFunction& onCreated);
    // Made but not started: the caller (a script) starts it.
    engine::Routine Reposition();
    void LerpToIndex(std::int32_t index);
    std::int32_t getClosestIndex() { return FindNearestChild().index; }
    void SetRefreshFunc(lua::LuaFunction func) { refreshFunc = std::move(func); }
    Nearest FindNearestChild() const;

    engine::Ref<engine::GameObject> itemPrefab;
    engine::Ref<engine::GameObject> LayoutParent;
    engine::Ref<engine::ScrollRect> scroll;
    engine::Ref<engine::GameObject> anchorObject;
    bool CanLerp = false;
    LerpType lerpType = LerpType::Grid;
    std::int32_t anchorIndex = 0;
    std::int32_t lastLerpIndex = 0;
    std::int32_t currentSelectIndex = 0;
    engine::Vector3 contentPos;
    bool isDragging = false;
    bool snapEnabled = false;
    engine::Vector3 prevContentPos;
    engine::Vector3 contentDelta;
    lua::LuaFunction startDragFunc;
    lua::LuaFunction onDraggingFunc;
    lua::LuaFunction refreshFunc;

private:
    engine::Transform* content() const;
    void SnapStep(engine::Vector3 offset);
    engine::GameObject* MakeItem(engine::GameObject* prefab);
};

class BottomScrollViewLayout : public engine::Behaviour {
public:
    void Start() override;
    void Update() override;

    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::GameObject> anchorObject;
    engine::Ref<engine::GameObject> content;
    std::vector<engine::Vector3> startPositions;
};
