/*
 * Checks how a canvas gets its size and scale, and how state passes down a UI hierarchy. The
 * scaler tests change one setting after another and read the canvas's scale factor straight back,
 * so a setter has to take effect without a frame step. Only the camera test steps the runtime,
 * after it changes the screen size. The last two tests cover what a nested canvas takes from its
 * root and how canvas groups combine along the parent chain.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/testing/TestSupport.h"

namespace engine {
namespace {

// Reference 1334 × 750, following the height (match 1) on wide screens and the width (match 0)
// on narrower ones, as the client's UI root sets it.
TEST(CanvasScalerTest, ScaleWithScreenSizeAtThreeScreenShapes) {
    struct Case {
        int width, height;
        float match;
        float scale;
        Vector2 canvasSize;
    };
    // The scale is screen size over reference size on the matched axis, and the canvas size is the
    // screen divided by that scale. For 2340x1080 matched on height, 1080 / 750 = 1.44 and 2340 /
    // 1.44 = 1625 wide. For 1024x768 matched on width, 768 / (1024 / 1334) = 1000.5 high.
    const Case cases[] = {
        {1334, 750, 1.0f, 1.0f, {1334, 750}},
        {2340, 1080, 1.0f, 1.44f, {1625, 750}},
        {1024, 768, 0.0f, 1024.0f / 1334.0f, {1334, 1000.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        Canvas* canvas = uitest::MakeOverlayCanvas(c.width, c.height);
        auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
        scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({1334, 750});
        scaler->SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f);
        const Rect r = canvas->rectTransform()->rect();
        EXPECT_NEAR(r.width, c.canvasSize.x, 0.01f);
        EXPECT_NEAR(r.height, c.canvasSize.y, 0.01f);
        // The overlay canvas covers the screen in pixels.
        const auto corners = canvas->rectTransform()->GetWorldCorners();
        // Corner 0 is the bottom left and corner 2 the top right. Canvas units times the scale
        // must give the screen back: 1625 * 1.44 = 2340.
        EXPECT_NEAR(corners[0].x, 0.0f, 0.01f);
        EXPECT_NEAR(corners[2].x, static_cast<float>(c.width), 0.01f);
        EXPECT_NEAR(corners[2].y, static_cast<float>(c.height), 0.01f);
        Object::DestroyImmediate(canvas->gameObject());
    }
}

// The screen is twice the reference width (1600 / 800) but equal in height (600 / 600), so the
// match modes give different results from the ratios 2 and 1. A plain average would give 1.5,
// which the first check tells apart from the logarithmic 1.414.
TEST(CanvasScalerTest, MatchBlendsInLogSpaceAndOtherModes) {
    Canvas* canvas = uitest::MakeOverlayCanvas(1600, 600);
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    scaler->SetReferenceResolution({800, 600});
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetMatchWidthOrHeight(0.5f);
    EXPECT_NEAR(canvas->scaleFactor(), std::sqrt(2.0f), 1e-5f);  // 2^lerp(log2 2, log2 1, 0.5)
    // Expand takes the smaller ratio, which leaves a canvas of 1600x600 units; Shrink takes the
    // larger, which leaves 800x300.
    scaler->SetScreenMatchMode(CanvasScaler::ScreenMatchMode::Expand);
    EXPECT_NEAR(canvas->scaleFactor(), 1.0f, 1e-6f);
    scaler->SetScreenMatchMode(CanvasScaler::ScreenMatchMode::Shrink);
    EXPECT_NEAR(canvas->scaleFactor(), 2.0f, 1e-6f);
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
    scaler->SetScaleFactor(1.5f);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.5f);
    // A disabled scaler puts the canvas back to scale 1 instead of leaving its last 1.5 behind.
    scaler->SetEnabled(false);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
}

TEST(CanvasTest, ScreenSpaceCameraCanvasFillsTheCameraView) {
    uitest::SetScreen(1334, 750);
    GameObject* camGo = GameObject::Create("UICamera");
    auto* cam = camGo->AddComponent<Camera>();
    cam->SetOrthographic(true);
    // The orthographic size is half the view height, so 7.5 world units cover 750 pixels, or 100
    // pixels per unit.
    cam->SetOrthographicSize(3.75f);
    camGo->transform()->SetPosition({0, 0, -10});

    GameObject* go = GameObject::Create<RectTransform>("UICanvas");
    auto* canvas = go->AddComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas->SetPlaneDistance(10);
    canvas->SetWorldCamera(cam);
    EXPECT_EQ(canvas->eventCamera(), cam);
    EXPECT_EQ(canvas->rectTransform()->rect().size(), Vector2(1334, 750));
    const auto corners = canvas->rectTransform()->GetWorldCorners();
    const Vector3 bottomLeft = cam->WorldToScreenPoint(corners[0]);
    const Vector3 topRight = cam->WorldToScreenPoint(corners[2]);
    EXPECT_NEAR(bottomLeft.x, 0.0f, 0.01f);
    EXPECT_NEAR(bottomLeft.y, 0.0f, 0.01f);
    EXPECT_NEAR(topRight.x, 1334.0f, 0.01f);
    EXPECT_NEAR(topRight.y, 750.0f, 0.01f);
    // The z of a screen point is its depth in front of the camera, so it has to equal the plane
    // distance.
    EXPECT_NEAR(bottomLeft.z, 10.0f, 1e-4f);

    // A screen change reaches the canvas through the UI pass of the next frame.
    uitest::SetScreen(1000, 750);
    Runtime::Instance().Step(1.0f / 60.0f);
    EXPECT_EQ(canvas->rectTransform()->rect().size(), Vector2(1000, 750));
}

TEST(CanvasTest, NestedCanvasTakesRootScaleAndOverridesSortingOnlyWhenAsked) {
    Canvas* root = uitest::MakeOverlayCanvas();
    root->SetSortingOrder(3);
    root->SetScaleFactor(2.0f);
    RectTransform* childRect = uitest::MakeRect("child", root->transform());
    auto* nested = childRect->gameObject()->AddComponent<Canvas>();
    EXPECT_FALSE(nested->isRootCanvas());
    EXPECT_EQ(nested->rootCanvas(), root);
    EXPECT_FLOAT_EQ(nested->scaleFactor(), 2.0f);
    // The order is set while the canvas still follows its root, so sorting stays with the root
    // until the override is switched on.
    nested->SetSortingOrder(9);
    EXPECT_EQ(nested->sortingCanvas(), root);
    nested->SetOverrideSorting(true);
    EXPECT_EQ(nested->sortingCanvas(), nested);
}

TEST(CanvasGroupTest, AlphaMultipliesAndIgnoreParentGroupsCutsTheChain) {
    RectTransform* outer = uitest::MakeRect("outer", nullptr);
    RectTransform* inner = uitest::MakeRect("inner", outer);
    RectTransform* leaf = uitest::MakeRect("leaf", inner);
    auto* g1 = outer->gameObject()->AddComponent<CanvasGroup>();
    auto* g2 = inner->gameObject()->AddComponent<CanvasGroup>();
    g1->SetAlpha(0.5f);
    g2->SetAlpha(0.4f);
    g1->SetInteractable(false);
    // The leaf has no group of its own; its alpha is the product of both ancestors, 0.5 * 0.4 =
    // 0.2, and one non-interactable ancestor is enough to block it.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(leaf), 0.2f);
    EXPECT_FALSE(CanvasGroup::AllowsInteraction(leaf));
    g2->SetIgnoreParentGroups(true);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(leaf), 0.4f);
    EXPECT_TRUE(CanvasGroup::AllowsInteraction(leaf));
    // Alpha is clamped to 1 when it is set.
    g2->SetAlpha(3.0f);
    EXPECT_FLOAT_EQ(g2->alpha(), 1.0f);
}

}  // namespace
}  // namespace engine
