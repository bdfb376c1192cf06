/*
 * Keeps the mesh, tint and draw position of one UI element. A colour change or a resize goes
 * through SetVerticesDirty, which queues an active graphic with UIFrame; Rebuild later has
 * OnPopulateMesh fill the mesh and the object's mesh modifiers change it. The dirty flag links
 * these steps, since Rebuild clears it and mesh() reads it to rebuild on demand. Depth and ray
 * casts are worked out from the hierarchy on each call, so they hold no state.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Layout.h"
#include "engine/ui/MeshEffects.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFrame.h"

namespace engine {

Graphic::~Graphic() = default;

void Graphic::SetColor(const Color& c) {
    if (color_ == c) return;
    color_ = c;
    SetVerticesDirty();
}

void Graphic::SetMaterial(Material* m) {
    material_ = AssetHandle<Material>(m);
    SetMaterialDirty();
}

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(); }

// A parent comes before its children and siblings keep their order, so A with children B (holding
// C) and D gives A, B, C, D. An inactive object drops its whole subtree, a disabled graphic only
// itself. Results are appended to `out`.
void Graphic::CollectDrawOrder(const Transform* root, std::vector<Graphic*>& out) {
    if (root == nullptr || !root->gameObject()->activeInHierarchy()) return;
    for (auto* g : root->gameObject()->GetComponents<Graphic>()) {
        if (g->isActiveAndEnabled()) out.push_back(g);
    }
    for (int i = 0; i < root->childCount(); ++i) CollectDrawOrder(root->GetChild(i), out);
}

int Graphic::depth() const {
    if (!isActiveAndEnabled()) return -1;
    const Canvas* c = canvas();
    if (c == nullptr) return -1;
    std::vector<Graphic*> order;
    CollectDrawOrder(c->rootCanvas()->transform(), order);
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (order[i] == this) return static_cast<int>(i);
    }
    return -1;
}

void Graphic::SetVerticesDirty() {
    // Queues only on the change from clean to dirty, so several changes before a rebuild add one
    // entry; the callbacks below still run each time.
    if (!verticesDirty_) {
        verticesDirty_ = true;
        if (isActiveAndEnabled()) UIFrame::MarkGraphicDirty(this);
    }
    dirtyVerticesCallbacks_.Invoke();
}

void Graphic::SetLayoutDirty() {
    if (auto* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void Graphic::SetAllDirty() {
    SetLayoutDirty();
    SetVerticesDirty();
    SetMaterialDirty();
}

const VertexHelper& Graphic::mesh() {
    if (verticesDirty_) Rebuild();
    return mesh_;
}

void Graphic::Rebuild() {
    // Cleared first, so a change made while the mesh is being built marks it stale again.
    verticesDirty_ = false;
    mesh_.Clear();
    if (rectTransform() == nullptr) return;
    OnPopulateMesh(mesh_);
    for (const auto& c : gameObject()->components()) {
        auto* modifier = dynamic_cast<IMeshModifier*>(c.get());
        if (modifier == nullptr || c->IsDestroyed()) continue;
        // A modifier that is not a Behaviour has no enabled state and is applied regardless.
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b != nullptr && !b->isActiveAndEnabled()) continue;
        modifier->ModifyMesh(mesh_);
    }
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
    const Rect r = GetPixelAdjustedRect();
    const Color32 c32(color_);
    vh.AddVert({r.xMin(), r.yMin(), 0.0f}, c32, {0.0f, 0.0f});
    vh.AddVert({r.xMin(), r.yMax(), 0.0f}, c32, {0.0f, 1.0f});
    vh.AddVert({r.xMax(), r.yMax(), 0.0f}, c32, {1.0f, 1.0f});
    vh.AddVert({r.xMax(), r.yMin(), 0.0f}, c32, {1.0f, 0.0f});
    // These fixed indices need an empty helper, which Rebuild provides.
    vh.AddTriangle(0, 1, 2);
    vh.AddTriangle(2, 3, 0);
}

Rect Graphic::GetPixelAdjustedRect() const {
    auto* rt = rectTransform();
    return rt ? rt->rect() : Rect{};
}

bool Graphic::Raycast(const Vector2& screenPoint, const Camera* eventCamera) const {
    if (!isActiveAndEnabled()) return false;
    bool groupsChecked = false;
    for (const Transform* t = transform(); t != nullptr; t = t->parent()) {
        bool stopAfterThis = false;
        for (const auto& c : t->gameObject()->components()) {
            if (c->IsDestroyed()) continue;
            if (auto* canvasHere = dynamic_cast<const Canvas*>(c.get())) {
                // The object's other components are still tested; only its parents are left out.
                if (canvasHere->enabled() && canvasHere->overrideSorting()) stopAfterThis = true;
                continue;
            }
            const auto* filter = dynamic_cast<const ICanvasRaycastFilter*>(c.get());
            if (filter == nullptr) continue;
            if (auto* b = dynamic_cast<const Behaviour*>(c.get()); b != nullptr && !b->isActiveAndEnabled()) continue;
            const auto* group = dynamic_cast<const CanvasGroup*>(c.get());
            if (group != nullptr) {
                if (groupsChecked) continue;
                // Set before this group's own test below, so this group still counts and later
                // ones are skipped.
                if (group->ignoreParentGroups()) groupsChecked = true;
            }
            if (!filter->IsRaycastLocationValid(screenPoint, eventCamera)) return false;
        }
        if (stopAfterThis) break;
    }
    return true;
}

// Changes only the chosen channels of the tint; the mesh uses color_, so it is not marked stale.
void Graphic::CrossFadeColor(const Color& target, float, bool, bool useAlpha, bool useRGB) {
    if (!useRGB && !useAlpha) return;
    Color next = tint_;
    if (useRGB) {
        next.r = target.r;
        next.g = target.g;
        next.b = target.b;
    }
    if (useAlpha) next.a = target.a;
    tint_ = next;
}

void Graphic::CrossFadeAlpha(float alpha, float, bool) { tint_.a = alpha; }

// A graphic marked while disabled has its flag set but was not queued, and SetVerticesDirty would
// not queue it while the flag stays set.
void Graphic::OnEnable() {
    verticesDirty_ = false;  // so SetAllDirty queues the graphic
    SetAllDirty();
}

void Graphic::OnDisable() {
    UIFrame::ForgetGraphic(this);
    SetLayoutDirty();
}

}  // namespace engine
