// Models shown in the UI, directly with side lights and through render-texture cameras, the
// player's model view, and their script tables.
#include "world/characters/ShowUIModel.h"

#include <gtest/gtest.h>

#include "engine/core/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "ui/core/UIManager.h"
#include "world/cameras/CamerasInstall.h"
#include "world/cameras/RTCameraCtrl.h"
#include "world/characters/ShowCharacterModel.h"
#include "world/testing/TestSupport.h"

namespace {

// SetUp names this layer UI2, so the culling mask expected for lights of side 2 is 1 << 13 = 8192.
constexpr int kUi2Layer = 13;

class ShowUIModelTest : public worldtest::WorldFixture {
protected:
    // The base fixture comes first, and the layer gets its name before any model is made, because
    // the lights resolve their layer by name at the moment they are created.
    void SetUp() override {
        WorldFixture::SetUp();
        engine::LayerMask::SetLayerName(kUi2Layer, "UI2");
        cameras::InstallRtCameras();
        UIManager::GetInst();
        parent = uitest::MakeRect("Slot", UIManager::UICanvasObj(), {300.0f, 400.0f});
        // An off-centre pivot, so that a pivot copied to the doll cannot be mistaken for a centred
        // one.
        parent->SetPivot({0.25f, 0.75f});
        show = ShowUIModel::GetInst();
    }
    // The singletons outlive a test, so they are emptied here, before the base fixture goes down;
    // otherwise the next test would start with old dolls and lights.
    void TearDown() override {
        ShowUIModel::ResetForTests();
        ShowCharacterModel::ResetForTests();
        RTCameraCtrl::ResetForTests();
        WorldFixture::TearDown();
    }
    DollControl* Doll(int id) const {
        auto it = show->Models().find(id);
        return it == show->Models().end() ? nullptr : it->second.get();
    }
    engine::Light* Light(int key) const {
        auto it = show->Lights().find(key);
        return it == show->Lights().end() ? nullptr : it->second.m_Light.get();
    }
    // A missing light counts as 0, so a test can compare counts without looking for the key first.
    int UseCount(int key) const {
        auto it = show->Lights().find(key);
        return it == show->Lights().end() ? 0 : it->second.m_UseCount;
    }

    engine::RectTransform* parent = nullptr;
    ShowUIModel* show = nullptr;
};

// Side 3 stands for any side other than 1 and 2: it shares light key 1 and the UI layer but is not
// turned. The facing is checked before the load, as it is set on the doll at creation.
TEST_F(ShowUIModelTest, SidesChooseLightLayerAndFacing) {
    struct Case { int side; int key; int layer; float yaw; };
    const int ui = engine::LayerMask::NameToLayer("UI");
    for (const Case& c : {Case{1, 1, ui, 133.0f}, Case{2, 2, kUi2Layer, -133.0f}, Case{3, 1, ui, 0.0f}}) {
        const int id = show->CreateUIModel(c.side, "Hero", 100, 10, 20, parent);
        DollControl* doll = Doll(id);
        ASSERT_NE(doll, nullptr) << "registered at creation";
        EXPECT_EQ(doll->gameObject()->name(), "Hero_" + std::to_string(c.side) + "_uidoll");
        EXPECT_LT(engine::Quaternion::Angle(doll->transform()->localRotation(), engine::Quaternion::Euler({0.0f, c.yaw, 0.0f})),
                  0.01f) << c.side;
        // Gives the asynchronous load time to finish; the model object and its final layer are
        // checked only after that.
        Run(0.2f);
        ASSERT_NE(doll->ModelObj(), nullptr);
        EXPECT_EQ(doll->ModelObj()->layer(), c.layer) << c.side;
        engine::Light* light = Light(c.key);
        ASSERT_NE(light, nullptr) << c.side;
        EXPECT_EQ(light->gameObject()->name(), "UILight_" + std::to_string(c.key));
        EXPECT_EQ(light->transform()->parent()->gameObject(), UIManager::UICanvasObj());
        EXPECT_EQ(light->type(), engine::LightType::Directional);
        EXPECT_EQ(light->cullingMask(), 1 << (c.key == 1 ? ui : kUi2Layer));
        EXPECT_EQ(light->bounceIntensity(), 0.0f);
        // Cleared on each pass, so that side 3 has to make light 1 anew instead of reusing the one
        // from side 1, and so that both maps are seen to empty.
        show->ClearAllModeDoll();
        EXPECT_TRUE(show->Lights().empty());
        EXPECT_TRUE(show->Models().empty());
    }
}

// Repeats the scale formula with the live screen and camera values, so the expectation holds at
// whatever resolution the fixture runs. Where r is 100, size 250 means 2.5 times the orthographic
// size.
TEST_F(ShowUIModelTest, DirectDisplayScalesByTheUiCameraAndCopiesTheSlotsRectangle) {
    const float ortho = UIManager::UICamera()->orthographicSize();
    const float w = UIManager::ScreenWidthScale(), h = UIManager::ScreenHeightScale();
    const float r = h > w ? h * 100.0f / w : 100.0f;
    const int id = show->CreateUIModel(1, "Hero", 250, 10, 20, parent, {0.0f, 45.0f, 0.0f});
    DollControl* doll = Doll(id);
    ASSERT_NE(doll, nullptr);
    const float s = ortho * 250.0f / r;
    EXPECT_NEAR(doll->transform()->localScale().x, s, 1e-5f);
    // The doll keeps the scale as truncated hundredths, so the expected value is cast the same way
    // instead of being rounded.
    EXPECT_EQ(doll->ModelScale, static_cast<int>(s * 100.0f));
    auto* rect = dynamic_cast<engine::RectTransform*>(doll->transform());
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->pivot(), parent->pivot());
    EXPECT_EQ(rect->sizeDelta(), parent->sizeDelta());
    EXPECT_EQ(rect->anchoredPosition3D(), engine::Vector3(10.0f, -20.0f, 0.0f));
}

