/*
 * Exercises the Animation component end to end: short generated clips are added, played through
 * the engine's frame loop, and checked by the position they produce, the state's time and weight,
 * and the events delivered. Most cases slide localPosition.x linearly, so the expected value
 * follows directly from the clip time. The later cases cover curves on children and rotations,
 * reading clips from JSON, and copying a configured component.
 */
#include "engine/animation/Animation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/testing/TestSupport.h"

namespace engine {
namespace {

// Records the clip events it receives, with the state time of the clip at delivery.
class EventLog : public Behaviour {
public:
    void Awake() override {
        for (const char* name : {"Begin", "Middle", "End"}) {
            // The lambda copies the name pointer, which stays valid because it points at a string
            // literal. The event arrives inside a std::any, so a payload of another type would
            // make any_cast throw.
            RegisterMessage(name, [this, name](const std::any& arg) {
                const auto& e = std::any_cast<const AnimationEvent&>(arg);
                // An entry reads name@frame, with the string parameter appended when there is one,
                // as in "Middle@7:step". Recording the frame lets a test check when an event fired
                // as well as its order.
                calls.push_back(std::string(name) + "@" + std::to_string(Time::frameCount()) +
                                (e.stringParameter.empty() ? "" : ":" + e.stringParameter));
            });
        }
    }
    std::vector<std::string> calls;
};

// A clip moving localPosition.x linearly from `from` to `to` over `length` seconds.
std::shared_ptr<AnimationClip> SlideClip(const std::string& name, float from, float to, float length = 1.0f,
                                         AnimationWrapMode mode = AnimationWrapMode::Default) {
    auto clip = AnimationClip::Create(name, length, mode);
    clip->SetCurve("", "localPosition.x", AnimationCurve::Linear(0.0f, from, length, to));
    return clip;
}

class AnimationTest : public EngineTest {
protected:
    AnimationTest() {
        go = GameObject::Create("Actor");
        anim = go->AddComponent<Animation>();
    }
    // The default step of 0.25 s is exact in binary, so repeated steps add up without rounding and
    // the expected times can be compared closely. Four frames make one second.
    void Frames(int n, float dt = 0.25f) { Runtime::Instance().RunFrames(n, dt); }
    float X() const { return go->transform()->localPosition().x; }

