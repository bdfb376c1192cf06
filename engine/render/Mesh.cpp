/*
 * Builds box and plane meshes, stores geometry, and derives bounds and normals from it. Vertices
 * have to be set before triangles, because SetTriangles checks each index against the current
 * vertex count, and normals are worked out from both. MeshFilter hands out either the shared mesh
 * or a private copy that replaces it in the filter.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Debug.h"

namespace engine {

std::shared_ptr<Mesh> Mesh::Create(std::string name) {
    auto mesh = Object::Create<Mesh>();
    mesh->SetName(std::move(name));
    return mesh;
}

std::shared_ptr<Mesh> Mesh::CreateBox(const Vector3& size) {
    auto mesh = Create("Cube");
    const Vector3 h = size * 0.5f;
    std::vector<Vector3> v;
    // The bits of i choose the corner: bit 0 the x side, bit 1 y, bit 2 z. For i = 5 (binary 101)
    // the corner is (+x, -y, +z). The triangle indices below rely on this numbering.
    for (int i = 0; i < 8; ++i) v.emplace_back(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
    mesh->SetVertices(std::move(v));
    // Clockwise seen from outside: the engine's front faces.
    mesh->SetTriangles({0, 2, 3, 0, 3, 1, 4, 5, 7, 4, 7, 6, 0, 4, 6, 0, 6, 2,
                        1, 3, 7, 1, 7, 5, 2, 6, 7, 2, 7, 3, 0, 1, 5, 0, 5, 4});
    // The faces share these 8 vertices, so normals are blended across the edges rather than flat
    // per face.
    mesh->RecalculateNormals();
    return mesh;
}

std::shared_ptr<Mesh> Mesh::CreatePlane(float width, float depth) {
    auto mesh = Create("Plane");
    const float hx = width * 0.5f, hz = depth * 0.5f;
    mesh->SetVertices({{-hx, 0, -hz}, {hx, 0, -hz}, {-hx, 0, hz}, {hx, 0, hz}});
    mesh->SetTriangles({0, 2, 3, 0, 3, 1});
    mesh->SetNormals({Vector3::up(), Vector3::up(), Vector3::up(), Vector3::up()});
    mesh->SetUV({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    return mesh;
}

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    vertices_ = std::move(vertices);
    RecalculateBounds();
}

bool Mesh::SetTriangles(std::vector<int> triangles) {
    if (triangles.size() % 3 != 0) {
        Debug::LogError("Failed setting triangles. The number of supplied triangle indices must be a multiple of 3.");
        return false;
    }
    // The whole list is checked before anything is stored, so a refused call leaves the old
    // triangles in place.
    for (int index : triangles) {
        if (index < 0 || index >= vertexCount()) {
            Debug::LogError("Failed setting triangles. Some indices are referencing out of bounds vertices.");
            return false;
        }
    }
    triangles_ = std::move(triangles);
    return true;
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Starts as a zero-size box at the first vertex, so the result covers the vertices and nothing
    // else.
    Bounds b(vertices_.front(), Vector3::zero());
    for (const auto& v : vertices_) b.Encapsulate(v);
    bounds_ = b;
}

void Mesh::RecalculateNormals() {
    normals_.assign(vertices_.size(), Vector3::zero());
    for (std::size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        const Vector3& a = vertices_[triangles_[i]];
        const Vector3& b = vertices_[triangles_[i + 1]];
        const Vector3& c = vertices_[triangles_[i + 2]];
        // The cross product's length is twice the triangle's area, so larger triangles weigh more
        // in a shared vertex's sum. On a 2 by 2 plane each triangle has area 2 and adds (0, 4, 0).
        const Vector3 n = Vector3::Cross(b - a, c - a);
        for (int k = 0; k < 3; ++k) normals_[triangles_[i + k]] = normals_[triangles_[i + k]] + n;
    }
    for (auto& n : normals_) n = n.normalized();
}

void Mesh::Clear() {
    vertices_.clear();
    triangles_.clear();
    normals_.clear();
    uv_.clear();
    colors_.clear();
    bounds_ = Bounds();
}

void MeshFilter::SetSharedMesh(Mesh* mesh) {
    mesh_ = AssetHandle<Mesh>(mesh);
    // Clearing the flag makes the next mesh() call copy the newly assigned mesh.
    instanced_ = false;
}

Mesh* MeshFilter::mesh() {
    Mesh* shared = mesh_.get();
    // A missing or destroyed mesh gives null, and a copy made earlier is returned again, so edits
    // to it accumulate.
    if (shared == nullptr || instanced_) return shared;
    auto copy = Mesh::Create(shared->name() + " Instance");
    copy->vertices_ = shared->vertices_;
    copy->triangles_ = shared->triangles_;
    copy->normals_ = shared->normals_;
    copy->uv_ = shared->uv_;
    copy->colors_ = shared->colors_;
    // Copied rather than recomputed, so bounds set by hand carry over.
    copy->bounds_ = shared->bounds_;
    // The handle takes a strong hold, which keeps the copy alive after the local pointer goes
    // away.
    mesh_ = AssetHandle<Mesh>(copy);
    instanced_ = true;
    return copy.get();
}

}  // namespace engine
