/*
 * Checks the tween library at three levels: the runner, the ease curves and the ready-made tweens.
 * The runner tests call Tick directly and compare a text log, which fixes the order of updates,
 * completions and releases as well as their number. The ease tests hold the inline curves against
 * a reference copy. The fixture tests step the whole Runtime, by default in quarter-second frames
 * that floats hold exactly, and look at the values written. The runner and TweenSettings are
 * shared by these tests, so RunnerRig empties the runner and the fixture restores the settings as
 * they end.
 */
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

struct TweenLibFixture : ::testing::Test {
    GameObject* go = GameObject::Create("mover");
    void Frames(int n, float dt = 0.25f) {
        for (int i = 0; i < n; ++i) Runtime::Instance().Step(dt);
    }
    // These settings are static, so a value set by one test would otherwise reach the next.
    ~TweenLibFixture() override {
        TweenSettings::targetGuard = false;
        TweenSettings::defaultEase = TweenEase::OutQuad;
    }
};

// What a runner pass does when callbacks start, restart, kill and drop tweens: each case logs the
// updates ("a"), completions ("a!"), releases ("~a", when the last hold of the tween went) and
// the running count after each pass ("|2"). The list holds still during a pass: starts join and
// finished tweens leave when the pass is over, and a step ends at a callback that stopped or
// restarted its own tween.
// What a rig's tween runs from its setter, its update and its completion callbacks.
struct Hooks {
    std::function<void()> set = nullptr;
    std::function<void()> update = nullptr;
    std::function<void()> done = nullptr;
};

// The map holds weak pointers so that the rig never keeps a tween alive; a release in the log then
// shows when the runner and the test itself let go.
struct RunnerRig {
    std::string log;
    std::map<std::string, std::weak_ptr<FloatTween>> tweens;
    int pass = 0;

    // Lives in the tween's setter through a shared pointer. Copies of the setter share it, so its
    // destructor logs once, when the last copy goes.
    struct Tracer {
        Tracer(std::string* log, std::string name) : log(log), name(std::move(name)) {}
        std::string* log;
        std::string name;
        ~Tracer() { *log += "~" + name + " "; }
    };
    // A tween of `seconds` (loops: -1 for ever), held only by the runner once started.
    std::shared_ptr<FloatTween> Make(const std::string& name, float seconds, int loops = 1, Hooks hooks = {}) {
        auto tracer = std::make_shared<Tracer>(&log, name);
        auto tw = MakeTween<FloatTween, float>([] { return 0.0f; },
                                               [tracer, set = hooks.set](const float&) {
                                                   if (set) set();
                                               },
                                               1.0f, seconds);
        tw->SetEase(TweenEase::Linear);
        tw->SetLoops(loops);
        // The callbacks capture the rig by `this`, so no tween may call them after the rig is
        // gone; the destructor sees to that.
        tw->OnUpdate([this, name, update = hooks.update] {
            log += name + " ";
            if (update) update();
        });
        tw->OnComplete([this, name, done = hooks.done] {
            log += name + "! ";
            if (done) done();
        });
        tweens[name] = tw;
        return tw;
    }
    void Start(const std::string& name, float seconds, int loops = 1, Hooks hooks = {}) {
        Make(name, seconds, loops, std::move(hooks))->Start();
    }
    // The pointer outlives the temporary lock only while something else holds the tween, and it is
    // null once the tween is released. Hooks therefore ask for names that are still held in that
    // pass.
    FloatTween* Get(const std::string& name) { return tweens[name].lock().get(); }
    void Run(int passes) {
        for (int i = 0; i < passes; ++i) {
            // Counted before the tick, so hooks that test `pass` see 1 during the first pass.
            ++pass;
            try {
                TweenRunner::Instance().Tick(0.1f, 0.1f);
            } catch (const std::runtime_error& e) {
                // An exception ends that pass, but the count is still logged and the next pass
                // still runs.
                log += std::string("!") + e.what() + " ";
            }
            log += "|" + std::to_string(TweenRunner::Instance().RunningCount()) + " ";
        }
    }
    ~RunnerRig() {
        // Killing is followed by an empty tick so that the killed tweens are swept out while the
        // log they write to still exists.
        TweenRunner::Instance().KillAll();
        TweenRunner::Instance().Tick(0.0f, 0.0f);
    }
};

