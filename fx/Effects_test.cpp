#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/testing/TestSupport.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "fx/AudioManager.h"
#include "fx/BezierCurve.h"
#include "fx/BlurShotManager.h"
#include "fx/FxComponents.h"
#include "fx/DynamicResolution.h"
#include "fx/SceneEffects.h"
#include "fx/ShadowProjector.h"

namespace {

using EffectsTest = engine::EngineTest;

TEST_F(EffectsTest, ShadowCasterListKeepsEachLiveModelOnce) {
    EXPECT_EQ(ShadowProjector::GetInstance(), nullptr);
    auto* projector = engine::GameObject::Create("Projector")->AddComponent<ShadowProjector>();
    EXPECT_EQ(ShadowProjector::GetInstance(), projector);
    engine::GameObject* player = engine::GameObject::Create("Player");
    engine::GameObject* pet = engine::GameObject::Create("Pet");
    EXPECT_TRUE(ShadowProjector::AddShadowCasterList(player, true, true));
    EXPECT_FALSE(ShadowProjector::AddShadowCasterList(player, true, true));
    EXPECT_FALSE(ShadowProjector::AddShadowCasterList(nullptr, true, true));
    EXPECT_TRUE(ShadowProjector::AddShadowCasterList(pet, true, true));
    engine::Object::DestroyImmediate(pet);
    EXPECT_EQ(ShadowProjector::Casters(), std::vector<engine::GameObject*>{player});
    ShadowProjector::RemoveAllShadowCasterList();
    EXPECT_TRUE(ShadowProjector::Casters().empty());
}

TEST_F(EffectsTest, MaxSizeSetsTheScaledRenderSize) {
    DynamicResolution::ScaleRatio = 0.75f;
    DynamicResolution::SetMaxSize(1281, 721);
    EXPECT_EQ(DynamicResolution::maxWidth(), 1281);
    EXPECT_EQ(DynamicResolution::startHeight(), 721);
    EXPECT_EQ(DynamicResolution::currentWidth(), 960) << "truncated, not rounded";
    EXPECT_EQ(DynamicResolution::currentHeight(), 540);
    EXPECT_FALSE(DynamicResolution::resized());
}

TEST_F(EffectsTest, OverlayMaterialReachesTheGraphicsBelowTheObject) {
    auto overlay = std::make_shared<engine::Material>(engine::Shader::Find("UI/Default"));
    std::string asked;
    AddGUIOverlayShader::MaterialLoader() = [&](std::string_view path) {
        asked = path;
        return overlay;
    };
    engine::GameObject* bubble = engine::GameObject::Create("Bubble");
    engine::GameObject* label = engine::GameObject::Create("Label");
    label->transform()->SetParent(bubble->transform());
    auto* text = label->AddComponent<engine::Text>();
    bubble->AddComponent<AddGUIOverlayShader>();
    engine::Runtime::Instance().Step(0.0f);
    EXPECT_EQ(asked, "Material/MatOverlay");
    EXPECT_EQ(text->material(), overlay.get());
}

TEST_F(EffectsTest, TownShaderControlIsReachedWhileItLives) {
    auto* control = engine::GameObject::Create("Town")->AddComponent<GameTownShaderControl>();
    EXPECT_EQ(GameTownShaderControl::GetInst(), control);
    engine::Object::DestroyImmediate(control->gameObject());
    EXPECT_EQ(GameTownShaderControl::GetInst(), nullptr);
}

TEST_F(EffectsTest, BlurBackdropMountsOncePerObjectAndRemoves) {
    BlurShotManager& blur = BlurShotManager::Instance();
    blur.Snapshot();
    ASSERT_NE(blur.texture(), nullptr);
    engine::GameObject* node = engine::GameObject::Create("Node_SelectServer");
    engine::GameObject* existing = engine::GameObject::Create("List");
    existing->transform()->SetParent(node->transform());

    blur.Mount(nullptr, 0.0f);
    blur.Mount(node, 5.0f);
    blur.Mount(node, 0.0f);
    ASSERT_EQ(node->transform()->childCount(), 2) << "mounted once";
    engine::Transform* backdrop = node->transform()->GetChild(0);
    EXPECT_EQ(backdrop->gameObject()->name(), "UI_BlurBackgroundShot(Clone)");
    EXPECT_EQ(backdrop->localPosition().z, 5.0f);
    EXPECT_EQ(backdrop->gameObject()->GetComponent<engine::RawImage>()->texture(), blur.texture());

    blur.Remove(0);
    EXPECT_EQ(blur.texture(), nullptr);
    engine::Runtime::Instance().Step(0.0f);
    EXPECT_EQ(node->transform()->childCount(), 1);
}

TEST_F(EffectsTest, CopiesCarryTheRegisteredFields) {
    RegisterFxComponents();
    engine::GameObject* button = engine::GameObject::Create("Button");
    button->AddComponent<SoundID>()->soundID = 33;
    auto* path = button->AddComponent<BezierCurve>();
    path->AddPointAt({1, 2, 3}, true)->GetComponent<BezierPoint>()->SetHandle1({0, 3, 4});
    path->AddPointAt({4, 5, 6}, true);

    engine::GameObject* copy = engine::Object::Instantiate(button);
    EXPECT_EQ(copy->GetComponent<SoundID>()->soundID, 33);
    auto* copied = copy->GetComponent<BezierCurve>();
    ASSERT_EQ(copied->pointCount(), 2) << "the copy's path takes up its copied points";
    EXPECT_EQ((*copied)[0]->handle1().z, 4.0f);
    EXPECT_EQ((*copied)[0]->handle2().z, -4.0f);
    EXPECT_EQ((*copied)[1]->localPosition().y, 5.0f);
}

}  // namespace
