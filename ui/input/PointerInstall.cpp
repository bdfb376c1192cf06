#include "ui/input/PointerInstall.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/JsonValues.h"
#include "ui/input/EventPass.h"
#include "ui/input/HandCards.h"
#include "ui/input/UIDragCtrl.h"

namespace ui {

void RegisterPointerComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<UIDragCtrl>("UIDragCtrl")
        .Field("SweepLayer", &UIDragCtrl::SweepLayer)
        .Field("Viewport", &UIDragCtrl::Viewport)
        .Field("UseUICamera", &UIDragCtrl::UseUICamera);
    ComponentRegistry::Register<EventPass>("EventPass");
    ComponentRegistry::Register<PointerTrigger>("PointerTrigger");
    ComponentRegistry::Register<DragHandCard>("DragHandCard")
        .Field("hasScroll", &DragHandCard::hasScroll)
        .Field("isDragX", &DragHandCard::isDragX)
        .Field("isDragY", &DragHandCard::isDragY)
        .Field("minDragOffset", &DragHandCard::minDragOffset)
        .Field("maxConstraintOffset", &DragHandCard::maxConstraintOffset)
        .Field("isSelf", &DragHandCard::isSelf)
        .Field("timeDelay", &DragHandCard::timeDelay)
        .Field("DragParam", &DragHandCard::DragParam)
        .Field("DropParam", &DragHandCard::DropParam);
    ComponentRegistry::Register<DropHandCard>("DropHandCard")
        .Field("receivingObject", &DropHandCard::receivingObject)
        .Field("DropParam", &DropHandCard::DropParam)
        .Field("OnPointerEnterParam1", &DropHandCard::OnPointerEnterParam1)
        .Field("OnPointerEnterParam2", &DropHandCard::OnPointerEnterParam2)
        .Field("OnPointerExitParam1", &DropHandCard::OnPointerExitParam1)
        .Field("OnPointerExitParam2", &DropHandCard::OnPointerExitParam2);
    ComponentRegistry::Register<ClickHandCard>("ClickHandCard")
        .Field("OnPointerClickParam1", &ClickHandCard::OnPointerClickParam1)
        .Field("OnPointerClickParam2", &ClickHandCard::OnPointerClickParam2)
        .Field("receivingObject", &ClickHandCard::receivingObject)
        .Field("OnPointerEnterParam1", &ClickHandCard::OnPointerEnterParam1)
        .Field("OnPointerEnterParam2", &ClickHandCard::OnPointerEnterParam2)
        .Field("OnPointerExitParam1", &ClickHandCard::OnPointerExitParam1)
        .Field("OnPointerExitParam2", &ClickHandCard::OnPointerExitParam2);
}

}  // namespace ui
