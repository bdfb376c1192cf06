// One frame of N running engine tweens (N = 1k, 10k, 100k) of every typed kind with four curves,
// and of the shapes product code makes (a transform's position and rotation with its object as the
// target under the target guard, a named float property, a scroll item's three tweens in turn),
// each timed in alternation with a floor making the same calls from one dense array: advance the
// time, ease it with the same curve (`EvaluateEaseWithin`, as the step: the position is within
// 0..1), move between the same ends with the same lerp and hand the value to the same kind of
// setter (for the product shapes, a copy of the tween's own setter, after the same target check).
// What is left between them is the runner's list, the tweens' states and the step's bookkeeping.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/RatioReporter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tweens.h"

namespace {

using engine::TweenEase;

constexpr float kDt = 1.0f / 60.0f;
constexpr float kSeconds = 2.0f;
constexpr int kSizes[] = {1000, 10000, 100000};

std::map<std::string, std::map<int, bench::Paired>>& Results() {
    static std::map<std::string, std::map<int, bench::Paired>> r;
    return r;
}
std::vector<std::string>& RowOrder() {
    static std::vector<std::string> rows;
    return rows;
}

void TimePaired(benchmark::State& st, const std::string& row, const std::function<void()>& pass,
                const std::function<void()>& floor) {
    const int n = static_cast<int>(st.range(0));
    bench::Paired& p = Results()[row][n];
    for (auto _ : st) {
        p.Time(pass, floor);
    }
    st.counters["ns_per_item"] = p.ours * 1e9 / n;
    st.counters["floor_ns_per_item"] = p.floor * 1e9 / n;
    st.counters["ratio"] = p.ours / p.floor;
}

// The floor's record: what a running tween of value kind T needs, in one dense array.
template <class T>
struct FloorItem {
    T from{};
    T to{};
    float duration = kSeconds;
    float elapsed = 0.0f;
    TweenEase ease = TweenEase::Linear;
    std::function<void(const T&)> setter;
};
// With the object the tween writes to as its target, checked each frame under the guard.
template <class T>
struct GuardedFloorItem : FloorItem<T> {
    engine::Ref<engine::Object> target;
};

template <class Item>
void StepFloorItem(Item& it) {
    if constexpr (requires { it.target; }) {
        if (!it.target) return;
    }
    it.elapsed += kDt;
    if (it.elapsed >= it.duration) it.elapsed -= it.duration;
    const float eased = engine::EvaluateEaseWithin(it.ease, it.elapsed / it.duration);
    it.setter(engine::TweenLerp<decltype(it.from)>::At(it.from, it.to, eased));
}

template <class Item>
struct Floor {
    std::vector<Item> items;
    void operator()() {
        for (Item& it : items) StepFloorItem(it);
        benchmark::ClobberMemory();
    }
};

// One pass of the runner over the tweens listed, then every tween let go.
struct Running {
    Running() = default;
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;
    ~Running() {
        engine::TweenRunner::Instance().KillAll();
        engine::TweenRunner::Instance().Tick(0.0f, 0.0f);
    }
    void operator()() {
        engine::TweenRunner::Instance().Tick(kDt, kDt);
        benchmark::ClobberMemory();
    }
};

template <class T>
T EndValue();
template <>
int EndValue<int>() { return 1000; }
template <>
float EndValue<float>() { return 1.0f; }
template <>
engine::Vector2 EndValue<engine::Vector2>() { return {1.0f, 2.0f}; }
template <>
engine::Vector3 EndValue<engine::Vector3>() { return {1.0f, 2.0f, 3.0f}; }
template <>
engine::Vector4 EndValue<engine::Vector4>() { return {1.0f, 2.0f, 3.0f, 4.0f}; }
template <>
engine::Quaternion EndValue<engine::Quaternion>() { return engine::Quaternion::Euler(0.0f, 90.0f, 0.0f); }
template <>
engine::Color EndValue<engine::Color>() { return engine::Color::white(); }
template <>
engine::Color32 EndValue<engine::Color32>() { return engine::Color32(255, 128, 0, 255); }
template <>
engine::Rect EndValue<engine::Rect>() { return engine::Rect(10.0f, 20.0f, 30.0f, 40.0f); }

// Looping typed tweens over accessors of a plain value each, as scripts make them (`Create` with a
// getter and a setter), against the same setters called from the floor's array.
template <class TT, class T>
void BM_Kind(benchmark::State& st, const std::string& row, TweenEase ease) {
    const auto n = static_cast<std::size_t>(st.range(0));
    std::vector<T> ours(n), theirs(n);
    Running running;
    std::vector<std::shared_ptr<TT>> tweens;
    tweens.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        T* v = &ours[i];
        auto tw = engine::MakeTween<TT, T>([v] { return *v; }, [v](const T& x) { *v = x; }, EndValue<T>(), kSeconds);
        tw->SetEase(ease)->SetLoops(-1)->Start();
        tweens.push_back(std::move(tw));
    }
    Floor<FloorItem<T>> floor;
    floor.items.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        T* v = &theirs[i];
        floor.items[i].to = EndValue<T>();
        floor.items[i].ease = ease;
        floor.items[i].setter = [v](const T& x) { *v = x; };
    }
    running();  // their begins, which read the start values
    TimePaired(st, row, std::ref(running), std::ref(floor));
}

