// One frame of N kit tweens that each have an `onUpdate` listener (N = 1k, 10k, 100k), as product
// code and scripts use them: every value kind the kit writes (a float, a 3-vector, a colour, a UI
// position, a scale, an alpha) in each style (once, loop, ping-pong). Each is timed in alternation
// with a floor making the same calls from one dense array: per item its time advanced by the
// style's rule, its linear value computed and written where the tween writes it (the same
// objects: a graphic's colour, a rectangle's anchored position or scale), then its listener (the
// very delegate the tween holds) called once. What is left between them is how the kit reaches
// each item's state, target and listener.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bench/RatioReporter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFrame.h"
#include "lua/LuaDelegate.h"
#include "lua/LuaState.h"
#include "runtime/tweens/ValueTweens.h"

namespace {

using uTools::uTweener;
using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector3;
using Style = uTweener::Style;

constexpr float kDt = 1.0f / 60.0f;
constexpr int kSizes[] = {1000, 10000, 100000};
// Long enough that a once tween started in the first half never finishes inside a run (yet its
// value moves every frame), short enough that loops wrap often.
constexpr float kOnceDuration = 3600.0f;
constexpr float kLoopDuration = 2.0f;

std::map<std::string, bench::Paired>& Results() {
    static std::map<std::string, bench::Paired> r;
    return r;
}
std::vector<std::string>& Rows() {
    static std::vector<std::string> rows;
    return rows;
}

// The floor's timing: the factor moved by the style's rule, as the kit's own advance does; a once
// item that passes an end stops there (none does within a run).
struct Timing {
    float factor = 0.0f;
    float rate = 0.0f;
    Style style = Style::Once;
    float startTime = 0.0f;
    bool ended = false;
    float Advance() {
        factor += rate * kDt;
        if (style == Style::Loop) {
            if (factor > 1.0f) factor -= std::floor(factor);
        } else if (style == Style::PingPong) {
            if (factor > 1.0f || factor < 0.0f) {
                factor = factor > 1.0f ? 1.0f - (factor - std::floor(factor)) : -factor - std::floor(-factor);
                rate = -rate;
            }
        } else if (factor > 1.0f || factor < 0.0f) {
            ended = true;
        }
        return factor < 0.0f ? 0.0f : (factor > 1.0f ? 1.0f : factor);
    }
};

// One value kind: how its tween is made on a fresh object, and the floor's write of the same value
// to the same place.
struct FloatKind {
    static constexpr const char* kName = "float";
    using Tween = uTools::uTweenFloat;
    using Value = float;
    static GameObject* Object() { return GameObject::Create("t"); }
    static Tween* Begin(GameObject* go, float d) { return Tween::Begin(go, 0.0f, 1.0f, d, 0.0f); }
    struct Target {
        float value = 0.0f;
    };
    static Target TargetOf(Tween*) { return {}; }
    static void Write(Target& t, float v) { t.value = 0.0f + (1.0f - 0.0f) * v; }
};

struct Vector3Kind {
    static constexpr const char* kName = "vector3";
    using Tween = uTools::uTweenVector3;
    static GameObject* Object() { return GameObject::Create("t"); }
    static Tween* Begin(GameObject* go, float d) { return Tween::Begin(go, {0, 0, 0}, {1, 2, 3}, d, 0.0f); }
    struct Target {
        Vector3 value;
    };
    static Target TargetOf(Tween*) { return {}; }
    static void Write(Target& t, float v) { t.value = Vector3(0, 0, 0) + (Vector3(1, 2, 3) - Vector3(0, 0, 0)) * v; }
};

struct ColorKind {
    static constexpr const char* kName = "colour";
    using Tween = uTools::uTweenColor;
    static GameObject* Object() {
        GameObject* go = GameObject::Create<RectTransform>("t");
        go->AddComponent<engine::Image>();
        return go;
    }
    static Tween* Begin(GameObject* go, float d) { return Tween::Begin(go, Color::black(), Color::white(), d, 0.0f); }
    struct Target {
        engine::Graphic* graphic;
    };
    static Target TargetOf(Tween* tw) { return {tw->GetComponent<engine::Image>()}; }
    static void Write(Target& t, float v) { t.graphic->SetColor(Color::Lerp(Color::black(), Color::white(), v)); }
};

struct PositionKind {
    static constexpr const char* kName = "position";
    using Tween = uTools::uTweenPosition;
    static GameObject* Object() { return GameObject::Create<RectTransform>("t"); }
    static Tween* Begin(GameObject* go, float d) { return Tween::Begin(go, {0, 0, 0}, {100, 50, 0}, d, 0.0f); }
    struct Target {
        RectTransform* rect;
    };
    static Target TargetOf(Tween* tw) { return {static_cast<RectTransform*>(tw->transform())}; }
    static void Write(Target& t, float v) {
        const Vector3 p = Vector3(0, 0, 0) + (Vector3(100, 50, 0) - Vector3(0, 0, 0)) * v;
        t.rect->SetAnchoredPosition({p.x, p.y});
    }
};

struct ScaleKind {
    static constexpr const char* kName = "scale";
    using Tween = uTools::uTweenScale;
    static GameObject* Object() { return GameObject::Create<RectTransform>("t"); }
    static Tween* Begin(GameObject* go, float d) { return Tween::Begin(go, {1, 1, 1}, {2, 2, 2}, d, 0.0f); }
    struct Target {
        RectTransform* rect;
    };
    static Target TargetOf(Tween* tw) { return {static_cast<RectTransform*>(tw->transform())}; }
    static void Write(Target& t, float v) { t.rect->SetLocalScale(Vector3(1, 1, 1) + (Vector3(2, 2, 2) - Vector3(1, 1, 1)) * v); }
};

struct AlphaKind {
    static constexpr const char* kName = "alpha";
    using Tween = uTools::uTweenAlpha;
    static GameObject* Object() { return ColorKind::Object(); }
    static Tween* Begin(GameObject* go, float d) { return Tween::Begin(go, 0.0f, 1.0f, d, 0.0f); }
    struct Target {
        engine::Graphic* graphic;
    };
    static Target TargetOf(Tween* tw) { return {tw->GetComponent<engine::Image>()}; }
    static void Write(Target& t, float v) {
        Color c = t.graphic->color();
        c.a = 0.0f + (1.0f - 0.0f) * v;
        t.graphic->SetColor(c);
    }
};

// Listeners as scripts set them: a Lua closure per tween, counting its calls.
struct ScriptListeners {
    lua::LuaState state;
    ScriptListeners() {
        lua::DelegateFactory::Init(state);
        state.DoString("moved = 0 function Listener() return function() moved = moved + 1 end end");
    }
    uTweener::Callback Make() {
        lua_State* L = state.L();
        state.PushPath("Listener");
        state.PCall(0, 1);
        const lua::LuaFunction fn(L, -1);
        lua_pop(L, 1);
        return lua::MakeLuaDelegate<void>(L, fn, lua::LuaTable(), false);
    }
};

const char* StyleName(Style s) { return s == Style::Once ? "once" : s == Style::Loop ? "loop" : "pingpong"; }

template <class K>
void BM_Listening(benchmark::State& st, Style style, bool scripted) {
    const auto n = static_cast<std::size_t>(st.range(0));
    const float duration = style == Style::Once ? kOnceDuration : kLoopDuration;
    // What a listener does: notes that its item moved.
    std::vector<int> moved(n, 0);
    std::vector<typename K::Tween*> tweens;
    tweens.reserve(n);
    std::optional<ScriptListeners> scripts;
    if (scripted) scripts.emplace();
    for (std::size_t i = 0; i < n; ++i) {
        auto* tw = K::Begin(K::Object(), duration);
        tw->SetStyle(style);
        // Started at different times, as a game's tweens are: no frame finds them all at one point.
        const float phase = static_cast<float>(i) / static_cast<float>(n);
        tw->SetTweenFactor(style == Style::Once ? phase / 2.0f : phase);
        int* count = &moved[i];
        tw->SetOnUpdate(scripted ? scripts->Make() : uTweener::Callback::From([count] { ++*count; }));
        tweens.push_back(tw);
    }
    engine::Runtime& runtime = engine::Runtime::Instance();
    runtime.Step(kDt);  // their Starts

    struct Item {
        Timing timing;
        typename K::Target target;
        uTweener::Callback listener;
    };
    std::vector<Item> floor;
    floor.reserve(n);
    // A quarter apart from the tween, so neither side writes what the other just wrote (a write of
    // the value a target holds is skipped).
    for (auto* tw : tweens) {
        const float f = tw->tweenFactor() + 0.25f;
        floor.push_back({{f > 1.0f ? f - 1.0f : f, tw->amountPerDelta(), style, tw->startTime()}, K::TargetOf(tw),
                         tw->onUpdate()});
    }

    const std::string name = std::string(K::kName) + " " + StyleName(style) + (scripted ? " (Lua)" : "");
    bench::Paired& p = Results()[name + "/" + std::to_string(n)];
    if (std::find(Rows().begin(), Rows().end(), name) == Rows().end()) Rows().push_back(name);
    for (auto _ : st) {
        p.Time(
            [&] {
                runtime.Step(kDt);
                benchmark::DoNotOptimize(moved.data());
            },
            [&] {
                const float now = engine::Time::unscaledTime();
                for (Item& it : floor) {
                    if (it.timing.ended || now < it.timing.startTime) continue;
                    K::Write(it.target, it.timing.Advance());
                    it.listener();
                }
                engine::UIFrame::RunNow();
                benchmark::DoNotOptimize(moved.data());
            });
    }
    st.counters["ns_per_item"] = p.ours * 1e9 / static_cast<double>(n);
    st.counters["ratio"] = p.ours / p.floor;
    for (auto* tw : tweens) engine::Object::DestroyImmediate(tw->gameObject());
    floor.clear();
    runtime.Step(0.0f);
}

template <class K>
void Register(Style style, bool scripted) {
    const std::string name = std::string("BM_Listening/") + K::kName + "/" + StyleName(style) + (scripted ? "/lua" : "");
    auto* b = benchmark::RegisterBenchmark(name.c_str(),
                                           [style, scripted](benchmark::State& st) { BM_Listening<K>(st, style, scripted); });
    for (int n : kSizes) b->Arg(n);
}

template <class K>
void Register() {
    for (Style style : {Style::Once, Style::Loop, Style::PingPong}) Register<K>(style, false);
}

}  // namespace

int main(int argc, char** argv) {
    Register<FloatKind>();
    Register<Vector3Kind>();
    Register<ColorKind>();
    Register<PositionKind>();
    Register<ScaleKind>();
    Register<AlphaKind>();
    Register<FloatKind>(Style::Loop, true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::printf("\n%-20s %26s %26s %26s\n", "listening tween", "1k: ratio (ns per item)", "10k", "100k");
    for (const std::string& row : Rows()) {
        std::printf("%-20s", row.c_str());
        for (int n : kSizes) {
            const auto it = Results().find(row + "/" + std::to_string(n));
            if (it == Results().end()) {
                std::printf(" %26s", "-");
                continue;
            }
            const bench::Paired& p = it->second;
            std::printf("      %5.2f x (%6.2f / %6.2f)", p.ours / p.floor, p.ours * 1e9 / n, p.floor * 1e9 / n);
        }
        std::printf("\n");
    }
    return 0;
}
