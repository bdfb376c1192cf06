/*
 * Tells the component registry which pointer components exist and which of their fields are
 * settings, pairing a string name with a member pointer for each field. The two card types that
 * share the CardHover base get its fields through one template helper, while the rest are listed
 * in place. Templates refer to these strings, so renaming one cuts off the data that uses it.
 */
#include "ui/input/PointerInstall.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/JsonValues.h"
#include "ui/input/EventPass.h"
#include "ui/input/HandCards.h"
#include "ui/input/UIDragCtrl.h"

namespace ui {

namespace {
// T has to derive from CardHover. The address of an inherited member is typed as a pointer into
// CardHover, so the casts turn it into a pointer into T, the type the builder was made for.
template <class T>
void HoverFields(engine::ComponentRegistry::Builder<T>& type) {
    type.Field("receivingObject", static_cast<engine::Ref<engine::GameObject> T::*>(&CardHover::receivingObject))
        .Field("OnPointerEnterParam1", static_cast<int T::*>(&CardHover::OnPointerEnterParam1))
        .Field("OnPointerEnterParam2", static_cast<int T::*>(&CardHover::OnPointerEnterParam2))
        .Field("OnPointerExitParam1", static_cast<int T::*>(&CardHover::OnPointerExitParam1))
        .Field("OnPointerExitParam2", static_cast<int T::*>(&CardHover::OnPointerExitParam2));
}
}  // namespace

void RegisterPointerComponents() {
    using engine::ComponentRegistry;
    // FstParam and the drag callbacks, which scripts assign at run time, are not among the
    // registered fields.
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
    // Field hands back the builder, so the card's own field is added first and the same builder
    // then goes on to receive the shared hover fields.
    HoverFields(ComponentRegistry::Register<DropHandCard>("DropHandCard").Field("DropParam", &DropHandCard::DropParam));
    HoverFields(ComponentRegistry::Register<ClickHandCard>("ClickHandCard")
                    .Field("OnPointerClickParam1", &ClickHandCard::OnPointerClickParam1)
                    .Field("OnPointerClickParam2", &ClickHandCard::OnPointerClickParam2));
}

}  // namespace ui
