/*
 * Turns a sprite or a texture into UI vertices. Setters store a value and mark the graphic dirty;
 * the rebuild then calls OnPopulateMesh, which picks a generator by type, and each generator
 * combines a target rectangle, the sprite's uv rectangle and the colour into quads or a fan.
 * Sprite lookups go through overrideSprite(), so an override changes size, border, uv and texture
 * together. RawImage follows the same path with one quad and a uv rectangle of its own.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Maps a point of rectangle `r` to the matching point of uv rectangle `uv`.
Vector2 MapUV(const Rect& r, const Rect& uv, const Vector2& p) {
    // A rectangle without width or height maps to the start of the uv range instead of dividing by
    // zero. With x 0, width 200 and a uv range starting at 0.5 with width 0.25, the point x = 50
    // gives 0.5 + 0.25 * 0.25 = 0.5625.
    const float u = r.width != 0.0f ? (p.x - r.x) / r.width : 0.0f;
    const float v = r.height != 0.0f ? (p.y - r.y) / r.height : 0.0f;
    return {uv.x + u * uv.width, uv.y + v * uv.height};
}

void AddQuad(VertexHelper& vh, const Vector2& min, const Vector2& max, const Color32& c, const Vector2& uvMin,
             const Vector2& uvMax) {
    // Read before the vertices are added, so the indices stay right when several quads share one
    // helper, as in GenerateSliced.
    const int start = vh.currentVertCount();
    vh.AddVert({min.x, min.y, 0.0f}, c, {uvMin.x, uvMin.y});
    vh.AddVert({min.x, max.y, 0.0f}, c, {uvMin.x, uvMax.y});
    vh.AddVert({max.x, max.y, 0.0f}, c, {uvMax.x, uvMax.y});
    vh.AddVert({max.x, min.y, 0.0f}, c, {uvMax.x, uvMin.y});
    vh.AddTriangle(start, start + 1, start + 2);
    vh.AddTriangle(start + 2, start + 3, start);
}

float NormalizeDegrees(float a) {
    // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270 below, while 725
    // becomes 5.
    a = std::fmod(a, 360.0f);
    return a < 0.0f ? a + 360.0f : a;
}

// Where the ray from `c` at `degrees` leaves rectangle `r` (c inside or on its edge).
Vector2 BoundaryPoint(const Rect& r, const Vector2& c, float degrees) {
    const float rad = degrees * Mathf::Deg2Rad;
    const Vector2 d{std::cos(rad), std::sin(rad)};
    float t = INFINITY;
    // Only edges the ray heads towards count, and the nearest one wins. The tolerance matters when
    // `c` lies on an edge: at 90 degrees the cosine is a tiny non-zero float, and without it the
    // edge under `c` would give a distance of 0 and collapse the result onto `c`.
    if (d.x > 1e-6f) t = std::min(t, (r.xMax() - c.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, (r.xMin() - c.x) / d.x);
    if (d.y > 1e-6f) t = std::min(t, (r.yMax() - c.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, (r.yMin() - c.y) / d.y);
    if (!std::isfinite(t)) t = 0.0f;
    return c + d * t;
}

}  // namespace

void Image::SetSprite(Sprite* s) {
    if (sprite_.get() == s) return;
    sprite_ = AssetHandle<Sprite>(s);
    SetAllDirty();
}

void Image::SetOverrideSprite(Sprite* s) {
    overrideSprite_ = AssetHandle<Sprite>(s);
    SetAllDirty();
}

void Image::SetType(Type t) {
    type_ = t;
    SetVerticesDirty();
}

void Image::SetPreserveAspect(bool v) {
    preserveAspect_ = v;
    SetVerticesDirty();
}

void Image::SetFillCenter(bool v) {
    fillCenter_ = v;
    SetVerticesDirty();
}

void Image::SetFillMethod(FillMethod m) {
    if (fillMethod_ == m) return;
    fillMethod_ = m;
    // Origin numbers mean different things per method, and 0 is valid for each of them. Set the
    // method before the origin, or the origin is lost.
    fillOrigin_ = 0;
    SetVerticesDirty();
}

void Image::SetFillAmount(float v) {
    // Clamped before the comparison, so passing 1.5 to a full image causes no rebuild.
    const float clamped = Mathf::Clamp01(v);
    if (fillAmount_ == clamped) return;
    fillAmount_ = clamped;
    SetVerticesDirty();
}

void Image::SetFillClockwise(bool v) {
    fillClockwise_ = v;
    SetVerticesDirty();
}

void Image::SetFillOrigin(int v) {
    fillOrigin_ = v;
    SetVerticesDirty();
}

void Image::SetPixelsPerUnitMultiplier(float v) {
    // GenerateSliced divides the border by this value, so it must stay above zero.
    pixelsPerUnitMultiplier_ = std::max(0.01f, v);
    SetVerticesDirty();
}

bool Image::hasBorder() const {
    const Sprite* s = overrideSprite();
    if (s == nullptr) return false;
    const Vector4& b = s->border();
    return b.x != 0.0f || b.y != 0.0f || b.z != 0.0f || b.w != 0.0f;
}

float Image::pixelsPerUnit() const {
    const Sprite* s = overrideSprite();
    const float spritePPU = s ? s->pixelsPerUnit() : 100.0f;
    const Canvas* c = canvas();
    const float refPPU = c ? c->referencePixelsPerUnit() : 100.0f;
    // A sprite of 200 pixels per unit on a canvas of 100 gives 2, so 64 sprite pixels cover 32
    // canvas units. Callers divide by the result.
    return refPPU > 0.0f ? spritePPU / refPPU : 1.0f;
}

Texture* Image::mainTexture() const {
    const Sprite* s = overrideSprite();
    return s ? s->texture() : nullptr;
}

float Image::preferredWidth() const {
    const Sprite* s = overrideSprite();
    if (s == nullptr) return 0.0f;
    // With a border, only the two side strips ask for room, as the middle can shrink to nothing:
    // borders of 10 and 10 pixels at a ratio of 2 prefer a width of 10.
    if ((type_ == Type::Sliced || type_ == Type::Tiled) && hasBorder()) return (s->border().x + s->border().z) / pixelsPerUnit();
    return s->rect().width / pixelsPerUnit();
}

float Image::preferredHeight() const {
    const Sprite* s = overrideSprite();
    if (s == nullptr) return 0.0f;
    if ((type_ == Type::Sliced || type_ == Type::Tiled) && hasBorder()) return (s->border().y + s->border().w) / pixelsPerUnit();
    return s->rect().height / pixelsPerUnit();
}

void Image::SetNativeSize() {
    const Sprite* s = overrideSprite();
    RectTransform* rt = rectTransform();
    if (s == nullptr || rt == nullptr) return;
    const float ppu = pixelsPerUnit();
    // Brings the anchors together so that the size delta is the size itself and not an addition to
    // the span between them. A 64 by 32 sprite at a ratio of 2 becomes 32 by 16.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta({s->rect().width / ppu, s->rect().height / ppu});
    SetAllDirty();
}

Rect Image::SpriteUV() const {
    const Sprite* s = overrideSprite();
    const Texture* tex = s ? s->texture() : nullptr;
    // Without a usable texture the whole 0..1 range is returned, which also avoids dividing by
    // zero. Otherwise a sprite at (128, 0) of size 64 by 64 in a 256 by 128 texture gives (0.5, 0,
    // 0.25, 0.5).
    if (tex == nullptr || tex->width() <= 0 || tex->height() <= 0) return {0.0f, 0.0f, 1.0f, 1.0f};
    const Rect& r = s->rect();
    const float w = static_cast<float>(tex->width());
    const float h = static_cast<float>(tex->height());
    return {r.x / w, r.y / h, r.width / w, r.height / h};
}

Rect Image::DrawingRect() const {
    Rect r = GetPixelAdjustedRect();
    const Sprite* s = overrideSprite();
    if (!preserveAspect_ || s == nullptr || s->rect().height <= 0.0f || r.height <= 0.0f) return r;
    // Largest rectangle of the sprite's shape inside r, placed by the pivot.
    const Vector2 pivot = rectTransform()->pivot();
    const float spriteRatio = s->rect().width / s->rect().height;
    const float rectRatio = r.width / r.height;
    // The sprite is relatively wider than the rectangle, so the width is kept and the height cut.
    // A 200 by 100 sprite in a 100 by 100 rectangle gets height 50, and a pivot y of 0.5 moves it
    // up by 25.
    if (spriteRatio > rectRatio) {
        const float oldHeight = r.height;
        r.height = r.width / spriteRatio;
        r.y += (oldHeight - r.height) * pivot.y;
    } else {
        const float oldWidth = r.width;
        r.width = r.height * spriteRatio;
        r.x += (oldWidth - r.width) * pivot.x;
    }
    return r;
}

void Image::OnPopulateMesh(VertexHelper& vh) {
    // Without a sprite the plain colour quad is drawn, whatever the type or fill amount.
    if (overrideSprite() == nullptr) {
        Graphic::OnPopulateMesh(vh);
        return;
    }
    switch (type_) {
        case Type::Simple:
            GenerateSimple(vh);
            break;
        case Type::Sliced:
        case Type::Tiled:
            GenerateSliced(vh);
            break;
        case Type::Filled:
            GenerateFilled(vh);
            break;
    }
}

void Image::GenerateSimple(VertexHelper& vh) const {
    const Rect r = DrawingRect();
    const Rect uv = SpriteUV();
    AddQuad(vh, r.min(), r.max(), Color32(color()), uv.min(), uv.max());
}

// Builds a three by three grid from four cut positions per axis. It uses the full rectangle and
// not DrawingRect, so preserveAspect takes effect only in the borderless case, which goes to
// GenerateSimple.
void Image::GenerateSliced(VertexHelper& vh) const {
    if (!hasBorder()) {
        GenerateSimple(vh);
        return;
    }
    const Sprite* s = overrideSprite();
    const Rect r = GetPixelAdjustedRect();
    const Rect uv = SpriteUV();
    // A larger multiplier makes thinner borders: 20 pixels at a ratio of 1 and a multiplier of 2
    // give 10 units.
    const float ppu = pixelsPerUnit() * pixelsPerUnitMultiplier_;
    // border: left, bottom, right, top in sprite pixels.
    Vector4 b{s->border().x / ppu, s->border().y / ppu, s->border().z / ppu, s->border().w / ppu};
    // A rectangle smaller than its borders shrinks them in proportion.
    if (b.x + b.z > r.width && b.x + b.z > 0.0f) {
        // Borders of 30 and 30 in a width of 40 are scaled by 40/60 to 20 each, which leaves no
        // middle column. Each axis is scaled on its own.
        const float k = r.width / (b.x + b.z);
        b.x *= k;
        b.z *= k;
    }
    if (b.y + b.w > r.height && b.y + b.w > 0.0f) {
        const float k = r.height / (b.y + b.w);
        b.y *= k;
        b.w *= k;
    }
    const Rect& sr = s->rect();
    const float xs[4] = {r.xMin(), r.xMin() + b.x, r.xMax() - b.z, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + b.y, r.yMax() - b.w, r.yMax()};
    // The uv cuts use the sprite's unscaled border, so a shrunk corner still shows the whole
    // corner of the sprite. A border of 16 in a sprite 64 wide cuts a quarter into the uv width.
    const float us[4] = {uv.xMin(), uv.xMin() + uv.width * s->border().x / sr.width,
                         uv.xMax() - uv.width * s->border().z / sr.width, uv.xMax()};
    const float vs[4] = {uv.yMin(), uv.yMin() + uv.height * s->border().y / sr.height,
                         uv.yMax() - uv.height * s->border().w / sr.height, uv.yMax()};
    const Color32 c(color());
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 3; ++y) {
            if (!fillCenter_ && x == 1 && y == 1) continue;
            // Skips cells without area, such as sides with no border or a middle squeezed out by
            // the scaling above.
            if (xs[x + 1] - xs[x] <= 0.0f || ys[y + 1] - ys[y] <= 0.0f) continue;
            AddQuad(vh, {xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, c, {us[x], vs[y]}, {us[x + 1], vs[y + 1]});
        }
    }
}

void Image::GenerateFilled(VertexHelper& vh) const {
    if (fillAmount_ <= 0.0f) return;
    const Rect r = DrawingRect();
    const Rect uv = SpriteUV();
    const Color32 c(color());
    if (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical) {
        Vector2 min = r.min();
        Vector2 max = r.max();
        const int axis = fillMethod_ == FillMethod::Horizontal ? 0 : 1;
        // The fill grows from the chosen side: 0.25 of a width of 200 is 50, so origin 1 moves min
        // to max - 50 and other values move max to min + 50.
        const float extent = (max[axis] - min[axis]) * fillAmount_;
        if (fillOrigin_ == 1) {
            min[axis] = max[axis] - extent;
        } else {
            max[axis] = min[axis] + extent;
        }
        // The uv is cut along with the quad, so a partial fill reveals part of the sprite and does
        // not squeeze it.
        AddQuad(vh, min, max, c, MapUV(r, uv, min), MapUV(r, uv, max));
        return;
    }
    // Radial fills: a fan from the centre over the swept part of the rectangle.
    Vector2 centre;
    float lo = 0.0f;
    float total = 0.0f;
    const int origin = fillOrigin_;
    if (fillMethod_ == FillMethod::Radial90) {
        // Angles run counter-clockwise from the positive x axis. Each entry is the low end of the
        // quarter turn that faces into the rectangle from that corner, for example 0 to 90 from
        // the bottom left.
        static constexpr float kLow[4] = {0.0f, 270.0f, 180.0f, 90.0f};
        const Vector2 corners[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
        centre = corners[origin & 3];
        // The mask keeps the table index in 0..3, so an origin of 5 acts as 1.
        lo = kLow[origin & 3];
        total = 90.0f;
    } else if (fillMethod_ == FillMethod::Radial180) {
        static constexpr float kLow[4] = {0.0f, -90.0f, 180.0f, 90.0f};
        const Vector2 mids[4] = {{r.center().x, r.yMin()}, {r.xMin(), r.center().y}, {r.center().x, r.yMax()},
                                 {r.xMax(), r.center().y}};
        centre = mids[origin & 3];
        lo = kLow[origin & 3];
        total = 180.0f;
    } else {
        static constexpr float kStart[4] = {270.0f, 0.0f, 90.0f, 180.0f};
        centre = r.center();
        lo = kStart[origin & 3];
        total = 360.0f;
    }
    const float sweep = total * fillAmount_;
    // A clockwise quarter or half fill starts at the high end and runs down. Radial90 from the
    // bottom left at amount 0.5 starts at 90 and ends at 45 degrees; a full circle starts at the
    // same angle both ways.
    const float start = (fillClockwise_ && total < 360.0f) ? lo + total : lo;
    const float dir = fillClockwise_ ? -1.0f : 1.0f;
    std::vector<Vector2> points{BoundaryPoint(r, centre, start)};
    struct Corner {
        float rel;
        Vector2 p;
    };
    std::vector<Corner> inside;
    for (const Vector2& p : {r.min(), Vector2{r.xMin(), r.yMax()}, r.max(), Vector2{r.xMax(), r.yMin()}}) {
        // In Radial90 the centre is itself a corner, and it has no direction from itself.
        if ((p - centre).sqrMagnitude() < 1e-12f) continue;
        const float angle = std::atan2(p.y - centre.y, p.x - centre.x) * Mathf::Rad2Deg;
        // Degrees travelled from the start in the fill direction: with start 90 and a clockwise
        // fill, a corner at 45 gives 45.
        const float rel = NormalizeDegrees((angle - start) * dir);
        // Corners at either end of the sweep are left out because BoundaryPoint already supplies
        // those points; keeping them would add triangles without area.
        if (rel > 1e-4f && rel < sweep - 1e-4f) inside.push_back({rel, p});
    }
    // The fan joins neighbouring points, so they must be in sweep order or the triangles would
    // overlap.
    std::sort(inside.begin(), inside.end(), [](const Corner& a, const Corner& b) { return a.rel < b.rel; });
    for (const auto& corner : inside) points.push_back(corner.p);
    points.push_back(BoundaryPoint(r, centre, start + dir * sweep));
    const int base = vh.currentVertCount();
    vh.AddVert({centre.x, centre.y, 0.0f}, c, MapUV(r, uv, centre));
    for (const Vector2& p : points) vh.AddVert({p.x, p.y, 0.0f}, c, MapUV(r, uv, p));
    // One triangle per pair of neighbours. A full Radial360 from the bottom has 6 points (start,
    // four corners, end), hence 7 vertices with the centre and 5 triangles.
    for (int i = 0; i + 1 < static_cast<int>(points.size()); ++i) vh.AddTriangle(base, base + 1 + i, base + 2 + i);
}

// ---- RawImage

void RawImage::SetTexture(Texture* t) {
    texture_ = AssetHandle<Texture>(t);
    SetAllDirty();
}

void RawImage::SetUvRect(const Rect& r) {
    uvRect_ = r;
    SetVerticesDirty();
}

void RawImage::SetNativeSize() {
    const Texture* t = texture_.get();
    RectTransform* rt = rectTransform();
    if (t == nullptr || rt == nullptr) return;
    rt->SetAnchorMax(rt->anchorMin());
    // Uses texture pixels directly, without the pixels-per-unit ratio of Image: 256 pixels with a
    // uv width of 0.5 give 128.
    rt->SetSizeDelta({static_cast<float>(t->width()) * uvRect_.width, static_cast<float>(t->height()) * uvRect_.height});
}

void RawImage::OnPopulateMesh(VertexHelper& vh) {
    const Rect r = GetPixelAdjustedRect();
    // The uv rectangle is passed on unclamped, so it may reach outside 0..1.
    AddQuad(vh, r.min(), r.max(), Color32(color()), uvRect_.min(), uvRect_.max());
}

}  // namespace engine
