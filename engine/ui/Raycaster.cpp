/*
 * Keeps the list of enabled raycasters and finds the graphics of a canvas under the pointer. A
 * cast walks the whole root canvas to number its graphics in draw order, drops those the pointer
 * misses, sorts the rest front to back and turns them into results with a distance and sorting
 * data. Because raycasters under one root number the same tree the same way, and name that root as
 * their sorting root, their depths can be compared with each other.
 */
#include "engine/ui/Raycaster.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

namespace {
// Created on first use, so it exists whenever the first raycaster is enabled.
std::vector<BaseRaycaster*>& Registry() {
    static std::vector<BaseRaycaster*> list;
    return list;
}

// GetComponent<T> for a type that is never the transform, without casting the transform.
template <class T>
T* FindBesideTransform(const GameObject* go, const Transform* t) {
    for (const auto& c : go->components()) {
        if (c.get() == t) continue;
        if (auto* found = dynamic_cast<T*>(c.get()); found != nullptr && !c->IsDestroyed()) return found;
    }
    return nullptr;
}

struct Candidate {
    Graphic* graphic;
    int depth;
};

// One walk of the root canvas in draw order: every active graphic takes the next depth, and those
// the raycaster on `casterRoot` covers (its subtree, minus nested canvases with an enabled
// raycaster of their own) that take ray casts become candidates.
void CollectCandidates(const Transform* t, const Transform* casterRoot, bool covered, int& depth,
                       std::vector<Candidate>& out) {
    const GameObject* go = t->gameObject();
    if (!go->activeInHierarchy()) return;
    // Coverage starts at the raycaster's own canvas, which may sit deep inside the root's tree.
    if (t == casterRoot) {
        covered = true;
    } else if (covered) {
        auto* nestedCanvas = FindBesideTransform<Canvas>(go, t);
        if (nestedCanvas != nullptr && nestedCanvas->enabled()) {
            auto* nestedCaster = FindBesideTransform<GraphicRaycaster>(go, t);
            // `covered` is passed by value, so this cuts off the nested canvas's subtree but not
            // its siblings.
            if (nestedCaster != nullptr && nestedCaster->isActiveAndEnabled()) covered = false;
        }
    }
    for (const auto& c : go->components()) {
        if (c.get() == t) continue;  // the transform is never a graphic: spare the cast
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (g == nullptr || c->IsDestroyed() || !g->isActiveAndEnabled()) continue;
        // The depth advances for graphics this raycaster doesn't cover too. With A, then B on a
        // nested canvas with its own raycaster, then C, the outer raycaster gets A at 0 and C at
        // 2, and the nested one gets B at 1.
        const int d = depth++;
        if (covered && g->raycastTarget()) out.push_back({g, d});
    }
    for (int i = 0; i < t->childCount(); ++i) CollectCandidates(t->GetChild(i), casterRoot, covered, depth, out);
}
}  // namespace

void BaseRaycaster::OnEnable() { Registry().push_back(this); }

void BaseRaycaster::OnDisable() { std::erase(Registry(), this); }

// This is the live list: enabling or disabling a raycaster while iterating over it changes it
// underfoot.
const std::vector<BaseRaycaster*>& BaseRaycaster::GetRaycasters() { return Registry(); }

Camera* GraphicRaycaster::eventCamera() const {
    const Canvas* canvas = GetComponent<Canvas>();
    return canvas ? canvas->eventCamera() : nullptr;
}

int GraphicRaycaster::sortOrderPriority() const {
    const Canvas* canvas = GetComponent<Canvas>();
    if (canvas != nullptr && canvas->renderMode() == RenderMode::ScreenSpaceOverlay) return canvas->sortingCanvas()->sortingOrder();
    return BaseRaycaster::sortOrderPriority();
}

int GraphicRaycaster::renderOrderPriority() const {
    const Canvas* canvas = GetComponent<Canvas>();
    // 0 ranks above the base's INT_MIN, which is what puts overlay canvases in front.
    if (canvas != nullptr && canvas->renderMode() == RenderMode::ScreenSpaceOverlay) return 0;
    return BaseRaycaster::renderOrderPriority();
}