TEST_F(ShowUIModelTest, LightsAreCountedPerModelAndUnknownIdsAndKeysAreIgnored) {
    const int a = show->CreateUIModel(1, "Hero", 100, 0, 0, parent);
    const int b = show->CreateUIModel(1, "Knight", 100, 0, 0, parent);
    EXPECT_EQ(UseCount(1), 2);
    // Held apart from the map, so the light object can still be watched after its entry has been
    // erased.
    engine::Ref<engine::Light> light = Light(1);
    show->SetLightOn(1, false);
    EXPECT_FALSE(light->gameObject()->activeSelf());
    show->ModifyLight(1, 0.5f, 0.25f);
    EXPECT_EQ(light->intensity(), 0.5f);
    EXPECT_EQ(light->bounceIntensity(), 0.25f);
    show->ModifyLightRotation(1, {0.0f, 90.0f, 0.0f});
    EXPECT_LT(engine::Quaternion::Angle(light->transform()->localRotation(), engine::Quaternion::Euler({0, 90, 0})), 0.01f);
    // Neither key has a light here: 3 is a side but not a light key, and 101 would belong to a
    // render-texture model of side 1. The calls must pass without effect.
    for (int key : {3, 101}) {
        show->ModifyLight(key, 2.0f, 2.0f);
        show->SetLightOn(key, true);
        show->ModifyLightTrans(key, parent);
    }
    show->RemoveModelDoll(12345);
    show->SetRot(12345, 10.0f);
    show->ModelPlayAnimation(12345, AnimType::WALK);
    EXPECT_EQ(show->GetModelAnimationLength(12345, AnimType::WALK), -1.0f);

    EXPECT_EQ(show->GetModelObj(b), show->GetModelObj(a)) << "the first registered model whatever the id";
    // The id is unknown on purpose: both dolls must change all the same, since this call goes
    // through the whole map.
    show->IsSetCustomCtrlModel(12345, true);
    EXPECT_TRUE(Doll(a)->IsCustomCtrlModel && Doll(b)->IsCustomCtrlModel) << "every registered doll, whatever the id";
    show->RemoveModelDoll(a);
    EXPECT_EQ(UseCount(1), 1);
    ASSERT_NE(Light(1), nullptr) << "the other model keeps the light";
    show->RemoveModelDoll(b);
    EXPECT_EQ(Light(1), nullptr);
    // The entry disappears with the last removal, but the object is destroyed later, so a step has
    // to run before the reference reads as empty.
    Step();
    EXPECT_FALSE(light) << "its object is destroyed";
}

// The walk lasts 0.8 s. The first check after starting it comes at 0.5 s, before the end, and the
// second at 1.0 s, after the delayed return to idle is due.
TEST_F(ShowUIModelTest, AnAnimationReturnsToIdleAfterItsLengthUnlessItIsTheSpecialIdle) {
    const int id = show->CreateUIModel(1, "Hero", 100, 0, 0, parent);
    Run(0.2f);
    OrbitActorCtrl* actor = Doll(id)->ActorCtrl();
    ASSERT_NE(actor, nullptr);
    const float length = show->GetModelAnimationLength(id, AnimType::WALK);
    EXPECT_FLOAT_EQ(length, 0.8f);
    show->ModelPlayAnimation(id, AnimType::WALK);
    EXPECT_TRUE(actor->IsPlayingAnim(AnimType::WALK));
    Run(0.5f);
    EXPECT_TRUE(actor->IsPlayingAnim(AnimType::WALK));
    Run(0.5f);
    EXPECT_TRUE(actor->IsPlayingAnim(AnimType::IDLE)) << "back to idle after 0.8 s";
}

