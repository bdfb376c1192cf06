/*
 * Tests the camera helpers, the device adaptations and the render-texture camera registry on the
 * shared camera rig. Expected values are worked out for the design aspect of 1334 to 750, about
 * 1.779, and for screens on either side of it. Screen size, graphics device, acceleration and the
 * registry are global state, so a test sets what it depends on before it builds its objects, and
 * the registry tests begin with a reset.
 */
#include <gtest/gtest.h>

#include "engine/app/Input.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Image.h"
#include "world/cameras/CameraTilt.h"
#include "world/cameras/CameraUtilities.h"
#include "world/cameras/CamerasInstall.h"
#include "world/cameras/RTCameraCtrl.h"
#include "world/characters/RtCameraSeam.h"
#include "world/cameras/testing/CameraFixture.h"

using namespace camtest;

namespace {

using UtilityTest = CameraRigTest;

TEST_F(UtilityTest, ProjectPointMovesOnlyPointsBehindTheNearPlane) {
    engine::Camera* cam = MakeMainCamera("Main", false);
    cam->transform()->SetPosition({0, 0, 10});
    cam->transform()->SetRotation(Quaternion::Euler(0, 90, 0));  // looks along +x
    cam->SetNearClipPlane(1.0f);
    CameraNearPlane plane(cam);
    // One unit of near distance along +x from the camera at (0, 0, 10).
    ExpectVec(plane.Center, {1, 0, 10});
    struct Case {
        Vector3 point;
        bool projected;
        Vector3 result;
    } cases[] = {
        {{-1, 5, 10}, true, {1, 5, 10}},   // 2 units behind: onto the plane, 2 further along forward
        {{3, 0, 12}, false, {0, 0, 0}},    // in front: not projected, result zero
        {{1, 2, 3}, false, {0, 0, 0}},     // on the plane
    };
    for (const Case& c : cases) {
        // Starts away from zero, so a refused point shows that ProjectPoint itself clears the
        // result.
        Vector3 result{9, 9, 9};
        // The point at x = 3 would have to move by -2 and the one on the plane by 0; both are
        // refused, since only a positive distance counts as behind.
        EXPECT_EQ(plane.ProjectPoint(c.point, result), c.projected);
        ExpectVec(result, c.result);
    }
}

TEST_F(UtilityTest, SplitCameraFitsTheDesignAspectOnce) {
    struct Case {
        int width, height;
        float fov;                    // from 45
        float rectX, rectWidth;       // from the full-screen rectangle
    } cases[] = {
        {1500, 750, 45.0f, 0.0553f, 0.8893f},   // 2:1, wider: a centred band
        {750, 1500, 45.0f, 0.0553f, 0.8893f},   // portrait counts as landscape
        {1000, 750, 57.85f, 0.0f, 1.0f},        // 4:3, narrower: a wider view
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        // The resolution has to be in place before the component is added, because Awake does the
        // fitting at once.
        engine::Screen::SetResolution(c.width, c.height, true);
        engine::GameObject* go = engine::GameObject::Create("Split");
        auto* cam = go->AddComponent<engine::Camera>();
        cam->SetFieldOfView(45.0f);
        auto* split = go->AddComponent<AdjustSplitCamera>();  // fits when created
        EXPECT_TRUE(split->isAdjusted());
        // On 4:3 the half-angle tangent grows by 1.779 / 1.333 = 1.334, which takes 45 degrees to
        // 57.85. On the wider screens the angle stays and the rectangle shrinks to 1.779 / 2 =
        // 0.889 of its width.
        EXPECT_NEAR(cam->fieldOfView(), c.fov, 0.01f);
        EXPECT_NEAR(cam->rect().x, c.rectX, 1e-3f);
        EXPECT_NEAR(cam->rect().width, c.rectWidth, 1e-3f);
        // A second fit would show: the band would shrink again to about 0.79, and the 57.85
        // degrees would grow to about 72.8.
        split->Adjust();
        EXPECT_NEAR(cam->rect().width, c.rectWidth, 1e-3f) << "fitted once";
        EXPECT_NEAR(cam->fieldOfView(), c.fov, 0.01f);
    }
}

TEST_F(UtilityTest, FovAdapterWidensANarrowScreenOncePerCamera) {
    struct Case {
        int width, height;
        float fov;  // from 45
    } cases[] = {{1000, 750, 57.85f}, {1500, 750, 45.0f}, {750, 1334, 45.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        engine::Screen::SetResolution(c.width, c.height, true);
        // A new adapter for each case, because GetFovRatio keeps its last ratio when the screen is
        // not narrower, and the 1.334 of the first case would carry over to the others.
        CameraFovAdapter adapter;
        auto* cam = engine::GameObject::Create("Adapted")->AddComponent<engine::Camera>();
        // The component brings the default design size. In the 750x1334 case the screen, taken as
        // landscape, has exactly that aspect, so the ratio stays 1.
        cam->gameObject()->AddComponent<AdjustCamFovCfg>();
        cam->SetFieldOfView(45.0f);
        adapter.OnCameraChange(cam);
        EXPECT_NEAR(cam->fieldOfView(), c.fov, 0.01f);
        // The flag sits on the camera's component, so the second call returns before it computes a
        // ratio.
        adapter.OnCameraChange(cam);
        EXPECT_NEAR(cam->fieldOfView(), c.fov, 0.01f) << "the same camera is never widened twice";
    }
    CameraFovAdapter adapter;
    adapter.OnCameraChange(nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "_kCamera == null"));
}

TEST_F(UtilityTest, TiltAimsAtTheAccelerationChangeAndSettlesWhenStill) {
    engine::Camera* cam = MakeMainCamera();
    cam->gameObject()->AddComponent<GravityCameraCfg>();
    engine::Input::SetAcceleration({0, 0, 0});
    Frame();  // adopted: the filter starts from the present reading
    // The change must come after the adopting frame: a filter seeded with 0.2 would see no
    // difference and aim at no tilt.
    engine::Input::SetAcceleration({0, 0.2f, 0});
    Frame();
    ExpectRot(module.gravityTilt().GetGravityRotate(), Quaternion::Euler(1.0f, 0, 0),
              "0.2 g of change at 5 degrees a unit, reached from the all-zero start");
    // While the reading holds, the smoothed value closes in on it, the difference falls towards
    // zero, and the rotation follows its target back to identity.
    for (int i = 0; i < 300; ++i) Frame();
    ExpectRot(module.gravityTilt().GetGravityRotate(), Quaternion::identity(), "held still: back to neutral");
    ExpectRot(cam->transform()->localRotation(), module.GetFinalRot());
}

TEST_F(UtilityTest, DepthModeFollowsTheComponentsEnabledState) {
    engine::GameObject* go = engine::GameObject::Create("Depth");
    auto* cam = go->AddComponent<engine::Camera>();
    auto* depth = go->AddComponent<CameraDepthMode>();
    // Lets the component's start callbacks run; they and OnEnable ask for the same mode, so their
    // order does not matter.
    Frame();
    EXPECT_EQ(cam->depthTextureMode(), engine::DepthTextureMode::Depth);
    depth->SetEnabled(false);
    EXPECT_EQ(cam->depthTextureMode(), engine::DepthTextureMode::None);
    depth->SetEnabled(true);
    EXPECT_EQ(cam->depthTextureMode(), engine::DepthTextureMode::Depth);
}

TEST_F(UtilityTest, PreviewConnectsItsCameraToTheRawImageWhenItStarts) {
    engine::GameObject* ui = engine::GameObject::Create("Preview");
    auto* image = ui->AddComponent<engine::RawImage>();
    auto* preview = ui->AddComponent<CameraPreview>();
    auto* cam = engine::GameObject::Create("Seen")->AddComponent<engine::Camera>();
    // A null camera is ignored and leaves the reference as it was.
    preview->SetCamera(nullptr);
    preview->SetCamera(cam);  // before the start: no texture yet
    EXPECT_EQ(cam->targetTexture(), nullptr);
    // Start runs in this frame, creates the texture and makes the connection that SetCamera could
    // not make yet.
    Frame();
    engine::RenderTexture* rt = preview->previewTexture();
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->width(), 1920);
    EXPECT_EQ(rt->height(), 1080);
    EXPECT_EQ(rt->depth(), 0);
    EXPECT_EQ(rt->filterMode(), engine::FilterMode::Point);
    EXPECT_EQ(cam->targetTexture(), rt);
    EXPECT_EQ(image->texture(), rt);
}

