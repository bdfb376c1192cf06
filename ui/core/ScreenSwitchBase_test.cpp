// The capture kit on real cameras and render textures: list order decides what is on top, a
// camera is listed once, and the module prepares the UI and main cameras.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "ui/core/ScreenSwitchBase.h"
#include "ui/core/testing/TestSupport.h"

namespace {

using engine::GameObject;

class ScreenSwitchKitTest : public uitest::UiFixture {
protected:
    engine::Camera* Cam(const char* name, const engine::Color& clear) {
        auto* cam = GameObject::Create(name)->AddComponent<engine::Camera>();
        // A camera with nothing to draw still fills the whole target with its colour, so one pixel
        // tells which camera rendered last.
        cam->SetClearFlags(engine::CameraClearFlags::SolidColor);
        cam->SetBackgroundColor(clear);
        return cam;
    }
};

TEST_F(ScreenSwitchKitTest, CapturesInListOrderAndShowsTheSpriteBeforeTheWatchCamera) {
    const engine::Color red{1.0f, 0.0f, 0.0f, 1.0f};
    const engine::Color blue{0.0f, 0.0f, 1.0f, 1.0f};
    engine::Camera* a = Cam("A", red);
    engine::Camera* b = Cam("B", blue);
    ScreenSwitchBase kit;
    // No Setup call is needed here: the constructor has already read the screen size.
    EXPECT_EQ(kit.m_ScreenWidth, 1334);
    kit.AddCamera(a);
    kit.AddCamera(b);
    // Were the repeat appended, the list would be A, B, A and the pixel read below would be red.
    kit.AddCamera(a);
    EXPECT_EQ(kit.m_CamToRenderList.size(), 2u) << "a camera is listed once";

    auto picture = kit.CaptureScreenshot({0.0f, 0.0f, 8.0f, 4.0f}, 8, 4);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetPixel(1, 1), blue) << "the camera added last is on top";
    // The capture hands the cameras back without a target; a pointer left here would outlive the
    // texture it names.
    EXPECT_EQ(a->targetTexture(), nullptr);
    EXPECT_EQ(b->targetTexture(), nullptr);

    engine::Camera* watch = Cam("Watch", red);
    // An orthographic camera sees the same width at any depth, so the scale does not hang on the
    // near plane.
    watch->SetOrthographic(true);
    kit.SetWatchCamera(watch);
    EXPECT_GT(kit.m_fSpriteScale, 0.0f);
    kit.CreateSprite({0.0f, 0.0f, 8.0f, 4.0f}, 8, 4);
    ASSERT_EQ(kit.m_SpriteList.size(), 1u);
    engine::SpriteRenderer* sprite = kit.m_SpriteList[0].get();
    EXPECT_EQ(sprite->gameObject()->name(), "Sprite_");
    EXPECT_EQ(sprite->transform()->parent(), watch->transform());
    EXPECT_EQ(sprite->transform()->localPosition(), engine::Vector3(0.0f, 0.0f, 100.0f));
    EXPECT_EQ(sprite->sortingOrder(), 100);
    ASSERT_NE(sprite->sprite(), nullptr);
    EXPECT_EQ(sprite->sprite()->rect().width, 8.0f);

    // The module, once the UI root is up: the UI camera watches and both cameras are listed.
    UIManager::GetInst();
    // The tag lets Camera::main() find b; without a main camera the module would list the UI
    // camera alone.
    b->gameObject()->SetTag("MainCamera");
    auto* module = GameObject::Create("Switch")->AddComponent<ScreenSwitchModule>();
    // Awake only makes the kit; the cameras are set by Start, which this frame lets run.
    Frames(1);
    ASSERT_NE(module->m_ScreenSwitchBase, nullptr);
    EXPECT_EQ(module->m_ScreenSwitchBase->m_WatchCamera.get(), UIManager::UICamera());
    ASSERT_EQ(module->m_ScreenSwitchBase->m_CamToRenderList.size(), 2u);
    EXPECT_EQ(module->m_ScreenSwitchBase->m_CamToRenderList[1].get(), engine::Camera::main());
}

}  // namespace
