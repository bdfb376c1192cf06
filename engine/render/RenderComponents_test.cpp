/*
 * Checks that render components survive the two ways an object comes to life: loading a text
 * template and copying an existing object. Each test registers the components first, builds one
 * GameObject, then reads the settings back through the typed getters. The first goes from document
 * fields to Camera and Light, the second from a configured MeshRenderer and ParticleSystem to
 * their copies.
 */
#include "engine/render/RenderComponents.h"

#include <gtest/gtest.h>

#include "engine/core/ObjectDocument.h"
#include "engine/core/testing/TestSupport.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayer.h"

namespace engine {
namespace {

using RenderComponentsTest = EngineTest;

TEST_F(RenderComponentsTest, CameraTemplateLoadsItsSettings) {
    RegisterRenderComponents();
    GameObject* go = ObjectDocument::Instantiate(std::string_view(R"({
        "name": "UICamera", "tag": "MainCamera", "layer": 5,
        "transform": {"type": "Transform", "localPosition": [0, 0, -1000]},
        "components": [
          {"type": "Camera", "clearFlags": 3, "backgroundColor": [0, 0, 0, 0], "cullingMask": 288,
           "orthographic": true, "orthographicSize": 3.75, "depth": 10, "allowHDR": false,
           "rect": [0, 0, 1, 1], "nearClipPlane": -1, "farClipPlane": 50},
          {"type": "Light", "lightType": 1, "color": [1, 0.5, 0, 1], "intensity": 2, "shadows": 2}
        ]})"));
    // ASSERT rather than EXPECT for pointers, because the lines after them dereference the result
    // and a null would crash the whole test run.
    ASSERT_NE(go, nullptr);
    auto* cam = go->GetComponent<Camera>();
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->clearFlags(), CameraClearFlags::Depth);
    // 288 in the template is 0x120, which is 256 + 32: bits 8 and 5. The object's own layer, 5, is
    // therefore one that this camera draws.
    EXPECT_EQ(cam->cullingMask(), 0x120);
    EXPECT_TRUE(cam->orthographic());
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 3.75f);
    EXPECT_FLOAT_EQ(cam->depth(), 10.0f);
    EXPECT_FALSE(cam->allowHDR());
    // A negative near plane must come through loading unclamped.
    EXPECT_FLOAT_EQ(cam->nearClipPlane(), -1.0f);
    EXPECT_EQ(cam->backgroundColor(), Color::clear());
    EXPECT_EQ(Camera::main(), cam);  // enabled when the template came to life

    auto* light = go->GetComponent<Light>();
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->type(), LightType::Directional);
    EXPECT_EQ(light->shadows(), LightShadows::Soft);
    EXPECT_FLOAT_EQ(light->intensity(), 2.0f);
}

TEST_F(RenderComponentsTest, InstantiateCopiesRenderersAndParticleSettings) {
    RegisterRenderComponents();
    // The layer has to exist before SetSortingLayerName below, since an unknown name selects
    // "Default" and the check on the copy would then fail.
    SortingLayer::Add("Effects");
    // The local shared_ptr keeps the material alive for the whole test, so the pointer comparison
    // on the copy stays meaningful.
    auto mat = Material::Create(Shader::Find("Standard"));
    auto* go = GameObject::Create("Effect");
    auto* r = go->AddComponent<MeshRenderer>();
    r->SetSharedMaterial(mat.get());
    r->SetSortingLayerName("Effects");
    r->SetSortingOrder(100);
    r->SetShadowCastingMode(ShadowCastingMode::Off);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main().duration = 2.5f;
    ps->main().loop = false;
    ps->main().playOnAwake = false;
    ps->emission().rateOverTime = 30.0f;

    GameObject* copy = Object::Instantiate(go);
    ASSERT_NE(copy, nullptr);
    auto* r2 = copy->GetComponent<MeshRenderer>();
    ASSERT_NE(r2, nullptr);
    EXPECT_EQ(r2->sharedMaterial(), mat.get());  // assets are shared, not copied
    EXPECT_EQ(r2->sortingLayerName(), "Effects");
    EXPECT_EQ(r2->sortingOrder(), 100);
    EXPECT_EQ(r2->shadowCastingMode(), ShadowCastingMode::Off);
    auto* ps2 = copy->GetComponent<ParticleSystem>();
    ASSERT_NE(ps2, nullptr);
    EXPECT_FLOAT_EQ(ps2->main().duration, 2.5f);
    EXPECT_FALSE(ps2->main().loop);
    EXPECT_FLOAT_EQ(ps2->emission().rateOverTime, 30.0f);
    EXPECT_TRUE(ps2->isStopped());  // playOnAwake was copied before the copy came to life
}

}  // namespace
}  // namespace engine
