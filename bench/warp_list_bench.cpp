// A vertical fixed-cell list (UIWarpContent) of 1,000 and of 100,000 rows, 10 rows visible and a
// window of 12, scrolled half a row per frame for 1,000 frames; after every frame exactly 12 item
// objects must be out of the pool. The floor is the same scroll view whose value-changed listener
// moves 12 plain children to the rows in view. Prints the per-frame cost at both sizes (their
// ratio near 1: a frame costs the window, not the rows) and each against the floor.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/RatioReporter.h"
#include "engine/app/EngineSetup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "resources/ResourceHooks.h"
#include "runtime/pools/PoolModule.h"
#include "ui/lists/UIWarpContent.h"

namespace {

constexpr float kRow = 50.0f;
constexpr int kVisible = 10;
// Two rows more than fit in the view. Scrolled by half a row (25 units), a 500-unit view already
// touches 11 rows, 0 to 10, so 10 objects would not cover it.
constexpr int kWindow = kVisible + 2;
constexpr int kFrames = 1000;

// Anchors and pivot all sit at the top-left corner, so a child's anchored position is the offset
// of its own top-left corner from its parent's, with rows further down at more negative y. A null
// parent leaves the object unparented.
engine::RectTransform* Rect(const std::string& name, engine::Transform* parent, engine::Vector2 size) {
    auto* go = engine::GameObject::Create<engine::RectTransform>(name);
    auto* rt = static_cast<engine::RectTransform*>(go->transform());
    if (parent != nullptr) rt->SetParent(parent, false);
    rt->SetAnchorMin({0, 1});
    rt->SetAnchorMax({0, 1});
    rt->SetPivot({0, 1});
    rt->SetSizeDelta(size);
    return rt;
}

// The engine is set up inside the first call. `View` reaches this before it creates anything, so
// each fixture's objects come after the set-up.
engine::Canvas* Canvas() {
    static engine::Canvas* canvas = [] {
        engine::SetUpEngine();
        auto* go = engine::GameObject::Create<engine::RectTransform>("Canvas");
        return go->AddComponent<engine::Canvas>();
    }();
    return canvas;
}

GameBase::PoolModule& Pools() {
    static auto pools = [] {
        auto module = std::make_shared<GameBase::PoolModule>();
        // Whatever module name is asked for, the hook answers with this one module. It holds a raw
        // pointer, which stays valid because the static shared pointer owns the module.
        ResourceHooks::findGameModule = [m = module.get()](const std::string&) -> GameModule* { return m; };
        return module;
    }();
    return *pools;
}

// A scroll view of 10 rows with its content at the top-left corner.
engine::ScrollRect* View(const std::string& name) {
    engine::RectTransform* rt = Rect(name, Canvas()->transform(), {300, kRow * kVisible});
    auto* view = rt->gameObject()->AddComponent<engine::ScrollRect>();
    view->SetHorizontal(false);
    // Without inertia or bounds the view does not drift or pull the content back, so the content
    // stays where `Scroll` puts it.
    view->SetInertia(false);
    view->SetMovementType(engine::ScrollRect::MovementType::Unrestricted);
    view->SetContent(Rect(name + "Content", rt, {300, kRow * kVisible}));
    // Views are handed back inactive, and each fixture switches its own off again after set-up, so
    // a timed frame carries only the view being scrolled.
    rt->gameObject()->SetActive(false);
    return view;
}

struct ListFixture {
    engine::ScrollRect* view = nullptr;
    UIWarpContent* list = nullptr;
    explicit ListFixture(int rows) {
        Pools();
        view = View("List" + std::to_string(rows));
        view->gameObject()->SetActive(true);
        engine::GameObject* cell = Rect("Row", nullptr, {300, kRow})->gameObject();
        cell->SetActive(false);
        list = view->gameObject()->AddComponent<UIWarpContent>();
        list->scrollRect = view;
        list->content = view->content();
        list->goItemPrefab = cell;
        list->arrangement = UIWarpContent::Arrangement::Vertical;
        list->cellWidth = 300;
        list->cellHeight = kRow;
        // The same number that `BM_WarpList` compares with `Live()` after every frame.
        list->viewCount = kWindow;
        list->Init(rows);
        engine::Runtime::Instance().Step(1.0f / 60.0f);
        view->gameObject()->SetActive(false);
    }
    // Counts the objects currently out of the pool that this list draws its rows from.
    int Live() const { return Pools().GetPool(list->poolName)->GetActiveCount(); }
};

// The listener below captures `this`, so the fixture must stay at one address; `BM_PlainChildren`
// keeps it as a static.
struct FloorFixture {
    engine::ScrollRect* view = nullptr;
    std::vector<engine::RectTransform*> children;
    FloorFixture() {
        view = View("Floor");
        view->gameObject()->SetActive(true);
        view->content()->SetSizeDelta({300, kRow * 100000});
        for (int i = 0; i < kWindow; ++i) children.push_back(Rect("Plain", view->content(), {300, kRow}));
        view->onValueChanged().AddListener([this](engine::Vector2) {
            // At y = 125 the first row is floor(125 / 50) = 2, and the 12 children go to rows 2 to
            // 13, y = -100 to -650. Offsets above the top are clamped to row 0.
            const int first = static_cast<int>(std::floor(std::max(view->content()->anchoredPosition().y, 0.0f) / kRow));
            for (int i = 0; i < kWindow; ++i) children[i]->SetLocalPosition({0, -kRow * static_cast<float>(first + i), 0});
        });
        engine::Runtime::Instance().Step(1.0f / 60.0f);
        view->gameObject()->SetActive(false);
    }
};

// One iteration: 1,000 frames down half a row each, then back to the top (untimed).
template <class Check>
void Scroll(benchmark::State& st, engine::ScrollRect* view, Check&& check) {
    view->gameObject()->SetActive(true);
    engine::RectTransform* content = view->content();
    for (auto _ : st) {
        // 1,000 frames of 25 units travel 25,000 units, or 500 rows, so even the 1,000-row list
        // does not run out.
        for (int f = 0; f < kFrames; ++f) {
            content->SetAnchoredPosition({0, content->anchoredPosition().y + kRow * 0.5f});
            engine::Runtime::Instance().Step(1.0f / 60.0f);
            // Called inside the timed part: for the list it is a pool lookup and a count, for the
            // floor a constant.
            if (!check()) {
                st.SkipWithError("the window does not hold exactly viewCount live items");
                break;
            }
        }
        // The jump back to the top and the frame that settles it are kept out of the timing, and
        // the next iteration starts from row 0 again.
        st.PauseTiming();
        content->SetAnchoredPosition({0, 0});
        engine::Runtime::Instance().Step(1.0f / 60.0f);
        st.ResumeTiming();
    }
    view->gameObject()->SetActive(false);
    st.SetItemsProcessed(st.iterations() * kFrames);
}

void BM_WarpList(benchmark::State& st) {
    // The library may call this function several times while it settles on an iteration count, so
    // each list is built once and found again by its row count. The unique pointers keep a
    // fixture's address fixed when the vector grows.
    static std::vector<std::unique_ptr<ListFixture>> fixtures;
    const int rows = static_cast<int>(st.range(0));
    ListFixture* f = nullptr;
    for (auto& x : fixtures) {
        if (x->list->dataCount == rows) f = x.get();
    }
    if (f == nullptr) f = fixtures.emplace_back(std::make_unique<ListFixture>(rows)).get();
    Scroll(st, f->view, [f] { return f->Live() == kWindow; });
}

void BM_PlainChildren(benchmark::State& st) {
    static FloorFixture f;
    Scroll(st, f.view, [] { return true; });
}

BENCHMARK(BM_WarpList)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainChildren)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto times = reporter.times();
    // One iteration is 1,000 frames, so a reported 20,000 prints as 20.00 per frame. Names left
    // out by a command-line filter are absent from the map and are skipped.
    for (const char* name : {"BM_WarpList/1000", "BM_WarpList/100000", "BM_PlainChildren"}) {
        if (auto it = times.find(name); it != times.end()) std::printf("%-28s %.2f us per frame\n", name, it->second / kFrames);
    }
    reporter.PrintRatio("BM_WarpList/100000", "BM_WarpList/1000");
    reporter.PrintRatio("BM_WarpList/1000", "BM_PlainChildren");
    reporter.PrintRatio("BM_WarpList/100000", "BM_PlainChildren");
    benchmark::Shutdown();
    return 0;
}
