/*
 * Takes doll components through loading, posing, release, replacement and death, and checks the
 * model, its pool and its reference count after each step. Most tests start a load with the
 * fixture's helper, look at the doll while it has no model yet, then advance time so that the
 * model arrives. The count and the pool belong to the model name, so two dolls of one name in a
 * test share them, and the expected numbers depend on how many are still held.
 */
#include "world/characters/DollControl.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/ui/Image.h"
#include "world/testing/TestSupport.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class DollTest : public worldtest::WorldFixture {
protected:
    // The agent and collider flags are fixed to true here, so a test that needs a doll without
    // them calls CreateDoll itself. The callback captures the fixture and notes the doll when its
    // load completes.
    DollControl* Make(const std::string& model, DollTypeEnum type = DollTypeEnum::Player, bool uiShow = false,
                      engine::Transform* parent = nullptr, bool withRT = false) {
        return DollControl::CreateDollAsync(model, 100, model + "_doll", parent, {1.0f, 0.0f, 2.0f}, {0.0f, 90.0f, 0.0f},
                                            type, true, uiShow, true, [this](DollControl* d) { arrived.push_back(d); },
                                            withRT);
    }
    // Dolls in the order their load callbacks ran. An abandoned load adds nothing, which is how a
    // test sees that no callback came.
    std::vector<DollControl*> arrived;
};

TEST_F(DollTest, AModelArrivesFollowsItsDollAndGoesBackToItsPoolWithItsReference) {
    DollControl* doll = Make("Hero");
    // A nonzero id marks a load in flight; arrival and release both bring it back to 0.
    EXPECT_NE(doll->LoadRequestId(), 0);
    ASSERT_NE(doll->NavAgent(), nullptr);
    // Agent and capsule can be checked before the model arrives because they sit on the doll's
    // object, not on the model.
    EXPECT_FLOAT_EQ(doll->NavAgent()->radius(), 0.1f);
    EXPECT_EQ(doll->gameObject()->GetComponent<engine::CapsuleCollider>()->center(), Vector3(0.0f, 0.85f, 0.0f));
    Run(0.2f);
    ASSERT_EQ(arrived, std::vector<DollControl*>{doll});
    ASSERT_NE(doll->ActorCtrl(), nullptr);
    EXPECT_EQ(doll->LoadRequestId(), 0);
    EXPECT_EQ(Refs("Hero"), 1) << "one reference per load";
    EXPECT_NE(doll->AniCtrl(), nullptr);

    doll->transform()->SetPosition({3.0f, 0.0f, -4.0f});
    Step();
    EXPECT_EQ(doll->ModelObj()->transform()->position(), Vector3(3.0f, 0.0f, -4.0f)) << "the pose is copied each frame";
    doll->SetCustomCtrlModel(true, false);
    // The doll goes to the origin while the model is expected to stay at (3, 0, -4), so a pose
    // copy in the next step would show.
    doll->transform()->SetPosition({0.0f, 0.0f, 0.0f});
    Step();
    EXPECT_EQ(doll->ModelObj()->transform()->position(), Vector3(3.0f, 0.0f, -4.0f)) << "a custom-posed model stays";

    // The second doll's reference keeps the pool alive when the first is released; without it the
    // pool would go at once and the model could not be found inactive in it.
    DollControl* other = Make("Hero");
    Run(0.2f);
    EXPECT_EQ(Refs("Hero"), 2);
    engine::Ref<engine::GameObject> model = doll->ModelObj();
    doll->Release();
    EXPECT_EQ(doll->DollType, DollTypeEnum::None);
    EXPECT_EQ(Refs("Hero"), 1);
    ASSERT_TRUE(model);
    EXPECT_FALSE(model->activeSelf()) << "back in its pool";
    other->Release();
    EXPECT_EQ(Refs("Hero"), 0);
    EXPECT_FALSE(PoolExists("Hero")) << "the last reference clears the pool";
}

