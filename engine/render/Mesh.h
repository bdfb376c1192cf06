#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/RenderAsset.h"

namespace engine {

// Vertices and triangles in the object's local space: enough to draw bounds from and to build
// walkable geometry on.
class Mesh : public Object {
public:
    Mesh() = default;
    static std::shared_ptr<Mesh> Create(std::string name = {});
    // An axis-aligned box of the given size centred on the origin (12 triangles).
    static std::shared_ptr<Mesh> CreateBox(const Vector3& size);
    // A flat square on the XZ plane facing up (2 triangles).
    static std::shared_ptr<Mesh> CreatePlane(float width, float depth);

    const std::vector<Vector3>& vertices() const { return vertices_; }
    // Recomputes the bounds, as assigning vertices does in the engine.
    void SetVertices(std::vector<Vector3> vertices);
    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    const std::vector<int>& triangles() const { return triangles_; }
    // Refused (error logged, unchanged) when the count is not a multiple of 3 or an index lies
    // outside the vertices.
    bool SetTriangles(std::vector<int> triangles);
    const std::vector<Vector3>& normals() const { return normals_; }
    void SetNormals(std::vector<Vector3> normals) { normals_ = std::move(normals); }
    const std::vector<Vector2>& uv() const { return uv_; }
    void SetUV(std::vector<Vector2> uv) { uv_ = std::move(uv); }
    const std::vector<Color>& colors() const { return colors_; }
    void SetColors(std::vector<Color> colors) { colors_ = std::move(colors); }

    const Bounds& bounds() const { return bounds_; }
    void SetBounds(const Bounds& b) { bounds_ = b; }
    void RecalculateBounds();
    void RecalculateNormals();
    void Clear();

private:
    friend class MeshFilter;  // copies a shared mesh on first access

    std::vector<Vector3> vertices_;
    std::vector<int> triangles_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uv_;
    std::vector<Color> colors_;
    Bounds bounds_;
};

// Holds the mesh a renderer draws. `mesh()` copies a shared mesh on first access, as the engine
// does, so that editing it leaves the asset alone.
class MeshFilter : public Component {
public:
    Mesh* sharedMesh() const { return mesh_.get(); }
    void SetSharedMesh(Mesh* mesh);
    Mesh* mesh();
    void SetMesh(Mesh* mesh) { SetSharedMesh(mesh); }

private:
    AssetHandle<Mesh> mesh_;
    bool instanced_ = false;
};

}  // namespace engine
