#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"
#include "engine/navigation/NavMesh.h"

namespace engine {

class NavMeshData;

// The walkable ground a scene brings with it: a level rectangle of `size` (along x and z) at the
// object's world position, built into a nav mesh when the component is enabled and made the
// active mesh; disabling it (its scene hidden or unloaded) removes that mesh again. Buildings
// and walls cut it as carving obstacles (NavMeshObstacle). The mesh is built once and kept, so
// enabling again restores it without a rebuild; moving the object afterwards does not move it.
class NavMeshSurface final : public Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

    const Vector2& size() const { return size_; }
    void SetSize(const Vector2& s) { size_ = s; }
    bool active() const { return instance_.valid(); }

private:
    Vector2 size_{10.0f, 10.0f};
    std::shared_ptr<NavMeshData> data_;
    NavMeshDataInstance instance_;
};

}  // namespace engine