TEST_F(DollTest, ADollReleasedOrDestroyedBeforeItsModelArrivesNeverHoldsIt) {
    DollControl* released = Make("Hero");
    released->Release();
    EXPECT_TRUE(released->ReleasePending());
    EXPECT_EQ(released->LoadRequestId(), 0);

    // Destroyed while disabled: nothing released it, and its model arrives later.
    DollControl* destroyed = Make("Knight");
    destroyed->SetEnabled(false);
    GameObject::DestroyImmediate(destroyed->gameObject());
    // The count is already 1 before time advances: a load takes its reference when it is
    // requested, not when the model arrives.
    EXPECT_EQ(Refs("Knight"), 1);
    Run(0.2f);
    EXPECT_TRUE(arrived.empty()) << "no callback for either";
    EXPECT_EQ(released->ModelObj(), nullptr);
    EXPECT_NE(released->DollObj(), nullptr) << "the released doll keeps its object";
    EXPECT_EQ(Refs("Hero"), 0) << "its load's reference is given back too";
    EXPECT_FALSE(PoolExists("Hero"));
    EXPECT_EQ(Refs("Knight"), 0) << "the late model's reference is given back";
    ASSERT_FALSE(PoolExists("Knight")) << "the last reference cleared the pool, the model with it";
}

TEST_F(DollTest, AUiShownModelIsPutBackAsAPlainCharacter) {
    Make("Hero");  // keeps the pool, so the released model stays in it
    DollControl* doll = Make("Hero", DollTypeEnum::UIShow, true);
    EXPECT_EQ(doll->gameObject()->layer(), engine::LayerMask::NameToLayer("UI"));
    Run(0.2f);
    GameObject* model = doll->ModelObj();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->layer(), engine::LayerMask::NameToLayer("UI"));
    // The mask has one bit set, at the layer's index: index 5 would give 32.
    EXPECT_EQ(doll->CullingMask(), 1 << engine::LayerMask::NameToLayer("UI"));
    // The object is looked up while it is still active and the pointer kept, so its state can be
    // followed through release and reuse.
    GameObject* body = model->GetComponentInChildren<engine::BoxCollider>(true)->gameObject();
    body->SetActive(false);  // as the home leaves its player's model
    doll->Release();
    EXPECT_EQ(model->layer(), worldtest::kCharacterLayer);
    EXPECT_EQ(body->layer(), worldtest::kCharacterLayer);
    EXPECT_TRUE(model->transform()->Find("Shadow")->gameObject()->activeSelf());
    EXPECT_TRUE(body->activeSelf()) << "the box collider's object is on again";

    DollControl* next = Make("Hero");
    Run(0.2f);
    ASSERT_EQ(next->ModelObj(), model) << "the pooled model is used again";
    EXPECT_TRUE(body->activeInHierarchy());
}

TEST_F(DollTest, ReCreatingSwapsOneReferenceForAnother) {
    DollControl* doll = Make("Hero");
    Run(0.2f);
    int calls = 0;
    doll->TryReCreateDoll("Knight", 50, [&](DollControl*) { ++calls; });
    // The old reference goes back inside the call, before the new model has arrived.
    EXPECT_EQ(Refs("Hero"), 0);
    Run(0.2f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Refs("Knight"), 1);
    ASSERT_NE(doll->ModelObj(), nullptr);
    // Searching backwards from position 0 is a starts-with test, so any ending added to the pooled
    // model's name does not matter.
    EXPECT_EQ(doll->ModelObj()->name().rfind("Knight", 0), 0u);
}

TEST_F(DollTest, AModelReplacedWhileStillLoadingIsGivenBackWhenItArrives) {
    DollControl* doll = Make("Hero");
    ASSERT_EQ(doll->ModelObj(), nullptr) << "still loading";
    // Two loads now overlap. Whichever arrives first, Hero must end with no reference and no pool,
    // and Knight with one reference.
    doll->TryReCreateDoll("Knight", 100, nullptr);
    Run(0.2f);
    EXPECT_EQ(Refs("Hero"), 0);
    EXPECT_FALSE(PoolExists("Hero"));
    EXPECT_EQ(Refs("Knight"), 1);
    ASSERT_NE(doll->ModelObj(), nullptr);
    EXPECT_EQ(doll->ModelObj()->name().rfind("Knight", 0), 0u);
}

