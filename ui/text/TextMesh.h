#pragma once
// What the text components' own mesh builds share: the rounding offset of the alignment's
// reference point and the plain copy of generated quads.
#include <vector>

#include "engine/ui/Text.h"

namespace uitext {

// The pixel-adjusted reference point of the rectangle's text anchor less the point itself.
engine::Vector2 RoundingOffset(const engine::Text& text);

// Adds every generated quad of `verts` but the last (the end of text), positions scaled by `u`
// and moved by `offset`, assembled in `quad`; returns the number of quads added.
int AddPlainQuads(engine::VertexHelper& vh, const std::vector<engine::UIVertex>& verts, float u,
                  const engine::Vector2& offset, engine::UIVertex (&quad)[4]);

}  // namespace uitext
