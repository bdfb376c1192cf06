/*
 * Collects UI components and pending work in one shared State and works through it when the frame
 * hook calls RunNow. Registering and queueing only append to lists, so repeated requests in a
 * frame cost little; the real work goes from screen scale down to meshes. Scalers and layout
 * controllers are held as plain pointers and must be unregistered before they are destroyed, while
 * queued rectangles and graphics are Refs, skipped once dead.
 */
#include "engine/ui/UIFrame.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
struct State {
    bool hooked = false;
    std::vector<CanvasScaler*> scalers;
    std::vector<UIBehaviour*> layouts;
    std::vector<Ref<RectTransform>> queuedRoots;
    std::vector<Ref<Graphic>> dirtyGraphics;
};

State& S() {
    static State* s = new State();  // never destroyed: components may unregister at exit
    return *s;
}

// Counts the transform itself: null gives 0, a root 1, its child 2.
int DepthOf(const Transform* t) {
    int d = 0;
    for (; t != nullptr; t = t->parent()) ++d;
    return d;
}
}  // namespace

void UIFrame::EnsureHooked() {
    if (S().hooked) return;
    S().hooked = true;
    Runtime::Instance().AddHook(Phase::AfterLateUpdate, [] { RunNow(); });
}

void UIFrame::Register(CanvasScaler* scaler) {
    EnsureHooked();
    S().scalers.push_back(scaler);
}

void UIFrame::Unregister(CanvasScaler* scaler) { std::erase(S().scalers, scaler); }

void UIFrame::RegisterLayout(UIBehaviour* controller) {
    EnsureHooked();
    S().layouts.push_back(controller);
}

void UIFrame::UnregisterLayout(UIBehaviour* controller) { std::erase(S().layouts, controller); }

void UIFrame::QueueLayoutRoot(RectTransform* root) {
    if (root == nullptr) return;
    EnsureHooked();
    S().queuedRoots.emplace_back(root);
}

void UIFrame::MarkGraphicDirty(Graphic* graphic) {
    EnsureHooked();
    S().dirtyGraphics.emplace_back(graphic);
}

void UIFrame::ForgetGraphic(Graphic* graphic) {
    std::erase_if(S().dirtyGraphics, [&](const Ref<Graphic>& g) { return g.get() == graphic || !g; });
}

void UIFrame::RunNow() {
    State& s = S();
    // Loops over a copy, so a Register or Unregister made during Handle cannot invalidate the
    // iteration.
    for (CanvasScaler* scaler : std::vector<CanvasScaler*>(s.scalers)) scaler->Handle();
    for (Canvas* canvas : std::vector<Canvas*>(Canvas::allCanvases())) canvas->UpdateCanvasRect();

    std::vector<RectTransform*> roots;
    for (const auto& r : s.queuedRoots) {
        if (RectTransform* rt = r.get()) roots.push_back(LayoutRebuilder::FindLayoutRoot(rt));
    }
    s.queuedRoots.clear();
    for (UIBehaviour* c : s.layouts) {
        if (RectTransform* rt = c->rectTransform()) roots.push_back(LayoutRebuilder::FindLayoutRoot(rt));
    }
    // Outer roots first, so nested roots see their final parent size; hierarchy order within.
    std::sort(roots.begin(), roots.end());
    // unique drops only equal neighbours, so the pointer sort has to come first. A root reached
    // from three controllers is then rebuilt once.
    roots.erase(std::unique(roots.begin(), roots.end()), roots.end());
    std::stable_sort(roots.begin(), roots.end(),
                     [](const RectTransform* a, const RectTransform* b) { return DepthOf(a) < DepthOf(b); });
    for (RectTransform* root : roots) {
        if (root->gameObject()->activeInHierarchy()) LayoutRebuilder::ForceRebuildLayoutImmediate(root);
    }

    // Takes the list away before rebuilding: a graphic marked dirty during Rebuild lands in the
    // emptied list and waits for the next RunNow.
    const auto graphics = std::move(s.dirtyGraphics);
    s.dirtyGraphics.clear();
    for (const auto& g : graphics) {
        if (Graphic* graphic = g.get(); graphic != nullptr && graphic->verticesDirty()) graphic->Rebuild();
    }
}

}  // namespace engine
