#pragma once
// The card screens' pointer components: a card dragged out of its row or list onto a target, the
// target that takes the drop, and a card whose clicks also reach what lies under it.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventInterfaces.h"
#include "lua/LuaRef.h"

namespace engine {
class BaseEventData;
class GameObject;
class ScrollRect;
class Transform;
}  // namespace engine

// A card drag starts once the start test passes (see DragHandCard.cpp); until then, and for the
// whole gesture when it never passes, the drag goes to the scroll view three levels up when
// hasScroll is set. A card with fewer than three ancestors, or without a scroll view there, hands
// nothing on.
class DragHandCard : public engine::Behaviour,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler {
public:
    // What follows the pointer during a card drag: a copy of the card, or the card with isSelf.
    engine::Ref<engine::GameObject> m_DraggingIcon;
    bool hasScroll = false;
    bool isDragX = true;
    bool isDragY = true;
    float minDragOffset = 1.0f;
    float maxConstraintOffset = 2.0f;
    bool isSelf = false;
    // Kept for the scripts; not consulted here.
    float timeDelay = 0.5f;
    int DragParam = 0;
    int DropParam = 0;
    // (DragParam, DropParam, icon) when the icon is made; (DragParam, DropParam) at the end of a
    // card drag and on each of its drag callbacks.
    lua::LuaFunction DragBeginFun;
    lua::LuaFunction DragEndFun;
    lua::LuaFunction OnDragStay;

    // The icon's parent; without one a copy goes under the card and the card itself (isSelf)
    // stays under its own parent.
    void SetParent(engine::Transform* parent);
    engine::Transform* iconParent() const { return iconParent_.get(); }
    bool dragAccepted() const { return dragAccepted_; }
    bool isCardDragging() const { return isCardDragging_; }

    void OnEnable() override {}
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
    void OnPointerDown(engine::PointerEventData&) override {}
    void OnPointerUp(engine::PointerEventData&) override {}

private:
    bool StartTest(const engine::Vector2& position) const;
    engine::ScrollRect* ParentScroll();
    void MakeIcon(engine::PointerEventData& eventData);
    void MoveIcon(engine::PointerEventData& eventData);

    engine::Vector2 beginDragPosition_;
    bool dragAccepted_ = false;
    engine::Ref<engine::Transform> iconParent_;
    bool isCardDragging_ = false;
    engine::Ref<engine::ScrollRect> parentScroll_;
};

// The highlight and the hover callbacks the drop target and the click card share.
struct CardHover {
    // Shown while hovered; hidden when the component is enabled.
    engine::Ref<engine::GameObject> receivingObject;
    lua::LuaFunction OnPointerEnterFun;
    int OnPointerEnterParam1 = 0;
    int OnPointerEnterParam2 = 0;
    lua::LuaFunction OnPointerExitFun;
    int OnPointerExitParam1 = 0;
    int OnPointerExitParam2 = 0;

    void ShowHighlight(bool on) const;
};

// A drop target: a card drag (the dragged object's DragHandCard with a live icon) hovering over
// it shows receivingObject and reports with the card's two integers (its own enter and exit
// integers are kept for the scripts only).
class DropHandCard : public engine::Behaviour,
                     public CardHover,
                     public engine::IDropHandler,
                     public engine::IPointerEnterHandler,
                     public engine::IPointerExitHandler {
public:
    lua::LuaFunction GetDropFun;
    int DropParam = 0;

    void OnEnable() override;
    void OnDrop(engine::PointerEventData& eventData) override;
    void OnPointerEnter(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;

    // The card of a card drag, or none.
    static DragHandCard* CardDrag(const engine::PointerEventData& eventData);
};

// A card that reacts to hovering and clicks; a click first reaches, as submit and then as click,
// every object under the pointer behind the card (their own handlers only).
class ClickHandCard : public engine::Behaviour,
                      public CardHover,
                      public engine::IPointerEnterHandler,
                      public engine::IPointerClickHandler,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler,
                      public engine::IPointerExitHandler {
public:
    lua::LuaFunction OnPointerClickFun;
    int OnPointerClickParam1 = 0;
    int OnPointerClickParam2 = 0;

    void OnEnable() override;
    void OnPointerEnter(engine::PointerEventData& eventData) override;
    void OnPointerClick(engine::PointerEventData& eventData) override;
    void OnPointerDown(engine::PointerEventData&) override {}
    void OnPointerUp(engine::PointerEventData&) override {}
    void OnPointerExit(engine::PointerEventData& eventData) override;

    // Delivers the event to the own handlers of every object under the pointer behind this card;
    // nothing when the card itself is not under the pointer.
    template <class T>
    void PassEvent(engine::PointerEventData& eventData, void (*functor)(T*, engine::BaseEventData&));
};
