#pragma once

// For this folder's tests only: a 24 × 24 floor with a 4 × 4 × 2 box standing in its middle, and a
// fixture that removes the mesh and resets the engine after each test.
#include <cmath>
#include <vector>

#include "engine/core/testing/TestSupport.h"
#include "engine/math/testing/TestSupport.h"
#include "engine/navigation/NavMesh.h"

namespace engine {

inline std::vector<NavMeshBuildSource> FloorWithBox() {
    return {NavMeshBuildSource::Plane(Vector3::zero(), 24.0f, 24.0f),
            NavMeshBuildSource::Box({0.0f, 1.0f, 0.0f}, {4.0f, 2.0f, 4.0f})};
}

inline constexpr float kNavTestDt = 1.0f / 60.0f;

class NavTest : public EngineTest {
protected:
    // Frames of 1/60 s covering `seconds`.
    static void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(std::lround(seconds / kNavTestDt)); i < n; ++i) {
            Runtime::Instance().Step(kNavTestDt);
        }
    }

    void SetUp() override {
        data_ = NavMeshBuilder::BuildNavMeshData(NavMeshBuildSettings{}, FloorWithBox());
        ASSERT_NE(data_, nullptr);
        instance_ = NavMesh::AddNavMeshData(data_);
    }
    void TearDown() override {
        NavMesh::RemoveAllNavMeshData();
        EngineTest::TearDown();
    }
    std::shared_ptr<NavMeshData> data_;
    NavMeshDataInstance instance_;
};


}  // namespace engine