// ---- render-texture cameras

TEST_F(UtilityTest, RenderTextureCamerasStandApartAndStartOverWhenAllAreGone) {
    RTCameraCtrl::ResetForTests();
    // Asking for an id creates its camera on first use, so these lookups also fill the registry,
    // and their order decides the positions.
    auto x = [](int id) { return RTCameraCtrl::GetRTCamreaObj(id)->transform()->localPosition().x; };
    EXPECT_FLOAT_EQ(x(101), 10.0f);
    EXPECT_FLOAT_EQ(x(102), 20.0f);
    RTCameraCtrl::DeleteRTCameraObj(101);
    // The count does not drop with a deletion: 103 is the third camera made and gets 30, although
    // just one other is left.
    EXPECT_FLOAT_EQ(x(103), 30.0f) << "while one remains: 10 × (count + 1), gaps not reused";
    RTCameraCtrl::DeleteRTCameraObj(102);
    RTCameraCtrl::DeleteRTCameraObj(103);
    RTCameraCtrl::DeleteRTCameraObj(999);  // unknown: ignored
    EXPECT_EQ(RTCameraCtrl::RTCameraCount(), 0);
    // With the registry empty the count began again, so the next camera takes the first place.
    EXPECT_FLOAT_EQ(x(104), 10.0f);

    engine::Camera* cam = RTCameraCtrl::GetRTCamrea(105);
    // The same id must not make a second camera, or the first would stay in the scene without an
    // entry.
    EXPECT_EQ(RTCameraCtrl::GetRTCamrea(105), cam) << "a second call returns the same camera";
    EXPECT_FLOAT_EQ(cam->transform()->localPosition().y, -200.0f);
    EXPECT_FLOAT_EQ(cam->farClipPlane(), 10.0f);
    EXPECT_FLOAT_EQ(cam->nearClipPlane(), 0.3f);
    EXPECT_FLOAT_EQ(cam->fieldOfView(), 45.0f);
    EXPECT_EQ(cam->clearFlags(), engine::CameraClearFlags::SolidColor);
    EXPECT_FALSE(cam->allowHDR());
    EXPECT_FALSE(cam->allowMSAA());
    EXPECT_FALSE(cam->useOcclusionCulling());
    EXPECT_EQ(cam->transform()->parent()->gameObject()->name(), "RTCameraRoot");

    RTCameraCtrl::HideRTCameraObj(105);
    EXPECT_FALSE(cam->gameObject()->activeSelf());
    // Hiding an id that was never registered has to return quietly.
    RTCameraCtrl::HideRTCameraObj(12345);

    // A registered camera whose object went with its scene is not made again: none, and the error.
    engine::Object::DestroyImmediate(cam->gameObject());
    // The entry for 105 outlives its object, so the lookup finds a dead reference, which must give
    // null and not a fresh camera under the same id.
    EXPECT_EQ(RTCameraCtrl::GetRTCamrea(105), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "GetRTCamrea Error:105"));
    EXPECT_EQ(RTCameraCtrl::GetRTCamreaObj(105), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "GetRTCamreaObj Error:105"));
}

