/*
 * These tests check renderer bounds, sorting layer lookup and trail sampling through the public
 * component calls. The expected numbers come from the geometry set up in each test, so a change of
 * pivot, width or lifetime rules shows up as a wrong bound or point count. The trail test drives
 * the shared Runtime in fixed steps, so its results depend on the order of moves and steps.
 */
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include "engine/core/testing/TestSupport.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SortingLayer.h"

namespace engine {
namespace {

using RendererTest = EngineTest;

TEST_F(RendererTest, BoundsFollowTheTransform) {
    auto* go = GameObject::Create("Box");
    go->transform()->SetPosition({10, 0, 0});
    go->transform()->SetLocalScale({2, 2, 2});
    go->transform()->SetEulerAngles({0, 45, 0});
    auto mesh = Mesh::CreateBox({1, 1, 1});
    go->AddComponent<MeshFilter>()->SetSharedMesh(mesh.get());
    auto* r = go->AddComponent<MeshRenderer>();
    const Bounds b = r->bounds();
    EXPECT_NEAR(b.center().x, 10.0f, 1e-5f);
    // A unit box scaled by 2 and turned 45 degrees about y spans 2 * sqrt(2) across x and z.
    EXPECT_NEAR(b.size().x, 2.0f * std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(b.size().y, 2.0f, 1e-5f);

    auto tex = Texture2D::Create(200, 100);
    auto sprite = Sprite::Create(tex.get(), Rect(0, 0, 200, 100), {0.0f, 0.5f}, 100.0f);
    auto* sr = GameObject::Create("Sprite")->AddComponent<SpriteRenderer>();
    sr->SetSprite(sprite.get());
    EXPECT_EQ(sr->sharedMaterial()->name(), "Sprites-Default");
    // 200 pixels at 100 per unit make the quad 2 units wide, and a pivot on the left edge puts its
    // centre at x = 1. Flipping mirrors about the pivot, hence -1 below.
    EXPECT_EQ(sr->bounds().center(), Vector3(1.0f, 0.0f, 0.0f));
    sr->SetFlipX(true);
    EXPECT_EQ(sr->bounds().center(), Vector3(-1.0f, 0.0f, 0.0f));

    auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    line->SetPositionCount(2);
    line->SetPosition(1, {4, 0, 0});
    line->SetWidthMultiplier(0.5f);
    // Point 0 is never set and is expected at the origin. Half the 0.5 width pads the box by 0.25
    // on every axis.
    EXPECT_EQ(line->bounds().min(), Vector3(-0.25f, -0.25f, -0.25f));
    EXPECT_EQ(line->bounds().max(), Vector3(4.25f, 0.25f, 0.25f));
    LogCapture log;
    // With two points the valid indices are 0 and 1, so index 2 must log one error and leave the
    // count alone.
    line->SetPosition(2, {1, 1, 1});
    EXPECT_EQ(log.Count(LogType::Error), 1u);
    EXPECT_EQ(line->positionCount(), 2);
}

TEST_F(RendererTest, SortingLayersByNameAndId) {
    auto* r = GameObject::Create("R")->AddComponent<MeshRenderer>();
    EXPECT_EQ(r->sortingLayerName(), "Default");
    const int ui = SortingLayer::Add("UI");
    EXPECT_EQ(SortingLayer::Add("UI"), ui);
    r->SetSortingLayerName("UI");
    EXPECT_EQ(r->sortingLayerID(), ui);
    EXPECT_EQ(r->sortingLayerName(), "UI");
    // The value is a position in the list, so 1 holds only if "UI" directly follows "Default".
    EXPECT_EQ(SortingLayer::GetLayerValueFromID(ui), 1);
    r->SetSortingLayerName("Missing");
    EXPECT_EQ(r->sortingLayerName(), "Default");
}

TEST_F(RendererTest, TrailSamplesMovementAndForgetsOldPoints) {
    auto* go = GameObject::Create("Trail");
    auto* trail = go->AddComponent<TrailRenderer>();
    trail->SetTime(0.25f);
    for (int i = 0; i < 10; ++i) {
        go->transform()->SetPosition({static_cast<float>(i), 0, 0});
        Runtime::Instance().Step(0.1f);
    }
    // Points live 0.25 s: the last three samples at 0.1 s spacing remain.
    ASSERT_EQ(trail->positionCount(), 3);
    EXPECT_EQ(trail->GetPosition(2), Vector3(9, 0, 0));
    Runtime::Instance().Step(0.1f);  // not moved: no new point
    EXPECT_EQ(trail->positionCount(), 2);
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0);
}

}  // namespace
}  // namespace engine
