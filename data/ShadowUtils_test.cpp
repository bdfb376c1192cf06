/*
 * Takes one camera through three fits in a row: an unrotated view, a view straight down and a box
 * of no size. Each fit starts from the position the previous one left, so the checks also show
 * that earlier placement has no effect.
 */
#include "data/ShadowUtils.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/testing/TestSupport.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"

namespace {

using Assets::Script::Utils::ShadowUtils;
using engine::Bounds;
using engine::Vector3;

using ShadowUtilsTest = engine::EngineTest;

void ExpectNear(const Vector3& got, const Vector3& want) {
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
    EXPECT_NEAR(got.z, want.z, 1e-4f);
}

TEST_F(ShadowUtilsTest, CameraBacksOffAndFramesTheBox) {
    auto* camera = engine::GameObject::Create("light")->AddComponent<engine::Camera>();
    // The half extents are 2, 1 and 3, so the size is 1, the aspect 2 / 1, and the camera stands 3
    // behind the centre with 6 units of depth ahead.
    ShadowUtils::SetLightCamera(Bounds(Vector3(0, 0, 0), Vector3(4, 2, 6)), camera);
    ExpectNear(camera->transform()->position(), Vector3(0, 0, -3));
    EXPECT_TRUE(camera->orthographic());
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 1);
    EXPECT_FLOAT_EQ(camera->aspect(), 2);
    EXPECT_FLOAT_EQ(camera->nearClipPlane(), 0);
    EXPECT_FLOAT_EQ(camera->farClipPlane(), 6);

    // Looking straight down: the box's depth runs along world y, its height along world z.
    camera->transform()->SetRotation(engine::Quaternion::Euler(90, 0, 0));
    ShadowUtils::SetLightCamera(Bounds(Vector3(10, 0, 0), Vector3(4, 2, 6)), camera);
    ExpectNear(camera->transform()->position(), Vector3(10, 1, 0));
    // Half of the z size 6 is now the half height, x still gives the half width 2, and the y size
    // 2 becomes the far distance.
    EXPECT_NEAR(camera->orthographicSize(), 3, 1e-4f);
    EXPECT_NEAR(camera->aspect(), 2.0f / 3.0f, 1e-4f);
    EXPECT_NEAR(camera->farClipPlane(), 2, 1e-4f);

    camera->transform()->SetRotation(engine::Quaternion::identity());
    // All corner depths are 0, so the camera stays at the centre and the fallback values apply.
    ShadowUtils::SetLightCamera(Bounds(Vector3(1, 2, 3), Vector3(0, 0, 0)), camera);
    ExpectNear(camera->transform()->position(), Vector3(1, 2, 3));
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 1);
    EXPECT_FLOAT_EQ(camera->farClipPlane(), 0.1f);
}

}  // namespace
