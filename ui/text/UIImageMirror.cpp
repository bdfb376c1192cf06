/*
 * Squeezes a simple image's quad into the left half, lower half or lower-left quarter of its
 * rectangle, then appends mirrored vertices that share the quad's inner edges. ModifyMesh does
 * this on each mesh build it is called for; SetNativeSize doubles the rectangle along the mirrored
 * axes and marks the vertices dirty.
 */
#include "ui/text/UIImageMirror.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace {

// A copy of vertex i whose coordinate on the axis is replaced by value − that coordinate.
void PushMirroredVertex(engine::VertexHelper& vh, int i, int axis, float value) {
    // Everything but the one coordinate is kept, uv included, which is what makes the copy show
    // the texture flipped.
    engine::UIVertex v;
    vh.PopulateUIVertex(v, i);
    if (axis == 0) v.position.x = value - v.position.x;
    else v.position.y = value - v.position.y;
    vh.AddVert(v);
}

}  // namespace

engine::RectTransform* UIImageMirror::RectTrans() {
    if (!rectTrans_) rectTrans_ = rectTransform();
    return rectTrans_.get();
}

void UIImageMirror::ModifyMesh(engine::VertexHelper& vh) {
    if (!isActiveAndEnabled()) return;
    auto* image = dynamic_cast<engine::Image*>(graphic());
    if (image == nullptr || image->type() != engine::Image::Type::Simple) return;
    // Built on the simple image's one quad; any other vertex list passes unchanged.
    if (vh.currentVertCount() != 4) return;
    const engine::Rect r = image->GetPixelAdjustedRect();
    const bool onX = _direction == MirrorDir::Horizontal || _direction == MirrorDir::Quater;
    const bool onY = _direction == MirrorDir::Vertical || _direction == MirrorDir::Quater;
    engine::UIVertex v;
    for (int i = 0; i < vh.currentVertCount(); ++i) {
        vh.PopulateUIVertex(v, i);
        // Halves the distance to the left edge: with xMin -50, x = 50 becomes 0 and x = -50 stays.
        if (onX) v.position.x = (v.position.x + r.xMin()) / 2.0f;
        if (onY) v.position.y = (v.position.y + r.yMin()) / 2.0f;
        vh.SetUIVertex(v, i);
    }
    // Reflection about the centre is twice the centre minus x, and twice the centre is xMin +
    // xMax.
    const float dx = r.xMin() + r.xMax();
    const float dy = r.yMin() + r.yMax();
    auto mirrorHorizontal = [&] {
        // Vertices 0 and 1 are the left edge; their copies become 4 and 5 on the right. 2 and 3
        // lie on the mirror line and are shared.
        PushMirroredVertex(vh, 0, 0, dx);
        PushMirroredVertex(vh, 1, 0, dx);
        vh.AddTriangle(2, 4, 3);
        vh.AddTriangle(2, 5, 4);
    };
    switch (_direction) {
        case MirrorDir::Horizontal: mirrorHorizontal(); break;
        case MirrorDir::Vertical:
            PushMirroredVertex(vh, 0, 1, dy);
            PushMirroredVertex(vh, 3, 1, dy);
            vh.AddTriangle(2, 1, 4);
            vh.AddTriangle(2, 4, 5);
            break;
        case MirrorDir::Quater:
            // Has to come first: vertex 4 is a source below, and the triangles expect the top row
            // as 6, 7 and 8.
            mirrorHorizontal();
            PushMirroredVertex(vh, 0, 1, dy);
            PushMirroredVertex(vh, 3, 1, dy);
            PushMirroredVertex(vh, 4, 1, dy);
            vh.AddTriangle(7, 1, 6);
            vh.AddTriangle(7, 2, 1);
            vh.AddTriangle(7, 5, 2);
            vh.AddTriangle(7, 8, 5);
            break;
    }
}

void UIImageMirror::SetNativeSize() {
    auto* image = dynamic_cast<engine::Image*>(graphic());
    if (image == nullptr || image->overrideSprite() == nullptr) return;
    engine::Sprite* sprite = image->overrideSprite();
    const float w = sprite->rect().width / image->pixelsPerUnit();
    const float h = sprite->rect().height / image->pixelsPerUnit();
    engine::RectTransform* rt = RectTrans();
    rt->SetAnchorMax(rt->anchorMin());
    switch (_direction) {
        case MirrorDir::Horizontal: rt->SetSizeDelta({2 * w, h}); break;
        case MirrorDir::Vertical: rt->SetSizeDelta({w, 2 * h}); break;
        case MirrorDir::Quater: rt->SetSizeDelta({2 * w, 2 * h}); break;
    }
    image->SetVerticesDirty();
}