TEST_F(ShowUIModelTest, RenderTextureModelsRegisterOnArrivalWithTheirLight) {
    int loadedCalls = 0;
    const int two = show->CreateUIModelRT(2, "Hero", true, 150, {0.0f, -1.0f, 3.0f}, {0.0f, 180.0f, 0.0f}, nullptr,
                                          256, 256, nullptr, false, nullptr);
    EXPECT_EQ(Doll(two), nullptr) << "registered only when the model arrives";
    // Removing the id before arrival does nothing: the light stays, and the same doll is still
    // expected in the map further down.
    show->RemoveModelDoll(two);
    // Render-texture lights are keyed by 100 plus the side, so side 2 gives 102 and cannot collide
    // with the direct light 2.
    engine::Light* light = Light(102);
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->gameObject()->name(), "UIModelRTLight");
    EXPECT_EQ(light->transform()->parent()->gameObject(), RTCameraCtrl::RTCameraRoot());
    EXPECT_EQ(light->cullingMask(), 1 << kUi2Layer);
    // Same side as before but with a loaded callback, which makes the difference checked below:
    // this model moves to UI2, while the first stays on UIRT.
    const int again = show->CreateUIModelRT(2, "Knight", true, 100, {}, {}, nullptr, 256, 256, nullptr, false,
                                            [&](engine::GameObject*) { ++loadedCalls; });
    Run(0.2f);
    ASSERT_NE(Doll(two), nullptr);
    EXPECT_EQ(Doll(two)->gameObject()->name(), "Hero_102_uidoll_rt");
    EXPECT_NEAR(Doll(two)->transform()->localScale().x, 1.5f, 1e-5f);
    EXPECT_EQ(Doll(two)->ModelObj()->layer(), worldtest::kUirtLayer) << "no loaded callback: stays on UIRT";
    EXPECT_EQ(loadedCalls, 1);
    EXPECT_EQ(Doll(again)->ModelObj()->layer(), kUi2Layer);
    EXPECT_EQ(UseCount(102), 1) << "a later model of the side is not added to the light";
    show->ClearAllModeDoll();
    EXPECT_EQ(Light(102), nullptr);
}

TEST_F(ShowUIModelTest, ThePlayerViewKeepsTheSameModelAndSwapsAnother) {
    ShowCharacterModel* view = ShowCharacterModel::GetInst();
    view->ShowPlayerModel("Hero", 120, "Player", parent);
    DollControl* first = view->ShownDoll();
    ASSERT_NE(first, nullptr);
    EXPECT_NEAR(first->transform()->localScale().x, 2.6f, 1e-5f);
    EXPECT_EQ(first->ModelScale, 120);
    EXPECT_EQ(dynamic_cast<engine::RectTransform*>(first->transform())->anchoredPosition3D(),
              engine::Vector3(0.0f, -230.0f, -200.0f));
    // Scale, object name and parent all differ, yet the doll must stay the same, because the model
    // name alone decides whether anything happens.
    view->ShowPlayerModel("Hero", 50, "Other", nullptr);
    EXPECT_EQ(view->ShownDoll(), first);
    Run(0.2f);
    view->ShowPlayerModel("Knight", 100, "Player", parent);
    EXPECT_EQ(first->DollType, DollTypeEnum::None) << "the first doll was released";
    EXPECT_NE(view->ShownDoll(), first);
    view->HidePlayerModel();
    EXPECT_EQ(view->ShownDoll(), nullptr);
}

TEST_F(ShowUIModelTest, TheScriptsReachTheDisplaysAndTheirListedMembers) {
    for (const char* name :
         {"GetInst", "ModifyLight", "ModifyLightTrans", "ModifyLightRotation", "SetLightOn", "CreateUIModel",
          "CreateUIModelRT", "SetPosAndRot", "SetRot", "SetModelActive", "ModelPlayAnimation",
          "DollControlPlayAnimation", "GetModelAnimationLength", "RemoveModelDoll", "ClearAllModeDoll", "GetModelObj",
          "GetTextureRTObj", "IsSetCustomCtrlModel", "New"}) {
        EXPECT_EQ(Eval(std::string("type(ShowUIModel.") + name + ")"), "function") << name;
    }
    // The raw lookup bypasses metatables, so this shows that the class table itself has no such
    // entry.
    EXPECT_EQ(Eval("rawget(ShowUIModel, '__eq')"), "nil");
    EXPECT_EQ(Eval("ShowUIModel.GetInst().ModelScaleSize"), "4");
    EXPECT_EQ(Eval("ShowUIModel.GetInst() == ShowUIModel.GetInst()"), "true");
    // New hands out a separate object, while repeated GetInst calls compare equal.
    EXPECT_EQ(Eval("ShowUIModel.New() ~= ShowUIModel.GetInst()"), "true");
    // Passes a nil parent, a plain table as the rotation and one argument more than the C++
    // overload takes; the call must still give a nonzero id, as 0 means that no doll was made.
    lua->DoString("id = ShowUIModel.GetInst():CreateUIModel(3, 'Hero', 100, 0, 0, nil, {x = 0, y = 10, z = 0}, 7)");
    EXPECT_EQ(Eval("id ~= 0"), "true");
    EXPECT_EQ(Eval("type(ShowCharacterModel.GetInst().ShowPlayerModel)"), "function");
}

}  // namespace
