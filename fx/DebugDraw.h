#pragma once
// Development lines: what a scene asked to be drawn during the current frame. Nothing is drawn
// headless; the record lets tools and tests see the lines. A new frame starts an empty record.
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

struct DebugLine {
    engine::Vector3 start;
    engine::Vector3 end;
    engine::Color color;
};

class DebugDraw {
public:
    static void DrawLine(const engine::Vector3& start, const engine::Vector3& end, const engine::Color& color);
    // The lines drawn during the current frame.
    static const std::vector<DebugLine>& Lines();
};
