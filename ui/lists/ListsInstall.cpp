/*
 * Registers the list and scroll components by name with the engine's component registry, together
 * with the fields a template may set on them. A single function makes all the entries, starting
 * with the engine's own UI components and going on to the lists. Each entry ties a string to a
 * class, and each field a string to a pointer to a member. No component is created here.
 */
#include "ui/lists/ListsInstall.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/JsonValues.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIRegistration.h"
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

// To expose a new setting, add a Field line to its class's entry. The compiler checks the member
// pointer but not the string, so after a member is renamed the old string still builds and
// templates go on using the old key.
void RegisterListComponents() {
    using engine::ComponentRegistry;
    // Runs before the list entries; the first of them, ReScrollRect, names the engine's ScrollRect
    // as its base.
    engine::RegisterUIComponents();
    // Each list's template settings and references; what it builds or tracks at run time stays out.
    ComponentRegistry::Register<ReScrollRect, engine::ScrollRect>("ReScrollRect");
    // For a list that settles through lists::SettleStep, CanLerp allows the snap once the content
    // moves slower than 0.5, and lerpType picks the axis: Horizontal drops the vertical part of
    // the offset, Vertical the horizontal one. The state that step works on, such as dragged and
    // lerpIndex, is not registered.
    ComponentRegistry::Register<UIWarpContent>("UIWarpContent")
        .Field("CanLerp", &UIWarpContent::CanLerp)
        .Field("arrangement", &UIWarpContent::arrangement)
        .Field("lerpType", &UIWarpContent::lerpType)
        .Field("maxPerLine", &UIWarpContent::maxPerLine)
        .Field("cellWidth", &UIWarpContent::cellWidth)
        .Field("cellHeight", &UIWarpContent::cellHeight)
        .Field("cellWidthSpace", &UIWarpContent::cellWidthSpace)
        .Field("cellHeightSpace", &UIWarpContent::cellHeightSpace)
        .Field("viewCount", &UIWarpContent::viewCount)
        .Field("FixMaxCount", &UIWarpContent::FixMaxCount)
        .Field("visibleCount", &UIWarpContent::visibleCount)
        .Field("offsetForVisible", &UIWarpContent::offsetForVisible)
        .Field("scrollRect", &UIWarpContent::scrollRect)
        .Field("content", &UIWarpContent::content)
        .Field("goItemPrefab", &UIWarpContent::goItemPrefab)
        .Field("notIndexingAuto", &UIWarpContent::notIndexingAuto)
        .Field("ChangeItemSize", &UIWarpContent::ChangeItemSize);
    // Headers and items each have a prefab and a height of their own, so a template has to set
    // both pairs.
    ComponentRegistry::Register<UIGroupWarpContent>("UIGroupWarpContent")
        .Field("CanLerp", &UIGroupWarpContent::CanLerp)
        .Field("topHover", &UIGroupWarpContent::topHover)
        .Field("lerpType", &UIGroupWarpContent::lerpType)
        .Field("cellHeight", &UIGroupWarpContent::cellHeight)
        .Field("headerHeight", &UIGroupWarpContent::headerHeight)
        .Field("heightSpace", &UIGroupWarpContent::heightSpace)
        .Field("viewPixel", &UIGroupWarpContent::viewPixel)
        .Field("scrollRect", &UIGroupWarpContent::scrollRect)
        .Field("content", &UIGroupWarpContent::content)
        .Field("goItemPrefab", &UIGroupWarpContent::goItemPrefab)
        .Field("goHeaderPrefab", &UIGroupWarpContent::goHeaderPrefab);
    // The keys repeat the member names exactly, m_ prefix included; direction and showType have
    // none.
    ComponentRegistry::Register<UIRingWrapContent>("UIRingWrapContent")
        .Field("m_Content", &UIRingWrapContent::m_Content)
        .Field("m_ItemPrefab", &UIRingWrapContent::m_ItemPrefab)
        .Field("m_Radius", &UIRingWrapContent::m_Radius)
        .Field("m_ItemRadius", &UIRingWrapContent::m_ItemRadius)
        .Field("m_StartAngle", &UIRingWrapContent::m_StartAngle)
        .Field("m_StartOffsetAngle", &UIRingWrapContent::m_StartOffsetAngle)
        .Field("m_EndOffsetAngle", &UIRingWrapContent::m_EndOffsetAngle)
        .Field("m_OneItemAngle", &UIRingWrapContent::m_OneItemAngle)
        .Field("m_ItemOffsetAngle", &UIRingWrapContent::m_ItemOffsetAngle)
        .Field("m_ViewItemNum", &UIRingWrapContent::m_ViewItemNum)
        .Field("m_Elasticity", &UIRingWrapContent::m_Elasticity)
        .Field("m_Inertia", &UIRingWrapContent::m_Inertia)
        .Field("m_Viewport", &UIRingWrapContent::m_Viewport)
        .Field("direction", &UIRingWrapContent::direction)
        .Field("showType", &UIRingWrapContent::showType);
    // dragOffset is the pan distance in centimetres and reaches the recognizer when the component
    // is enabled. A slide asked for within playTime of the last one is ignored. The callbacks and
    // CanSlide are left to scripts.
    ComponentRegistry::Register<EnhancedScrollView>("EnhancedScrollView")
        .Field("dragOffset", &EnhancedScrollView::dragOffset)
        .Field("playTime", &EnhancedScrollView::playTime)
        .Field("tapMaxDuration", &EnhancedScrollView::tapMaxDuration)
        .Field("tapMaxMove", &EnhancedScrollView::tapMaxMove);
    // Registered by name alone: a template has nothing to set on it.
    ComponentRegistry::Register<ScrollViewItem>("ScrollViewItem");
    ComponentRegistry::Register<EnhancedScrollView2D>("EnhancedScrollView2D")
        .Field("minRingLength", &EnhancedScrollView2D::minRingLength)
        .Field("scrollRect", &EnhancedScrollView2D::scrollRect)
        .Field("mDuration", &EnhancedScrollView2D::mDuration)
        .Field("mRate", &EnhancedScrollView2D::mRate)
        .Field("shouldFilter", &EnhancedScrollView2D::shouldFilter)
        .Field("m_dirType", &EnhancedScrollView2D::m_dirType);
    // The scroll view's key is scroll here but scrollRect in BottomScrollViewLayout below, so
    // settings cannot be copied from one to the other unchanged. The bottom variant also has no
    // snap settings.
    ComponentRegistry::Register<ScrollViewLayout>("ScrollViewLayout")
        .Field("itemPrefab", &ScrollViewLayout::itemPrefab)
        .Field("LayoutParent", &ScrollViewLayout::LayoutParent)
        .Field("scroll", &ScrollViewLayout::scroll)
        .Field("anchorObject", &ScrollViewLayout::anchorObject)
        .Field("CanLerp", &ScrollViewLayout::CanLerp)
        .Field("lerpType", &ScrollViewLayout::lerpType);
    ComponentRegistry::Register<BottomScrollViewLayout>("BottomScrollViewLayout")
        .Field("scrollRect", &BottomScrollViewLayout::scrollRect)
        .Field("anchorObject", &BottomScrollViewLayout::anchorObject);
    // These keys keep the leading underscore of their members.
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
    // No cell size is among these fields, unlike the fixed cellWidth and cellHeight of
    // UIWarpContent.
    ComponentRegistry::Register<UIDiffSizeWarpContent>("UIDiffSizeWarpContent")
        .Field("layout", &UIDiffSizeWarpContent::layout)
        .Field("spacing", &UIDiffSizeWarpContent::spacing)
        .Field("needMoveTop", &UIDiffSizeWarpContent::needMoveTop)
        .Field("itemPrefab", &UIDiffSizeWarpContent::itemPrefab)
        .Field("alignment", &UIDiffSizeWarpContent::alignment);
    ComponentRegistry::Register<UILevelScrollView>("UILevelScrollView");
    // The only field a template can set on a single entry is its text reference.
    ComponentRegistry::Register<DiffSizeContentItem>("DiffSizeContentItem").Field("text", &DiffSizeContentItem::text);
}

}  // namespace ui