TEST(TweenRunnerTest, ChangesMadeDuringAPassTable) {
    struct Case {
        const char* name;
        std::function<void(RunnerRig&)> build;
        int passes;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"finished tweens leave at the end of the pass that finished them",
         [](RunnerRig& r) {
             // With passes of 0.1 s, 0.15 s is over in the second pass and 0.35 s in the fourth.
             // The last update comes before the completion, and the release after b has stepped.
             r.Start("a", 0.15f);
             r.Start("b", 0.35f);
         },
         5, "a b |2 a a! b ~a |1 b |1 b b! ~b |0 |0 "},
        {"a tween kills itself, a later one and an earlier one",
         [](RunnerRig& r) {
             r.Start("a", 1.0f, -1);
             r.Start("b", 1.0f, -1, {.update = [&r] {
                 // `c` has not stepped yet and must be skipped, `a` already has, and all three
                 // leave together in list order once the pass is over.
                 if (r.pass == 2) {
                     r.Get("b")->Kill();
                     r.Get("c")->Kill();
                     r.Get("a")->Kill();
                 }
             }});
             r.Start("c", 1.0f, -1);
         },
         3, "a b c |3 a b ~a ~b ~c |0 |0 "},
        {"kill with completion from a callback",
         [](RunnerRig& r) {
             r.Start("a", 1.0f, -1, {.update = [&r] {
                 // Completion runs at once, inside a's update, and logs b! without an update of b
                 // before it.
                 if (r.pass == 1) r.Get("b")->Kill(true);
             }});
             r.Start("b", 1.0f, -1);
         },
         2, "a b! ~b |1 a |1 "},
        {"tweens started from a callback join after the pass",
         [](RunnerRig& r) {
             r.Start("a", 1.0f, -1, {.update = [&r] {
                 // The count after pass 1 already includes `n`, but its first step is in pass 2,
                 // where 0.1 s exceeds its 0.05 s.
                 if (r.pass == 1) r.Start("n", 0.05f);
             }});
         },
         3, "a |2 a n n! ~n |1 a |1 "},
        {"a running tween restarted from a callback starts over",
         [](RunnerRig& r) {
             r.Start("a", 0.25f, 1, {.update = [&r] {
                 // Without the restart the tween would finish in pass 3 at 0.3 s. Starting over in
                 // pass 2 leaves it at 0.2 s of 0.25 s after pass 4.
                 if (r.pass == 2) r.Get("a")->Start();
             }});
         },
         4, "a |1 a |1 a |1 a |1 "},
        {"a finished tween started again joins the next pass",
         [](RunnerRig& r) {
             // The hook captures this outer pointer, so resetting the inner one from the callback
             // really drops the test's hold. Until then pass 1 logs a completion with no release.
             auto keep = std::make_shared<std::shared_ptr<FloatTween>>();
             *keep = r.Make("a", 0.05f);
             (*keep)->Start();
             r.Start("b", 1.0f, -1, {.update = [&r, keep] {
                 // The restarted tween goes to the end of the list, so in pass 3 it steps after
                 // `b`. The hold is dropped just before that step, and the runner's own hold
                 // carries it to its completion.
                 if (r.pass == 2) (*keep)->Start();
                 if (r.pass == 3) keep->reset();
             }});
         },
         5, "a a! b |1 b |2 b a a! ~a |1 b |1 b |1 "},
        {"a throwing callback leaves the runner usable",
         [](RunnerRig& r) {
             r.Start("a", 1.0f, -1, {.update = [&r] {
                 // The throw ends pass 1 before `b` has stepped, so b reaches 0.15 s in pass 3 and
                 // not in pass 2.
                 if (r.pass == 1) throw std::runtime_error("boom");
             }});
             r.Start("b", 0.15f);
         },
         3, "a !boom |2 a b |2 a b b! ~b |1 "},
        {"a nested pass from a callback",
         [](RunnerRig& r) {
             r.Start("a", 1.0f, -1, {.update = [&r] {
                 if (r.pass == 1) {
                     // Setting 10 does two things: a's update in the nested pass does not nest
                     // again, and b's hook now kills `a`. The next pass is number 11, so neither
                     // hook acts then. `a` is released only after the outer pass has stepped `b`,
                     // since the outer step is still inside its callback.
                     r.pass = 10;
                     TweenRunner::Instance().Tick(0.1f, 0.1f);
                     r.log += "] ";
                 }
             }});
             r.Start("b", 1.0f, -1, {.update = [&r] {
                 if (r.pass == 10) r.Get("a")->Kill();
             }});
         },
         2, "a a b ] b ~a |1 b |1 "},
        {"a tween killed in its own setter calls nothing after it",
         [](RunnerRig& r) {
             r.Start("a", 1.0f, -1, {.set = [&r] {
                 // The setter runs before the update callback, so pass 2 logs the release and no
                 // update.
                 if (r.pass == 2) r.Get("a")->Kill();
             }});
         },
         3, "a |1 ~a |0 |0 "},
        {"a tween restarted in its own setter starts over at the next pass",
         [](RunnerRig& r) {
             r.Start("a", 0.25f, 1, {.set = [&r] {
                 // Pass 2 logs just the count, because the restart ends the step before the
                 // update. Time then runs from 0 and passes 0.25 s in the third pass after it,
                 // pass 5.
                 if (r.pass == 2) r.Get("a")->Start();
             }});
         },
         5, "a |1 |1 a |1 a |1 a a! ~a |0 "},
        {"a tween restarted in its own on-complete stays and runs again",
         [](RunnerRig& r) {
             r.Start("a", 0.15f, 1, {.done = [&r] {
                 // The tween is still in the list after completing, so the restart keeps the count
                 // at 1 and the second run completes in pass 4.
                 if (r.pass == 2) r.Get("a")->Start();
             }});
         },
         4, "a |1 a a! |1 a |1 a a! ~a |0 "},
        {"a tween killed in its own on-complete completes once",
         [](RunnerRig& r) { r.Start("a", 0.15f, 1, {.done = [&r] { r.Get("a")->Kill(true); }}); },
         2, "a |1 a a! ~a |0 "},
        {"a tween destroys an earlier and a later one and starts a new one",
         [](RunnerRig& r) {
             // Made first but started last, which puts it behind `b` in the list.
             auto held = std::make_shared<std::shared_ptr<FloatTween>>(r.Make("c", 1.0f, -1));
             r.Start("a", 1.0f, -1);
             r.Start("b", 1.0f, -1, {.update = [&r, held] {
                 if (r.pass != 2) return;
                 r.Get("a")->Kill();
                 (*held)->Kill();
                 // The runner still holds the killed tween here, so its release comes at the end
                 // of the pass, after that of `a`. The count of 2 is `b` and the newly joined `n`.
                 held->reset();
                 r.Start("n", 0.05f);
             }});
             (*held)->Start();
         },
         3, "a b c |3 a b ~a ~c |2 b n n! ~n |1 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string log;
        {
            RunnerRig rig;
            c.build(rig);
            rig.Run(c.passes);
            // Taken before the rig is destroyed, so releases during the clean-up do not reach the
            // compared text.
            log = rig.log;
        }
        EXPECT_EQ(log, c.expected);
    }
}

