/*
 * Checks the camera maths, camera selection, visibility marking and render records against a
 * simulated 200 by 100 screen, plus the device's projection conventions. The camera tests share a
 * fixture that installs the screen size, and a helper that poses a new object and adds a camera to
 * it. Expected pixels are worked out by hand from that size, so changing it breaks most of the
 * numbers below. Screen size and device type are process-wide state, which is why tests put them
 * back after changing them.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/testing/TestSupport.h"
#include "engine/math/Mathf.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderLoop.h"
#include "engine/render/ScreenSize.h"

namespace engine {
namespace {

// Compares by component with an absolute tolerance. EXPECT rather than ASSERT lets the remaining
// axes report too when one is off.
void ExpectNear(const Vector3& a, const Vector3& b, float tol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// Gives the tests a fixed screen of aspect 2, so horizontal half-extents are twice the vertical
// ones.
class CameraTest : public EngineTest {
protected:
    void SetUp() override { ScreenSize::SetProvider([] { return ScreenSize::Size{200, 100}; }); }
    void TearDown() override {
        // The provider outlives a single test, so it is removed here; this also undoes a provider
        // that a test body installed itself.
        ScreenSize::SetProvider(nullptr);
        EngineTest::TearDown();
    }
    Camera* MakeCamera(const Vector3& pos, const Vector3& euler, const char* name = "Cam") {
        auto* go = GameObject::Create(name);
        go->transform()->SetPosition(pos);
        go->transform()->SetEulerAngles(euler);
        return go->AddComponent<Camera>();
    }
};

// Converts a world point to screen and viewport space and back, so an error in either direction
// shows up without precomputed pixels.
TEST_F(CameraTest, ScreenAndWorldConversionsRoundTripForBothLenses) {
    struct Case {
        bool ortho;
        Vector3 pos, euler;
        Rect rect;
        Vector3 world;
    };
    // The cases cover a plain and a rotated perspective view, an orthographic view looking
    // straight down, and one of each lens with a partial viewport, where a forgotten rect offset
    // would show.
    const Case cases[] = {
        {false, {0, 0, -10}, {0, 0, 0}, {0, 0, 1, 1}, {1.5f, -2.0f, 3.0f}},
        {false, {3, 4, 5}, {30, 200, 10}, {0, 0, 1, 1}, {-4.0f, 2.0f, -3.0f}},
        {true, {0, 10, 0}, {90, 0, 0}, {0, 0, 1, 1}, {2.0f, 0.0f, 1.0f}},
        {true, {1, 2, 3}, {-20, 45, 0}, {0.25f, 0.1f, 0.5f, 0.8f}, {3.0f, 1.0f, 8.0f}},
        {false, {0, 0, 0}, {0, 0, 0}, {0.5f, 0, 0.5f, 1}, {1.0f, 1.0f, 20.0f}},
    };
    for (const auto& c : cases) {
        Camera* cam = MakeCamera(c.pos, c.euler);
        cam->SetOrthographic(c.ortho);
        cam->SetRect(c.rect);
        const Vector3 screen = cam->WorldToScreenPoint(c.world);
        // z is the distance along the camera's forward axis, in world units.
        const Transform* t = cam->transform();
        // In the first case the camera sits at z = -10 looking along +z, so a point at z = 3 must
        // give 3 - (-10) = 13.
        EXPECT_NEAR(screen.z, Vector3::Dot(c.world - t->position(), t->forward()), 1e-3f);
        ExpectNear(cam->ScreenToWorldPoint(screen), c.world, 2e-3f);
        const Vector3 viewport = cam->WorldToViewportPoint(c.world);
        ExpectNear(cam->ViewportToWorldPoint(viewport), c.world, 2e-3f);
        // Screen and viewport points must share the same z, since ExpectNear compares that
        // component as well.
        ExpectNear(cam->ScreenToViewportPoint(screen), viewport, 1e-4f);
        // A custom projection equal to the built-in one goes through the matrix inverse.
        cam->SetProjectionMatrix(cam->projectionMatrix());
        // The tolerance is 5e-2 instead of 2e-3 because inverting a projection matrix in floats
        // loses precision.
        ExpectNear(cam->ViewportToWorldPoint(viewport), c.world, 5e-2f);
        cam->ResetProjectionMatrix();
    }
}

TEST_F(CameraTest, KnownPointsLandOnKnownPixels) {
    Camera* cam = MakeCamera({0, 0, -10}, {0, 0, 0});
    cam->SetFieldOfView(90.0f);
    // Screen origin is the bottom-left corner; the view centre is the middle pixel.
    ExpectNear(cam->WorldToScreenPoint({0, 0, 0}), {100, 50, 10}, 1e-3f);
    // With a 90 degree vertical view, y = distance reaches the top edge, x = 2 * distance the right.
    ExpectNear(cam->WorldToScreenPoint({20, 10, 0}), {200, 100, 10}, 1e-2f);
    // The mirrored point lands on the opposite corner, pixel (0, 0), at the same distance of 10.
    ExpectNear(cam->WorldToScreenPoint({-20, -10, 0}), {0, 0, 10}, 1e-2f);

    cam->SetOrthographic(true);
    // The orthographic size is half the view height: 5 units up reach the top edge, and 5 * 2 = 10
    // units sideways reach the right edge.
    cam->SetOrthographicSize(5.0f);
    // Depth does not affect x and y here; it only changes the reported z, 3 + 10 = 13.
    ExpectNear(cam->WorldToScreenPoint({10, 5, 3}), {200, 100, 13}, 1e-3f);
    ExpectNear(cam->WorldToScreenPoint({-10, 0, 0}), {0, 50, 10}, 1e-3f);
}

TEST_F(CameraTest, ScreenPointRayStartsOnNearPlaneThroughThePixel) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    cam->SetFieldOfView(90.0f);
    // With the camera at the origin, the near distance is directly the z of the ray origins
    // expected below.
    cam->SetNearClipPlane(0.5f);
    Ray centre = cam->ScreenPointToRay({100, 50, 0});
    ExpectNear(centre.origin(), {0, 0, 0.5f}, 1e-5f);
    ExpectNear(centre.direction(), {0, 0, 1}, 1e-5f);
    // Pixel y = 100 is the top edge, half of the 90 degree view above the axis, so the ray climbs
    // at 45 degrees.
    Ray top = cam->ScreenPointToRay({100, 100, 0});
    ExpectNear(top.direction(), Vector3(0, 1, 1).normalized(), 1e-4f);

    // Orthographic rays are parallel to the view axis and start at the pixel's place.
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(5.0f);
    Ray corner = cam->ScreenPointToRay({200, 100, 0});
    // The top right pixel lies at the half-extents (10, 5), and the ray starts on the near plane
    // at 0.5.
    ExpectNear(corner.origin(), {10, 5, 0.5f}, 1e-4f);
    ExpectNear(corner.direction(), {0, 0, 1}, 1e-5f);

    // A turned camera: the centre ray follows its forward axis.
    cam->transform()->SetEulerAngles({0, 90, 0});
    // A yaw of 90 degrees turns the forward axis from +z to +x.
    ExpectNear(cam->ViewportPointToRay({0.5f, 0.5f, 0}).direction(), {1, 0, 0}, 1e-5f);
}

TEST_F(CameraTest, PixelRectFollowsViewportRectScreenAndTarget) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
    // The right half of the screen is 100 by 100 pixels starting at x = 100, so the derived aspect
    // drops from 2 to 1.
    cam->SetRect({0.5f, 0.0f, 0.5f, 1.0f});
    EXPECT_EQ(cam->pixelRect(), Rect(100, 0, 100, 100));
    EXPECT_EQ(cam->pixelWidth(), 100);
    EXPECT_FLOAT_EQ(cam->aspect(), 1.0f);
    // A point on the view axis lands in the middle of the camera's own rectangle, 100 + 100 / 2 =
    // 150, not in the middle of the screen.
    ExpectNear(cam->WorldToScreenPoint({0, 0, 5}), {150, 50, 5}, 1e-3f);

    // Rectangles reaching off the target are clipped to it.
    cam->SetRect({0.75f, -0.5f, 0.5f, 1.0f});
    // Unclipped, x would run from 150 to 250 and y from -50 to 50; cutting to 200 by 100 leaves 50
    // by 50 at (150, 0).
    EXPECT_EQ(cam->pixelRect(), Rect(150, 0, 50, 50));

    cam->SetRect({0, 0, 1, 1});
    auto rt = RenderTexture::Create(64, 32, 16);
    cam->SetTargetTexture(rt.get());
    EXPECT_EQ(cam->pixelRect(), Rect(0, 0, 64, 32));
    // An explicit aspect wins over the one derived from the pixel rectangle until it is reset,
    // after which 64 / 32 = 2 returns.
    cam->SetAspect(3.0f);
    EXPECT_FLOAT_EQ(cam->aspect(), 3.0f);
    cam->ResetAspect();
    EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);

    // The screen size comes from the installed provider.
    cam->SetTargetTexture(nullptr);
    // The camera is not told about the new size, so this passes only if the size is read again on
    // request.
    ScreenSize::SetProvider([] { return ScreenSize::Size{750, 1334}; });
    EXPECT_EQ(cam->pixelHeight(), 1334);
}

TEST_F(CameraTest, CopyFromTakesEverySettingAndTheWorldPose) {
    Camera* source = MakeCamera({3, 4, 5}, {10, 20, 0}, "Source");
    source->SetFieldOfView(33.0f);
    source->SetOrthographic(true);
    source->SetOrthographicSize(7.0f);
    source->SetNearClipPlane(0.5f);
    source->SetFarClipPlane(50.0f);
    source->SetRect({0.1f, 0.2f, 0.5f, 0.6f});
    source->SetDepth(4.0f);
    source->SetCullingMask(0x30);
    source->SetClearFlags(CameraClearFlags::Depth);
    source->SetAllowHDR(false);
    source->SetAllowMSAA(false);
    source->SetDepthTextureMode(DepthTextureMode::Depth);
    Camera* copy = MakeCamera({}, {}, "Copy");
    // A null source must leave the settings alone, shown by the field of view staying at 60.
    copy->CopyFrom(nullptr);
    EXPECT_FLOAT_EQ(copy->fieldOfView(), 60.0f);
    copy->CopyFrom(source);
    EXPECT_FLOAT_EQ(copy->fieldOfView(), 33.0f);
    EXPECT_TRUE(copy->orthographic());
    EXPECT_FLOAT_EQ(copy->orthographicSize(), 7.0f);
    EXPECT_FLOAT_EQ(copy->nearClipPlane(), 0.5f);
    EXPECT_FLOAT_EQ(copy->farClipPlane(), 50.0f);
    EXPECT_FLOAT_EQ(copy->rect().width, 0.5f);
    EXPECT_FLOAT_EQ(copy->depth(), 4.0f);
    EXPECT_EQ(copy->cullingMask(), 0x30);
    EXPECT_EQ(copy->clearFlags(), CameraClearFlags::Depth);
    EXPECT_FALSE(copy->allowHDR());
    EXPECT_FALSE(copy->allowMSAA());
    EXPECT_EQ(copy->depthTextureMode(), DepthTextureMode::Depth);
    EXPECT_NEAR((copy->transform()->position() - Vector3(3, 4, 5)).magnitude(), 0.0f, 1e-5f);
    // The dot product of two unit quaternions nears 1 when their orientations agree, which avoids
    // comparing Euler angles.
    EXPECT_GT(Quaternion::Dot(copy->transform()->rotation(), Quaternion::Euler(10, 20, 0)), 0.9999f);
}

// Follows one list of enabled cameras through tagging, disabling, deactivating and destroying; the
// order in which cameras become enabled decides which tagged one wins.
TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* untagged = MakeCamera({}, {}, "Untagged");
    Camera* first = MakeCamera({}, {}, "First");
    Camera* second = MakeCamera({}, {}, "Second");
    // Existing cameras are not enough: without the tag there is no main camera.
    EXPECT_EQ(Camera::main(), nullptr);
    first->gameObject()->SetTag("MainCamera");
    second->gameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), first);
    // The count includes the untagged camera, as the tag matters only for main().
    EXPECT_EQ(Camera::allCamerasCount(), 3);

    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    EXPECT_EQ(Camera::allCamerasCount(), 2);
    // Deactivating the object takes its camera out just as disabling the component does.
    second->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // Re-enabled cameras go to the end of the order.
    first->SetEnabled(true);
    second->gameObject()->SetActive(true);
    // First was enabled again before second, so the order is now untagged, first, second.
    EXPECT_EQ(Camera::main(), first);
    Object::DestroyImmediate(first->gameObject());
    EXPECT_EQ(Camera::main(), second);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{untagged, second}));
}

// Runs whole frames through the runtime and checks which boxes are marked visible, then that the
// marks are cleared once no camera renders.
TEST_F(CameraTest, FramePassRendersCamerasAndMarksWhatTheySee) {
    Camera* cam = MakeCamera({0, 0, -10}, {0, 0, 0});
    // Only layer 0 passes, which is what hides the box placed on layer 3.
    cam->SetCullingMask(1 << 0);
    auto mesh = Mesh::CreateBox(Vector3::one());
    auto makeBox = [&](const char* name, const Vector3& pos, int layer) {
        auto* go = GameObject::Create(name);
        go->transform()->SetPosition(pos);
        go->SetLayer(layer);
        go->AddComponent<MeshFilter>()->SetSharedMesh(mesh.get());
        return go->AddComponent<MeshRenderer>();
    };
    MeshRenderer* inView = makeBox("InView", {0, 0, 0}, 0);
    // The camera stands at z = -10, so z = -20 is behind it.
    MeshRenderer* behind = makeBox("Behind", {0, 0, -20}, 0);
    MeshRenderer* aside = makeBox("Aside", {100, 0, 0}, 0);
    // Shares its position with InView, so only the layer can make the results differ.
    MeshRenderer* culled = makeBox("Culled", {0, 0, 0}, 3);
    // At distance 10 with a 60 degree view and aspect 2, the right edge is at 10 * 0.577 * 2 =
    // 11.55. The unit box centred there spans about 11.05 to 12.05, which a test of centres alone
    // could miss.
    MeshRenderer* edge = makeBox("Edge", {10.0f * std::tan(30.0f * Mathf::Deg2Rad) * 2.0f, 0, 0}, 0);

    int pre = 0;
    // Declared after the counter it writes, so the subscription is destroyed first. The current
    // camera is set during the callback and null again after the step.
    auto sub = Camera::onPreRender().SubscribeScoped([&](Camera* c) {
        EXPECT_EQ(c, cam);
        EXPECT_EQ(Camera::current(), cam);
        ++pre;
    });
    Runtime::Instance().Step(0.02f);
    EXPECT_EQ(pre, 1);
    EXPECT_EQ(cam->renderCount(), 1);
    EXPECT_EQ(Camera::current(), nullptr);
    EXPECT_TRUE(inView->isVisible());
    EXPECT_FALSE(behind->isVisible());
    EXPECT_FALSE(aside->isVisible());
    EXPECT_FALSE(culled->isVisible());
    EXPECT_TRUE(edge->isVisible());  // half inside the right edge

    inView->SetEnabled(false);
    cam->SetEnabled(false);
    Runtime::Instance().Step(0.02f);
    EXPECT_EQ(cam->renderCount(), 1);
    EXPECT_FALSE(inView->isVisible());
    EXPECT_FALSE(edge->isVisible());  // no camera, nothing seen
}

TEST_F(CameraTest, RenderIntoTargetRecordsTheClearColour) {
    Camera* cam = MakeCamera({}, {});
    auto rt = RenderTexture::Create(8, 8, 0);
    cam->SetTargetTexture(rt.get());
    cam->SetClearFlags(CameraClearFlags::SolidColor);
    cam->SetBackgroundColor(Color::red());
    // Renders immediately, without stepping a frame.
    cam->Render();
    EXPECT_EQ(rt->renderCount(), 1);
    EXPECT_EQ(rt->contentColor(), Color::red());
    // Depth-only clears keep what was there.
    cam->SetClearFlags(CameraClearFlags::Depth);
    // Blue differs from the stored red, so an unwanted colour clear would be noticed.
    cam->SetBackgroundColor(Color::blue());
    cam->Render();
    EXPECT_EQ(rt->contentColor(), Color::red());
    // A destroyed target reads as none.
    Object::DestroyImmediate(rt.get());
    // The shared pointer still holds the C++ object here, so the camera must go by the engine's
    // destroyed state, not by memory being freed.
    EXPECT_EQ(cam->targetTexture(), nullptr);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(CameraTest, ARenderRecordsTheActiveObjectsItsMaskPassesInHierarchyOrder) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    // The mask is 32 + 256 = 288, passing layers 5 and 8.
    cam->SetCullingMask((1 << 5) | (1 << 8));
    auto make = [](const char* name, int layer, GameObject* parent) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        if (parent) go->transform()->SetParent(parent->transform(), false);
        return go;
    };
    GameObject* a = make("A", 5, nullptr);
    // Its parent passes the mask and it does not, so layers are tested per object rather than
    // inherited.
    make("A1", 0, a);                       // masked out
    GameObject* a2 = make("A2", 8, a);
    // Layer 5 would pass, so being inactive is the only reason for its absence.
    make("A2x", 5, a2)->SetActive(false);   // inactive
    GameObject* a3 = make("A3", 5, a);
    GameObject* b = make("B", 8, nullptr);
    cam->Render();
    std::vector<std::string> drawn;
    for (const auto& go : cam->renderedObjects()) drawn.push_back(go.get()->name());
    // A parent precedes its children, and the whole subtree of A comes before the next root, B.
    EXPECT_EQ(drawn, (std::vector<std::string>{"A", "A2", "A3", "B"}));
    (void)a3;
    (void)b;
    cam->SetCullingMask(0);
    cam->Render();
    EXPECT_TRUE(cam->renderedObjects().empty()) << "each render records afresh";
}

// Uses no fixture, so it relies on the device type being OpenGLES3 at the start and restores it
// itself.
TEST(GLTest, TheDeviceTypeDecidesTheProjectionConvention) {
    const Matrix4x4 p = Matrix4x4::Perspective(60.0f, 1.5f, 0.3f, 1000.0f);
    EXPECT_EQ(GL::deviceType(), GraphicsDeviceType::OpenGLES3);
    EXPECT_EQ(GL::GetGPUProjectionMatrix(p, true), p) << "the OpenGL family takes it as it is";
    GL::SetDeviceType(GraphicsDeviceType::Vulkan);
    const Matrix4x4 screen = GL::GetGPUProjectionMatrix(p, false);
    const Matrix4x4 texture = GL::GetGPUProjectionMatrix(p, true);
    // Restored before the remaining checks, as the results are already held in local matrices.
    GL::SetDeviceType(GraphicsDeviceType::OpenGLES3);
    // Near maps to depth 1 and far to 0 (reversed 0..1); a texture target flips y.
    auto depthAt = [&](const Matrix4x4& m, float z) {
        // The projection looks along negative z, so a point at distance z in front of the camera
        // has view coordinate -z.
        const Vector4 clip = m * Vector4(0.0f, 0.0f, -z, 1.0f);
        return clip.z / clip.w;
    };
    EXPECT_NEAR(depthAt(screen, 0.3f), 1.0f, 1e-4f);
    EXPECT_NEAR(depthAt(screen, 1000.0f), 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(screen(1, 1), p(1, 1));
    EXPECT_FLOAT_EQ(texture(1, 1), -p(1, 1));
}

}  // namespace
}  // namespace engine
