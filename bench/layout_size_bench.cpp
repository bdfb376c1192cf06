// One frame's sizing by 1,000 text-sized labels (ResetWidth) and 1,000 every-frame content fits
// (PreferredAutoSize over two texts each), against a plain loop writing the same 2,000 sizes:
// the price of reading the texts' sizes over the size writes themselves.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "bench/RatioReporter.h"
#include "engine/app/EngineSetup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/core/UIAdapters.h"
#include "ui/core/UiInstall.h"

namespace {

// Labels and fits number this many each, so the fixture holds 2,000 sized rectangles and both
// benchmarks count 2 * kEach items per iteration.
constexpr int kEach = 1000;

// A null parent leaves the new object unparented. The cast is unchecked and relies on Create being
// given RectTransform.
engine::RectTransform* Rect(const std::string& name, engine::GameObject* parent) {
    engine::GameObject* go = engine::GameObject::Create<engine::RectTransform>(name);
    if (parent != nullptr) go->transform()->SetParent(parent->transform(), false);
    return static_cast<engine::RectTransform*>(go->transform());
}

// The rects list alternates label and box and leaves out the text children, so the plain loop
// writes to the same rectangles that carry the sizing components.
struct Fixture {
    std::vector<ResetWidth*> labels;
    std::vector<PreferredAutoSize*> fits;
    std::vector<engine::RectTransform*> rects;
    Fixture() {
        engine::SetUpEngine();
        ui::RegisterUiComponents();
        for (int i = 0; i < kEach; ++i) {
            engine::RectTransform* label = Rect("Label", nullptr);
            Rect("Text", label->gameObject())->gameObject()->AddComponent<engine::Text>()->SetText("Label " + std::to_string(i));
            labels.push_back(label->gameObject()->AddComponent<ResetWidth>());
            rects.push_back(label);

            engine::RectTransform* box = Rect("Box", nullptr);
            for (int t = 0; t < 2; ++t) {
                Rect("T", box->gameObject())->gameObject()->AddComponent<engine::Text>()->SetText("Item " + std::to_string(i + t));
            }
            auto* fit = box->gameObject()->AddComponent<PreferredAutoSize>();
            // The flags are set before ForceUpdate so that this first pass already runs with them.
            fit->FindText = true;
            fit->ApplyWidth = true;
            fit->ApplyHeight = true;
            fit->ForceUpdate();
            fits.push_back(fit);
            rects.push_back(box);
        }
        engine::Runtime::Instance().Step(1.0f / 60.0f);  // starts the labels
    }
};

// Built on the first call, which each benchmark makes ahead of its timed loop, then shared, so
// set-up runs once however often the library calls them.
Fixture& F() {
    static Fixture f;
    return f;
}

void BM_SizingFrame(benchmark::State& st) {
    Fixture& f = F();
    for (auto _ : st) {
        // Calling UpdateSize directly, without stepping the runtime, keeps the frame loop's own
        // cost out of the figure.
        for (ResetWidth* r : f.labels) r->UpdateSize();
        for (PreferredAutoSize* p : f.fits) p->UpdateSize();
    }
    st.SetItemsProcessed(st.iterations() * 2 * kEach);
}

void BM_PlainSizeWrites(benchmark::State& st) {
    Fixture& f = F();
    float w = 10.0f;
    for (auto _ : st) {
        for (engine::RectTransform* rt : f.rects) rt->SetSizeDelta({w, 30.0f});
        // Switches between 10 and 11 so that consecutive passes never write the same width twice.
        w = w == 10.0f ? 11.0f : 10.0f;
    }
    st.SetItemsProcessed(st.iterations() * 2 * kEach);
}

BENCHMARK(BM_SizingFrame);
BENCHMARK(BM_PlainSizeWrites);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Results are looked up by name, so these strings must match the registered functions.
    reporter.PrintRatio("BM_SizingFrame", "BM_PlainSizeWrites");
    benchmark::Shutdown();
    return 0;
}
