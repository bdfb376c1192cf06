#include "engine/ui/Raycaster.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

namespace {
std::vector<BaseRaycaster*>& Registry() {
    static std::vector<BaseRaycaster*> list;
    return list;
}

// The graphics a raycaster on `canvasTransform` covers: its subtree, minus nested canvases that
// have an enabled raycaster of their own.
void CollectCovered(const Transform* t, const Transform* canvasTransform, std::vector<Graphic*>& out) {
    if (!t->gameObject()->activeInHierarchy()) return;
    if (t != canvasTransform) {
        auto* nestedCanvas = t->GetComponent<Canvas>();
        auto* nestedCaster = t->GetComponent<GraphicRaycaster>();
        if (nestedCanvas != nullptr && nestedCanvas->enabled() && nestedCaster != nullptr && nestedCaster->isActiveAndEnabled()) return;
    }
    for (auto* g : t->gameObject()->GetComponents<Graphic>()) {
        if (g->isActiveAndEnabled()) out.push_back(g);
    }
    for (int i = 0; i < t->childCount(); ++i) CollectCovered(t->GetChild(i), canvasTransform, out);
}
}  // namespace

void BaseRaycaster::OnEnable() { Registry().push_back(this); }

void BaseRaycaster::OnDisable() { std::erase(Registry(), this); }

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

    std::vector<Graphic*> covered;
    CollectCovered(canvas->transform(), canvas->transform(), covered);
    std::vector<Graphic*> order;
    Graphic::CollectDrawOrder(canvas->rootCanvas()->transform(), order);
    std::unordered_map<const Graphic*, int> depthOf;
    for (std::size_t i = 0; i < order.size(); ++i) depthOf[order[i]] = static_cast<int>(i);

    struct Hit {
        Graphic* graphic;
        int depth;
    };
    std::vector<Hit> hits;
    for (Graphic* g : covered) {
        if (!g->raycastTarget()) continue;
        auto it = depthOf.find(g);
        if (it == depthOf.end()) continue;
        RectTransform* rt = g->rectTransform();
        if (rt == nullptr || !RectTransformUtility::RectangleContainsScreenPoint(rt, pos, cam)) continue;
        if (cam != nullptr && cam->WorldToScreenPoint(rt->position()).z > cam->farClipPlane()) continue;
        if (g->Raycast(pos, cam)) hits.push_back({g, it->second});
    }
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.depth > b.depth; });

    const Ray ray = RectTransformUtility::ScreenPointToRay(cam, pos);
    const Vector3 viewForward = cam ? cam->transform()->rotation() * Vector3::forward() : Vector3::forward();
    for (const Hit& hit : hits) {
        GameObject* go = hit.graphic->gameObject();
        const Transform* t = go->transform();
        const Vector3 graphicForward = t->rotation() * Vector3::forward();
        if (ignoreReversedGraphics_ && Vector3::Dot(viewForward, graphicForward) <= 0.0f) continue;
        float distance = 0.0f;
        if (cam != nullptr) {
            const float denom = Vector3::Dot(graphicForward, ray.direction());
            if (denom == 0.0f) continue;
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
        const Canvas* sorting = hit.graphic->canvas() ? hit.graphic->canvas()->sortingCanvas() : canvas;
        r.sortingLayer = sorting->sortingLayerID();
        r.sortingOrder = sorting->sortingOrder();
        r.worldPosition = cam ? ray.GetPoint(distance) : Vector3(pos.x, pos.y, t->position().z);
        r.worldNormal = -graphicForward;
        results.push_back(r);
    }
}

}  // namespace engine
