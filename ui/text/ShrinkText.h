#pragma once
// A text whose best fit tries sizes from the largest down and keeps the first that shows every
// character; records the line count of its last mesh build.
#include "engine/ui/Text.h"

class ShrinkText : public engine::Text {
public:
    ShrinkText() = default;
    int VisibleLines() const { return visibleLines_; }
    // Generations run by the last mesh build (the search is linear).
    int lastGenerationCount() const { return generations_; }

protected:
    void OnPopulateMesh(engine::VertexHelper& vh) override;

private:
    void GenerateToFit();

    int visibleLines_ = 0;
    int generations_ = 0;
    engine::UIVertex m_QuadVerts[4];
};
