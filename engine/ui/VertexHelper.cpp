/*
 * Builds and edits a UI mesh held as a vertex list and an index list. The quad and triangle-stream
 * methods append, numbering from the vertices already there, while AddUIVertexStream replaces both
 * lists. GetUIVertexStream flattens the pair into plain triangles.
 */
#include "engine/ui/VertexHelper.h"

namespace engine {

void VertexHelper::AddUIVertexQuad(const UIVertex (&quad)[4]) {
    // Read before the push: with 8 vertices already in, the triangles become 8 9 10 and 10 11 8.
    const int start = currentVertCount();
    for (const auto& v : quad) vertices_.push_back(v);
    AddTriangle(start, start + 1, start + 2);
    AddTriangle(start + 2, start + 3, start);
}

void VertexHelper::AddUIVertexTriangleStream(const std::vector<UIVertex>& stream) {
    const int start = currentVertCount();
    for (std::size_t i = 0; i < stream.size(); ++i) {
        vertices_.push_back(stream[i]);
        indices_.push_back(start + static_cast<int>(i));
    }
}

void VertexHelper::AddUIVertexStream(const std::vector<UIVertex>& vertices, const std::vector<int>& indices) {
    vertices_ = vertices;
    indices_ = indices;
}

void VertexHelper::PopulateUIVertex(UIVertex& vertex, int i) const {
    if (i >= 0 && i < currentVertCount()) vertex = vertices_[static_cast<std::size_t>(i)];
}

void VertexHelper::SetUIVertex(const UIVertex& vertex, int i) {
    if (i >= 0 && i < currentVertCount()) vertices_[static_cast<std::size_t>(i)] = vertex;
}

void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& stream) const {
    stream.clear();
    stream.reserve(indices_.size());
    for (int i : indices_) {
        // AddTriangle does not check its indices, so one outside the vertex list is skipped here.
        if (i >= 0 && i < currentVertCount()) stream.push_back(vertices_[static_cast<std::size_t>(i)]);
    }
}

}  // namespace engine
