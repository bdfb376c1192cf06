#include "engine/navigation/NavMeshSurface.h"

#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshBuilder.h"

namespace engine {

void NavMeshSurface::OnEnable() {
    if (data_ == nullptr) {
        const Vector3 at = transform()->position();
        // The builder logs why when the rectangle is empty or the settings refuse it.
        data_ = NavMeshBuilder::BuildNavMeshData(NavMeshBuildSettings{},
                                                 {NavMeshBuildSource::Plane(at, size_.x, size_.y)});
        if (data_ == nullptr) return;
    }
    instance_ = NavMesh::AddNavMeshData(data_);
}

void NavMeshSurface::OnDisable() {
    // A surface whose mesh another one replaced has nothing of its own to remove.
    if (instance_.valid()) NavMesh::RemoveNavMeshData(instance_);
    instance_ = {};
}

}  // namespace engine