    GameObject* go;
    Animation* anim;
};

// Five frames of 0.25 s carry a 1 s clip to 1.25 s. Loop wraps that to 0.25, giving x = 2.5;
// PingPong mirrors it to 2 - 1.25 = 0.75, giving 7.5; ClampForever holds 10 while its time keeps
// growing. Once leaves the object at 10 but the stopped state is rewound to 0.
TEST_F(AnimationTest, WrapModesDecideWhatHappensAtTheEnd) {
    struct Case {
        AnimationWrapMode clipMode;
        AnimationWrapMode componentMode;
        bool playing;
        float x;  // after 1.25 s of a 1 s slide from 0 to 10
        float time;
    };
    const Case cases[] = {
        {AnimationWrapMode::Once, AnimationWrapMode::Default, false, 10.0f, 0.0f},
        {AnimationWrapMode::Default, AnimationWrapMode::Default, false, 10.0f, 0.0f},  // Default means Once
        {AnimationWrapMode::Loop, AnimationWrapMode::Default, true, 2.5f, 1.25f},
        {AnimationWrapMode::Default, AnimationWrapMode::Loop, true, 2.5f, 1.25f},  // the component's mode fills in
        {AnimationWrapMode::PingPong, AnimationWrapMode::Default, true, 7.5f, 1.25f},
        {AnimationWrapMode::ClampForever, AnimationWrapMode::Default, true, 10.0f, 1.25f},
    };
    for (const Case& c : cases) {
        // Packs both modes into one number, so a failure message tells which row of the table
        // broke.
        SCOPED_TRACE(static_cast<int>(c.clipMode) * 100 + static_cast<int>(c.componentMode));
        auto clip = SlideClip("slide", 0.0f, 10.0f, 1.0f, c.clipMode);
        anim->SetWrapMode(c.componentMode);
        anim->AddClip(clip.get(), "slide");
        ASSERT_TRUE(anim->Play("slide"));
        Frames(5);
        EXPECT_EQ(anim->IsPlaying("slide"), c.playing);
        EXPECT_FLOAT_EQ(anim->GetState("slide")->time(), c.time);
        EXPECT_NEAR(X(), c.x, 1e-4f);
        anim->Stop();
    }
}

// A 0.25 s frame at time scale 0.5 advances the clip by 0.125 s. The slide covers 10 units in 4 s,
// or 2.5 per second, so x becomes 0.3125. The probe reads the time in LateUpdate, which proves
// that the advance has already happened by then; its initial -1 would show that LateUpdate did not
// run.
TEST_F(AnimationTest, AdvancesInScaledTimeBeforeLateUpdate) {
    struct Probe : Behaviour {
        Animation* anim = nullptr;
        float seen = -1.0f;
        void LateUpdate() override { seen = anim->GetState("slide")->time(); }
    };
    auto clip = SlideClip("slide", 0.0f, 10.0f, 4.0f);
    auto* probe = go->AddComponent<Probe>();
    probe->anim = anim;
    anim->SetClip(clip.get());
    anim->Play();
    Time::SetTimeScale(0.5f);
    Frames(1);
    EXPECT_FLOAT_EQ(probe->seen, 0.125f);
    EXPECT_NEAR(X(), 0.3125f, 1e-5f);
}

TEST_F(AnimationTest, PlayAutomaticallyStartsTheDefaultClipOnActivation) {
    auto clip = SlideClip("slide", 0.0f, 1.0f);
    // The object is deactivated first so that assigning the clip cannot start it, which leaves
    // activation as the cause of the playing state checked below.
    go->SetActive(false);
    anim->SetClip(clip.get());
    EXPECT_FALSE(anim->isPlaying());
    go->SetActive(true);
    EXPECT_TRUE(anim->IsPlaying("slide"));
    EXPECT_EQ(anim->GetClipCount(), 1);
}

TEST_F(AnimationTest, PlayStopsTheSameLayerOrEverything) {
    auto a = SlideClip("a", 0, 1, 1, AnimationWrapMode::Loop);
    auto b = SlideClip("b", 0, 1, 1, AnimationWrapMode::Loop);
    auto c = SlideClip("c", 0, 1, 1, AnimationWrapMode::Loop);
    anim->AddClip(a.get(), "a");
    anim->AddClip(b.get(), "b");
    anim->AddClip(c.get(), "c");
    // With c on layer 1, playing b stops a on layer 0 and leaves c running. StopAll then clears
    // both layers.
    anim->GetState("c")->SetLayer(1);
    anim->Play("a");
    anim->Play("c");
    anim->Play("b");
    EXPECT_FALSE(anim->IsPlaying("a"));
    EXPECT_TRUE(anim->IsPlaying("b"));
    EXPECT_TRUE(anim->IsPlaying("c"));
    anim->Play("a", PlayMode::StopAll);
    EXPECT_FALSE(anim->IsPlaying("b"));
    EXPECT_FALSE(anim->IsPlaying("c"));

    // Playing a state that already plays keeps its time; Stop rewinds.
    Frames(1);
    anim->Play("a");
    EXPECT_FLOAT_EQ(anim->GetState("a")->time(), 0.25f);
    anim->Stop("a");
    EXPECT_FLOAT_EQ(anim->GetState("a")->time(), 0.0f);

    LogCapture log;
    EXPECT_FALSE(anim->Play("missing"));
    EXPECT_TRUE(log.Contains(LogType::Warning, "The animation state missing could not be played"));
}

// After one 0.25 s frame of a 0.5 s fade both weights are 0.5, so x is 0.5 * 0 + 0.5 * 10 = 5. The
// second frame completes the fade, and the outgoing state stops on reaching weight 0.
TEST_F(AnimationTest, CrossFadeMovesWeightsAndBlendsThePose) {
    auto low = SlideClip("low", 0.0f, 0.0f, 1.0f, AnimationWrapMode::Loop);
    auto high = SlideClip("high", 10.0f, 10.0f, 1.0f, AnimationWrapMode::Loop);
    anim->AddClip(low.get(), "low");
    anim->AddClip(high.get(), "high");
    anim->Play("low");
    Frames(1);
    anim->CrossFade("high", 0.5f);
    Frames(1);
    EXPECT_FLOAT_EQ(anim->GetState("low")->weight(), 0.5f);
    EXPECT_FLOAT_EQ(anim->GetState("high")->weight(), 0.5f);
    EXPECT_NEAR(X(), 5.0f, 1e-4f);
    EXPECT_FLOAT_EQ(anim->GetState("high")->time(), 0.25f);  // the incoming state starts from 0
    Frames(1);
    EXPECT_FALSE(anim->IsPlaying("low"));
    EXPECT_TRUE(anim->IsPlaying("high"));
    EXPECT_NEAR(X(), 10.0f, 1e-4f);

    // Blend leaves the others alone, and a higher layer lies over the lower one by its weight.
    anim->GetState("low")->SetLayer(1);
    // A fade time of 0 sets the weight at once. Layer 1 then covers a quarter of layer 0, so x is
    // 0.75 * 10 + 0.25 * 0 = 7.5.
    anim->Blend("low", 0.25f, 0.0f);
    Frames(1);
    EXPECT_TRUE(anim->IsPlaying("high"));
    EXPECT_NEAR(X(), 7.5f, 1e-4f);
}

TEST_F(AnimationTest, AdditiveStatesAddTheirChangeOnTopWithoutDrift) {
    auto base = SlideClip("base", 10.0f, 10.0f, 1.0f, AnimationWrapMode::Loop);
    auto bob = SlideClip("bob", 0.0f, 4.0f, 1.0f, AnimationWrapMode::Loop);
    anim->AddClip(base.get(), "base");
    anim->AddClip(bob.get(), "bob");
    anim->GetState("bob")->SetLayer(1);
    anim->GetState("bob")->SetBlendMode(AnimationBlendMode::Additive);
    anim->Play("bob");
    Frames(2);
    EXPECT_EQ(X(), 0.0f);  // nothing under it: no change
    anim->Play("base");
    // Rewinding bob makes the next sums start from its beginning. Two frames reach 0.5 s, where it
    // has changed by 2, so x is 10 + 2; the third frame gives 10 + 3. If additions piled up from
    // frame to frame, the last value would be larger than 13.
    anim->GetState("bob")->SetTime(0.0f);
    Frames(2);
    EXPECT_NEAR(X(), 12.0f, 1e-4f);
    Frames(1);
    EXPECT_NEAR(X(), 13.0f, 1e-4f);
}

// Each clip lasts two frames. The queued copy stays idle while a plays, starts at time 0 on the
// frame that ends a, and its state disappears after its own two frames. While it exists it does
// not count as a clip, yet IsPlaying finds it under the name of the state it was copied from.
TEST_F(AnimationTest, QueuedClipsWaitForTheOthersAndThenGoAway) {
    auto a = SlideClip("a", 0, 1, 0.5f, AnimationWrapMode::Once);
    auto b = SlideClip("b", 0, 1, 0.5f, AnimationWrapMode::Once);
    anim->AddClip(a.get(), "a");
    anim->AddClip(b.get(), "b");
    anim->Play("a");
    AnimationState* queued = anim->PlayQueued("b");
    ASSERT_NE(queued, nullptr);
    EXPECT_EQ(queued->name(), "b - Queued Clone");
    EXPECT_FALSE(anim->IsPlaying("b"));
    EXPECT_EQ(anim->GetClipCount(), 2);
    Frames(2);  // a ends
    EXPECT_FALSE(anim->IsPlaying("a"));
    EXPECT_TRUE(anim->IsPlaying("b"));
    EXPECT_FLOAT_EQ(anim->GetState("b - Queued Clone")->time(), 0.0f);
    Frames(2);  // the copy ends and is removed
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(anim->GetState("b - Queued Clone"), nullptr);
    EXPECT_EQ(anim->states().size(), 2u);

    // Nothing else playing: the queued copy starts at once; PlayNow never waits.
    EXPECT_TRUE(anim->PlayQueued("a")->enabled());
    anim->PlayQueued("b", QueueMode::PlayNow);
    EXPECT_FALSE(anim->IsPlaying("a"));
    EXPECT_TRUE(anim->IsPlaying("b"));
}

// The events are added out of order on purpose. Frame 1 fires the one at 0, frame 2 reaches 0.5,
// and frame 4 reaches 1.0, where the end event comes before the start event of the next loop.
// Frame 6 is at 1.5 and fires the middle one again.
TEST_F(AnimationTest, EventsFireOnceAtTheirTimeAcrossLoops) {
    auto* log = go->AddComponent<EventLog>();
    auto clip = AnimationClip::Create("walk", 1.0f, AnimationWrapMode::Loop);
    clip->AddEvent(1.0f, "End");
    clip->AddEvent(0.0f, "Begin");
    clip->AddEvent(0.5f, "Middle", "step");
    anim->AddClip(clip.get(), "walk");
    const int f0 = Time::frameCount();
    anim->Play("walk");
    Frames(6);
    auto at = [f0](const char* name, int frame, const char* extra = "") {
        return std::string(name) + "@" + std::to_string(f0 + frame) + extra;
    };
    EXPECT_THAT(log->calls, ::testing::ElementsAre(at("Begin", 1), at("Middle", 2, ":step"), at("End", 4),
                                                   at("Begin", 4), at("Middle", 6, ":step")));

    // Once: the end event fires on the frame that reaches the end, and only then.
    log->calls.clear();
    // A state takes its wrap mode from the clip when it is constructed, so the mode has to change
    // before the clip is added under the second name.
    clip->SetWrapMode(AnimationWrapMode::Once);
    anim->AddClip(clip.get(), "once");
    anim->Play("once");
    Frames(1, 0.4f);
    // The four steps reach 0.4, 0.8, 1.2 and 1.6 s of a 1 s clip. They fire the start, middle and
    // end events in frames 7, 8 and 9, and the fourth step must add nothing.
    Frames(3, 0.4f);
    EXPECT_THAT(log->calls, ::testing::ElementsAre(at("Begin", 7), at("Middle", 8, ":step"), at("End", 9)));
}

TEST_F(AnimationTest, PingPongFiresEventsBothWaysAndHugeStepsAreBounded) {
    auto* log = go->AddComponent<EventLog>();
    auto clip = AnimationClip::Create("swing", 1.0f, AnimationWrapMode::PingPong);
    clip->AddEvent(0.75f, "Middle");
    anim->AddClip(clip.get(), "swing");
    const int f0 = Time::frameCount();
    anim->Play("swing");
    Frames(6);  // 0.75 forward at frame 3, back through 0.75 at 1.25 (frame 5)
    EXPECT_EQ(log->calls, (std::vector<std::string>{"Middle@" + std::to_string(f0 + 3),
                                                    "Middle@" + std::to_string(f0 + 5)}));

    // A tiny looping clip and a long step: the event work per advance has a ceiling.
    log->calls.clear();
    auto tick = AnimationClip::Create("tick", 0.0001f, AnimationWrapMode::Loop);
    tick->AddEvent(0.00005f, "Begin");
    anim->AddClip(tick.get(), "tick");
    anim->Play("tick", PlayMode::StopAll);
    // This step spans ten million loops of the 0.0001 s clip, so firing once per loop would flood
    // the handlers. The bounds ask for many events but no more than 1001.
    anim->Advance(1000.0f);
    EXPECT_GT(log->calls.size(), 100u);
    EXPECT_LE(log->calls.size(), 1001u);
}

// Both events fall inside the first 0.25 s step. The first handler removes the clip while the
// second event of the same advance is still due, so advancing must cope with losing the state it
// is working on.
TEST_F(AnimationTest, EventHandlersMayStopOrRemoveClips) {
    struct Stopper : Behaviour {
        Animation* anim = nullptr;
        void Awake() override {
            RegisterMessage("Kill", [this] { anim->RemoveClip("a"); });
        }
    };
    auto* stopper = go->AddComponent<Stopper>();
    stopper->anim = anim;
    auto clip = AnimationClip::Create("a", 1.0f, AnimationWrapMode::Loop);
    clip->AddEvent(0.1f, "Kill");
    clip->AddEvent(0.2f, "Kill");
    anim->AddClip(clip.get(), "a");
    anim->Play("a");
    Frames(2);
    EXPECT_EQ(anim->GetClipCount(), 0);
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(AnimationTest, CurvesPoseChildrenAndRotations) {
    auto* child = GameObject::Create("Arm");
    child->transform()->SetParent(go->transform());
    child->transform()->SetLocalPosition(Vector3(1, 2, 3));
    // A negative length asks for the length to be taken from the keys; the last one lies at 2 s.
    auto clip = AnimationClip::Create("wave", -1.0f);
    EXPECT_TRUE(clip->SetCurve("Arm", "localEulerAngles.y", AnimationCurve::Linear(0, 0, 2, 90)));
    EXPECT_TRUE(clip->SetCurve("Arm", "localPosition.z", AnimationCurve::Linear(0, 0, 2, 4)));
    {
        // The inner scope limits the capture to the two refused curves, one for an unsupported
        // property and one for a component that a position does not have.
        LogCapture log;
        EXPECT_FALSE(clip->SetCurve("Arm", "color.r", AnimationCurve::Linear(0, 0, 1, 1)));
        EXPECT_FALSE(clip->SetCurve("", "localPosition.w", AnimationCurve::Linear(0, 0, 1, 1)));
        EXPECT_EQ(log.Count(LogType::Warning), 2u);
    }
    EXPECT_FLOAT_EQ(clip->length(), 2.0f);  // from the keys when no length was set
    anim->AddClip(clip.get(), "wave");
    anim->Play("wave");
    anim->GetState("wave")->SetTime(1.0f);
    // Sampling poses the object without advancing time, so the state stays at exactly 1 s, halfway
    // through both curves: 45 degrees and z = 2.
    anim->Sample();
    const Transform* arm = child->transform();
    EXPECT_NEAR(arm->localEulerAngles().y, 45.0f, 1e-3f);
    EXPECT_EQ(arm->localPosition().x, 1.0f);  // components without a curve stay
    EXPECT_EQ(arm->localPosition().y, 2.0f);
    EXPECT_NEAR(arm->localPosition().z, 2.0f, 1e-5f);
}

TEST(AnimationClipJson, ReadsAClipFile) {
    LogCapture log;
    // The text mixes both key forms, arrays and objects, and lists its events out of time order.
    // The unsupported material.alpha curve is dropped with a warning while the rest of the clip
    // loads, and the length of 2 comes from the latest key.
    auto clip = AnimationClip::FromJson(R"({
      "name": "Walk", "frameRate": 30, "wrapMode": "PingPong",
      "events": [ { "time": 0.5, "functionName": "Step", "intParameter": 2 }, { "time": 0.1, "functionName": "Lift" } ],
      "curves": [ { "path": "Leg", "property": "localPosition.y", "keys": [ [0, 0], [2, 1, 0.5, 0.5] ] },
                  { "property": "localScale.x", "keys": [ { "time": 0, "value": 1 }, { "time": 1, "value": 2 } ] },
                  { "property": "material.alpha", "keys": [ [0, 0] ] } ] })");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "Walk");
    EXPECT_EQ(clip->wrapMode(), AnimationWrapMode::PingPong);
    EXPECT_FLOAT_EQ(clip->frameRate(), 30.0f);
    EXPECT_FLOAT_EQ(clip->length(), 2.0f);
    ASSERT_EQ(clip->events().size(), 2u);
    EXPECT_EQ(clip->events()[0].functionName, "Lift");  // sorted by time
    EXPECT_EQ(clip->events()[1].intParameter, 2);
    ASSERT_EQ(clip->curves().size(), 2u);
    EXPECT_EQ(clip->curves()[0].curve[1], Keyframe(2, 1, 0.5f, 0.5f));
    EXPECT_TRUE(log.Contains(LogType::Warning, "material.alpha"));

    // Unlike an unsupported property, these mistakes reject the whole clip: a root that is not an
    // object, an unknown wrap mode, a key without a value and an event without a function name.
    // Each gives null and one logged error.
    const char* broken[] = {"[1]", R"({"wrapMode": "Sometimes"})", R"({"curves": [{"property": "localScale.x", "keys": [[1]]}]})",
                            R"({"events": [{"time": 1}]})"};
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        EXPECT_EQ(AnimationClip::FromJson(text, "bad"), nullptr);
    }
    EXPECT_EQ(log.Count(LogType::Error), 4u);
}

TEST_F(AnimationTest, InstantiateCopiesTheSetUp) {
    auto clip = SlideClip("slide", 0.0f, 1.0f);
    go->SetActive(false);
    anim->SetClip(clip.get());
    // Automatic play off and the Loop mode differ from what a new component starts with, so a copy
    // that merely kept its defaults would fail the checks. The clip itself is shared with the
    // copy, not duplicated.
    anim->SetPlayAutomatically(false);
    anim->SetWrapMode(AnimationWrapMode::Loop);
    auto* copy = Object::Instantiate(go)->GetComponent<Animation>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->clip(), clip.get());
    EXPECT_FALSE(copy->playAutomatically());
    EXPECT_EQ(copy->wrapMode(), AnimationWrapMode::Loop);
    EXPECT_EQ(copy->GetClipCount(), 1);
}

}  // namespace
}  // namespace engine
