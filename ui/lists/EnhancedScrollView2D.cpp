/*
 * Runs a ring of UI children from a rebuild, through timed steps, back to rest. InitItems numbers
 * the children, records the slots' geometry and hides the two end buffers; until it has run, a
 * step request does nothing. Clicks, buttons and drags all end in MoveView, which fills the
 * entering buffer, starts the tweens and raises isMoving. Update times the step and hands over to
 * FinishStep, which rotates the buffers, the slots and the child order, and may then start another
 * step. Between rebuilds allItems keeps its order, so ids stay valid as indices, while
 * visibleItems and the sibling order rotate.
 */
#include "ui/lists/EnhancedScrollView2D.h"

#include <algorithm>

#include "engine/app/Application.h"
#include "engine/app/Input.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/TypedTweens.h"
#include "engine/ui/RectTransform.h"
#include "runtime/ScriptCall.h"

namespace {

using Item = EnhancedScrollView2D::ScrollItem;

// Gives null both for an empty reference and for an object whose transform is not a RectTransform,
// so callers need one check for the two cases.
engine::RectTransform* RectOf(const engine::Ref<engine::GameObject>& go) {
    return go ? dynamic_cast<engine::RectTransform*>(go->transform()) : nullptr;
}

engine::Vector2 AnchoredOf(const engine::Ref<engine::GameObject>& go) {
    engine::RectTransform* rt = RectOf(go);
    return rt != nullptr ? rt->anchoredPosition() : engine::Vector2{};
}

void SetActive(const std::shared_ptr<Item>& item, bool on) {
    if (item && item->mine) item->mine->SetActive(on);
}

// Reads the object's own active flag, not its parents', so hiding the whole ring does not make its
// slots look like buffers to FinishStep.
bool Shown(const std::shared_ptr<Item>& item) { return item && item->mine && item->mine->activeSelf(); }

// The pointer's screen position: the mouse inside the editor, else the first touch; (0, 0), which
// the drag reads as none, when no finger is down.
engine::Vector2 PointerScreenPosition() {
    if (engine::Application::isEditor()) {
        const engine::Vector3 m = engine::Input::mousePosition();
        return {m.x, m.y};
    }
    if (engine::Input::touchCount() == 0) return {};
    return engine::Input::GetTouch(0).position;
}

bool IsZero(const engine::Vector2& v) { return v.x == 0.0f && v.y == 0.0f; }

// A drag must be longer than this: 11 pixels step the ring, exactly 10 do not.
constexpr float kDragPixels = 10.0f;

}  // namespace

void EnhancedScrollView2D::Start() {
    ReScrollRect* view = scrollRect.get();
    if (view == nullptr) return;
    // The handlers hold a Ref and look it up on each call, so a pointer event arriving after this
    // component is gone does nothing.
    engine::Ref<EnhancedScrollView2D> self(this);
    view->OnPointerDown = [self] {
        if (EnhancedScrollView2D* v = self.get()) v->OnScrollPointerDown();
    };
    view->OnPointerUp = [self] {
        if (EnhancedScrollView2D* v = self.get()) v->OnScrollPointerUp();
    };
}

void EnhancedScrollView2D::OnDestroy() {
    onInitializeItemLua.Release();
    onItemSelectedLua.Release();
    luaSelf.Release();
}

void EnhancedScrollView2D::Update() {
    if (!isMoving) return;
    // Rebuilt without buffers during a step: there is no step to finish.
    if (!headBuffer || !tailBuffer) {
        isMoving = false;
        return;
    }
    stepElapsed += engine::Time::unscaledDeltaTime();
    // This clock ends the step, not the tweens; FinishStep completes those still playing.
    if (stepElapsed > StepDuration()) FinishStep();
}

void EnhancedScrollView2D::InitializeItem(engine::GameObject* go, std::int32_t dataIndex) {
    runtime::CallScript(onInitializeItemLua, luaSelf, go, dataIndex);
}

