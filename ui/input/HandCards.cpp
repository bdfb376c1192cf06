/*
 * Three pointer components for cards that report to Lua functions with integer parameters. A
 * DragHandCard gesture runs through OnBeginDrag, OnDrag and OnEndDrag: with hasScroll it feeds a
 * scroll view until the start test passes, and from then on it moves an icon. DropHandCard finds
 * the card through the event's pointerDrag and counts it only while its m_DraggingIcon is live, so
 * that reference links the two. ClickHandCard stands apart and passes clicks to what lies behind
 * it before it calls its own function.
 */
#include "ui/input/HandCards.h"

#include <cmath>
#include <vector>

#include "core/LuaValue.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/ScrollRect.h"

using AppFramework::CallLuaFunction;

namespace {
// An unset function is skipped, so scripts need to assign just the callbacks they want.
void Call(const lua::LuaFunction& fn, int a, int b) {
    if (fn) CallLuaFunction(fn, {static_cast<double>(a), static_cast<double>(b)});
}
}  // namespace

void CardHover::ShowHighlight(bool on) const {
    if (engine::GameObject* go = receivingObject.get()) go->SetActive(on);
}

// ---- DragHandCard

void DragHandCard::SetParent(engine::Transform* parent) { iconParent_ = parent; }

// The scroll view is kept once found, so a card moved to another list goes on using the first one
// while it lives. A failed search is not remembered and runs again on the next call.
engine::ScrollRect* DragHandCard::ParentScroll() {
    if (engine::ScrollRect* kept = parentScroll_.get()) return kept;
    engine::Transform* t = transform();
    for (int up = 0; up < 3 && t != nullptr; ++up) t = t->parent();
    parentScroll_ = t != nullptr ? t->gameObject()->GetComponent<engine::ScrollRect>() : nullptr;
    return parentScroll_.get();
}

// Both axes: at once. One axis: far enough along it while close enough across it. Neither: only
// when no travel is asked for.
bool DragHandCard::StartTest(const engine::Vector2& position) const {
    const float dx = std::fabs(position.x - beginDragPosition_.x);
    const float dy = std::fabs(position.y - beginDragPosition_.y);
    if (isDragX && isDragY) return true;
    // With the default limits 1 and 2, a move of (5, 1) starts the card drag, while (5, 3) does
    // not because 3 is not below 2. Each position is measured afresh from the start point, so a
    // pointer that strayed across can still pass when it comes back.
    if (isDragX) return dy < maxConstraintOffset && dx >= minDragOffset;
    if (isDragY) return dx < maxConstraintOffset && dy >= minDragOffset;
    return minDragOffset <= 0.0f;
}

void DragHandCard::OnBeginDrag(engine::PointerEventData& eventData) {
    beginDragPosition_ = eventData.position;
    if (!hasScroll) return;
    // The scroll view gets the beginning at once, before it is known whether this becomes a card
    // drag, because it needs the start point to follow the moves that OnDrag may hand it.
    if (engine::ScrollRect* scroll = ParentScroll()) scroll->OnBeginDrag(eventData);
}

void DragHandCard::OnDrag(engine::PointerEventData& eventData) {
    if (!dragAccepted_) {
        // Acceptance holds until OnEndDrag, so moving back towards the start does not return the
        // gesture to the scroll view.
        dragAccepted_ = StartTest(eventData.position);
        if (!dragAccepted_) {
            if (hasScroll) {
                if (engine::ScrollRect* scroll = ParentScroll()) scroll->OnDrag(eventData);
            }
            return;
        }
    }
    // The icon is made on the first accepted move, and again if a copy was destroyed during the
    // drag.
    if (m_DraggingIcon.get() == nullptr) MakeIcon(eventData);
    MoveIcon(eventData);
    // OnEndDrag reads this flag to choose between ending a card drag and ending a scroll.
    isCardDragging_ = true;
    Call(OnDragStay, DragParam, DropParam);
}

void DragHandCard::MakeIcon(engine::PointerEventData& eventData) {
    // With isSelf the icon is the card itself, so whatever happens to the icon happens to the
    // card, including the Destroy in OnEndDrag.
    engine::GameObject* icon = isSelf ? gameObject() : engine::Object::Instantiate(gameObject());
    m_DraggingIcon = icon;
    if (engine::Transform* parent = iconParent_.get() ? iconParent_.get() : (isSelf ? nullptr : transform())) {
        icon->transform()->SetParent(parent, false);
    }
    icon->transform()->SetAsLastSibling();
    // The icon and its children let the ray cast through, so what lies under the pointer keeps
    // getting enter, exit and drop.
    icon->AddComponent<engine::CanvasGroup>()->SetBlocksRaycasts(false);
    // Placed before DragBeginFun runs, so the script receives an icon that is already at the
    // pointer.
    MoveIcon(eventData);
    if (isSelf && hasScroll) hasScroll = false;
    if (DragBeginFun) {
        CallLuaFunction(DragBeginFun, {static_cast<double>(DragParam), static_cast<double>(DropParam),
                                       AppFramework::LuaObject(icon)});
    }
}

