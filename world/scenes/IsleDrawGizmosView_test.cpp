/*
 * Checks how levels are read from names, then builds a root with four named children and follows
 * them through CreateTags to the spheres of DrawGizmos.
 */
#include <gtest/gtest.h>

#include "engine/core/testing/TestSupport.h"
#include "world/scenes/IsleDrawGizmosView.h"

namespace {

TEST(IsleTagTest, LevelsComeAfterTheAt) {
    struct Case {
        const char* name;
        int level;
    } cases[] = {
        {"a@3", 3}, {"a", 0}, {"", 0}, {"a@x", 0}, {"a@", 0}, {"a@2@1", 2}, {"@1", 1}, {"a@-4", -4}, {"a@ 2", 2},
        {"a@3x", 0}, {"a@99999999999", 0}, {"a@+2", 2}, {"a@+-1", 0}, {"a@-+1", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(IsleDrawGizmosView::ParseTagLevel(c.name), c.level) << c.name;
}

class IsleTagsTest : public engine::EngineTest {};

TEST_F(IsleTagsTest, TagsAreTheChildrenOnceAndColouredByLevel) {
    auto* root = engine::GameObject::Create("Tags");
    // The root stands 100 units off the origin, so spheres at x = 0 to 3 prove that local
    // positions are used; world positions would read 100 to 103.
    root->transform()->SetPosition({100, 0, 0});
    const char* names[] = {"t@3", "t@2", "t@1", "t"};
    for (int i = 0; i < 4; ++i) {
        auto* child = engine::GameObject::Create(names[i]);
        child->transform()->SetParent(root->transform(), false);
        child->transform()->SetLocalPosition({static_cast<float>(i), 1, 2});
    }
    auto* view = root->AddComponent<IsleDrawGizmosView>();
    // AddComponent has already run Awake, which set the root.
    EXPECT_EQ(view->m_root.get(), root->transform());
    view->CreateTags();
    // The second call meets m_tagsCreated and returns; without that check there would be eight
    // tags.
    view->CreateTags();
    ASSERT_EQ(view->Tags().size(), 4u) << "only once";
    const auto spheres = view->DrawGizmos();
    const engine::Color colours[] = {engine::Color::blue(), engine::Color::yellow(), engine::Color::red(),
                                     engine::Color::green()};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(spheres[i].center, engine::Vector3(static_cast<float>(i), 1, 2)) << "the local position as a world one";
        EXPECT_EQ(spheres[i].color, colours[i]);
        EXPECT_FLOAT_EQ(spheres[i].radius, 1.0f);
    }
}

}  // namespace