TEST_F(UtilityTest, TheDollsRenderTextureSeamIsTheRegistry) {
    RTCameraCtrl::ResetForTests();
    // Fills the seam's functions with the registry's; the calls below go through the seam, and the
    // registry is then inspected directly.
    cameras::InstallRtCameras();
    const world::RtCameraSeam& seam = world::RtCameras();
    engine::Camera* cam = seam.camera(42);
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(seam.cameraObject(42), cam->gameObject());
    EXPECT_EQ(RTCameraCtrl::RTCameraDict().count(42), 1u);
    // Changed after the install, so the seam has to read the depth when asked and not keep a copy
    // from then.
    RTCameraCtrl::texture_depth = 24;
    EXPECT_EQ(seam.textureDepth(), 24);
    seam.deleteCamera(42);
    EXPECT_TRUE(RTCameraCtrl::RTCameraDict().empty());
    // The seam is global too; without this, later tests would find the registry still installed.
    world::ResetRtCameras();
}

TEST_F(UtilityTest, RenderTextureFormatIsTheDevicesOnlyOnOpenGLES3) {
    RTCameraCtrl::ResetForTests();
    struct Case {
        engine::GraphicsDeviceType device;
        engine::RenderTextureFormat want;
    } cases[] = {{engine::GraphicsDeviceType::OpenGLES3, engine::RenderTextureFormat::ARGBHalf},
                 {engine::GraphicsDeviceType::Metal, engine::RenderTextureFormat::ARGB32},
                 {engine::GraphicsDeviceType::Vulkan, engine::RenderTextureFormat::ARGB32}};
    for (const Case& c : cases) {
        engine::GL::SetDeviceType(c.device);
        // The same half-float format is requested on each device, so the difference in the result
        // comes from the device type alone: OpenGL ES 3 keeps it, while Metal and Vulkan get
        // ARGB32.
        RTCameraCtrl::SetRt_texture_format(engine::RenderTextureFormat::ARGBHalf);
        EXPECT_EQ(RTCameraCtrl::rt_texture_format(), c.want);
    }
    // The loop leaves the device on Vulkan, which would otherwise carry over into later tests.
    engine::GL::SetDeviceType(engine::GraphicsDeviceType::OpenGLES3);
}

}  // namespace
