// The captured-screen switch with its two templates from built bundles: a "Cut_Screen" effect
// (skinned mesh with a material, animation state "Cut_Screen" of 0.5 s) and a "Door_201" cover.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "resources/ResourceManager.h"
#include "ui/core/UI_SwitchScreen_Update.h"
#include "ui/core/testing/TestSupport.h"

namespace {

using engine::Camera;
using engine::GameObject;
using S = UI_SwitchScreen_Update;
using resources::testing::Bytes;

// Shared setup for the switch tests: SetUp packages two effect and cover pairs, Ready brings a
// host to the point where a switch can play, and Run steps the clock. The component keeps much of
// its state in statics, so TearDown releases it after each test, or templates and load counts
// would leak into the next one.
class SwitchScreenTest : public uitest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The clip shares the effect's name, so it ships in a bundle of its own.
        Package({{"cut_clip.orbit3d", "", {}, {{"Cut_Screen.anim.json", Bytes(R"({"length": 0.5, "legacy": true})"), ""}}},
                 {"cut_screen.orbit3d", "", {"cut_clip.orbit3d"},
                  {{"CutMat.mat.json", Bytes(R"({"shader": "Unlit/Texture"})"), ""},
                   {"Cut_Screen.prefab.json", Bytes(R"({"name": "Cut_Screen",
                      "components": [{"type": "Animation", "playAutomatically": false, "clip": {"asset": "Cut_Screen"},
                                      "clips": [{"asset": "Cut_Screen"}]}],
                      "children": [{"name": "Mesh", "components": [{"type": "SkinnedMeshRenderer",
                                      "sharedMaterials": [{"asset": "CutMat"}]}]}]})"), ""}}},
                 {"door_201.orbit3d", "", {}, {{"Door_201.prefab.json", Bytes(R"({"name": "Door_201"})"), ""}}},
                 // Another effect under its own name, with the same clip.
                 {"fade_screen.orbit3d", "", {"cut_clip.orbit3d"},
                  {{"Fade_Screen.prefab.json", Bytes(R"({"name": "Fade_Screen",
                      "components": [{"type": "Animation", "playAutomatically": false, "clip": {"asset": "Cut_Screen"},
                                      "clips": [{"asset": "Cut_Screen"}]}],
                      "children": [{"name": "Mesh", "components": [{"type": "SkinnedMeshRenderer"}]}]})"), ""}}},
                 {"door_202.orbit3d", "", {}, {{"Door_202.prefab.json", Bytes(R"({"name": "Door_202"})"), ""}}}});
        // The keys are the template names in lower case, while SetPrefabName and the release use
        // the mixed-case names such as "Fade_Screen". A template left out here would have no
        // bundle to come from.
        Init().TemplateDict = {{"cut_screen", "cut_screen.orbit3d"}, {"door_201", "door_201.orbit3d"},
                               {"fade_screen", "fade_screen.orbit3d"}, {"door_202", "door_202.orbit3d"}};
        UIManager::GetInst();
        Frames(1);
        ui = UIManager::UICamera();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests use ui without
        // checking it for null.
        ASSERT_NE(ui, nullptr);
    }
    void TearDown() override {
        S::ReleaseAll();  // the facade's load counts outlive a test
        for (GameObject* go : made) GameObject::DestroyImmediate(go);
        UiFixture::TearDown();
    }
    // The host after its start and both template arrivals.
    S* Ready() {
        // Instance only creates the host. The template loads begin with its start, so it takes
        // frames before m_SwitchEffect and m_Cover are set.
        S* s = S::Instance();
        Frames(8);
        return s;
    }
    // Game time in frames short enough not to be capped.
    void Run(float seconds) {
        // Splits the time into steps of at most 0.05 s: Run(0.12f) gives frames of 0.05, 0.05 and
        // 0.02. The 1e-6 bound keeps the rounding left over from the subtractions from adding one
        // more, nearly empty frame.
        for (; seconds > 1e-6f; seconds -= 0.05f) Frames(1, std::min(seconds, 0.05f));
    }
    // The camera's object is recorded in made, so TearDown destroys it and a test must not do so
    // itself.
    Camera* NewCamera(const char* name, int mask) {
        GameObject* go = GameObject::Create(name);
        made.push_back(go);
        auto* cam = go->AddComponent<Camera>();
        cam->SetCullingMask(mask);
        return cam;
    }
    // Not owned: it belongs to the UI root and dangles once a test destroys the canvas.
    Camera* ui = nullptr;
    std::vector<GameObject*> made;
};

TEST_F(SwitchScreenTest, TheHostSitsUnderTheCanvasWithItsShowCameraEffectAndCover) {
    S* s = Ready();
    GameObject* host = GameObject::Find("UI_SwitchScreen_Update");
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(s->gameObject(), host);
    EXPECT_EQ(host->transform()->parent(), ui->transform()->parent());
    EXPECT_EQ(host->transform()->parent()->gameObject()->name(), "UICanvas");
    EXPECT_EQ(host->transform()->localPosition().z, 60.0f);
    const int uiLayer = engine::LayerMask::NameToLayer("UI");
    EXPECT_EQ(host->layer(), uiLayer);
    EXPECT_EQ(S::Instance(), s) << "one host";

    Camera* show = S::m_ShowCamera.get();
    ASSERT_NE(show, nullptr);
    EXPECT_TRUE(show->orthographic());
    EXPECT_EQ(show->orthographicSize(), ui->orthographicSize());
    // The highest possible depth makes this camera draw after the others, which puts the effect
    // over everything.
    EXPECT_EQ(show->depth(), std::numeric_limits<float>::max());
    // Only the UI layer's bit is set, so the camera draws just what shares the host's layer. With
    // layer 5, for example, the mask would be 32.
    EXPECT_EQ(show->cullingMask(), 1 << uiLayer);
    EXPECT_FALSE(show->enabled());

    ASSERT_NE(S::m_SwitchEffect.get(), nullptr);
    ASSERT_NE(S::m_Cover.get(), nullptr);
    EXPECT_FALSE(S::m_SwitchEffect->activeSelf());
    EXPECT_FALSE(S::m_Cover->activeSelf());
    EXPECT_EQ(S::m_Cover->transform()->localScale().x, 1.1f);
    EXPECT_NE(S::m_EffectRenderer.get(), nullptr);
    // The 0.5 s comes from the packaged clip, and the end of a switch is timed from it.
    EXPECT_FLOAT_EQ(s->m_AnimLength, 0.5f);
}

// SetUp has already built a UI root, so the test first takes it away and then checks that asking
// for the host alone brings a new one.
TEST_F(SwitchScreenTest, TheFirstHostBuildsTheUiRootItSitsUnder) {
    // A process whose UI root was never asked for.
    GameObject::DestroyImmediate(UIManager::UICanvasObj());
    // Destroying the canvas object is not enough: the manager must also forget its statics to
    // count as never used. From here on ui points to a destroyed camera and must not be used.
    UIManager::ResetForTests();
    GameObject* host = S::Instance()->gameObject();
    ASSERT_NE(UIManager::UICanvasObj(), nullptr);
    EXPECT_EQ(host->transform()->parent(), UIManager::UICanvasObj()->transform());
}

// Uses Instance instead of Ready, so no frame has passed and the effect has not been built when
// the switch is asked for.
TEST_F(SwitchScreenTest, BeforeTheEffectArrivesASwitchFailsAndChangesNothing) {
    S* s = S::Instance();
    Camera* cam = NewCamera("Scene", 5);
    s->AddCamera(cam);
    bool called = false;
    EXPECT_THROW(s->DoCaptureAndPlay(0.0f, 0.0f, true, [&] { called = true; }), std::runtime_error);
    // More than enough frames for the templates to arrive, which shows that the failed request is
    // not kept and played later.
    Frames(60);
    EXPECT_EQ(cam->cullingMask(), 5);
    EXPECT_FALSE(called);
}

TEST_F(SwitchScreenTest, ASwitchBlanksTheCamerasAnimatesAfterTheDelayAndFinishesAfterAnimationAndHold) {
    struct Case {
        float delay, hold;
        float start;  // when the animation starts
    };
    for (const Case c : {Case{0.0f, 0.2f, 0.01f}, Case{0.3f, 0.0f, 0.3f}, Case{-0.2f, 0.4f, 0.0f}}) {
        SCOPED_TRACE(c.delay);
        S* s = Ready();
        Camera* scene = NewCamera("Scene", 6);
        s->ClearCamera();
        s->AddCamera(ui);
        s->AddCamera(scene);
        const int uiMask = ui->cullingMask();
        int calls = 0;
        s->DoCaptureAndPlay(c.delay, c.hold, true, [&] { ++calls; });
        // Checked with no frame in between: the masks are zeroed inside the call, after the
        // picture was taken, so the scene stops drawing behind the frozen image.
        EXPECT_EQ(ui->cullingMask(), 0);
        EXPECT_EQ(scene->cullingMask(), 0);
        EXPECT_TRUE(S::m_ShowCamera->enabled());
        EXPECT_TRUE(S::m_Cover->activeSelf());
        EXPECT_TRUE(S::m_SwitchEffect->activeSelf());
        ASSERT_NE(S::m_CaptureTexture, nullptr);
        EXPECT_EQ(S::m_CaptureTexture->height(), 320);
        // The width follows the 1334 by 750 aspect and is cut to a whole number: 1334 / 750 * 320
        // is about 569.17, so 569.
        EXPECT_EQ(S::m_CaptureTexture->width(), static_cast<int>(1334.0f / 750.0f * 320.0f));
        EXPECT_EQ(S::m_EffectRenderer->material()->GetTexture("_MainTex"), S::m_CaptureTexture.get());

        // The three cases end at 0.71, 0.8 and 0.7 s.
        const float end = (c.delay == 0.0f ? 0.01f : c.delay) + 0.5f + c.hold;
        engine::Animation* anim = s->m_Animation.get();
        ASSERT_NE(anim, nullptr);
        EXPECT_FALSE(anim->isPlaying()) << "not before the delay, even of 0";
        // One frame of slack either side.
        Run(c.start + 0.06f);
        EXPECT_TRUE(anim->isPlaying());
        // Together with the run before it this stops 0.06 s short of the end. In the first case
        // that is 0.07 + 0.58 = 0.65 s of 0.71, so the callback must not have come yet; the next
        // 0.2 s pass the end.
        Run(end - c.start - 0.12f);
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(scene->cullingMask(), 0);
        Run(0.2f);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(ui->cullingMask(), uiMask);
        EXPECT_EQ(scene->cullingMask(), 6);
        EXPECT_FALSE(S::m_ShowCamera->enabled());
        EXPECT_FALSE(S::m_Cover->activeSelf());
        EXPECT_FALSE(S::m_SwitchEffect->activeSelf());
        // Drops the host and templates so the next case starts with a new host and an empty camera
        // list.
        S::ReleaseAll();
    }
}

TEST_F(SwitchScreenTest, CamerasAreKeptOnceCapturedBackwardsAndAZeroMaskStaysZero) {
    S* s = Ready();
    Camera* first = NewCamera("First", 3);
    Camera* blank = NewCamera("Blank", 0);
    Camera* last = NewCamera("Last", 9);
    // The first camera is added twice, and the second add must leave both lists as they are, since
    // masks and cameras are matched by index.
    for (Camera* c : {first, blank, first, last}) s->AddCamera(c);
    ASSERT_EQ(s->m_CamToRenderList.size(), 3u);
    // Adding a camera only reserves a place for its mask. The real value is read at the capture,
    // so a mask changed between the two is still restored correctly.
    EXPECT_EQ(s->m_CamCullingMaskList, (std::vector<int>{0, 0, 0}));
    std::vector<std::string> order;
    // The capture renders inside DoCaptureAndPlay, so the order is complete when the call returns.
    // It has to be checked before Run, whose frames may add further names. The subscription ends
    // with the test's scope.
    auto sub = Camera::onPreRender().SubscribeScoped([&](Camera* c) { order.push_back(c->gameObject()->name()); });
    s->DoCaptureAndPlay(0.0f, 0.0f, false, nullptr);
    EXPECT_EQ(order, (std::vector<std::string>{"Last", "Blank", "First"})) << "the first added is drawn on top";
    EXPECT_EQ(s->m_CamCullingMaskList, (std::vector<int>{3, 0, 9}));
    Run(1.0f);
    EXPECT_EQ(first->cullingMask(), 3);
    // A camera that had a mask of 0 gets 0 back, so the switch never turns on a camera that was
    // drawing nothing.
    EXPECT_EQ(blank->cullingMask(), 0);
    EXPECT_EQ(last->cullingMask(), 9);
    s->ClearCamera();
    EXPECT_TRUE(s->m_CamCullingMaskList.empty());
}

TEST_F(SwitchScreenTest, TheCaptureFormatFollowsTheDevice) {
    S* s = Ready();
    // Replaces the defaults of 24 depth bits and 320 lines for the captures that follow.
    s->SetSwitchScreenParam(16, 100);
    engine::GL::SetDeviceType(engine::GraphicsDeviceType::Vulkan);
    s->DoCaptureAndPlay(1.0f, 0.0f, false, nullptr);
    EXPECT_EQ(S::m_CaptureTexture->format(), engine::RenderTextureFormat::ARGB32);
    EXPECT_EQ(S::m_CaptureTexture->depth(), 16);
    EXPECT_EQ(S::m_CaptureTexture->height(), 100);
    engine::GL::SetDeviceType(engine::GraphicsDeviceType::OpenGLES3);
    // The first switch lasts 1.0 + 0.5 + 0 = 1.5 s, so it is over before the second one begins.
    Run(2.0f);
    s->DoCaptureAndPlay(1.0f, 0.0f, false, nullptr);
    EXPECT_EQ(S::m_CaptureTexture->format(), engine::RenderTextureFormat::ARGB1555);
    // The capture draws into a pooled temporary target, while m_CaptureTexture is a texture of its
    // own that stays for the effect. A target not returned would show up in this count.
    EXPECT_EQ(engine::RenderTexture::temporaryInUseCount(), 0) << "the temporary target went back";
}

TEST_F(SwitchScreenTest, AReleaseMidSwitchGivesTheCamerasBackWithoutTheCallback) {
    S* s = Ready();
    s->AddCamera(ui);
    const int uiMask = ui->cullingMask();
    // With a mask of 0 to begin with, the checks for blanking and restoring would pass without
    // proving anything.
    ASSERT_NE(uiMask, 0);
    bool called = false;
    s->DoCaptureAndPlay(0.5f, 0.5f, true, [&] { called = true; });
    ASSERT_EQ(ui->cullingMask(), 0);
    S::ReleaseUI();
    EXPECT_EQ(ui->cullingMask(), uiMask) << "the UI camera draws again";
    EXPECT_FALSE(S::m_ShowCamera->enabled());
    EXPECT_EQ(S::m_SwitchEffect.get(), nullptr);
    EXPECT_EQ(S::m_CaptureTexture, nullptr);
    // The switch would have ended after 0.5 + 0.5 + 0.5 = 1.5 s, so a timer that survived the
    // release would have fired by now.
    Run(5.0f);
    EXPECT_FALSE(called);
}

// The unloaded pass calls Instance without a frame, so the effect template is still null at the
// release and the host is kept. In the loaded pass s is gone with its host and must not be used
// after the release.
TEST_F(SwitchScreenTest, ReleaseAllDropsTheHostOnlyWhenTheEffectTemplateWasLoaded) {
    for (const bool loaded : {true, false}) {
        SCOPED_TRACE(loaded);
        S* s = loaded ? Ready() : S::Instance();
        S::SetPrefabName("Cut_Screen", "Door_201");
        // The game manager's reset goes through the UI seam.
        ui::UiSystem().ReleaseSwitchScreen();
        GameObject* host = GameObject::Find("UI_SwitchScreen_Update");
        if (loaded) {
            EXPECT_EQ(host, nullptr);
            // The names are gone from the preload table, so the release gave back the loads and
            // did not just clear the pointers.
            EXPECT_EQ(AppFramework::ResourceManager::m_kPreloadDict.count("Cut_Screen"), 0u);
            EXPECT_EQ(AppFramework::ResourceManager::m_kPreloadDict.count("Door_201"), 0u);
            EXPECT_EQ(S::m_CoverTemplate, nullptr);
            EXPECT_NE(S::Instance(), nullptr) << "a new host";
            Frames(8);
            EXPECT_NE(S::m_SwitchEffect.get(), nullptr) << "its start loads the templates again";
        } else {
            EXPECT_EQ(host, s->gameObject()) << "the host and its component stay";
            EXPECT_EQ(S::Instance(), s);
            // Lets the template arrive, so that the ReleaseAll below finds it loaded and really
            // removes the host.
            Frames(8);  // its loads still arrive
        }
        S::ReleaseAll();
    }
}

// New names wait for the next load: the loaded templates stay, the release goes by the names held
// at that moment (so the loaded ones are not given back), and the effect's state is always
// "Cut_Screen", whatever the template is called.
TEST_F(SwitchScreenTest, NewNamesApplyAfterReleaseAllAndTheStateIsAlwaysCutScreen) {
    Ready();
    S::SetPrefabName("Fade_Screen", "Door_202");
    // Gives a reload the chance to happen, to show that setting names alone starts none.
    Frames(2);
    ASSERT_NE(S::m_SwitchEffectTemplate, nullptr);
    EXPECT_EQ(S::m_SwitchEffectTemplate->name(), "Cut_Screen");
    EXPECT_EQ(S::m_CoverTemplate->name(), "Door_201");

    S::ReleaseAll();
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "not preload this assetbundle:Fade_Screen"));
    EXPECT_EQ(AppFramework::ResourceManager::m_kPreloadDict.count("Cut_Screen"), 1u) << "still held under its own name";
    EXPECT_EQ(AppFramework::ResourceManager::m_kPreloadDict.count("Door_201"), 1u);

    S* next = Ready();
    ASSERT_NE(S::m_SwitchEffectTemplate, nullptr);
    EXPECT_EQ(S::m_SwitchEffectTemplate->name(), "Fade_Screen");
    EXPECT_EQ(S::m_CoverTemplate->name(), "Door_202");
    next->AddCamera(ui);
    next->DoCaptureAndPlay(0.1f, 0.0f, false, nullptr);
    // 0.2 s is past the 0.1 s delay and well before the end at 0.6 s, so the animation is caught
    // while playing.
    Run(0.2f);
    ASSERT_NE(next->m_Animation.get(), nullptr);
    EXPECT_TRUE(next->m_Animation->IsPlaying("Cut_Screen"));
    Run(1.0f);
    // ReleaseAll went by the new names and left these two loads held. They are given back by hand,
    // or their counts would carry over into later tests.
    AppFramework::ResourceManager::ReleaseResource("Cut_Screen");
    AppFramework::ResourceManager::ReleaseResource("Door_201");
}

}  // namespace
