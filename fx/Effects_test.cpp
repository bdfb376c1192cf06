/*
 * Runs the visual components inside the engine's test fixture, building small object trees and
 * reading back what the components changed. Much of the state checked here is static or held by a
 * singleton, so several tests compare against a value taken beforehand or set the shared state
 * first. Timing matters as well: DestroyImmediate shows its effect on the next line, while an
 * ordinary Destroy is followed by a Runtime step before the result is checked.
 */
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
    // The same player a second time is refused, and so is a null object on the next line; the
    // return value tells whether the list grew.
    EXPECT_FALSE(ShadowProjector::AddShadowCasterList(player, true, true));
    EXPECT_FALSE(ShadowProjector::AddShadowCasterList(nullptr, true, true));
    EXPECT_TRUE(ShadowProjector::AddShadowCasterList(pet, true, true));
    // The pet is destroyed without being taken off the list, and Casters must still leave it out.
    engine::Object::DestroyImmediate(pet);
    EXPECT_EQ(ShadowProjector::Casters(), std::vector<engine::GameObject*>{player});
    ShadowProjector::RemoveAllShadowCasterList();
    EXPECT_TRUE(ShadowProjector::Casters().empty());
}

TEST_F(EffectsTest, MaxSizeSetsTheScaledRenderSize) {
    DynamicResolution::ScaleRatio = 0.75f;
    // Odd sizes make the truncation visible: 1281 × 0.75 = 960.75 and 721 × 0.75 = 540.75, where
    // rounding would give 961 and 541.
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
    // Stands in for the real loader, recording the requested path and handing back a material the
    // test can compare by pointer.
    AddGUIOverlayShader::MaterialLoader() = [&](std::string_view path) {
        asked = path;
        return overlay;
    };
    engine::GameObject* bubble = engine::GameObject::Create("Bubble");
    engine::GameObject* label = engine::GameObject::Create("Label");
    // The text sits on a child while the overlay component goes on the parent, so the check proves
    // that the material travels down the tree.
    label->transform()->SetParent(bubble->transform());
    auto* text = label->AddComponent<engine::Text>();
    bubble->AddComponent<AddGUIOverlayShader>();
    // The material is looked at after a step, which gives the component its chance to run.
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
    // With a child already present, finding the backdrop at index 0 shows that it was put in front
    // of existing children.
    existing->transform()->SetParent(node->transform());

    blur.Mount(nullptr, 0.0f);
    blur.Mount(node, 5.0f);
    // The different depth tells the two mounts apart: z is still 5 below, so the second call
    // changed nothing.
    blur.Mount(node, 0.0f);
    // The two children are List and the one backdrop.
    ASSERT_EQ(node->transform()->childCount(), 2) << "mounted once";
    engine::Transform* backdrop = node->transform()->GetChild(0);
    EXPECT_EQ(backdrop->gameObject()->name(), "UI_BlurBackgroundShot(Clone)");
    EXPECT_EQ(backdrop->localPosition().z, 5.0f);
    EXPECT_EQ(backdrop->gameObject()->GetComponent<engine::RawImage>()->texture(), blur.texture());

    blur.Remove(0);
    // The texture is let go at once, whereas the backdrop object is only counted as gone after the
    // step below.
    EXPECT_EQ(blur.texture(), nullptr);
    engine::Runtime::Instance().Step(0.0f);
    EXPECT_EQ(node->transform()->childCount(), 1);
}

