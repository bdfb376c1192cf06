#include "ui/lists/ListsInstall.h"

#include "engine/core/ComponentRegistry.h"
#include "ui/lists/ReScrollRect.h"
#include "ui/lists/UIRingWrapContent.h"
#include "ui/lists/UIWarpContent.h"

namespace ui {

void RegisterListComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<ReScrollRect>("ReScrollRect");
    ComponentRegistry::Register<UIWarpContent>("UIWarpContent");
    ComponentRegistry::Register<UIRingWrapContent>("UIRingWrapContent");
}

}  // namespace ui