// Tweens of mixed kinds step in start order, and a step whose own setter or getter runs a nested
// pass and starts many tweens goes on to call its update callback; those started join once the
// outer pass is over.
TEST(TweenRunnerTest, MixedKindsAndRecordsMovedUnderAStep) {
    std::string log;
    std::vector<std::shared_ptr<Tweenable>> keep;
    auto add = [&](std::shared_ptr<Tweenable> t, const std::string& name) {
        t->SetEase(TweenEase::Linear)->OnUpdate([&log, name] { log += name + " "; });
        // Held here to the end of the test, so no tween goes away because it finished or was
        // swept.
        keep.push_back(t);
        t->Start();
    };
    // A nested pass, then starts enough tweens to make the list grow.
    auto crowd = [] {
        // Zero time moves nothing on, but the running tweens still write and log once more. The
        // hundred started next have no update callback, so they show in the count and not in the
        // log.
        TweenRunner::Instance().Tick(0.0f, 0.0f);
        for (int i = 0; i < 100; ++i) {
            MakeTween<FloatTween, float>([] { return 0.0f; }, [](const float&) {}, 1.0f, 1.0f)->SetLoops(-1)->Start();
        }
    };
    int writes = 0;
    auto f = MakeTween<FloatTween, float>([] { return 0.0f; },
                                          [&](const float&) {
                                              // Equality matters: the nested pass makes the third
                                              // write, which must not start another crowd. The
                                              // second write falls in pass 2 and comes before f's
                                              // own update, so the nested "f c v" is logged first.
                                              if (++writes == 2) crowd();
                                          },
                                          1.0f, 1.0f);
    f->SetLoops(-1);
    add(f, "f");
    auto chain = Tweens::Chain();
    // Long enough to stay running through the four passes.
    chain->AppendInterval(5.0f);
    add(chain, "c");
    Vector3 v;
    add(MakeTween<Vector3Tween, Vector3>([] { return Vector3(); }, [&v](const Vector3& x) { v = x; }, Vector3(2, 0, 0),
                                         1.0f),
        "v");
    bool read = false;
    auto g = MakeTween<FloatTween, float>(
        [&] {
            if (!read) {
                // Set before the crowd, so a read made by the nested pass just returns 0 and does
                // not nest again.
                read = true;
                crowd();
            }
            return 0.0f;
        },
        [](const float&) {}, 1.0f, 1.0f);
    // Passes of 0.1 s cross 0.25 s in the third, so the first two log no "g".
    g->SetDelay(0.25f);
    add(g, "g");

    const std::vector<std::pair<std::string, std::size_t>> passes = {
        {"f c v ", 4},
        // The float tween's second write runs a nested pass, then grows the list.
        {"f c v f c v ", 104},
        // The last tween's getter does the same as it begins.
        {"f c v f c v g g ", 204},
        {"f c v g ", 204},
    };
    for (std::size_t i = 0; i < passes.size(); ++i) {
        SCOPED_TRACE(i);
        log.clear();
        TweenRunner::Instance().Tick(0.1f, 0.1f);
        EXPECT_EQ(log, passes[i].first);
        EXPECT_EQ(TweenRunner::Instance().RunningCount(), passes[i].second);
    }
    // Four passes are 0.4 s of 1 s, and 0.4 × 2 is 0.8; the nested passes added no time.
    EXPECT_NEAR(v.x, 0.8f, 1e-5f);

    TweenRunner::Instance().KillAll();
    TweenRunner::Instance().Tick(0.0f, 0.0f);
    EXPECT_EQ(TweenRunner::Instance().RunningCount(), 0u);
}

