/*
 * Checks the zoom and shake timers against a camera rig, first stepped by hand, then through the
 * timeline commands, and last inside a played timeline. The fixture has the module adopt a main
 * camera before a test body runs, and the tests read results back from the module's base field of
 * view and its offsets. Since a timer writes before it advances its clock, step n shows the value
 * at n - 1 intervals, and the expected numbers are shifted by one step accordingly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "timeline/TimelineModule.h"
#include "world/cameras/CameraTimers.h"
#include "world/cameras/testing/CameraFixture.h"

using namespace camtest;
using GameBase::CameraScaleTimer;
using GameBase::CameraShakeTimer;
using GameBase::eShakeType;

namespace {

class CameraTimerTest : public CameraRigTest {
protected:
    CameraTimerTest() {
        camera = MakeMainCamera();
        Frame();  // the module adopts the camera
    }
    engine::Camera* camera = nullptr;
    GameBase::TimerMgr timers;
};

TEST_F(CameraTimerTest, ZoomMovesTheBaseFovInAStraightLineAndEndsOnTheTarget) {
    module.SetFov(60.0f);
    auto zoom = std::make_shared<CameraScaleTimer>(0.0f, 30.0f, 0.5f);
    timers.AddTimer(zoom);
    // The steps see 0 to 0.4 s elapsed, so the third writes 60 + (30 - 60) * 0.2 / 0.5 = 48.
    for (float want : {60.0f, 54.0f, 48.0f, 42.0f, 36.0f}) {
        timers.OnUpdate(0.1f);
        EXPECT_NEAR(module.Fov(), want, 1e-3f);
        EXPECT_FALSE(zoom->IsFinish());
    }
    timers.OnUpdate(0.1f);
    EXPECT_FLOAT_EQ(module.Fov(), 30.0f);
    EXPECT_TRUE(zoom->IsFinish()) << "finished in its sixth step";

    auto instant = std::make_shared<CameraScaleTimer>(0.0f, 45.0f, 0.0f);
    timers.AddTimer(instant);
    timers.OnUpdate(0.1f);
    EXPECT_FLOAT_EQ(module.Fov(), 45.0f);
    EXPECT_TRUE(instant->IsFinish()) << "a zero duration sets the target in its first step";
}

TEST_F(CameraTimerTest, ZoomBackStartsFromTheFovBeforeTheZoomAndEndsOnTheSavedOne) {
    module.SetFov(60.0f);
    // The zoom-in saves what the camera shows, not the module's base value, so the 60 has to reach
    // the camera before the timers are built.
    Frame();  // the camera shows 60
    auto in = std::make_shared<CameraScaleTimer>(0.0f, 30.0f, 0.2f);
    // Has to be built after the zoom-in, whose constructor stores the value this one loads.
    auto back = std::make_shared<CameraScaleTimer>(0.4f, 0.2f);
    EXPECT_FLOAT_EQ(back->targetFov(), 60.0f) << "what the zoom-in saved from the camera";
    EXPECT_FLOAT_EQ(back->startFov(), 60.0f) << "taken at construction, not when its delay ends";
    timers.AddTimer(in);
    timers.AddTimer(back);
    std::vector<float> written;
    for (int i = 0; i < 8; ++i) {
        timers.OnUpdate(0.1f);
        written.push_back(module.Fov());
    }
    // The way in writes 60, 45 and 30 in its three steps. The way back waits out its 0.4 s and
    // first writes in the fifth, at index 4; with start and target both 60, its later steps write
    // 60 as well.
    EXPECT_NEAR(written[2], 30.0f, 1e-3f);
    EXPECT_NEAR(written[4], 60.0f, 1e-3f) << "the way back's first step writes its start";
    EXPECT_NEAR(written.back(), 60.0f, 1e-3f);
    EXPECT_TRUE(back->IsFinish());
}

TEST_F(CameraTimerTest, ShakeSwaysAlongTheCameraAndEndsAtZero) {
    // One cycle a second stepped a quarter at a time: sin 0, 90, 180 degrees, then the end.
    timers.AddTimer(std::make_shared<CameraShakeTimer>(0.0f, 0.5f, eShakeType::LeftAndRight, 2.0f, 1.0f, 0.0f));
    // The third value comes from the end of the shake and not from the sine, as 0.5 s elapsed is
    // no longer below the duration.
    const float xs[] = {0.0f, 2.0f, 0.0f};
    for (float x : xs) {
        timers.OnUpdate(0.25f);
        ExpectVec(module.ParentPosOffset(), {x, 0, 0});
    }
    EXPECT_TRUE(timers.Timers.empty() || timers.Timers.front()->IsFinish());
}

TEST_F(CameraTimerTest, ShakeAmplitudeStopsAtZeroFromTheSideItStartedOn) {
    struct Case {
        float amplitude, acceleration;
        std::vector<float> amplitudes;  // after each 0.25 s step
    } cases[] = {
        {1.0f, 0.0f, {1.0f, 1.0f, 1.0f}},
        {1.0f, -2.0f, {0.5f, 0.0f, 0.0f}},
        {-1.0f, 2.0f, {-0.5f, 0.0f, 0.0f}},
        {1.0f, 1.0f, {1.25f, 1.5f, 1.75f}},
    };
    for (const Case& c : cases) {
        // The trace number tells the cases apart: 10, 8, -8 and 11.
        SCOPED_TRACE(c.amplitude * 10 + c.acceleration);
        // Ten seconds is far beyond the three steps, so the amplitude changes through the
        // acceleration alone.
        CameraShakeTimer shake(0.0f, 10.0f, eShakeType::UpAndDown, c.amplitude, 1.0f, c.acceleration);
        for (float want : c.amplitudes) {
            shake.Do(0.25f);
            EXPECT_FLOAT_EQ(shake.amplitude(), want);
        }
    }
}

TEST_F(CameraTimerTest, ShakeTypesWriteTheirOwnOffsetOnly) {
    camera->transform()->parent()->SetRotation(engine::Quaternion::Euler(0, 90, 0));  // right is -z
    struct Case {
        int type;
        Vector3 offset;  // after the 90-degree step
        float fovOffset;
    } cases[] = {
        {0, {0, 0, -1}, 0.0f},
        {1, {0, 1, 0}, 0.0f},
        {5, {0, 1, 0}, 0.0f},  // any other value acts as up and down
        {2, {0, 0, 0}, 60.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // The module is shared by the cases, so both offsets are cleared; otherwise a value left
        // by the case before could pass for a write of this one.
        module.SetParentPosOffset(Vector3::zero());
        module.SetFovOffset(0.0f);
        CameraShakeTimer shake(0.0f, 10.0f, static_cast<eShakeType>(c.type), 1.0f, 1.0f, 0.0f);
        shake.Do(0.25f);
        ExpectVec(module.ParentPosOffset(), Vector3::zero(), "the first step writes sin 0");
        // The clock now stands at 0.25 s, a quarter of the one-second cycle, so the sine is 1 and
        // the offset is the full amplitude. The pulse type multiplies that by the camera's 60
        // degrees.
        shake.Do(0.25f);
        ExpectVec(module.ParentPosOffset(), c.offset);
        EXPECT_NEAR(module.FovOffset(), c.fovOffset, 1e-3f);
        shake.Stop();
        ExpectVec(module.ParentPosOffset(), Vector3::zero());
        EXPECT_FALSE(shake.IsFinish()) << "the shake's stop only zeroes the offset";
    }
}

TEST_F(CameraTimerTest, WithoutTheModuleTimersStepHarmlessly) {
    moduleFound = false;
    CameraShakeTimer shake(0.0f, 1.0f, eShakeType::LeftAndRight, 1.0f, 1.0f, 0.0f);
    CameraScaleTimer zoom(0.0f, 30.0f, 0.1f);
    // Without a module the zoom still keeps time: its second step finds 0.1 s elapsed and finishes
    // it, though no field of view was written.
    for (int i = 0; i < 3; ++i) {
        shake.Do(0.25f);
        zoom.Do(0.1f);
    }
    shake.Stop();
    EXPECT_TRUE(zoom.IsFinish());
}

// The timeline's commands: one timeline frame of time per frame the timeline plays.
TEST_F(CameraTimerTest, CommandsFeedTheirTimersOneTimelineFramePerFrame) {
    // Ten frames a second makes a timeline frame 0.1 s, which keeps the expected values round.
    OrbitCmtTimeLineCtrl::FRAME_RATE = 10;
    auto* timeline = engine::GameObject::Create("Timeline")->AddComponent<OrbitCmtTimeLineCtrl>();
    auto play = [&](OrbitCmtBase& cmd) {
        std::vector<float> fovs;
        cmd.OnStart(*timeline);
        // The end frame is played too, so frames 0 to 10 give eleven steps. The extra one lets a
        // timer that fills the command reach its end value before OnStop drops it.
        for (int f = cmd.StartFrame; f <= cmd.EndFrame; ++f) {
            cmd.OnFrame(*timeline, f);
            fovs.push_back(module.Fov());
        }
        cmd.OnStop(*timeline);
        return fovs;
    };
    struct Case {
        float in, out;      // motion times; both 0: half the command's second each
        int frame;          // a frame of the way in
        float fov;          // the base fov written then
    } cases[] = {{0.0f, 0.0f, 4, 44.0f}, {0.3f, 0.3f, 3, 40.0f}};
    // With both times 0 the way in lasts 0.5 s, and frame 4 writes 60 - 20 * 0.4 / 0.5 = 44. With
    // 0.3 s, frame 3 is the step that lands on 40.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        module.SetFov(60.0f);
        Frame();
        OrbitCmtCameraZoom zoom;
        zoom.StartFrame = 0;
        zoom.EndFrame = 10;  // one second
        zoom.TargetFov = 40.0f;
        zoom.ZoomInTime = c.in;
        zoom.ZoomOutTime = c.out;
        const auto fovs = play(zoom);
        EXPECT_NEAR(fovs[c.frame], c.fov, 1e-3f);
        EXPECT_NEAR(fovs.back(), 60.0f, 1e-3f) << "back on the saved fov at the command's end";
    }

    OrbitCmtCameraShake shake;
    shake.StartFrame = 0;
    shake.EndFrame = 5;
    shake.ShakeType = eShakeType::UpAndDown;
    shake.Amplitude = 1.0f;
    // A frame advances this sine by 90 degrees, so frame 5 would stand at 450 degrees with a full
    // offset. A zero there shows that the end of the shake wrote it.
    shake.Frequency = 2.5f;
    play(shake);
    ExpectVec(module.ParentPosOffset(), Vector3::zero(), "a shake leaves the offset at zero");
    // The rate is static and outlives the test; the next one counts on 30 frames a second.
    OrbitCmtTimeLineCtrl::FRAME_RATE = 30;
}

// A zoom command inside a timeline the timeline module plays on the scaled logic steps (one
// timeline frame every second 1/60 s step), with the module's late pass after each frame.
TEST_F(CameraTimerTest, AZoomCommandPlaysInsideATimeline) {
    TimelineModule timelines;
    auto* timeline = engine::GameObject::Create("Cutscene")->AddComponent<OrbitCmtTimeLineCtrl>();
    timeline->Length = 30;
    timeline->SetReleaseFunc(GameBase::PoolCtrl::ReleaseFunc::From([](engine::GameObject*) { return true; }));
    auto zoom = std::make_shared<OrbitCmtCameraZoom>();
    zoom->StartFrame = 0;
    zoom->EndFrame = 30;
    zoom->TargetFov = 30.0f;
    // At 30 frames a second the way in takes nine frames and the way back starts at 0.7 s, around
    // frame 21, so the check after twelve frames falls in the hold between them.
    zoom->ZoomInTime = 0.3f;
    zoom->ZoomOutTime = 0.3f;
    timeline->TimeLines.push_back(zoom);
    module.SetFov(60.0f);
    Frame();
    timeline->Initialize(nullptr, nullptr, PlayTimeLineMode::DEFAULT_MODE, false, CameraAnimMode::PLAY);
    timeline->Play();
    std::uint64_t step = 0;
    auto steps = [&](int n) {
        for (int i = 0; i < n; ++i) {
            engine::Runtime::Instance().Step(1.0f / 60.0f);
            timelines.OnScaledFixedUpdate(++step);
            module.OnLateUpdate();
        }
    };
    steps(24);  // twelve timeline frames: past the way in
    EXPECT_NEAR(module.Fov(), 30.0f, 1e-3f);
    EXPECT_NEAR(camera->fieldOfView(), 30.0f, 1e-3f) << "written by the late pass";
    // 64 steps make 32 timeline frames, just past the length of 30, so the timeline has stopped by
    // itself.
    steps(40);
    EXPECT_FALSE(timeline->IsPlaying());
    EXPECT_NEAR(camera->fieldOfView(), 60.0f, 1e-3f) << "zoomed back by the end";
}

}  // namespace
