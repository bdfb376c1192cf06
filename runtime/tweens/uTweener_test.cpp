#include "runtime/tweens/uTweener.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <exception>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <stdexcept>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "runtime/tweens/ValueTweens.h"

namespace uTools {
namespace {

struct Probe : uTween<float> {
    struct Sampled {
        float v;
        bool finished;
    };
    std::vector<Sampled> samples;
    void ApplyFactor(float v, bool finished) override { samples.push_back({v, finished}); }
    static Probe* Begin(engine::GameObject* go, float duration) { return uTweener::Begin<Probe>(go, duration); }
};

struct TweenFixture : ::testing::Test {
    engine::GameObject* go = engine::GameObject::Create("tw");
    int finishes = 0;
    Probe* Make(float duration) {
        Probe* p = Probe::Begin(go, duration);
        p->AddOnFinished(uTweener::Callback::From([this] { ++finishes; }));
        return p;
    }
    void Frames(int n, float dt = 0.25f) {
        for (int i = 0; i < n; ++i) engine::Runtime::Instance().Step(dt);
    }
    ~TweenFixture() override { engine::Time::SetTimeScale(1.0f); }
};

TEST_F(TweenFixture, SampledFactorsKeepTheirBitsForEveryEase) {
    Probe* p = Make(1.0f);
    std::vector<float> fs = {-1.0f, -0.0f, 0.0f, 1e-7f, 0.1f, 1.0f / 3.0f, 0.5f, 0.99999994f, 1.0f, 2.0f,
                             std::numeric_limits<float>::quiet_NaN()};
    for (int i = 0; i <= 100; ++i) fs.push_back(static_cast<float>(i) / 100.0f);
    for (int k = 1; k < kEaseTypeCount; ++k) {
        p->SetMethod(static_cast<EaseType>(k));
        for (float f : fs) {
            SCOPED_TRACE(std::to_string(k) + " at " + std::to_string(f));
            p->samples.clear();
            p->Sample(f, false);
            const float c = f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f);
            const float expected = EaseManager::EasingFromType(0.0f, 1.0f, c, p->method());
            ASSERT_EQ(p->samples.size(), 1u);
            EXPECT_EQ(std::bit_cast<std::uint32_t>(p->samples[0].v), std::bit_cast<std::uint32_t>(expected));
        }
    }
}

TEST_F(TweenFixture, RateFollowsDurationAndKeepsDirection) {
    Probe* p = Make(0.0f);
    EXPECT_EQ(p->amountPerDelta(), 1000.0f);
    p->SetDuration(-2.0f);
    EXPECT_EQ(p->amountPerDelta(), 1000.0f);
    p->SetSignedRate(-1000.0f);
    p->SetDuration(4.0f);
    EXPECT_EQ(p->amountPerDelta(), -0.25f);
    EXPECT_EQ(p->direction(), Direction::Reverse);
    // Only a duration other than the one the rate was computed for recomputes it.
    p->SetSignedRate(-3.0f);
    p->SetDuration(4.0f);
    EXPECT_EQ(p->amountPerDelta(), -3.0f);

    // The frame takes a duration changed between frames.
    Probe* q = Probe::Begin(engine::GameObject::Create("q"), 10.0f);
    q->SetStyle(uTweener::Style::Loop);
    Frames(2);
    const float before = q->tweenFactor();
    q->SetDuration(1.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(q->tweenFactor() - before, 0.25f);
}

TEST_F(TweenFixture, ZeroDurationFinishesOnTheFirstAdvanceWithTheEnd) {
    Probe* p = Make(0.0f);
    Frames(1, 0.001f);
    ASSERT_FALSE(p->samples.empty());
    EXPECT_EQ(p->samples.back().v, 1.0f);
    EXPECT_TRUE(p->samples.back().finished);
    EXPECT_FALSE(p->enabled());
    EXPECT_EQ(finishes, 1);
}

TEST_F(TweenFixture, PingPongReflectsAndLoopInReverseNeverFinishes) {
    Probe* p = Make(1.0f);
    p->SetStyle(uTweener::Style::PingPong);
    Frames(4);  // start and first update both advance: 0.5, 0.75, 1.0, 1.25 -> 0.75
    EXPECT_FLOAT_EQ(p->tweenFactor(), 0.75f);
    EXPECT_EQ(p->direction(), Direction::Reverse);

    p->SetStyle(uTweener::Style::Loop);
    Frames(8);
    EXPECT_LT(p->tweenFactor(), 0.0f);
    EXPECT_EQ(p->samples.back().v, 0.0f);
    EXPECT_TRUE(p->enabled());
    EXPECT_EQ(finishes, 0);
}

TEST_F(TweenFixture, PlayControls) {
    Probe* p = Make(1.0f);
    Frames(1);
    // Reverse from a fresh start: drops below 0 at once, samples 0 as finished and notifies.
    p->SetTweenFactor(0.0f);
    p->Play(false);
    EXPECT_EQ(p->samples.back().v, 0.0f);
    EXPECT_TRUE(p->samples.back().finished);
    EXPECT_EQ(finishes, 1);
    // Restart forward after a reverse run: rewinds to 1 first, then finishes on the next advance.
    p->Play(true, true);
    EXPECT_EQ(p->samples.back().v, 1.0f);
    EXPECT_EQ(finishes, 2);
    // Toggle at 1 reverses; at 0 plays forward.
    p->Toggle();
    EXPECT_EQ(p->direction(), Direction::Reverse);
    p->SetTweenFactor(0.0f);
    p->Toggle();
    EXPECT_EQ(p->direction(), Direction::Forward);
    EXPECT_TRUE(p->enabled());
}

TEST_F(TweenFixture, DelayOnAPausedGameClockNeverStarts) {
    Probe* p = Make(1.0f);
    p->SetIgnoreTimeScale(false);
    p->SetDelay(2.0f);
    engine::Time::SetTimeScale(0.0f);
    Frames(20);
    EXPECT_TRUE(p->samples.empty());
}

TEST_F(TweenFixture, BeginReusesGroupZeroOnlyAndPrimesIt) {
    Probe* grouped = Make(1.0f);
    grouped->tweenGroup = 2;
    grouped->SetStyle(uTweener::Style::Loop);
    Probe* fresh = Probe::Begin(go, 3.0f);
    EXPECT_NE(fresh, grouped);
    EXPECT_EQ(grouped->style(), uTweener::Style::Loop);
    fresh->SetMethod(EaseType::easeInQuad);
    fresh->SetStyle(uTweener::Style::PingPong);
    fresh->SetTweenFactor(0.5f);
    EXPECT_EQ(Probe::Begin(go, 2.0f), fresh);
    EXPECT_EQ(fresh->style(), uTweener::Style::Once);
    EXPECT_EQ(fresh->tweenFactor(), 0.0f);
    EXPECT_EQ(fresh->method(), EaseType::easeInQuad);  // kept on reuse
    // The class name that a failed add reports, as scripts write it.
    EXPECT_EQ(uTweener::TypeName(typeid(uTweener)), "uTools.uTweener");
}

TEST_F(TweenFixture, CurveModeAppliesTheCurveTwice) {
    Probe* p = Make(1.0f);
    p->SetMethod(EaseType::none);
    p->animationCurve = engine::AnimationCurve({engine::Keyframe(0, 0, 0.5f, 0.5f), engine::Keyframe(1, 0.5f, 0.5f, 0.5f)});
    p->Sample(1.0f, false);
    EXPECT_NEAR(p->samples.back().v, 0.25f, 1e-5f);
}

TEST_F(TweenFixture, AFailingFinishActionDoesNotStopTheOthers) {
    engine::LogCapture logs;
    Probe* p = Make(0.0f);
    std::vector<int> ran;
    p->AddActionOnFinished(uTweener::Callback::From([&] { ran.push_back(1); }));
    p->AddActionOnFinished(uTweener::Callback::From([&]() {
        try {
            throw std::runtime_error("boom");
        } catch (...) {
            std::throw_with_nested(std::runtime_error("while finishing"));
        }
    }));
    p->AddActionOnFinished(uTweener::Callback::From([&] {
        ran.push_back(3);
        EXPECT_EQ(uTweener::current, p);
    }));
    Frames(1);
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
    ASSERT_EQ(logs.Count(engine::LogType::Exception), 1u);
    EXPECT_TRUE(logs.Contains(engine::LogType::Exception, "boom"));  // the cause, not the wrapper
    EXPECT_EQ(uTweener::current, nullptr);
}

TEST_F(TweenFixture, FinishMessageReachesTheReceiver) {
    Probe* p = Make(0.0f);
    auto* receiverGo = engine::GameObject::Create("receiver");
    auto* receiver = receiverGo->AddComponent<engine::Behaviour>();
    uTweener* got = nullptr;
    receiver->RegisterMessage("Done", [&](const std::any& a) { got = std::any_cast<uTweener*>(a); });
    p->eventReceiver = receiverGo;
    p->callWhenFinished = "Done";
    Frames(1);
    EXPECT_EQ(got, p);
}

// The float tween's frame writes its value in place; it must match, bit for bit, what the same
// tween computes through the virtual sample, whatever the ease, style and delay.
TEST_F(TweenFixture, AFloatTweensFrameMatchesTheSampledPath) {
    struct Row {
        EaseType method;
        uTweener::Style style;
        float delay;
    };
    for (Row r : {Row{EaseType::linear, uTweener::Style::Loop, 0.0f}, Row{EaseType::easeInOutQuad, uTweener::Style::PingPong, 0.3f},
                  Row{EaseType::easeOutBack, uTweener::Style::Once, 0.0f}}) {
        SCOPED_TRACE(static_cast<int>(r.method));
        auto* fast = uTweenFloat::Begin(engine::GameObject::Create("fast"), -2.0f, 7.0f, 0.7f, r.delay);
        Probe* slow = Probe::Begin(engine::GameObject::Create("slow"), 0.7f);
        slow->SetDelay(r.delay);
        for (uTweener* t : {static_cast<uTweener*>(fast), static_cast<uTweener*>(slow)}) {
            t->SetMethod(r.method);
            t->SetStyle(r.style);
        }
        for (int i = 0; i < 12; ++i) {
            Frames(1, 0.1f);
            if (slow->samples.empty()) {
                EXPECT_EQ(fast->value(), -2.0f);
                continue;
            }
            const float expected = -2.0f + (7.0f - -2.0f) * slow->samples.back().v;
            EXPECT_EQ(std::bit_cast<std::uint32_t>(fast->value()), std::bit_cast<std::uint32_t>(expected)) << i;
            EXPECT_EQ(fast->enabled(), slow->enabled());
        }
    }
}

// Tweens are advanced in the engine's Update order: where each went live among the other
// behaviours, and a re-enabled one from the end, as the engine re-registers a behaviour.
struct Mark : engine::Behaviour {
    std::vector<std::string>* log = nullptr;
    std::string label;
    std::function<void()> during;
    void Update() override {
        log->push_back(label);
        if (during) during();
    }
};

struct OrderFixture : TweenFixture {
    std::vector<std::string> log;
    Mark* AddMark(const std::string& label) {
        auto* m = engine::GameObject::Create(label)->AddComponent<Mark>();
        m->log = &log;
        m->label = label;
        return m;
    }
    Probe* AddTween(const std::string& label) {
        Probe* p = Probe::Begin(engine::GameObject::Create(label), 10.0f);
        p->SetStyle(uTweener::Style::Loop);
        p->SetOnUpdate(uTweener::Callback::From([this, label] { log.push_back(label); }));
        return p;
    }
    std::vector<std::string> Frame() {
        log.clear();
        Frames(1);
        return log;
    }
};

TEST_F(OrderFixture, TweensTakeTheirPlaceAmongTheOtherBehaviours) {
    AddMark("m1");
    Probe* a = AddTween("a");
    Probe* b = AddTween("b");
    AddMark("m2");
    Probe* c = AddTween("c");
    Frame();  // the Starts advance once, before the Updates
    EXPECT_EQ(Frame(), (std::vector<std::string>{"m1", "a", "b", "m2", "c"}));
    EXPECT_EQ(engine::Object::FindObjectsOfType<engine::Behaviour>(true).size(), 5u) << "the runs stay unseen";
    a->SetEnabled(false);
    a->SetEnabled(true);
    EXPECT_EQ(Frame(), (std::vector<std::string>{"m1", "b", "m2", "c", "a"}));
    // A throwing listener is logged against its tween; the rest of the frame goes on.
    engine::LogCapture logs;
    b->SetOnUpdate(uTweener::Callback::From([] { throw std::runtime_error("listener"); }));
    EXPECT_EQ(Frame(), (std::vector<std::string>{"m1", "m2", "c", "a"}));
    EXPECT_TRUE(logs.Contains(engine::LogType::Exception, "listener"));
    c->gameObject()->SetActive(false);
    EXPECT_EQ(Frame(), (std::vector<std::string>{"m1", "m2", "a"}));
}

TEST_F(OrderFixture, ChangesDuringTheFrameKeepTheEnginesRules) {
    Mark* m = AddMark("m");
    Probe* disabled = AddTween("disabled");
    Probe* destroyed = AddTween("destroyed");
    Probe* kept = AddTween("kept");
    Frame();
    Probe* added = nullptr;
    m->during = [&] {
        disabled->SetEnabled(false);
        engine::Object::DestroyImmediate(destroyed->gameObject());
        added = AddTween("added");  // Starts next frame, then runs after everything before it
        kept->SetEnabled(false);
        kept->SetEnabled(true);  // back at the end: not called again in this frame
    };
    EXPECT_EQ(Frame(), (std::vector<std::string>{"m"}));
    m->during = nullptr;
    EXPECT_EQ(Frame(), (std::vector<std::string>{"added", "m", "added", "kept"}));
    EXPECT_EQ(Frame(), (std::vector<std::string>{"m", "added", "kept"}));
    EXPECT_TRUE(added->isActiveAndEnabled());
}


// What a listener may do to tweens while the pass that called it runs. Tweens "a" and "b" loop on
// one run; in one frame a's listener acts once, then logs its label (reading its own capture after
// the act, which the sanitizer build catches if the act freed it). A slot emptied during the pass is
// not reached again; a tween made or re-enabled runs from the next frame; a listener replaced or
// cleared during its own call is released once the call returns.
struct LifetimeFixture : TweenFixture {
    std::vector<std::string> log;
    std::map<std::string, engine::Ref<uTweenFloat>> tweens;
    std::function<void()> act;  // run by a's listener once
    std::weak_ptr<int> aListener;

    uTweenFloat* Add(const std::string& label) {
        auto* tw = uTweenFloat::Begin(engine::GameObject::Create(label), 0.0f, 1.0f, 10.0f, 0.0f);
        tw->SetStyle(uTweener::Style::Loop);
        auto token = std::make_shared<int>(0);
        if (label == "a") aListener = token;
        tw->SetOnUpdate(uTweener::Callback::From([this, label, token] {
            if (label == "a" && act) std::exchange(act, nullptr)();
            log.push_back(label);
        }));
        tweens[label] = tw;
        return tw;
    }
    std::vector<std::string> Frame() {
        log.clear();
        Frames(1);
        return log;
    }
};

TEST_F(LifetimeFixture, ListenersChangingTweensMidPass) {
    using Log = std::vector<std::string>;
    struct Row {
        const char* name;
        std::function<void(LifetimeFixture&)> act;
        Log during, after;
        bool listenerKept;  // a's first listener still held after the frames
    };
    const auto quiet = uTweener::Callback::From([] {});
    const std::vector<Row> rows = {
        {"clears its own listener", [](LifetimeFixture& f) { f.tweens["a"]->SetOnUpdate(nullptr); }, {"a", "b"}, {"b"}, false},
        {"replaces its own listener",
         [](LifetimeFixture& f) { f.tweens["a"]->SetOnUpdate(uTweener::Callback::From([&f] { f.log.push_back("a2"); })); },
         {"a", "b"}, {"a2", "b"}, false},
        {"replaces its own listener twice and throws",
         [quiet](LifetimeFixture& f) {
             f.tweens["a"]->SetOnUpdate(quiet);
             f.tweens["a"]->SetOnUpdate(uTweener::Callback::From([&f] { f.log.push_back("a3"); }));
             throw std::runtime_error("listener");
         },
         {"b"}, {"a3", "b"}, false},
        {"destroys its object at once", [](LifetimeFixture& f) { engine::Object::DestroyImmediate(f.tweens["a"]->gameObject()); },
         {"a", "b"}, {"b"}, false},
        {"destroys its object at the frame's end", [](LifetimeFixture& f) { engine::Object::Destroy(f.tweens["a"]->gameObject()); },
         {"a", "b"}, {"b"}, false},
        {"stops itself", [](LifetimeFixture& f) { f.tweens["a"]->SetEnabled(false); }, {"a", "b"}, {"b"}, true},
        {"moves itself to the end",
         [](LifetimeFixture& f) {
             f.tweens["a"]->SetEnabled(false);
             f.tweens["a"]->SetEnabled(true);
         },
         {"a", "b"}, {"b", "a"}, true},
        // The rewind samples (a nested call), then the play advances once more (another).
        {"restarts itself", [](LifetimeFixture& f) { f.tweens["a"]->Play(true, true); }, {"a", "a", "a", "b"}, {"a", "b"}, true},
        // c's Start advances it before the Updates of the next frame.
        {"destroys a later tween and starts a new one",
         [](LifetimeFixture& f) {
             engine::Object::DestroyImmediate(f.tweens["b"]->gameObject());
             f.Add("c");
         },
         {"a"}, {"c", "a", "c"}, true},
        {"destroys every tween of its pass and starts a new one",
         [](LifetimeFixture& f) {
             engine::Object::DestroyImmediate(f.tweens["b"]->gameObject());
             engine::Object::DestroyImmediate(f.tweens["a"]->gameObject());
             f.Add("c");
         },
         {"a"}, {"c", "c"}, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Add("a");
        Add("b");
        Frame();
        engine::LogCapture logs;
        act = [this, &r] { r.act(*this); };
        EXPECT_EQ(Frame(), r.during);
        EXPECT_EQ(Frame(), r.after);
        EXPECT_EQ(!aListener.expired(), r.listenerKept);
        EXPECT_EQ(logs.Contains(engine::LogType::Exception, "listener"), std::string(r.name).find("throws") != std::string::npos);
        for (auto& [label, tw] : tweens) {
            if (tw) engine::Object::DestroyImmediate(tw->gameObject());
        }
        tweens.clear();
        Frames(1);
    }
}

}  // namespace
}  // namespace uTools