TEST_F(EffectsTest, CopiesCarryTheRegisteredFields) {
    // Has to run before Instantiate, as the registered fields are what the copy is checked for.
    RegisterFxComponents();
    engine::GameObject* button = engine::GameObject::Create("Button");
    button->AddComponent<SoundID>()->soundID = 33;
    auto* path = button->AddComponent<BezierCurve>();
    // Only the first handle is set. The second is expected to mirror it, which is why z = 4 here
    // is read back as -4 from handle2 of the copy.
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

#include "core/CoreServices.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayer.h"
#include "fx/EffectComponents.h"
#include "fx/FxInstall.h"

namespace {

TEST_F(EffectsTest, SceneChangeStartsFromTheStartingSizeAndStopDisables) {
    DynamicResolution::ScaleRatio = 1.0f;
    DynamicResolution::SetMaxSize(1000, 500);
    // Changing the ratio after SetMaxSize leaves the size at 1000 × 500 until SceneChange scales
    // it to 500 × 250.
    DynamicResolution::ScaleRatio = 0.5f;
    auto* dr = engine::GameObject::Create("Camera")->AddComponent<DynamicResolution>();
    EXPECT_EQ(DynamicResolution::Inst(), dr);
    dr->SceneChange();
    EXPECT_EQ(DynamicResolution::currentWidth(), 500);
    EXPECT_EQ(DynamicResolution::currentHeight(), 250);
    dr->Stop();
    EXPECT_FALSE(dr->enabled());
    // Destroy is deferred, so the step comes before the check that the instance is gone.
    dr->Destroy();
    engine::Runtime::Instance().Step(0.0f);
    EXPECT_EQ(DynamicResolution::Inst(), nullptr);
    // The ratio is static and would otherwise carry over into later tests.
    DynamicResolution::ScaleRatio = 1.0f;
}

TEST_F(EffectsTest, UnderWaterFogDrawsAsItsCamerasImageEffectOnlyWhileEnabled) {
    engine::GameObject* go = engine::GameObject::Create("Camera");
    auto* camera = go->AddComponent<engine::Camera>();
    auto* fog = go->AddComponent<UnderWaterFog>();
    // The blit counter is shared, so the test compares against its value before rendering instead
    // of expecting an absolute number.
    const int blits = engine::Graphics::blitCount();
    camera->Render();
    EXPECT_EQ(fog->drawCount(), 1);
    EXPECT_EQ(engine::Graphics::blitCount(), blits + 1);
    // Disabling the fog must keep the next Render from adding to its count, which stays at 1.
    fog->SetEnabled(false);
    camera->Render();
    EXPECT_EQ(fog->drawCount(), 1);
    EXPECT_FALSE(fog->draws());
}

TEST_F(EffectsTest, MaterialsAndSortingReachEveryRendererBelowTheObject) {
    engine::GameObject* model = engine::GameObject::Create("Model");
    engine::GameObject* part = engine::GameObject::Create("Part");
    // One renderer is on the object itself and one on its child, so both levels are covered.
    part->transform()->SetParent(model->transform());
    auto* a = model->AddComponent<engine::MeshRenderer>();
    auto* b = part->AddComponent<engine::MeshRenderer>();
    auto base = engine::Material::Create(engine::Shader::Find("Standard"));
    auto glow = engine::Material::Create(engine::Shader::Find("Standard"));
    a->SetSharedMaterial(base.get());

    model->AddComponent<MaterialHolder>()->SetRenderMat(glow.get());
    EXPECT_EQ(a->sharedMaterial(), glow.get());
    EXPECT_EQ(b->sharedMaterial(), glow.get());
    model->GetComponent<MaterialHolder>()->SetRenderMat(nullptr);
    EXPECT_EQ(a->sharedMaterial(), glow.get()) << "none leaves them";

    // Puts the first renderer back to the base material alone, since the holder has just given it
    // the glow material.
    a->SetSharedMaterials({base.get()});
    MaterialTool::AddMaterial(model, glow.get());
    // The repeated call must not add a second entry; the list below holds base and then glow, in
    // the order they were added.
    MaterialTool::AddMaterial(model, glow.get());
    EXPECT_EQ(a->sharedMaterials(), (std::vector<engine::Material*>{base.get(), glow.get()}));
    MaterialTool::RemoveMaterial(model, glow.get());
    EXPECT_EQ(a->sharedMaterials(), std::vector<engine::Material*>{base.get()});
    // A null object has no renderers, so this passes without doing anything.
    MaterialTool::AddMaterial(nullptr, glow.get());
    EXPECT_EQ(MaterialTool::LoadFromResource("Material/NoSuchMaterial"), nullptr);

    // The layer is added before SetLayerSelf looks it up by name; an unknown name would give the
    // default layer.
    const int front = engine::SortingLayer::Add("Front");
    auto* sorting = model->AddComponent<SortingLayerController>();
    sorting->sortingLayerName = "Front";
    sorting->sortingOrder = 7;
    sorting->SetLayerSelf();
    EXPECT_EQ(b->sortingLayerID(), front);
    EXPECT_EQ(b->sortingOrder(), 7);
}

TEST_F(EffectsTest, EffectPlayerRestartsItsParticles) {
    engine::GameObject* fx = engine::GameObject::Create("Fx");
    auto* ps = fx->AddComponent<engine::ParticleSystem>();
    auto* player = fx->AddComponent<EffectPlayer>();
    player->PlayEffect();
    EXPECT_TRUE(ps->isPlaying());
    // Thirty steps of 1/60 s let the effect run for half a second, so a time below 0.02 s
    // afterwards points to a restart.
    for (int i = 0; i < 30; ++i) engine::Runtime::Instance().Step(1.0f / 60.0f);
    player->PlayEffect();
    EXPECT_LT(ps->time(), 0.02f);
}

TEST_F(EffectsTest, TheTownControlKeepsItsHologramsAndScriptsReachItByName) {
    InstallFx();
    // Held as a reference and called again after the component is created, so the same lookup must
    // go from null to the live control.
    auto& singleton = AppFramework::CoreServices::Get().singleton;
    EXPECT_EQ(singleton("GameTownShaderControl"), nullptr);
    auto* control = engine::GameObject::Create("Town")->AddComponent<GameTownShaderControl>();
    EXPECT_EQ(singleton("GameTownShaderControl"), control);
    EXPECT_EQ(singleton("DialogueMgr"), nullptr) << "other names still go to the rest";
    auto holo = engine::Material::Create(engine::Shader::Find("Standard"));
    control->AddHologramMaterial(holo.get());
    // The duplicate and the null are both dropped, which leaves a single entry to remove.
    control->AddHologramMaterial(holo.get());
    control->AddHologramMaterial(nullptr);
    EXPECT_EQ(control->HologramMaterials(), std::vector<engine::Material*>{holo.get()});
    control->RemoveHologramMaterial(holo.get());
    EXPECT_TRUE(control->HologramMaterials().empty());
}

}  // namespace