const Object* GraphicRaycaster::sortingRoot() const {
    const Canvas* canvas = GetComponent<Canvas>();
    return canvas ? static_cast<const Object*>(canvas->rootCanvas()) : this;
}

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
    Canvas* canvas = GetComponent<Canvas>();
    if (canvas == nullptr || !canvas->isActiveAndEnabled()) return;
    Camera* cam = eventCamera();
    const Vector2 pos = eventData.position;
    if (cam != nullptr && !cam->pixelRect().Contains(pos)) return;

    std::vector<Candidate> hits;
    int depth = 0;
    // The walk starts at the root canvas even for a nested raycaster, so that depths count from
    // the same place.
    CollectCandidates(canvas->rootCanvas()->transform(), canvas->transform(), false, depth, hits);
    // The pointer's ray and the camera's view are the same for every graphic: made once.
    const Ray ray = RectTransformUtility::ScreenPointToRay(cam, pos);
    const Matrix4x4 worldToCamera = cam != nullptr ? cam->worldToCameraMatrix() : Matrix4x4::identity();
    // The rectangle test rejects most misses before the graphic's own Raycast is asked.
    std::erase_if(hits, [&](const Candidate& c) {
        RectTransform* rt = c.graphic->rectTransform();
        if (rt == nullptr || !RectTransformUtility::RectangleContainsRay(rt, ray)) return true;
        // Beyond the far plane: the camera-space depth WorldToScreenPoint would give.
        if (cam != nullptr && -worldToCamera.MultiplyPoint3x4(rt->position()).z > cam->farClipPlane()) return true;
        return !c.graphic->Raycast(pos, cam);
    });
    std::stable_sort(hits.begin(), hits.end(), [](const Candidate& a, const Candidate& b) { return a.depth > b.depth; });

    const Vector3 viewForward = cam ? cam->transform()->rotation() * Vector3::forward() : Vector3::forward();
    for (const Candidate& hit : hits) {
        GameObject* go = hit.graphic->gameObject();
        const Transform* t = go->transform();
        const Vector3 graphicForward = t->rotation() * Vector3::forward();
        // A dot product of 0 is a graphic seen edge-on; it is dropped along with those facing
        // away.
        if (ignoreReversedGraphics_ && Vector3::Dot(viewForward, graphicForward) <= 0.0f) continue;
        float distance = 0.0f;
        if (cam != nullptr) {
            const float denom = Vector3::Dot(graphicForward, ray.direction());
            if (denom == 0.0f) continue;
            // Distance along the ray to the graphic's plane. For a plane at z = 10 facing forward,
            // a ray from the origin along (0, 0.6, 0.8) gives 10 / 0.8 = 12.5, and GetPoint then
            // yields (0, 7.5, 10). A ray parallel to the plane has no such point, and a negative
            // distance lies behind the origin; both are skipped.
            distance = Vector3::Dot(graphicForward, t->position() - ray.origin()) / denom;
            if (distance < 0.0f) continue;
        }
        RaycastResult r;
        r.gameObject = go;
        r.module = this;
        r.distance = distance;
        r.screenPosition = pos;
        r.index = static_cast<float>(results.size());
        r.depth = hit.depth;
        // The graphic may belong to a nested canvas, so the sorting values come from its canvas,
        // not from the raycaster's.
        const Canvas* sorting = hit.graphic->canvas() ? hit.graphic->canvas()->sortingCanvas() : canvas;
        r.sortingLayer = sorting->sortingLayerID();
        r.sortingOrder = sorting->sortingOrder();
        // Without a camera the distance stays 0 and the screen point itself serves as the world x
        // and y.
        r.worldPosition = cam ? ray.GetPoint(distance) : Vector3(pos.x, pos.y, t->position().z);
        r.worldNormal = -graphicForward;
        results.push_back(r);
    }
}

}  // namespace engine