// Reports whichever item stands in slot selectIndex at the moment of the call. MoveView therefore
// calls it before the shift to deselect the old occupant, and FinishStep after the shift to select
// the new one.
void EnhancedScrollView2D::ReportSelection(bool selected) {
    if (!onItemSelectedLua) return;
    // A selected slot outside the slots has nothing to report.
    if (selectIndex < 0 || selectIndex >= static_cast<std::int32_t>(visibleItems.size())) return;
    const auto& item = visibleItems[static_cast<std::size_t>(selectIndex)];
    runtime::CallScript(onItemSelectedLua, luaSelf, item->mine.get(), item->viewIndex, selected);
}

void EnhancedScrollView2D::InitItems(std::int32_t count) {
    allItems.clear();
    visibleItems.clear();
    slotParams.clear();
    tailBuffer.reset();
    headBuffer.reset();
    stepTweens_.clear();
    itemCount = count;
    const std::int32_t n = transform()->childCount();
    // Two buffers and at least one slot, or there is no ring to build.
    if (n < 3) return;
    // Ids and neighbours follow the child order as it stands now, with the ends joined: of seven
    // children, 0 has 6 on its left and 6 has 0 on its right.
    for (std::int32_t k = 0; k < n; ++k) {
        auto item = std::make_shared<Item>();
        item->id = k;
        item->mine = transform()->GetChild(k)->gameObject();
        item->leftNeighbor = transform()->GetChild(k == 0 ? n - 1 : k - 1)->gameObject();
        item->rightNeighbor = transform()->GetChild(k == n - 1 ? 0 : k + 1)->gameObject();
        // Data indices run against the child order. With seven children, child 5 gets 7 - 2 - 5 =
        // 0 and child 1 gets 4; -1 marks a buffer.
        item->viewIndex = (k == 0 || k == n - 1) ? -1 : n - 2 - k;
        allItems.push_back(item);
        if (item->viewIndex != -1) {
            visibleItems.push_back(item);
            InitializeItem(item->mine.get(), item->viewIndex);
        }
    }
    // Reversed so that slot 0 holds data index 0, the child next to the last one. slotParams is
    // filled in this same order, so both share one slot number.
    std::reverse(visibleItems.begin(), visibleItems.end());
    for (const auto& item : visibleItems) {
        engine::RectTransform* rt = RectOf(item->mine);
        slotParams.push_back({rt != nullptr ? rt->anchoredPosition() : engine::Vector2{},
                              rt != nullptr ? rt->sizeDelta() : engine::Vector2{}});
    }
    // selectIndex is not reset by a rebuild; a script that wants another slot named in this first
    // report must set it before calling InitItems.
    ReportSelection(true);
    tailBuffer = allItems.back();
    tailBufferPos = AnchoredOf(tailBuffer->mine);
    SetActive(tailBuffer, false);
    headBuffer = allItems.front();
    headBufferPos = AnchoredOf(headBuffer->mine);
    SetActive(headBuffer, false);
}

// Works out the index from the slot at the end where the new item enters. In a ring of 8 showing 0
// to 4, Positive gives 5 and Negative gives 0 - 1, which wraps to 7; in a ring of 5, Positive
// wraps to 0. MoveView asks before the step and FinishStep after it, and both get the same answer
// because the item that leaves is at the opposite end.
std::int32_t EnhancedScrollView2D::IncomingDataIndex(ViewMoveType direction) const {
    if (visibleItems.empty()) return 0;
    const std::int32_t m = RingLength();
    if (direction == ViewMoveType::Negative) {
        const std::int32_t i = visibleItems.front()->viewIndex - 1;
        return i < 0 ? m - 1 : i;
    }
    if (direction == ViewMoveType::Positive) {
        const std::int32_t i = visibleItems.back()->viewIndex + 1;
        return i > m - 1 ? 0 : i;
    }
    return 0;
}