TEST_F(DollTest, ARenderTextureDollDrawsItsModelThroughItsOwnCamera) {
    GameObject* camObj = GameObject::Create("RTCamera");
    auto* rtCam = camObj->AddComponent<engine::Camera>();
    // Starts inactive, so finding it active later proves that the model's arrival switched it on.
    camObj->SetActive(false);
    int deleted = 0;
    // The hooks ignore the id they are given and serve one camera, which is enough for the single
    // doll here.
    world::RtCameras().cameraObject = [&](int) { return camObj; };
    world::RtCameras().camera = [&](int) { return rtCam; };
    world::RtCameras().deleteCamera = [&](int) { ++deleted; };

    DollControl* doll = Make("Hero", DollTypeEnum::UIShowRt, true, nullptr, true);
    EXPECT_EQ(doll->transform()->parent(), camObj->transform()) << "no parent given: under its camera";
    engine::RawImage* image = uitest::MakeRect("RT", nullptr)->gameObject()->AddComponent<engine::RawImage>();
    // The image is bound before the model arrives, so there is no texture yet and the next frame
    // hides it.
    doll->SetImageRT(image, false);
    EXPECT_EQ(doll->RenderTexture(), nullptr);
    Step();
    EXPECT_FALSE(image->gameObject()->activeSelf()) << "hidden until the texture is bound";
    Run(0.2f);
    ASSERT_NE(doll->RenderTexture(), nullptr);
    EXPECT_EQ(doll->RenderTexture()->width(), 500);
    EXPECT_EQ(doll->RenderTexture()->depth(), 16);
    EXPECT_TRUE(camObj->activeSelf());
    EXPECT_TRUE(image->gameObject()->activeSelf());
    EXPECT_EQ(image->texture(), doll->RenderTexture());
    EXPECT_EQ(rtCam->targetTexture(), doll->RenderTexture());
    EXPECT_EQ(rtCam->cullingMask(), 1 << worldtest::kUirtLayer);
    EXPECT_EQ(doll->ModelObj()->layer(), worldtest::kUirtLayer);

    doll->Release();
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(image->texture(), nullptr);
    EXPECT_EQ(rtCam->targetTexture(), nullptr);
}

TEST_F(DollTest, ASyncDollNeedsItsPoolAndDieHandsTheModelToTheDeathSequence) {
    log.Clear();
    // Nothing has loaded Hero in this test, so it has no pool. The doll is still returned, only
    // without a model.
    DollControl* none = DollControl::CreateDoll("Hero", 100, "early", nullptr, DollTypeEnum::Npc, false, false, false);
    EXPECT_EQ(none->ModelObj(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "[LoadPrefabSyncAndCreateActorCtrl]pool not exist:Hero"));

    DollControl* async = Make("Hero");
    Run(0.2f);
    DollControl* sync = DollControl::CreateDoll("Hero", 100, "sync", nullptr, DollTypeEnum::Npc, false, true, false);
    ASSERT_NE(sync->ModelObj(), nullptr);
    EXPECT_EQ(Refs("Hero"), 1) << "no reference for a sync doll";
    // The type is Npc, so the UI layer comes from the uiShow flag and not from the doll type.
    EXPECT_EQ(sync->ModelObj()->layer(), engine::LayerMask::NameToLayer("UI"));

    async->Die(false);
    EXPECT_EQ(async->DollObj(), nullptr);
    EXPECT_EQ(async->ActorCtrl(), nullptr);
    EXPECT_EQ(Refs("Hero"), 1) << "death keeps the reference";
}

// The built-in material every doll shares: loaded from the package once; without its file the
// error stands as it is and a warning before it names the file the package lacks.
TEST_F(DollTest, TheDollsMaterialComesFromThePackageAndItsAbsenceNamesTheFile) {
    log.Clear();
    Make("Hero");
    EXPECT_NE(DollControl::MatNoAlpha(), nullptr);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0u);

    std::filesystem::remove(package() / "Resources/Material/UI_NoAlpha.mat.json");
    // The material is kept in a static, so deleting its file alone would change nothing; the reset
    // makes the next doll load it again.
    DollControl::ResetForTests();
    Make("Hero");
    EXPECT_EQ(DollControl::MatNoAlpha(), nullptr);
    EXPECT_EQ(log.Messages(engine::LogType::Error), std::vector<std::string>{"!!!m_MatNoAlpha Error: m_MatNoAlpha not find!!!"});
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "Resources/Material/UI_NoAlpha.mat.json, is missing (looked for at " +
                                                           (package() / "Resources/Material/UI_NoAlpha.mat.json").generic_string()));
}

}  // namespace
