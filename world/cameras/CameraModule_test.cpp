/*
 * Steps a CameraModule through frames and compares its record with the rig and the camera. A frame
 * that meets a new camera only captures it, so the record tests run one Frame to adopt, then
 * change the record, then run another Frame to see the values arrive. The fixture supplies the
 * module, the log and the builder for main cameras with or without a parent. The last cases turn
 * to the saved pose and to sub cameras, which trade layers with the main camera.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/LayerMask.h"
#include "world/cameras/ResetCameraTransform.h"
#include "world/cameras/SubCamera.h"
#include "world/cameras/testing/CameraFixture.h"

using namespace camtest;

namespace {

TEST_F(CameraRigTest, TheFirstPassOnlyAdoptsTheCameraAndTheNextWritesTheRecord) {
    engine::Camera* cam = MakeMainCamera();
    engine::Transform* rig = cam->transform()->parent();
    cam->transform()->SetLocalPosition({1, 2, 3});
    cam->SetFieldOfView(50.0f);
    rig->SetLocalPosition({10, 0, 0});
    // Written before a camera is adopted, so the capture below sets it back to 0.
    module.SetFovOffset(7.0f);

    Frame();  // adopts and captures: nothing written
    EXPECT_EQ(module.GetCamera(), cam);
    ExpectVec(cam->transform()->localPosition(), {1, 2, 3});
    EXPECT_FLOAT_EQ(module.Fov(), 50.0f);
    EXPECT_FLOAT_EQ(module.FovOffset(), 0.0f) << "neutral offsets after the capture";
    ExpectVec(module.ParentPosOffset(), Vector3::zero());
    ExpectRot(module.RotOffset(), Quaternion::identity());

    // World-space writes are stored in the rig's space and reach the camera at the next pass.
    module.SetPos({10, 5, -4});
    // With the rig at x = 10, the world position above was stored as (0, 5, -4). This offset joins
    // the parent position only when the rig is written: (10, 0, 0) + (0, 1, 0).
    module.SetParentPosOffset({0, 1, 0});
    module.SetFovOffset(5.0f);
    Frame();
    ExpectVec(cam->transform()->localPosition(), {0, 5, -4});
    ExpectVec(rig->localPosition(), {10, 1, 0});
    // The rig has moved up by 1 since the write, so the same stored position reads as y = 6
    // instead of 5.
    ExpectVec(module.Pos(), {10, 6, -4}, "read through the rig as it stands now");
    // The captured 50 plus the offset of 5.
    EXPECT_FLOAT_EQ(cam->fieldOfView(), 55.0f);
}

TEST_F(CameraRigTest, WorldRotationAndParentPositionConvertThroughTheRig) {
    engine::Camera* cam = MakeMainCamera("Main", true, true);
    engine::Transform* rig = cam->transform()->parent();
    engine::Transform* world = rig->parent();
    world->SetPosition({100, 0, 0});
    world->SetLocalScale({2, 2, 2});
    // The quarter turn makes the camera's world and local rotations differ, so a conversion left
    // out in SetRot or Rot would show.
    rig->SetLocalRotation(Quaternion::Euler(0, 90, 0));
    Frame();

    // G stands at x = 100 with a scale of 2, so the stored x is (104 - 100) / 2 = 2.
    module.SetParentPos({104, 0, 0});
    Frame();
    ExpectVec(rig->localPosition(), {2, 0, 0}, "G's full transform, scale included");
    ExpectVec(module.ParentPos(), {104, 0, 0});

    const Quaternion want = Quaternion::Euler(10, 30, 0);
    module.SetRot(want);
    Frame();
    ExpectRot(cam->transform()->rotation(), want);
    ExpectRot(module.Rot(), want);
    // GetFinalRot is relative to the rig, so it is compared with the local rotation and not with
    // the world one.
    ExpectRot(module.GetFinalRot(), cam->transform()->localRotation(), "what the pass gave the camera");
}

TEST_F(CameraRigTest, WithoutAParentTheParentPoseIsNeutralAndPositionsAreWorld) {
    engine::Camera* cam = MakeMainCamera("Solo", false);
    Frame();
    module.SetParentPos({5, 5, 5});
    ExpectVec(module.ParentPos(), Vector3::zero(), "read as zero, the write ignored");
    module.SetParentRot(Quaternion::Euler(0, 45, 0));
    ExpectRot(module.ParentRot(), Quaternion::identity(), "stored, but read as identity without a parent");
    // With no parent the position is stored as given, and the camera's local position is also its
    // world position.
    module.SetPos({3, 4, 5});
    Frame();
    ExpectVec(cam->transform()->position(), {3, 4, 5});

    // The stored parent rotation takes effect once a parent exists.
    engine::GameObject* rig = engine::GameObject::Create("LateRig");
    cam->transform()->SetParent(rig->transform(), false);
    // The camera is still the same one, so this frame does not capture again, and the rotation
    // stored earlier survives to be written to the new parent.
    Frame();
    ExpectRot(rig->transform()->localRotation(), Quaternion::Euler(0, 45, 0));
}

TEST_F(CameraRigTest, DisabledModuleStillPlacesTheParentButLeavesTheCamera) {
    engine::Camera* cam = MakeMainCamera();
    Frame();
    // Switched off only after the first frame, so the camera is already adopted and the record
    // captured.
    module.Enable = false;
    module.SetPos({9, 9, 9});
    module.SetFov(80.0f);
    module.SetParentPosOffset({0, 0, 2});
    Frame();
    ExpectVec(cam->transform()->parent()->localPosition(), {0, 0, 2});
    // The record now holds 9s and a field of view of 80, but the camera keeps the position of zero
    // and the 60 it had when adopted.
    ExpectVec(cam->transform()->localPosition(), Vector3::zero());
    EXPECT_FLOAT_EQ(cam->fieldOfView(), 60.0f);
}

TEST_F(CameraRigTest, BlankingKeepsTheFirstMaskWhenRepeated) {
    engine::Camera* cam = MakeMainCamera();
    cam->SetCullingMask(0x5);
    Frame();
    struct Step {
        bool active;
        int mask;     // the camera's mask after the call
        bool logged;  // "[ActiveCamera]MaskCache not zero"
    };
    // The rows run in order on one camera, and each starts from the mask and cache left by the row
    // before.
    const Step steps[] = {
        {true, 0x5, false},   // nothing to restore
        {false, 0, false},    // blanked, 0x5 kept
        {false, 0, true},     // again: logged, the cache must stay 0x5 (not the blank 0)
        {true, 0x5, false},   // restored from the first blank-out
        {true, 0x5, false},
    };
    for (const Step& s : steps) {
        // Errors are counted around each call, so one logged by an earlier step cannot pass for a
        // new one.
        const auto before = log.Count(engine::LogType::Error);
        module.ActiveCamera(s.active);
        EXPECT_EQ(cam->cullingMask(), s.mask);
        EXPECT_EQ(log.Count(engine::LogType::Error) > before, s.logged);
        if (s.logged) {
            EXPECT_TRUE(log.Contains(engine::LogType::Error, "[ActiveCamera]MaskCache not zero"));
        }
    }
    module.ActiveCamera(false);
    module.ResetModule();
    // The reset has set the cache to 0, which ActiveCamera takes as nothing to restore, so the
    // mask stays blank.
    module.ActiveCamera(true);
    EXPECT_EQ(cam->cullingMask(), 0) << "a reset forgets the saved mask without restoring it";
}

TEST_F(CameraRigTest, SwitchingCamerasRestoresTheOldOnesPoseAndMask) {
    engine::Camera* first = MakeMainCamera("First");
    // Must be in place before the first frame, because the pose is saved when the camera is
    // adopted.
    auto* reset = first->gameObject()->AddComponent<ResetCameraTransform>();
    first->transform()->SetLocalPosition({1, 1, 1});
    first->transform()->parent()->SetLocalPosition({0, 7, 0});
    first->SetCullingMask(0x3);
    Frame();
    module.SetPos({50, 50, 50});
    module.SetParentPosOffset({1, 0, 0});
    // Moves the camera and its parent away from the saved pose, so that the switch has something
    // to undo.
    Frame();
    module.ActiveCamera(false);
    ASSERT_EQ(first->cullingMask(), 0);
    ASSERT_NE(reset, nullptr);

    // Takes the first camera out of the choice for main, so the next frame finds the second one.
    first->gameObject()->SetTag("Untagged");
    engine::Camera* second = MakeMainCamera("Second");
    second->transform()->SetLocalPosition({4, 0, 0});
    Frame();  // switches: the new camera keeps its own pose this frame
    EXPECT_EQ(module.GetCamera(), second);
    ExpectVec(first->transform()->localPosition(), {1, 1, 1});
    ExpectVec(first->transform()->parent()->localPosition(), {0, 7, 0});
    EXPECT_EQ(first->cullingMask(), 0x3) << "the blanked old camera renders again";
    ExpectVec(second->transform()->localPosition(), {4, 0, 0});
    // The first frame that writes to the second camera. It must write back the captured pose, with
    // nothing left of the 50s or the parent offset meant for the first.
    Frame();
    ExpectVec(second->transform()->localPosition(), {4, 0, 0}, "the fresh capture, neutral offsets");
}

TEST_F(CameraRigTest, AnimationOwnerTokenPreemptsAndStopsOnlyForItsOwner) {
    std::vector<char> stops;
    module.StartCameraAnim(1, [&] { stops.push_back('A'); });
    // A new owner ends the one before it, so A is recorded during this call.
    module.StartCameraAnim(2, [&] { stops.push_back('B'); });
    EXPECT_EQ(stops, std::vector<char>{'A'});
    // Owner 2 holds the token now, so the late stop from owner 1 does not match and B is not
    // called.
    module.StopCameraAnim(1);
    EXPECT_EQ(stops, std::vector<char>{'A'});
    module.StopCameraAnim(2);
    EXPECT_EQ(stops, (std::vector<char>{'A', 'B'}));
    EXPECT_EQ(module.animOwnerId(), 0);
    // The token is back at 0, so a repeated stop finds no match and B has run only once.
    module.StopCameraAnim(2);
    EXPECT_EQ(stops.size(), 2u);
}

TEST_F(CameraRigTest, SavedFovAndBlackCamera) {
    EXPECT_FLOAT_EQ(module.LoadFov(), 0.0f);
    module.ShowBlackCamera(true);  // none yet: nothing
    engine::Camera* cam = MakeMainCamera();
    Frame();
    // Set after the adopting frame, which would have cleared it. The next frame puts 60 + 4 = 64
    // on the camera, where SaveFov reads it.
    module.SetFovOffset(4.0f);
    Frame();
    module.SaveFov();
    EXPECT_FLOAT_EQ(module.LoadFov(), 64.0f) << "as set on the camera, offset included";

    module.CreateBlackCamera();
    SubCamera* black = module.blackCamera();
    ASSERT_NE(black, nullptr);
    module.CreateBlackCamera();
    EXPECT_EQ(module.blackCamera(), black) << "a second call makes no second camera";
    EXPECT_FALSE(black->gameObject()->activeSelf());
    module.ShowBlackCamera(true);
    EXPECT_TRUE(black->gameObject()->activeSelf());
    EXPECT_EQ(black->transform()->parent(), cam->transform());
}

TEST_F(CameraRigTest, NoMainCameraLeavesTheRecordUnconverted) {
    Frame();
    EXPECT_EQ(module.GetCamera(), nullptr);
    // Without a camera there is no parent to convert through, so the position is stored and read
    // back as given.
    module.SetPos({1, 2, 3});
    ExpectVec(module.Pos(), {1, 2, 3});
    // Returns before it caches a mask, as there is no camera to blank.
    module.ActiveCamera(false);
    EXPECT_EQ(module.maskCache(), 0);
}

// ---- pose restore

TEST_F(CameraRigTest, ResetCameraTransformRestoresCameraAndParent) {
    // Both rigs go through the same steps; the parent checks apply only where there is one.
    for (bool withParent : {true, false}) {
        SCOPED_TRACE(withParent);
        engine::Camera* cam = MakeMainCamera(withParent ? "P" : "NoP", withParent);
        auto* reset = cam->gameObject()->AddComponent<ResetCameraTransform>();
        engine::Transform* t = cam->transform();
        t->SetLocalPosition({1, 2, 3});
        t->SetLocalScale({2, 2, 2});
        if (withParent) t->parent()->SetLocalPosition({5, 0, 0});
        // Called directly, and no frame runs in this test, so the module takes no part in saving
        // or restoring.
        reset->Save();
        t->SetLocalPosition({9, 9, 9});
        t->SetLocalRotation(Quaternion::Euler(0, 90, 0));
        t->SetLocalScale({1, 1, 1});
        if (withParent) {
            t->parent()->SetLocalPosition({0, 0, 0});
            t->parent()->SetLocalScale({3, 3, 3});
        }
        reset->Reset();
        ExpectVec(t->localPosition(), {1, 2, 3});
        // The rotation was not set before Save, so the identity it had then must come back.
        ExpectRot(t->localRotation(), Quaternion::identity());
        ExpectVec(t->localScale(), {2, 2, 2});
        if (withParent) {
            ExpectVec(t->parent()->localPosition(), {5, 0, 0});
            // The scale of 3 was set after Save, so the parent returns to the 1 it had before.
            ExpectVec(t->parent()->localScale(), {1, 1, 1});
        }
    }
}

// ---- sub camera

TEST_F(CameraRigTest, SubCameraTakesItsLayersFromTheMainCameraAndGivesThemBack) {
    engine::LayerMask::SetLayerName(8, "Character");
    engine::LayerMask::SetLayerName(9, "EffectSkill");
    engine::LayerMask::SetLayerName(10, "Bubble3DUI");
    engine::LayerMask::SetLayerName(11, "ShadowCaster");
    engine::Camera* main = MakeMainCamera();
    main->SetDepth(3.0f);
    const int layers = (1 << 8) | (1 << 9) | (1 << 10) | (1 << 11);
    // In numbers, layers is 256 + 512 + 1024 + 2048 = 3840 and base is 1 + 256 + 1024 = 1281.
    const int base = 0x1 | (1 << 8) | (1 << 10);  // two of the four set
    main->SetCullingMask(base);
    Frame();

    // No layer list is passed, yet the checks below find all four named layers on this camera once
    // it is shown.
    SubCamera* sub = SubCamera::CreateSubCamera("PlayerCamera", nullptr);
    ASSERT_NE(sub, nullptr);
    engine::Camera* cam = sub->Sub_Camera();
    // One above the main camera's depth of 3, so the sub camera renders after it.
    EXPECT_FLOAT_EQ(cam->depth(), 4.0f);
    EXPECT_EQ(cam->clearFlags(), engine::CameraClearFlags::Nothing);
    EXPECT_EQ(cam->cullingMask(), 0);
    EXPECT_FALSE(sub->gameObject()->activeSelf());
    // The node is hidden now, yet the same name finds it again, and so does a path given as a name.
    EXPECT_EQ(SubCamera::CreateSubCamera("PlayerCamera", nullptr), sub);
    const std::string path = "BattleCamera/CameraNode/Camera/BlackCamera";
    SubCamera* black = SubCamera::CreateSubCamera(path, nullptr);
    EXPECT_EQ(SubCamera::CreateSubCamera(path, nullptr), black);

    sub->ShowSubCamera(true);
    EXPECT_EQ(cam->cullingMask(), layers);
    // The main camera loses the four layers while the sub camera shows them: 1281 without the bits
    // of 3840 leaves 1.
    EXPECT_EQ(main->cullingMask(), 0x1);
    sub->ShowSubCamera(false);
    // Hiding sets all four bits instead of bringing back the old mask: 1 + 3840 = 3841, where the
    // main camera began with 1281.
    EXPECT_EQ(main->cullingMask(), base | layers) << "listed layers not set before become set";
    EXPECT_FALSE(sub->gameObject()->activeSelf());

    sub->SetSubCameraClearFlags(engine::CameraClearFlags::Depth);
    EXPECT_EQ(cam->clearFlags(), engine::CameraClearFlags::Depth);

    // An unknown layer name is layer -1: bit 31 moves.
    const std::vector<std::string> odd{"NoSuchLayer"};
    SubCamera* other = SubCamera::CreateSubCamera("OddCamera", &odd);
    other->ShowSubCamera(true);
    // The shift is done on an unsigned value because 1 << 31 does not fit a signed int.
    EXPECT_EQ(other->Sub_Camera()->cullingMask(), static_cast<int>(1u << 31));
}

}  // namespace