void EnhancedScrollView2D::MoveView(ViewMoveType direction) {
    // The filter blocks Negative steps alone; a step in progress blocks both directions.
    if ((direction == ViewMoveType::Negative && shouldFilter) || isMoving) return;
    if (!headBuffer || !tailBuffer) return;  // nothing built
    moveType = direction;
    const bool positive = direction == ViewMoveType::Positive;
    const std::shared_ptr<Item> entering = positive ? headBuffer : tailBuffer;
    // The script fills the item while it is still hidden, before the loop below activates it. Its
    // viewIndex stays -1 until FinishStep, which finds it by that mark.
    if (onInitializeItemLua) InitializeItem(entering->mine.get(), IncomingDataIndex(direction));
    ReportSelection(false);

    stepTweens_.clear();
    const float duration = StepDuration();
    // Every target is read before any tween advances, so the whole row shifts by one place.
    const auto items = allItems;
    for (const auto& item : items) {
        if (item == entering) SetActive(item, true);
        // Positive sends child k to the place of child k + 1 and the last child, hidden, to the
        // first place; Negative does the reverse.
        const engine::Ref<engine::GameObject>& neighbour = positive ? item->rightNeighbor : item->leftNeighbor;
        engine::RectTransform* rt = RectOf(item->mine);
        engine::RectTransform* to = RectOf(neighbour);
        if (rt == nullptr || to == nullptr) continue;
        // The setters go through a Ref because a child may be destroyed while its tween runs.
        engine::Ref<engine::RectTransform> target(rt);
        auto anchored = engine::MakeTween<engine::Vector2Tween, engine::Vector2>(
            nullptr,
            [target](const engine::Vector2& v) {
                if (engine::RectTransform* r = target.get()) r->SetAnchoredPosition(v);
            },
            to->anchoredPosition(), duration);
        anchored->From(rt->anchoredPosition());
        anchored->SetEase(engine::TweenEase::Linear)->Start();
        // The scale is copied from the neighbour with z set to 0, so a child that has moved once
        // keeps a flat z scale.
        const engine::Vector3 scale = to->localScale();
        auto scaling = engine::MakeTween<engine::Vector3Tween, engine::Vector3>(
            nullptr,
            [target](const engine::Vector3& v) {
                if (engine::RectTransform* r = target.get()) r->SetLocalScale(v);
            },
            engine::Vector3{scale.x, scale.y, 0.0f}, duration);
        scaling->From(rt->localScale());
        scaling->SetEase(engine::TweenEase::Linear)->Start();
        stepTweens_.push_back(anchored);
        stepTweens_.push_back(scaling);
    }
    isMoving = true;
}

// Wraps an id one step outside the ring: with seven items, -1 gives 6 and 7 gives 0. The ring must
// not be empty, as the size is the divisor.
std::shared_ptr<Item> EnhancedScrollView2D::ItemById(std::int32_t id) const {
    const auto n = static_cast<std::int32_t>(allItems.size());
    return allItems[static_cast<std::size_t>(((id % n) + n) % n)];
}

// The order matters: tweens end first, then the buffers change so the leaving item is hidden, then
// the entering item takes its slot, and the child order and geometry are set last.
void EnhancedScrollView2D::FinishStep() {
    isMoving = false;
    ++stepsDone;
    stepElapsed = 0.0f;
    // The tweens end where they were going before the slots are snapped, so none writes later.
    for (const auto& tween : stepTweens_) {
        if (tween->isPlaying()) tween->Kill(true);
    }
    stepTweens_.clear();

    const bool positive = moveType == ViewMoveType::Positive;
    const std::int32_t shift = positive ? -1 : 1;
    // The buffer roles move against the motion. After a first Positive step of seven children, the
    // tail goes from 6 to 5, the child that slid out of slot 0, and the head from 0 to 6.
    tailBuffer = ItemById(tailBuffer->id + shift);
    headBuffer = ItemById(headBuffer->id + shift);
    for (const auto& buffer : {tailBuffer, headBuffer}) {
        SetActive(buffer, false);
        buffer->viewIndex = -1;
    }

    const auto n = static_cast<std::int32_t>(allItems.size());
    const auto items = allItems;
    for (const auto& item : items) {
        // Targets are worked out for the whole ring before one is applied, since moving a child
        // changes its siblings' indices.
        const std::int32_t sibling = item->mine ? item->mine->transform()->GetSiblingIndex() : 0;
        if (positive) {
            item->targetSibling = sibling + 1 > n - 1 ? 0 : sibling + 1;
        } else {
            item->targetSibling = sibling - 1 < 0 ? n - 1 : sibling - 1;
        }
        // Just one item is both shown and unnumbered: the former buffer that MoveView activated.
        // The new buffers were hidden above.
        if (Shown(item) && item->viewIndex == -1) {
            item->viewIndex = IncomingDataIndex(moveType);
            // If the front slot is still shown, the item that left was at the back, so this was a
            // Negative step and the newcomer goes in front; otherwise the front left.
            if (Shown(visibleItems.front())) {
                visibleItems.pop_back();
                visibleItems.insert(visibleItems.begin(), item);
            } else {
                visibleItems.erase(visibleItems.begin());
                visibleItems.push_back(item);
            }
            if (stepsDone == stepsRequested) ReportSelection(true);
        }
    }
    // Keeps the child order equal to the order of places, which a later InitItems relies on when
    // it numbers the children.
    for (const auto& item : allItems) {
        if (item->mine) item->mine->transform()->SetSiblingIndex(item->targetSibling);
    }
    SnapToSlots();

    if (stepsDone < stepsRequested) {
        StartCoroutine(NextStepRoutine());
        return;
    }
    stepsRequested = 1;
    stepsDone = 0;
    // Indices from itemCount up only fill a short ring: keep stepping until slot 0 shows a real
    // one. With no data at all every index is such a filler, so nothing is skipped.
    if (itemCount > 0 && !visibleItems.empty() && visibleItems.front()->viewIndex >= itemCount) MoveView(moveType);
}

