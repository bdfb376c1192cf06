#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "engine/math/Bounds.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector4.h"
#include "engine/render/RenderAsset.h"
#include "engine/render/Texture.h"

namespace engine {

// A rectangle of a texture drawn as a quad: its pivot is the quad's origin and pixelsPerUnit its
// scale in world units.
class Sprite : public Object {
public:
    // Made by Create only; public for std::make_shared.
    Sprite(Texture2D* texture, const Rect& rect, const Vector2& pivot, float pixelsPerUnit, const Vector4& border);

    // `pivot` is normalised to the rectangle (0.5, 0.5 is the centre). Null (error logged) for a
    // missing texture, a rectangle outside it, or a pixelsPerUnit that is not positive.
    static std::shared_ptr<Sprite> Create(Texture2D* texture, const Rect& rect, const Vector2& pivot,
                                          float pixelsPerUnit = 100.0f, const Vector4& border = Vector4::zero());

    Texture2D* texture() const { return texture_.get(); }
    const Rect& rect() const { return rect_; }
    const Rect& textureRect() const { return rect_; }
    // In pixels from the rectangle's bottom-left corner, as the engine reports it.
    Vector2 pivot() const { return {pivot_.x * rect_.width, pivot_.y * rect_.height}; }
    const Vector2& normalizedPivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    const Vector4& border() const { return border_; }
    // In the sprite's local space (world units), centred on the quad, zero depth.
    Bounds bounds() const;

private:
    AssetHandle<Texture2D> texture_;
    Rect rect_;
    Vector2 pivot_;
    float pixelsPerUnit_;
    Vector4 border_;
};

}  // namespace engine
