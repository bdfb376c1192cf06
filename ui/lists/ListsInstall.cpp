#include "ui/lists/ListsInstall.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/JsonValues.h"
#include "ui/lists/EnhancedScrollView.h"
#include "ui/lists/EnhancedScrollView2D.h"
#include "ui/lists/PageScrollTool.h"
#include "ui/lists/ReScrollRect.h"
#include "ui/lists/ScrollViewLayout.h"
#include "ui/lists/UIDiffSizeWarpContent.h"
#include "ui/lists/UIGroupWarpContent.h"
#include "ui/lists/UIIsleCtrl.h"
#include "ui/lists/UILevelScrollView.h"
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
    ComponentRegistry::Register<UIIsleCtrl>("UIIsleCtrl")
        .Field("_pointerParent", &UIIsleCtrl::_pointerParent)
        .Field("_pointerPrefab", &UIIsleCtrl::_pointerPrefab)
        .Field("_cellScroll", &UIIsleCtrl::_cellScroll);
    ComponentRegistry::Register<PageScrollTool>("PageScrollTool")
        .Field("bottomParent", &PageScrollTool::bottomParent)
        .Field("bottomPrefab", &PageScrollTool::bottomPrefab)
        .Field("scrollbar", &PageScrollTool::scrollbar);
    ComponentRegistry::Register<UI_ScrollerCtrl>("UI_ScrollerCtrl")
        .Field("button_L", &UI_ScrollerCtrl::button_L)
        .Field("button_R", &UI_ScrollerCtrl::button_R)
        .Field("button_U", &UI_ScrollerCtrl::button_U)
        .Field("button_D", &UI_ScrollerCtrl::button_D)
        .Field("obj_Content", &UI_ScrollerCtrl::obj_Content)
        .Field("move_offset", &UI_ScrollerCtrl::move_offset);
    ComponentRegistry::Register<UIDiffSizeWarpContent>("UIDiffSizeWarpContent")
        .Field("layout", &UIDiffSizeWarpContent::layout)
        .Field("spacing", &UIDiffSizeWarpContent::spacing)
        .Field("needMoveTop", &UIDiffSizeWarpContent::needMoveTop)
        .Field("itemPrefab", &UIDiffSizeWarpContent::itemPrefab)
        .Field("alignment", &UIDiffSizeWarpContent::alignment);
    ComponentRegistry::Register<UILevelScrollView>("UILevelScrollView");
    ComponentRegistry::Register<DiffSizeContentItem>("DiffSizeContentItem").Field("text", &DiffSizeContentItem::text);
}

}  // namespace ui
