#pragma once
// A stepping ring of UI slots: the children of the component's object, the first and the last
// hidden buffers at the two ends, the ones between them visible slots. Each step shifts every
// child one place with a short tween; the entering buffer shows the next data index, and at the
// step's end every child is put back exactly on its slot's recorded geometry. Drags over the scroll
// view, clicks on items (several faster steps) and arrow buttons step the ring.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "lua/LuaRef.h"
#include "ui/lists/ReScrollRect.h"

namespace engine {
class Tweenable;
}

class EnhancedScrollView2D : public engine::Behaviour {
public:
    enum class ViewMoveType : std::int32_t { Positive = 1, Negative = 2 };
    enum class ScrollDirType : std::int32_t { Horizontal = 1, Vertical = 2 };

    struct ScrollItem {
        std::int32_t id = 0;
        std::int32_t targetSibling = 0;
        std::int32_t viewIndex = -1;
        engine::Ref<engine::GameObject> mine;
        engine::Ref<engine::GameObject> leftNeighbor;
        engine::Ref<engine::GameObject> rightNeighbor;
    };
    struct ScrollItemParams {
        engine::Vector2 anchorPos;
        engine::Vector2 size;
    };

    void Start() override;
    void OnEnable() override { isMoving = false; }
    void OnDisable() override { isMoving = false; }
    void OnDestroy() override;
    void Update() override;

    void InitItems(std::int32_t count);
    void OnItemClicked(const std::string& name);
    // Directions other than Positive and Negative move nothing.
    void OnButtonClicked(ViewMoveType direction) {
        if (direction == ViewMoveType::Positive || direction == ViewMoveType::Negative) MoveView(direction);
    }
    bool GetMoveFlag() const { return isMoving; }
    void SetSelf(lua::LuaTable table) { luaSelf = std::move(table); }
    void MoveView(ViewMoveType direction);

    // The ring length of data indices: itemCount, or minRingLength when that is larger.
    std::int32_t RingLength() const { return itemCount > minRingLength ? itemCount : minRingLength; }
    float StepDuration() const { return stepsRequested < 2 ? mDuration : mDuration / mRate; }
    std::int32_t IncomingDataIndex(ViewMoveType direction) const;

    // The scroll view's begin-drag and end-drag.
    void OnScrollPointerDown();
    void OnScrollPointerUp();

    std::int32_t selectIndex = 0;
    std::vector<std::shared_ptr<ScrollItem>> allItems;
    std::vector<std::shared_ptr<ScrollItem>> visibleItems;
    std::vector<ScrollItemParams> slotParams;
    std::shared_ptr<ScrollItem> tailBuffer;
    engine::Vector2 tailBufferPos;
    std::shared_ptr<ScrollItem> headBuffer;
    engine::Vector2 headBufferPos;
    bool isMoving = false;
    float stepElapsed = 0.0f;
    ViewMoveType moveType = ViewMoveType::Positive;
    std::int32_t itemCount = 8;
    std::int32_t minRingLength = 5;
    lua::LuaFunction onInitializeItemLua;
    lua::LuaFunction onItemSelectedLua;
    engine::Ref<ReScrollRect> scrollRect;
    engine::Vector2 pressPos;
    engine::Vector2 releasePos;
    float mDuration = 0.3f;
    std::int32_t stepsRequested = 1;
    std::int32_t stepsDone = 0;
    float mRate = 2.0f;
    lua::LuaTable luaSelf;
    bool shouldFilter = false;
    ScrollDirType m_dirType = ScrollDirType::Vertical;

private:
    void ReportSelection(bool selected);
    void InitializeItem(engine::GameObject* go, std::int32_t dataIndex);
    void FinishStep();
    void SnapToSlots();
    std::shared_ptr<ScrollItem> ItemById(std::int32_t id) const;
    engine::Routine NextStepRoutine();

    // The running step's tweens, completed before the slots are snapped so none writes after.
    std::vector<std::shared_ptr<engine::Tweenable>> stepTweens_;
};
