/*
 * Builds a level view with a fixed-cell list beneath it, lets frames run so that Start joins the
 * two, then scrolls the list to check that the empty handlers cause no errors.
 */
#include "ui/lists/UILevelScrollView.h"

#include <gtest/gtest.h>

#include "ui/lists/testing/WarpTestSupport.h"

namespace {

using LevelScrollViewTest = liststest::ListFixture;

TEST_F(LevelScrollViewTest, BeforeItsFirstFrameItGivesTheListBelowFiftyEntries) {
    auto* root = engine::GameObject::Create<engine::RectTransform>("Levels");
    root->transform()->SetParent(UIManager::UICanvasObj()->transform(), false);
    auto* level = root->AddComponent<UILevelScrollView>();
    engine::ScrollRect* view = MakeView("LevelList", 300, 200);
    // Start searches downwards from the level object, so the list has to hang below it before the
    // first frame.
    view->transform()->SetParent(root->transform(), false);
    view->SetHorizontal(false);
    auto* list = view->gameObject()->AddComponent<UIWarpContent>();
    list->scrollRect = view;
    list->content = view->content();
    list->goItemPrefab = MakeTemplate("Level");
    list->arrangement = UIWarpContent::Arrangement::Vertical;
    list->cellHeight = 100;
    list->viewCount = 4;
    // Adding the component does not look for the list yet; that waits for Start, within the frames
    // run below.
    EXPECT_EQ(level->warpContent.get(), nullptr);
    coretest::Frames(2);
    EXPECT_EQ(level->warpContent.get(), list);
    EXPECT_EQ(list->dataCount, 50);
    EXPECT_TRUE(static_cast<bool>(list->onInitializeItem));
    EXPECT_TRUE(static_cast<bool>(list->onStop));
    EXPECT_TRUE(level->levelItems.empty());
    EXPECT_GT(list->content->childCount(), 0) << "the window is shown";
    // Scrolling and stopping reach the empty handlers and nothing else.
    list->content->SetAnchoredPosition({0, 450});
    coretest::Frames(30);
    EXPECT_EQ(log.Messages(engine::LogType::Error).size(), 0u);

    UILevelScrollView::Item item("stage 1");
    EXPECT_EQ(item.Name(), "stage 1");
    item.destroy();
    EXPECT_EQ(item.Name(), "");
}

}  // namespace