void DragHandCard::MoveIcon(engine::PointerEventData& eventData) {
    engine::GameObject* icon = m_DraggingIcon.get();
    auto* rt = icon != nullptr ? dynamic_cast<engine::RectTransform*>(icon->transform()) : nullptr;
    if (rt == nullptr) return;
    // Anchors and pivot are centred before the position is set, so the middle of the icon sits
    // under the pointer whatever layout the card had.
    rt->SetAnchorMin({0.5f, 0.5f});
    rt->SetAnchorMax({0.5f, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    engine::Vector3 world;
    // When the pointer cannot be projected onto the icon's plane, the icon stays where it was.
    if (engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(rt, eventData.position, eventData.pressEventCamera(),
                                                                         world)) {
        rt->SetPosition(world);
    }
}

void DragHandCard::OnEndDrag(engine::PointerEventData& eventData) {
    if (isCardDragging_) {
        // Runs whether or not a target took the card, and before the icon is destroyed, so the
        // script can still use the icon.
        Call(DragEndFun, DragParam, DropParam);
        if (engine::GameObject* icon = m_DraggingIcon.get()) engine::Object::Destroy(icon);
        isCardDragging_ = false;
    } else if (hasScroll) {
        if (engine::ScrollRect* scroll = ParentScroll()) scroll->OnEndDrag(eventData);
    }
    beginDragPosition_ = engine::Vector2::zero();
    if (isSelf && !hasScroll) hasScroll = true;
    dragAccepted_ = false;
}

// ---- DropHandCard

DragHandCard* DropHandCard::CardDrag(const engine::PointerEventData& eventData) {
    engine::GameObject* dragged = eventData.pointerDrag.get();
    DragHandCard* card = dragged != nullptr ? dragged->GetComponent<DragHandCard>() : nullptr;
    // A card whose gesture still goes to the scroll view has no icon yet, so drop targets ignore
    // it just as they ignore other dragged objects.
    return card != nullptr && card->m_DraggingIcon.get() != nullptr ? card : nullptr;
}

void DropHandCard::OnEnable() { ShowHighlight(false); }

void DropHandCard::OnPointerEnter(engine::PointerEventData& eventData) {
    DragHandCard* card = CardDrag(eventData);
    if (card == nullptr) return;
    ShowHighlight(true);
    Call(OnPointerEnterFun, card->DragParam, card->DropParam);
}

void DropHandCard::OnPointerExit(engine::PointerEventData& eventData) {
    // Hidden without asking for a card first: the drag may have ended while the pointer was over
    // the target, and the highlight must go then too.
    ShowHighlight(false);
    if (DragHandCard* card = CardDrag(eventData)) Call(OnPointerExitFun, card->DragParam, card->DropParam);
}

void DropHandCard::OnDrop(engine::PointerEventData& eventData) {
    // The pointer is still over the target at a drop, so the highlight is taken away here instead
    // of waiting for the exit.
    ShowHighlight(false);
    if (DragHandCard* card = CardDrag(eventData)) Call(GetDropFun, card->DragParam, card->DropParam);
}

// ---- ClickHandCard

void ClickHandCard::OnEnable() { ShowHighlight(false); }

// Unlike the drop target, this reacts to any hover, with or without a card drag, and reports the
// component's own integers.
void ClickHandCard::OnPointerEnter(engine::PointerEventData&) {
    ShowHighlight(true);
    Call(OnPointerEnterFun, OnPointerEnterParam1, OnPointerEnterParam2);
}

void ClickHandCard::OnPointerExit(engine::PointerEventData&) {
    ShowHighlight(false);
    Call(OnPointerExitFun, OnPointerExitParam1, OnPointerExitParam2);
}

void ClickHandCard::OnPointerClick(engine::PointerEventData& eventData) {
    // Submit and click are separate passes with a ray cast each, so a submit handler that changes
    // the scene also changes what the click reaches.
    PassEvent<engine::ISubmitHandler>(eventData, engine::ExecuteEvents::submitHandler);
    PassEvent<engine::IPointerClickHandler>(eventData, engine::ExecuteEvents::pointerClickHandler);
    Call(OnPointerClickFun, OnPointerClickParam1, OnPointerClickParam2);
}

template <class T>
void ClickHandCard::PassEvent(engine::PointerEventData& eventData, void (*functor)(T*, engine::BaseEventData&)) {
    engine::EventSystem* system = eventData.eventSystem() ? eventData.eventSystem() : engine::EventSystem::current();
    if (system == nullptr) return;
    std::vector<engine::RaycastResult> results;
    system->RaycastAll(eventData, results);
    bool behind = false;
    for (const engine::RaycastResult& result : results) {
        engine::GameObject* hit = result.gameObject.get();
        // A handler called earlier in this loop may have destroyed a later hit, so each one is
        // checked when its turn comes.
        if (hit == nullptr) continue;
        // Results come front-most first, so hits before the card lie above it and are skipped.
        // With a badge, the card, a panel and a button in that order, the panel and the button get
        // the event and the badge does not.
        if (hit == gameObject()) {
            behind = true;
            continue;
        }
        if (behind) engine::ExecuteEvents::Execute<T>(hit, eventData, functor);
    }
}

// The template's body is in this source file, so the handler types that callers elsewhere can use
// are instantiated here; another type needs its own line or it will not link.
template void ClickHandCard::PassEvent<engine::ISubmitHandler>(engine::PointerEventData&,
                                                               void (*)(engine::ISubmitHandler*, engine::BaseEventData&));
template void ClickHandCard::PassEvent<engine::IPointerClickHandler>(
    engine::PointerEventData&, void (*)(engine::IPointerClickHandler*, engine::BaseEventData&));
