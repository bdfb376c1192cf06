/*
 * Builds sprites from a texture rectangle and works out their size in world units. Create checks
 * its arguments first, so bounds can divide by pixelsPerUnit without a test of its own.
 */
#include "engine/render/Sprite.h"

#include "engine/core/Debug.h"

namespace engine {

Sprite::Sprite(Texture2D* texture, const Rect& rect, const Vector2& pivot, float pixelsPerUnit, const Vector4& border)
    : Object(texture != nullptr ? texture->name() : std::string()),
      texture_(texture),
      rect_(rect),
      pivot_(pivot),
      pixelsPerUnit_(pixelsPerUnit),
      border_(border) {}

std::shared_ptr<Sprite> Sprite::Create(Texture2D* texture, const Rect& rect, const Vector2& pivot, float pixelsPerUnit,
                                       const Vector4& border) {
    if (texture == nullptr) {
        Debug::LogError("Sprite.Create: texture is null");
        return nullptr;
    }
    if (rect.x < 0 || rect.y < 0 || rect.width < 0 || rect.height < 0 || rect.xMax() > static_cast<float>(texture->width()) ||
        rect.yMax() > static_cast<float>(texture->height())) {
        Debug::LogError("Could not create sprite: the rectangle lies outside the texture");
        return nullptr;
    }
    // Written as a negated comparison so that NaN is rejected along with zero and negative values.
    if (!(pixelsPerUnit > 0.0f)) {
        Debug::LogError("Sprite.Create: pixelsPerUnit must be greater than 0");
        return nullptr;
    }
    return Object::Create<Sprite>(texture, rect, pivot, pixelsPerUnit, border);
}

Bounds Sprite::bounds() const {
    const Vector3 size(rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_, 0.0f);
    // The offset from pivot to centre. For 64 x 32 pixels at 16 per unit with pivot (0.5, 0), the
    // size is 4 x 2 and the centre (0, 1).
    const Vector3 center((0.5f - pivot_.x) * size.x, (0.5f - pivot_.y) * size.y, 0.0f);
    return Bounds(center, size);
}

}  // namespace engine
