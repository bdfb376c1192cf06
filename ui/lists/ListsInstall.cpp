#include "ui/lists/ListsInstall.h"

#include "engine/core/ComponentRegistry.h"
#include "ui/lists/EnhancedScrollView.h"
#include "ui/lists/EnhancedScrollView2D.h"
#include "ui/lists/ReScrollRect.h"
#include "ui/lists/ScrollViewLayout.h"
#include "ui/lists/UIGroupWarpContent.h"
#include "ui/lists/UIRingWrapContent.h"
#include "ui/lists/UIWarpContent.h"

namespace ui {

void RegisterListComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<ReScrollRect>("ReScrollRect");
    ComponentRegistry::Register<UIWarpContent>("UIWarpContent");
    ComponentRegistry::Register<UIGroupWarpContent>("UIGroupWarpContent");
    ComponentRegistry::Register<UIRingWrapContent>("UIRingWrapContent");
    ComponentRegistry::Register<EnhancedScrollView>("EnhancedScrollView");
    ComponentRegistry::Register<ScrollViewItem>("ScrollViewItem");
    ComponentRegistry::Register<EnhancedScrollView2D>("EnhancedScrollView2D");
    ComponentRegistry::Register<ScrollViewLayout>("ScrollViewLayout");
    ComponentRegistry::Register<BottomScrollViewLayout>("BottomScrollViewLayout");
}

}  // namespace ui