// Assigning recorded values keeps tween rounding from adding up over many steps. Size is not
// tweened, so it changes here at once; scale is not recorded and stays where the tween ended.
void EnhancedScrollView2D::SnapToSlots() {
    if (engine::RectTransform* rt = RectOf(tailBuffer->mine)) rt->SetAnchoredPosition(tailBufferPos);
    if (engine::RectTransform* rt = RectOf(headBuffer->mine)) rt->SetAnchoredPosition(headBufferPos);
    const std::size_t slots = std::min(visibleItems.size(), slotParams.size());
    for (std::size_t j = 0; j < slots; ++j) {
        if (engine::RectTransform* rt = RectOf(visibleItems[j]->mine)) {
            rt->SetAnchoredPosition(slotParams[j].anchorPos);
            rt->SetSizeDelta(slotParams[j].size);
        }
    }
}

// Chained steps pass through MoveView again, so each fills its own entering item and sends a
// deselect report, while the select report waits for the last.
engine::Routine EnhancedScrollView2D::NextStepRoutine() {
    co_await engine::WaitForEndOfFrame{};
    MoveView(moveType);
}

void EnhancedScrollView2D::OnItemClicked(const std::string& name) {
    if (isMoving) return;
    for (std::size_t k = 0; k < visibleItems.size(); ++k) {
        const auto slot = static_cast<std::int32_t>(k);
        const auto& item = visibleItems[k];
        if (slot == selectIndex || !item->mine || item->mine->name() != name) continue;
        const ViewMoveType direction = slot > selectIndex ? ViewMoveType::Positive : ViewMoveType::Negative;
        // A request the filter refuses keeps no step count for the next move.
        if (direction == ViewMoveType::Negative && shouldFilter) return;
        // Must be set before MoveView, which reads it through StepDuration: slot 3 with slot 0
        // selected asks for 3 steps, each lasting mDuration / mRate.
        stepsRequested = slot > selectIndex ? slot - selectIndex : selectIndex - slot;
        MoveView(direction);
        return;
    }
}

void EnhancedScrollView2D::OnScrollPointerDown() { pressPos = PointerScreenPosition(); }

void EnhancedScrollView2D::OnScrollPointerUp() {
    releasePos = PointerScreenPosition();
    // A missing position would otherwise count as the screen corner and turn the release into a
    // long drag.
    if (IsZero(pressPos) || IsZero(releasePos)) return;
    if (m_dirType == ScrollDirType::Vertical) {
        const float rise = releasePos.y - pressPos.y;
        if (rise > kDragPixels) {
            MoveView(ViewMoveType::Positive);
        } else if (rise < -kDragPixels) {
            MoveView(ViewMoveType::Negative);
        }
    } else {
        // Dragging right brings in the previous index and dragging left the next, whereas in the
        // vertical case dragging up brings in the next.
        const float right = releasePos.x - pressPos.x;
        if (right > kDragPixels) {
            MoveView(ViewMoveType::Negative);
        } else if (right < -kDragPixels) {
            MoveView(ViewMoveType::Positive);
        }
    }
    pressPos = {};
    releasePos = {};
}
