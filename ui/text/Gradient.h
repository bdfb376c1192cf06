#pragma once
// Multiplies a graphic's vertex colours by a two-colour gradient, over the whole graphic or within
// each quad. Namespace uitext: the bare name would clash with colour-gradient types.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/MeshEffects.h"

namespace uitext {

enum class GradientMode { Global = 0, Local = 1 };
enum class GradientDir { Vertical = 0, Horizontal = 1, DiagonalLeftToRight = 2, DiagonalRightToLeft = 3 };

class Gradient : public engine::BaseMeshEffect {
public:
    Gradient() = default;

    GradientMode gradientMode = GradientMode::Global;
    GradientDir gradientDir = GradientDir::Vertical;
    bool overwriteAllColor = false;
    engine::Color vertex1 = engine::Color::white();
    engine::Color vertex2 = engine::Color::black();

    void Start() override { m_Graphic = graphic(); }
    void ModifyMesh(engine::VertexHelper& vh) override;

private:
    engine::Ref<engine::Graphic> m_Graphic;
    std::vector<engine::UIVertex> m_Stream;
};

}  // namespace uitext
