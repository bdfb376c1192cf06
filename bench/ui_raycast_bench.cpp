// One pointer ray cast through the UI root's event system against 2,000 images, against a plain
// loop of rectangle-contains tests over the same screen rectangles: the price of the graphic ray
// caster's walk (canvas lookup, depth sort, raycast filters) over the bare hit test.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "bench/RatioReporter.h"
#include "engine/app/EngineSetup.h"
#include "engine/app/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/math/Rect.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/core/UIManager.h"
#include "ui/core/UiInstall.h"

namespace {

constexpr int kGraphics = 2000;

// Scene shared by both benchmarks: the event system casts into the live images, the plain loop
// tests `rects`, the screen rectangles measured from those same images.
struct Fixture {
    std::vector<engine::Rect> rects;
    // The middle of the 1334 x 750 screen set below.
    engine::Vector2 pointer{667.0f, 375.0f};
    Fixture() {
        engine::SetUpEngine();
        ui::RegisterUiComponents();
        engine::Screen::SetResolution(1334, 750, true);
        UIManager* root = UIManager::GetInst();
        // A 50 x 40 grid of 24-unit images over the canvas.
        for (int i = 0; i < kGraphics; ++i) {
            auto* go = engine::GameObject::Create<engine::RectTransform>("G" + std::to_string(i));
            auto* rt = static_cast<engine::RectTransform*>(go->transform());
            rt->SetParent(root->transform(), false);
            rt->SetSizeDelta({24.0f, 24.0f});
            // Columns run from x = -600 to 625 and rows from y = -330 to 333. Rows are 17 apart
            // but images are 24 high, so neighbours in a column overlap by 7 and one point can lie
            // in two images.
            rt->SetAnchoredPosition({-600.0f + 25.0f * static_cast<float>(i % 50), -330.0f + 17.0f * static_cast<float>(i / 50)});
            go->AddComponent<engine::Image>();
        }
        // The corners are measured after a full frame, so the rectangles match the state that
        // frame leaves behind.
        engine::Runtime::Instance().Step(1.0f / 60.0f);
        engine::Camera* camera = UIManager::UICamera();
        for (auto* image : root->gameObject()->GetComponentsInChildren<engine::Image>()) {
            // Corners 0 and 2 are diagonal opposites, so their difference on screen gives the
            // width and height.
            const auto corners = static_cast<engine::RectTransform*>(image->transform())->GetWorldCorners();
            const engine::Vector3 a = camera->WorldToScreenPoint(corners[0]);
            const engine::Vector3 b = camera->WorldToScreenPoint(corners[2]);
            rects.emplace_back(a.x, a.y, b.x - a.x, b.y - a.y);
        }
    }
};

// Built on the first call and kept, so the engine is set up once and both benchmarks see the same
// scene.
Fixture& F() {
    static Fixture f;
    return f;
}

void BM_PointerRaycast(benchmark::State& st) {
    Fixture& f = F();
    engine::EventSystem* events = UIManager::UIEventSystem();
    engine::PointerEventData data(events);
    data.position = f.pointer;
    std::vector<engine::RaycastResult> hits;
    for (auto _ : st) {
        // Clearing keeps the vector's capacity, so later casts can reuse its storage.
        hits.clear();
        events->RaycastAll(data, hits);
        benchmark::DoNotOptimize(hits.data());
    }
    // `hits` still holds the last cast; an empty one would mean the timing covered only misses.
    if (hits.empty()) st.SkipWithError("the ray cast hit nothing");
    st.SetItemsProcessed(st.iterations() * kGraphics);
}

void BM_RectContainsLoop(benchmark::State& st) {
    Fixture& f = F();
    for (auto _ : st) {
        int hitCount = 0;
        // There is no early exit: every rectangle is tested even after a hit, and the count keeps
        // the tests from being optimized away.
        for (const engine::Rect& r : f.rects) hitCount += r.Contains(f.pointer) ? 1 : 0;
        benchmark::DoNotOptimize(hitCount);
    }
    st.SetItemsProcessed(st.iterations() * kGraphics);
}

BENCHMARK(BM_PointerRaycast);
BENCHMARK(BM_RectContainsLoop);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("BM_PointerRaycast", "BM_RectContainsLoop");
    benchmark::Shutdown();
    return 0;
}