TEST(TweenEaseTest, EndsAndMiddles) {
    for (int k = 0; k < kTweenEaseCount; ++k) {
        SCOPED_TRACE(k);
        const auto e = static_cast<TweenEase>(k);
        EXPECT_NEAR(EvaluateEase(e, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(EvaluateEase(e, 1.0f), 1.0f, 1e-6f);
        // After Linear at 0 the kinds come in threes: in, out, in-out. InOutQuad is 3, and (3 - 1)
        // % 3 is 2; Linear gives -1 and is left out.
        if ((k - 1) % 3 == 2) {
            EXPECT_NEAR(EvaluateEase(e, 0.5f), 0.5f, 1e-6f);  // in-out kinds are symmetric
        }
    }
    EXPECT_NEAR(EvaluateEase(TweenEase::InQuad, 0.5f), 0.25f, 1e-6f);
    EXPECT_NEAR(EvaluateEase(TweenEase::OutQuad, 0.5f), 0.75f, 1e-6f);
    // The back curve first dips below its start: at 0.2 it is 0.04 × (0.540 - 1.702), about
    // -0.046.
    EXPECT_LT(EvaluateEase(TweenEase::InBack, 0.2f), 0.0f);
}

// The curves as they were computed before the common kinds moved inline, kept here as the
// reference every kind must still match bit for bit.
float ReferenceIn(TweenEase base, float t) {
    constexpr float kPi = 3.14159265f;
    constexpr float kBack = 1.70158f;
    switch (base) {
        case TweenEase::InQuad: return t * t;
        case TweenEase::InCubic: return t * t * t;
        case TweenEase::InQuart: return t * t * t * t;
        case TweenEase::InSine: return 1.0f - std::cos(t * kPi / 2.0f);
        case TweenEase::InExpo: return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
        case TweenEase::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
        case TweenEase::InBack: return t * t * ((kBack + 1.0f) * t - kBack);
        case TweenEase::InElastic:
            if (t <= 0.0f || t >= 1.0f) return t;
            return -std::pow(2.0f, 10.0f * (t - 1.0f)) * std::sin((t - 1.075f) * 2.0f * kPi / 0.3f);
        case TweenEase::InBounce: {
            // The bounce is four parabolas over reversed time, so the small bounces come first. At
            // t = 0, `u` is 1 and the last branch gives 0.015625 + 0.984375 = 1, hence a result of
            // 0.
            const float u = 1.0f - t;
            float r;
            if (u < 1.0f / 2.75f) {
                r = 7.5625f * u * u;
            } else if (u < 2.0f / 2.75f) {
                const float w = u - 1.5f / 2.75f;
                r = 7.5625f * w * w + 0.75f;
            } else if (u < 2.5f / 2.75f) {
                const float w = u - 2.25f / 2.75f;
                r = 7.5625f * w * w + 0.9375f;
            } else {
                const float w = u - 2.625f / 2.75f;
                r = 7.5625f * w * w + 0.984375f;
            }
            return 1.0f - r;
        }
        default: return t;
    }
}

[[gnu::noinline]] float ReferenceEase(TweenEase ease, float t) {
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    const int k = static_cast<int>(ease);
    // Linear and numbers outside the enum return the clamped time.
    if (k <= 0 || k >= kTweenEaseCount) return t;
    // Rounds down to the "in" kind of the group of three: OutCubic is 5, and 1 + 4 / 3 * 3 is 4,
    // InCubic.
    const auto base = static_cast<TweenEase>(1 + (k - 1) / 3 * 3);
    switch ((k - 1) % 3) {
        case 0: return ReferenceIn(base, t);
        case 1: return 1.0f - ReferenceIn(base, 1.0f - t);
        // Each half is the "in" curve at double speed and half height, the second one reflected:
        // InOutQuad at 0.75 is 1 - 0.25 / 2 = 0.875.
        default: return t < 0.5f ? ReferenceIn(base, 2.0f * t) / 2.0f : 1.0f - ReferenceIn(base, 2.0f - 2.0f * t) / 2.0f;
    }
}

TEST(TweenEaseTest, EveryKindGivesTheSameBitsAsBefore) {
    // Covers times outside the range, negative zero and the floats next to 0.5, where the in-out
    // kinds change halves.
    std::vector<float> ts = {-1.0f, -0.0f, 0.0f, 1e-7f, 0.25f, 0.5f, 0.49999997f, 0.50000006f, 0.75f, 1.0f, 2.0f};
    for (int i = 0; i <= 1000; ++i) ts.push_back(static_cast<float>(i) / 1000.0f);
    // Goes one past the enum at both ends to check that unknown kinds are linear.
    for (int k = -1; k <= kTweenEaseCount; ++k) {
        const auto e = static_cast<TweenEase>(k);
        for (float t : ts) {
            SCOPED_TRACE(std::to_string(k) + " at " + std::to_string(t));
            // Through a volatile, so neither side is folded at build time.
            volatile float vt = t;
            // Comparing bits also tells -0 from 0, which a float comparison treats as equal.
            EXPECT_EQ(std::bit_cast<std::uint32_t>(EvaluateEase(e, vt)), std::bit_cast<std::uint32_t>(ReferenceEase(e, vt)));
        }
    }
}

TEST_F(TweenLibFixture, PositionTweenUsesTheDefaultEaseAndCompletesOnce) {
    TweenSettings::defaultEase = TweenEase::Linear;
    int done = 0;
    auto tw = Tweens::Position(go->transform(), {4, 0, 0}, 1.0f);
    tw->OnComplete([&] { ++done; });
    Frames(2);
    EXPECT_EQ(go->transform()->position().x, 0.0f);  // not started yet
    tw->Start();
    Frames(2);
    EXPECT_NEAR(go->transform()->position().x, 2.0f, 1e-5f);
    // The second of these frames reaches 1 s; the third shows that completion is not repeated.
    Frames(3);
    EXPECT_EQ(go->transform()->position(), Vector3(4, 0, 0));
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(tw->isComplete());
    EXPECT_EQ(TweenRunner::Instance().RunningCount(), 0u);
}

TEST_F(TweenLibFixture, TargetGuardStopsATweenOfADestroyedObject) {
    TweenSettings::targetGuard = true;
    int done = 0;
    auto tw = Tweens::LocalScale(go->transform(), {2, 2, 2}, 1.0f);
    tw->OnComplete([&] { ++done; });
    tw->Start();
    Frames(1);
    Object::DestroyImmediate(go);
    // These 1.5 s would carry the tween past its end, so a count of 0 shows that the guard stopped
    // it without completing it.
    Frames(6);
    EXPECT_TRUE(tw->isKilled());
    EXPECT_EQ(done, 0);
}

TEST_F(TweenLibFixture, DelayedCallSkipsWhenItsContextIsGone) {
    int calls = 0;
    GameObject* ctx = GameObject::Create("ctx");
    Tweens::DelayedCall(0.5f, [&] { ++calls; }, go);
    Tweens::DelayedCall(0.5f, [&] { ++calls; }, ctx);
    Object::DestroyImmediate(ctx);
    // At 0.25 s neither call is due. Two frames later the delay is over, and the one whose context
    // still exists has run.
    Frames(1);
    EXPECT_EQ(calls, 0);
    Frames(2);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenLibFixture, NamedPropertiesAndUnknownNames) {
    struct Host : TweenProperties {
        float speed = 1.0f;
        Host() {
            RegisterFloatProperty("speed", [this] { return speed; }, [this](const float& v) { speed = v; });
        }
    } host;
    LogCapture logs;
    auto tw = Tweens::Float(&host, "speed", 10.0f, 0.5f);
    tw->SetEase(TweenEase::Linear)->Start();
    // An unknown name still gives a tween that can be started; the error names the property that
    // was not found.
    Tweens::Float(&host, "missing", 3.0f, 0.5f)->Start();
    Frames(4);
    EXPECT_EQ(host.speed, 10.0f);
    EXPECT_TRUE(logs.Contains(LogType::Error, "missing"));
}

TEST_F(TweenLibFixture, YoyoLoopsAndChains) {
    std::vector<float> seen;
    float v = 0.0f;
    auto a = MakeTween<FloatTween, float>([&] { return v; }, [&](const float& x) { v = x; }, 1.0f, 0.5f);
    a->SetEase(TweenEase::Linear)->SetLoops(2, TweenLoopType::Yoyo);
    bool called = false;
    auto chain = Tweens::Chain();
    chain->Append(a)->AppendInterval(0.5f)->AppendCallback([&] { called = true; });
    // Two loops of 0.5 s plus the 0.5 s pause; the callback adds nothing.
    EXPECT_FLOAT_EQ(chain->Duration(), 1.5f);
    chain->Start();
    Frames(2);  // 0.5 s: the end of the first loop
    EXPECT_NEAR(v, 1.0f, 1e-5f);
    Frames(2);  // back again
    EXPECT_NEAR(v, 0.0f, 1e-5f);
    EXPECT_FALSE(called);
    // The pause ends at 1.5 s, and the callback runs in that same frame.
    Frames(2);
    EXPECT_TRUE(called);
    EXPECT_TRUE(chain->isComplete());
}

TEST_F(TweenLibFixture, TypedTweensInterpolateTheirKinds) {
    int i = 0;
    Quaternion q = Quaternion::identity();
    Color32 c32(0, 0, 0, 255);
    Rect r(0, 0, 10, 10);
    std::vector<std::shared_ptr<Tweenable>> tweens = {
        MakeTween<IntTween, int>([&] { return i; }, [&](const int& v) { i = v; }, 5, 1.0f),
        MakeTween<RotationTween, Quaternion>([&] { return q; }, [&](const Quaternion& v) { q = v; },
                                             Quaternion::Euler(0, 90, 0), 1.0f),
        MakeTween<Color32Tween, Color32>([&] { return c32; }, [&](const Color32& v) { c32 = v; },
                                         Color32(200, 100, 0, 255), 1.0f),
        MakeTween<RectTween, Rect>([&] { return r; }, [&](const Rect& v) { r = v; }, Rect(10, 20, 30, 40), 1.0f),
    };
    for (auto& t : tweens) t->SetEase(TweenEase::Linear)->Start();
    Frames(2);  // half way
    EXPECT_EQ(i, 3);  // 2.5 rounds away from zero
    EXPECT_NEAR(q.eulerAngles().y, 45.0f, 1e-3f);
    EXPECT_EQ(c32.r, 100);
    EXPECT_EQ(c32.g, 50);
    // Position and size both interpolate: y goes from 0 to 20, width from 10 to 30.
    EXPECT_FLOAT_EQ(r.y, 10.0f);
    EXPECT_FLOAT_EQ(r.width, 20.0f);
    Frames(2);
    EXPECT_EQ(i, 5);
    EXPECT_FLOAT_EQ(r.height, 40.0f);
}

// A tween made bare (as a script's New makes it) and set up through its accessors: the pass
// writes with the ends and setter given last, also when they change while it runs.
TEST_F(TweenLibFixture, FieldsSetWhileRunningTakeEffect) {
    std::vector<float> a, b;
    auto tw = std::make_shared<FloatTween>();
    tw->SetFrom(0.0f);
    // There is no getter here, so the start value has to come from the one set above.
    tw->hasFrom = true;
    tw->To(4.0f);
    tw->SetSetter([&a](const float& x) { a.push_back(x); });
    tw->SetDuration(1.0f)->SetEase(TweenEase::Linear)->Start();
    Frames(1);
    // The elapsed time is kept and the new end applies to the whole curve: at 0.5 the value is 0 +
    // 8 × 0.5 = 4, not a path on from 1.
    tw->To(8.0f);
    tw->SetSetter([&b](const float& x) { b.push_back(x); });
    Frames(1);
    // At 0.75 the value is 4 + (8 - 4) × 0.75 = 7.
    tw->SetFrom(4.0f);
    Frames(1);
    EXPECT_EQ(a, std::vector<float>({1.0f}));
    EXPECT_EQ(b, std::vector<float>({4.0f, 7.0f}));
    EXPECT_EQ(tw->value(), 7.0f);
    tw->SetSetter(nullptr);
    Frames(1);  // the end, with nothing to write to
    EXPECT_EQ(tw->value(), 8.0f);
    EXPECT_TRUE(tw->isComplete());
    EXPECT_EQ(b.size(), 2u);
}

TEST_F(TweenLibFixture, DelayAndKillWithCompletion) {
    float v = 0.0f;
    int done = 0;
    auto tw = MakeTween<FloatTween, float>([&] { return v; }, [&](const float& x) { v = x; }, 8.0f, 1.0f);
    tw->SetDelay(0.5f)->SetEase(TweenEase::Linear)->OnComplete([&] { ++done; });
    // Changed after the tween was made, so a start value read too early would show as 0.
    v = 2.0f;
    tw->Start();
    Frames(2);
    EXPECT_EQ(v, 2.0f);  // still in its delay; the start value is read when it begins
    // One second less the 0.5 s delay is half the tween: 2 + 6 × 0.5 = 5.
    Frames(2);
    EXPECT_NEAR(v, 5.0f, 1e-5f);
    // Jumps to the end value and completes within the call; the later frames must not complete it
    // again.
    tw->Kill(true);
    EXPECT_EQ(v, 8.0f);
    EXPECT_EQ(done, 1);
    Frames(4);
    EXPECT_EQ(done, 1);
}

}  // namespace
}  // namespace engine
