// The mask switch on the real frame loop: the grab at the end of the frame with the mask hidden,
// "_Progress" as Step, the transparent texture, and errors before a material.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/ui/RectTransform.h"
#include "ui/core/UI_MaskScreenSwitch_Update.h"
#include "ui/core/testing/TestSupport.h"

namespace {

using engine::GameObject;

class MaskSwitchTest : public uitest::UiFixture {};

TEST_F(MaskSwitchTest, FreezesTheScreenWithoutTheMaskAndStepsItsMaterial) {
    UIManager::GetInst();
    GameObject::Create("Lamp")->AddComponent<engine::MeshRenderer>();  // the frame loop draws once a renderer exists
    Frames(1);
    GameObject* panel = GameObject::Create<engine::RectTransform>("Panel");
    panel->transform()->SetParent(UIManager::GUIRoot()->transform(), false);
    auto* view = panel->AddComponent<UI_MaskScreenSwitch_Update>();
    // Nothing has been played yet, so m_Material is still empty and both calls must throw.
    EXPECT_THROW(view->Step(), std::runtime_error);
    EXPECT_THROW(view->MakeTextureTransparent(), std::runtime_error);
    EXPECT_EQ(view->m_tex, nullptr) << "no change before a material";

    GameObject* maskObj = GameObject::Create<engine::RectTransform>("Mask");
    maskObj->transform()->SetParent(panel->transform(), false);
    // The check below looks at what the UI camera rendered, so the mask has to be on the layer
    // that camera draws.
    maskObj->SetLayer(engine::LayerMask::NameToLayer("UI"));
    auto* mask = maskObj->AddComponent<engine::Image>();
    auto material = engine::Material::Create(engine::Shader::Find("UI/Grayscale"));
    mask->SetMaterial(material.get());
    view->m_ImageMask = mask;

    int called = 0;
    bool hiddenDuringGrab = false;
    view->TryPlay([&] { ++called; });
    // The coroutine runs up to its first wait inside TryPlay, so the mask is hidden before any
    // frame has passed.
    hiddenDuringGrab = !maskObj->activeSelf();
    EXPECT_TRUE(hiddenDuringGrab) << "hidden until the frame's end";
    Frames(1);
    // Looks for the mask among the objects the UI camera rendered in the latest frame; being
    // active is not enough to be in that list.
    const auto drew = [&] {
        const auto& drawn = UIManager::UICamera()->renderedObjects();
        return std::any_of(drawn.begin(), drawn.end(), [&](const auto& o) { return o.get() == maskObj; });
    };
    EXPECT_FALSE(drew()) << "the frame read back was drawn without the mask";
    EXPECT_EQ(called, 1);
    EXPECT_TRUE(maskObj->activeSelf());
    ASSERT_NE(view->m_tex, nullptr);
    // The grab is as wide as the fixture's screen.
    EXPECT_EQ(view->m_tex->width(), 1334);
    EXPECT_EQ(material->mainTexture(), view->m_tex.get());
    EXPECT_EQ(view->m_Material.get(), material.get());
    // The mask came back only after the previous frame had been drawn, so it takes one more to see
    // it.
    Frames(1);
    EXPECT_TRUE(drew()) << "shown again for the next frame";

    view->SetStep(0.6f);
    EXPECT_FLOAT_EQ(material->GetFloat("_Progress"), 0.6f);
    view->MakeTextureTransparent();
    // Making the texture transparent also puts "_Progress" back from 0.6 to 0.
    EXPECT_EQ(view->Step(), 0.0f);
    EXPECT_EQ(view->m_tex->width(), 1);
    EXPECT_EQ(material->mainTexture(), view->m_tex.get());

    // Without its mask the callback still runs.
    view->m_ImageMask = nullptr;
    // Calling an empty std::function throws, so this passes only because the coroutine tests it
    // first. The count then rises from 1 to 2 through the second call alone.
    view->TryPlay({});
    view->TryPlay([&] { ++called; });
    Frames(1);
    EXPECT_EQ(called, 2);
}

}  // namespace