// Transform tweens as product code makes them (`Tweens::Position` and `Tweens::Rotation` on
// objects that are their targets, linear, under the guard the game turns on).
template <class T, class Make>
void BM_Transform(benchmark::State& st, const std::string& row, Make make) {
    const auto n = static_cast<std::size_t>(st.range(0));
    const bool guard = engine::TweenSettings::targetGuard;
    engine::TweenSettings::targetGuard = true;
    std::vector<engine::GameObject*> objects;
    Floor<GuardedFloorItem<T>> floor;
    floor.items.resize(n);
    {
        Running running;
        for (std::size_t i = 0; i < n; ++i) {
            engine::GameObject* go = engine::GameObject::Create("t");
            objects.push_back(go);
            auto tw = make(go->transform());
            tw->SetEase(TweenEase::Linear)->SetLoops(-1)->Start();
            floor.items[i].to = tw->to();
            floor.items[i].setter = tw->setter();
            floor.items[i].target = go;
        }
        running();
        TimePaired(st, row, std::ref(running), std::ref(floor));
    }
    floor.items.clear();
    for (engine::GameObject* go : objects) engine::Object::DestroyImmediate(go);
    engine::TweenSettings::targetGuard = guard;
}

// A float property registered by name, as a camera tweens its speed (`Tweens::Float`).
void BM_FloatProperty(benchmark::State& st) {
    struct Host : engine::TweenProperties {
        float speed = 0.0f;
        Host() {
            RegisterFloatProperty("speed", [this] { return speed; }, [this](const float& v) { speed = v; });
        }
    };
    const auto n = static_cast<std::size_t>(st.range(0));
    std::vector<std::unique_ptr<Host>> hosts;
    Floor<FloorItem<float>> floor;
    floor.items.resize(n);
    Running running;
    for (std::size_t i = 0; i < n; ++i) {
        hosts.push_back(std::make_unique<Host>());
        auto tw = engine::Tweens::Float(hosts.back().get(), "speed", 10.0f, kSeconds);
        tw->SetEase(TweenEase::Linear)->SetLoops(-1)->Start();
        floor.items[i].to = 10.0f;
        floor.items[i].setter = tw->setter();
    }
    running();
    TimePaired(st, "product: Tweens::Float property, Linear", std::ref(running), std::ref(floor));
}

// A scroll view's item moving to its neighbour's place: its position and rotation (the object
// their target, under the guard) and its colour start together, so the runner's list holds the
// three kinds in turn. N counts the tweens (N / 3 items).
void BM_ScrollItemMoves(benchmark::State& st) {
    const auto items = static_cast<std::size_t>(st.range(0)) / 3;
    const bool guard = engine::TweenSettings::targetGuard;
    engine::TweenSettings::targetGuard = true;
    std::vector<engine::GameObject*> objects;
    std::vector<engine::Color> colors(items);
    struct Item {
        GuardedFloorItem<engine::Vector3> position;
        GuardedFloorItem<engine::Quaternion> rotation;
        FloorItem<engine::Color> color;
    };
    std::vector<Item> floorItems(items);
    auto floor = [&] {
        for (Item& it : floorItems) {
            StepFloorItem(it.position);
            StepFloorItem(it.rotation);
            StepFloorItem(it.color);
        }
        benchmark::ClobberMemory();
    };
    {
        Running running;
        for (std::size_t i = 0; i < items; ++i) {
            engine::GameObject* go = engine::GameObject::Create("item");
            objects.push_back(go);
            engine::Transform* t = go->transform();
            auto position = engine::Tweens::Position(t, engine::Vector3(1.0f, 2.0f, 3.0f), kSeconds);
            position->From(t->position());
            position->SetEase(TweenEase::Linear)->SetLoops(-1)->Start();
            auto rotation = engine::Tweens::Rotation(t, engine::Quaternion::Euler(0.0f, 90.0f, 0.0f), kSeconds);
            rotation->From(t->rotation());
            rotation->SetEase(TweenEase::Linear)->SetLoops(-1)->Start();
            engine::Color* c = &colors[i];
            auto color = engine::MakeTween<engine::ColorTween, engine::Color>(
                nullptr, [c](const engine::Color& v) { *c = v; }, engine::Color::white(), kSeconds);
            color->From(engine::Color::black());
            color->SetEase(TweenEase::Linear)->SetLoops(-1)->Start();

            Item& f = floorItems[i];
            f.position.from = position->from();
            f.position.to = position->to();
            f.position.setter = position->setter();
            f.position.target = go;
            f.rotation.from = rotation->from();
            f.rotation.to = rotation->to();
            f.rotation.setter = rotation->setter();
            f.rotation.target = go;
            f.color.from = color->from();
            f.color.to = color->to();
            f.color.setter = [c = &colors[i]](const engine::Color& v) { *c = v; };
        }
        running();
        TimePaired(st, "product: scroll item moves (position, rotation, colour in turn), Linear, target guard",
                   std::ref(running), floor);
    }
    floorItems.clear();
    for (engine::GameObject* go : objects) engine::Object::DestroyImmediate(go);
    engine::TweenSettings::targetGuard = guard;
}

const char* EaseName(TweenEase e) {
    switch (e) {
        case TweenEase::Linear: return "Linear";
        case TweenEase::OutQuad: return "OutQuad";
        case TweenEase::InOutSine: return "InOutSine";
        case TweenEase::OutBack: return "OutBack";
        default: return "?";
    }
}

template <class TT, class T>
void RegisterKind(const char* kind) {
    for (TweenEase e : {TweenEase::Linear, TweenEase::OutQuad, TweenEase::InOutSine, TweenEase::OutBack}) {
        const std::string row = std::string(kind) + ", " + EaseName(e);
        RowOrder().push_back(row);
        auto* b = benchmark::RegisterBenchmark(("BM_" + std::string(kind) + "/" + EaseName(e)).c_str(),
                                               [row, e](benchmark::State& st) { BM_Kind<TT, T>(st, row, e); });
        for (int n : kSizes) b->Arg(n);
        b->MinTime(0.2);
    }
}

void RegisterAll() {
    RegisterKind<engine::IntTween, int>("IntTween");
    RegisterKind<engine::FloatTween, float>("FloatTween");
    RegisterKind<engine::Vector2Tween, engine::Vector2>("Vector2Tween");
    RegisterKind<engine::Vector3Tween, engine::Vector3>("Vector3Tween");
    RegisterKind<engine::Vector4Tween, engine::Vector4>("Vector4Tween");
    RegisterKind<engine::RotationTween, engine::Quaternion>("RotationTween");
    RegisterKind<engine::ColorTween, engine::Color>("ColorTween");
    RegisterKind<engine::Color32Tween, engine::Color32>("Color32Tween");
    RegisterKind<engine::RectTween, engine::Rect>("RectTween");

    const std::string position = "product: Tweens::Position, Linear, target guard";
    const std::string rotation = "product: Tweens::Rotation, Linear, target guard";
    const std::string property = "product: Tweens::Float property, Linear";
    const std::string scroll = "product: scroll item moves (position, rotation, colour in turn), Linear, target guard";
    for (const auto& row : {position, rotation, property, scroll}) RowOrder().push_back(row);
    auto* p = benchmark::RegisterBenchmark("BM_Position", [position](benchmark::State& st) {
        BM_Transform<engine::Vector3>(st, position, [](engine::Transform* t) {
            return engine::Tweens::Position(t, engine::Vector3(1.0f, 2.0f, 3.0f), kSeconds);
        });
    });
    auto* r = benchmark::RegisterBenchmark("BM_Rotation", [rotation](benchmark::State& st) {
        BM_Transform<engine::Quaternion>(st, rotation, [](engine::Transform* t) {
            return engine::Tweens::Rotation(t, engine::Quaternion::Euler(0.0f, 90.0f, 0.0f), kSeconds);
        });
    });
    auto* f = benchmark::RegisterBenchmark("BM_FloatProperty", BM_FloatProperty);
    auto* m = benchmark::RegisterBenchmark("BM_ScrollItemMoves", BM_ScrollItemMoves);
    for (auto* b : {p, r, f, m}) {
        for (int n : kSizes) b->Arg(n);
        b->MinTime(0.2);
    }
}

}  // namespace

int main(int argc, char** argv) {
    RegisterAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::printf("\n%-88s %21s %21s %21s\n", "ours / same-call floor (ns per item)", "1k", "10k", "100k");
    double worst = 0.0;
    for (const std::string& row : RowOrder()) {
        auto it = Results().find(row);
        if (it == Results().end()) continue;
        std::printf("%-88s", row.c_str());
        for (int n : kSizes) {
            auto at = it->second.find(n);
            if (at == it->second.end()) {
                std::printf(" %21s", "-");
                continue;
            }
            const bench::Paired& p = at->second;
            const double ratio = p.ours / p.floor;
            worst = std::max(worst, ratio);
            std::printf("   %5.2f (%5.1f/%5.1f)", ratio, p.ours * 1e9 / n, p.floor * 1e9 / n);
        }
        std::printf("\n");
    }
    std::printf("highest ratio: %.2f\n", worst);
    return 0;
}
