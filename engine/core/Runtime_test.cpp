/*
 * Pins down the frame loop: the order of its phases, how game time turns into fixed steps, when
 * Start is due, and what happens to disabled, throwing, posted or removed callbacks. Most tests
 * attach a behaviour that notes each call in a shared string log, run Step with a chosen dt, and
 * compare the log with the expected order. The log is reached through a global pointer that the
 * fixture sets and clears, since callbacks have no link to the test object. Tests that are not
 * about fixed steps set a fixed delta of 10 seconds where FixedUpdate entries would disturb the
 * log.
 */
#include <gtest/gtest.h>

#include "engine/core/testing/TestSupport.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <limits>
#include <thread>

#include "engine/core/GUI.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Null outside a test, which makes Note do nothing instead of writing to a log that no longer
// exists.
std::vector<std::string>* g_log = nullptr;
void Note(const std::string& s) {
    if (g_log) g_log->push_back(s);
}

class PhaseRecorder : public Behaviour {
public:
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnGUI() override { Note("OnGUI"); }
};

// Alternates between two waits, so one frame resumes it twice: at step 4 and again at step 7.
Routine RecordRoutine() {
    for (;;) {
        co_await NextFrame{};
        Note("NextFrame");
        co_await WaitForEndOfFrame{};
        Note("EndOfFrame");
    }
}

class RuntimeTest : public EngineTest {
protected:
    void SetUp() override { g_log = &log; }
    void TearDown() override {
        // The base teardown goes first, while g_log still points to a living log, so callbacks it
        // sets off can still write. The pointer must be cleared before the log member is
        // destroyed.
        EngineTest::TearDown();
        g_log = nullptr;
    }
    std::vector<std::string> log;
};

TEST_F(RuntimeTest, FramePhasesRunInOrder) {
    Runtime& rt = Runtime::Instance();
    Time::SetFixedDeltaTime(0.02f);
    auto* rec = GameObject::Create("rec")->AddComponent<PhaseRecorder>();
    rec->StartCoroutine(RecordRoutine());
    // Listed in the order of the Phase enum, because the loop below turns the index into a Phase.
    // A phase added to the enum needs its name at the same place here.
    const char* hooks[] = {"FrameStart", "FixedStep", "AfterFixedUpdate", "BeforeUpdate",
                           "AfterUpdate", "AfterLateUpdate", "BeforeGUI", "EndOfFrameHook"};
    std::vector<Runtime::HookId> ids;
    for (int i = 0; i < kHookPhaseCount; ++i) {
        ids.push_back(rt.AddHook(static_cast<Phase>(i), [name = std::string(hooks[i])] { Note(name); }));
    }
    rt.Post([] { Note("Posted"); });
    GameObject* doomed = GameObject::Create("doomed");
    struct Doomed : Behaviour {
        void OnDestroy() override { Note("OnDestroy"); }
    };
    doomed->AddComponent<Doomed>();
    // Queued before the frame, yet OnDestroy is logged near the end, after the end-of-frame
    // routine and before the EndOfFrame hook.
    Object::Destroy(doomed);

    rt.Step(0.02f);  // exactly one fixed step
    // Start comes before FixedStep because pending Starts run once ahead of the fixed steps and
    // again before Update; nothing is left for the second round here.
    EXPECT_EQ(log, (std::vector<std::string>{"Posted", "FrameStart", "Start", "FixedStep", "FixedUpdate",
                                             "AfterFixedUpdate", "BeforeUpdate", "Update", "AfterUpdate",
                                             "NextFrame", "LateUpdate", "AfterLateUpdate", "BeforeGUI", "OnGUI",
                                             "EndOfFrame", "OnDestroy", "EndOfFrameHook"}));
    // The runtime is one per process, so the test takes off the hooks it put on.
    for (auto id : ids) rt.RemoveHook(id);
}

TEST_F(RuntimeTest, FixedStepsFitAccumulatedScaledTime) {
    Runtime& rt = Runtime::Instance();
    Time::SetFixedDeltaTime(0.02f);
    GameObject::Create("rec")->AddComponent<PhaseRecorder>();
    struct Case {
        float dt;
        float scale;
        int fixedSteps;
    };
    // 0.05 → 2 steps (0.01 carried), +0.03 → 2 more (0.04 total), time scale 0 → none.
    const Case cases[] = {{0.05f, 1.0f, 2}, {0.03f, 1.0f, 2}, {0.1f, 0.0f, 0}, {0.01f, 2.0f, 1}};
    for (const Case& c : cases) {
        Time::SetTimeScale(c.scale);
        log.clear();
        rt.Step(c.dt);
        EXPECT_EQ(std::count(log.begin(), log.end(), "FixedUpdate"), c.fixedSteps) << c.dt << " x" << c.scale;
    }
}

// A script may set any value: a frame still runs a bounded number of fixed steps, drops the
// backlog, and the next ordinary frame runs the usual count.
TEST_F(RuntimeTest, ExtremeTimeSettingsKeepTheFrameBounded) {
    Runtime& rt = Runtime::Instance();
    Time::SetFixedDeltaTime(0.02f);
    GameObject::Create("rec")->AddComponent<PhaseRecorder>();
    Time::SetMaximumDeltaTime(1e9f);
    Time::SetTimeScale(1e9f);
    EXPECT_EQ(Time::timeScale(), Time::kMaxTimeScale);
    EXPECT_EQ(Time::maximumDeltaTime(), Time::kMaxDeltaTimeCap);
    rt.Step(1.0f);  // 10 s of game time: 500 steps due, 100 run
    EXPECT_EQ(std::count(log.begin(), log.end(), "FixedUpdate"), 100);
    // The 100 steps that ran brought fixed time forward by 2 s, and the other 400 were dropped.
    // Had they been kept, the ordinary frame below would again run 100 steps instead of 1.
    Time::SetTimeScale(1.0f);
    Time::SetMaximumDeltaTime(1.0f / 3.0f);
    log.clear();
    rt.Step(0.02f);
    EXPECT_EQ(std::count(log.begin(), log.end(), "FixedUpdate"), 1);

    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // NaN fails every ordered comparison, so a plain clamp cannot be relied on to catch it. All
    // three settings must still read as they did before: 1, 0.02 and a third.
    Time::SetTimeScale(nan);
    Time::SetFixedDeltaTime(nan);
    Time::SetMaximumDeltaTime(nan);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(Time::fixedDeltaTime(), 0.02f);
    EXPECT_FLOAT_EQ(Time::maximumDeltaTime(), 1.0f / 3.0f);
    // Infinities are brought to the nearest limit, unlike NaN: minus infinity gives a time scale
    // of 0.
    Time::SetTimeScale(-inf);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    Time::SetFixedDeltaTime(inf);
    EXPECT_EQ(Time::fixedDeltaTime(), Time::kMaxDeltaTimeCap);
    // Raising the fixed step has raised the maximum delta too, which was a third of a second just
    // before.
    EXPECT_EQ(Time::maximumDeltaTime(), Time::kMaxDeltaTimeCap);
    // A zero step would leave the fixed-step loop without progress and make it divide by zero when
    // dropping the backlog.
    Time::SetFixedDeltaTime(0.0f);
    EXPECT_EQ(Time::fixedDeltaTime(), Time::kMinFixedDeltaTime);
    Time::Reset();
}

TEST_F(RuntimeTest, TimeValues) {
    Runtime& rt = Runtime::Instance();
    Time::SetTimeScale(0.5f);
    const int frames = Time::frameCount();
    const float t0 = Time::time();
    rt.Step(0.1f);
    // 0.1 s at scale 0.5. The unscaled delta keeps the full 0.1.
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
    // Compared with a tolerance because it is the difference of two accumulated times.
    EXPECT_NEAR(Time::time() - t0, 0.05f, 1e-5f);
    EXPECT_EQ(Time::frameCount(), frames + 1);
    Time::SetTimeScale(1.0f);
    rt.Step(2.0f);  // a stall: deltaTime is capped, unscaled is not
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 2.0f);
}

TEST_F(RuntimeTest, StartRunsBeforeFirstUpdateAndComponentsAddedDuringUpdateWaitAFrame) {
    struct Spawner : Behaviour {
        bool spawned = false;
        void Update() override {
            Note("Spawner.Update");
            if (!spawned) {
                spawned = true;
                // The new component misses this Update pass, whose end was fixed when it began.
                // The LateUpdate and OnGUI passes come later in the frame and do see it, but skip
                // it because Start has not run.
                gameObject()->AddComponent<PhaseRecorder>();
            }
        }
    };
    GameObject::Create("s")->AddComponent<Spawner>();
    Runtime& rt = Runtime::Instance();
    Time::SetFixedDeltaTime(10.0f);  // keep fixed steps out of this test
    rt.Step(0.016f);
    EXPECT_EQ(log, (std::vector<std::string>{"Spawner.Update"})) << "the new one gets neither LateUpdate nor OnGUI yet";
    log.clear();
    rt.Step(0.016f);
    // Start leads the second frame because pending Starts are run before any Update, even that of
    // the older Spawner.
    EXPECT_EQ(log, (std::vector<std::string>{"Start", "Spawner.Update", "Update", "LateUpdate", "OnGUI"}));
}

TEST_F(RuntimeTest, UpdateStandInsTakeTheirPlaceInTheOrderAndKnowWhetherTheyAreLast) {
    struct StandIn : Behaviour {
        std::string label;
        std::function<void()> during;
        void Update() override {
            Note(label);
            if (during) during();
        }
    };
    Runtime& rt = Runtime::Instance();
    Time::SetFixedDeltaTime(10.0f);
    auto* before = GameObject::Create("before")->AddComponent<PhaseRecorder>();
    auto first = std::make_shared<StandIn>();
    first->label = "first";
    rt.AddUpdateStandIn(first.get());
    EXPECT_TRUE(rt.IsLastForUpdate(first.get()));
    GameObject::Create("after")->AddComponent<PhaseRecorder>();
    EXPECT_FALSE(rt.IsLastForUpdate(first.get())) << "a behaviour came after it";
    EXPECT_FALSE(rt.IsLastForUpdate(before));

    // During the pass a stand-in the pass will reach is not last; one added during it is.
    auto second = std::make_shared<StandIn>();
    second->label = "second";
    std::vector<bool> last;
    first->during = [&] {
        rt.AddUpdateStandIn(second.get());
        last.push_back(rt.IsLastForUpdate(second.get()));
    };
    second->during = [&] { last.push_back(rt.IsLastForUpdate(second.get())); };
    rt.Step(0.016f);
    EXPECT_EQ(last, (std::vector<bool>{true}));
    first->during = nullptr;
    log.clear();
    rt.Step(0.016f);
    EXPECT_EQ(last, (std::vector<bool>{true, false})) << "now inside the pass's snapshot";
    std::vector<std::string> updates;
    // Both recorders also log their later phases; leaving those out shows the Update order alone.
    std::copy_if(log.begin(), log.end(), std::back_inserter(updates),
                 [](const std::string& s) { return s != "LateUpdate" && s != "OnGUI"; });
    EXPECT_EQ(updates, (std::vector<std::string>{"Update", "first", "Update", "second"}));
    rt.RemoveUpdateStandIn(first.get());
    rt.RemoveUpdateStandIn(second.get());
    log.clear();
    rt.Step(0.016f);
    EXPECT_EQ(std::count(log.begin(), log.end(), "first") + std::count(log.begin(), log.end(), "second"), 0);
}

TEST_F(RuntimeTest, DisabledBehaviourGetsNoCallsAndStartWaitsForEnable) {
    Time::SetFixedDeltaTime(10.0f);
    GameObject* go = GameObject::Create("g");
    auto* rec = go->AddComponent<PhaseRecorder>();
    // Disabled before its first frame, so the queued Start is dropped without being run and stays
    // owed until the behaviour is enabled again.
    rec->SetEnabled(false);
    Runtime::Instance().Step(0.016f);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(rec->started());
    rec->SetEnabled(true);
    Runtime::Instance().Step(0.016f);
    EXPECT_EQ(log.front(), "Start");
    log.clear();
    // Deactivating the object silences its behaviours just as disabling does, although the
    // behaviour's own enabled flag is untouched.
    go->SetActive(false);
    Runtime::Instance().Step(0.016f);
    EXPECT_TRUE(log.empty());
}

TEST_F(RuntimeTest, ActivationCascadesInHierarchyOrder) {
    struct Named : Behaviour {
        void OnEnable() override { Note("+" + name()); }
        void OnDisable() override { Note("-" + name()); }
    };
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    GameObject* c = GameObject::Create("c");
    GameObject* d = GameObject::Create("d");
    // The tree is a with children b and d, and c under b.
    b->transform()->SetParent(a->transform());
    c->transform()->SetParent(b->transform());
    d->transform()->SetParent(a->transform());
    for (GameObject* go : {a, b, c, d}) go->AddComponent<Named>();
    c->SetActive(false);
    log.clear();
    a->SetActive(false);
    // Parents come before their children, and b's branch is finished before d.
    EXPECT_EQ(log, (std::vector<std::string>{"-a", "-b", "-d"})) << "c was already inactive";
    EXPECT_FALSE(d->activeInHierarchy());
    // activeSelf is the object's own flag; d is inactive only because a is, so it comes back with
    // a.
    EXPECT_TRUE(d->activeSelf());
    log.clear();
    a->SetActive(true);
    // c stays silent here too: its own flag is still off, whatever its parents do.
    EXPECT_EQ(log, (std::vector<std::string>{"+a", "+b", "+d"}));
    log.clear();
    // Only the SetActive that follows may enable c; the move itself must log nothing.
    c->transform()->SetParent(nullptr);  // leaving an active parent for the scene root
    c->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"+c"}));
}

TEST_F(RuntimeTest, PhaseMaskSkipsBehavioursThatDoNotOverride) {
    struct Quiet : Behaviour {};
    struct Noisy : Behaviour {
        void LateUpdate() override {}
    };
    struct Derived : Noisy {};
    EXPECT_EQ(Behaviour::PhaseMaskOf<Quiet>(), 0);
    EXPECT_EQ(Behaviour::PhaseMaskOf<Noisy>(), kPhaseLateUpdate);
    // An override inherited from a base class counts as much as one written in the class itself.
    EXPECT_EQ(Behaviour::PhaseMaskOf<Derived>(), kPhaseLateUpdate);
    // Start is overridden as well but adds no bit, since it is run from a queue and not from a
    // phase list.
    EXPECT_EQ(Behaviour::PhaseMaskOf<PhaseRecorder>(), kPhaseUpdate | kPhaseLateUpdate | kPhaseFixedUpdate | kPhaseGUI);
}

TEST_F(RuntimeTest, ExceptionInUpdateIsLoggedAndOthersStillRun) {
    LogCapture capture;
    struct Thrower : Behaviour {
        void Update() override { throw std::runtime_error("boom"); }
    };
    GameObject::Create("t")->AddComponent<Thrower>();
    // Created after the thrower, so its Update can be logged only if the pass goes on past the
    // exception.
    GameObject::Create("r")->AddComponent<PhaseRecorder>();
    Time::SetFixedDeltaTime(10.0f);
    Runtime::Instance().Step(0.016f);
    EXPECT_TRUE(capture.Contains(LogType::Exception, "boom"));
    EXPECT_NE(std::find(log.begin(), log.end(), "Update"), log.end());
}

TEST_F(RuntimeTest, PostFromOtherThreadsArrivesAtNextFrameInOrder) {
    Runtime& rt = Runtime::Instance();
    std::vector<int> seen;
    std::thread producer([&] {
        for (int i = 0; i < 100; ++i) rt.Post([&seen, i] { seen.push_back(i); });
    });
    // Joined before the check, so every post is queued by then. seen needs no lock, because the
    // posted functions run on the thread that calls Step.
    producer.join();
    EXPECT_TRUE(seen.empty());
    rt.Step(0.016f);
    ASSERT_EQ(seen.size(), 100u);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
}

TEST_F(RuntimeTest, RemovedHookStopsAndApplicationEventsReachLiveBehaviours) {
    Runtime& rt = Runtime::Instance();
    int calls = 0;
    const auto id = rt.AddHook(Phase::AfterUpdate, [&] { ++calls; });
    rt.Step(0.016f);
    // Removed between frames, so the second Step must leave the count at 1.
    rt.RemoveHook(id);
    rt.Step(0.016f);
    EXPECT_EQ(calls, 1);

    struct App : Behaviour {
        void OnApplicationPause(bool p) override { Note(p ? "pause" : "resume"); }
        void OnApplicationFocus(bool f) override { Note(f ? "focus" : "blur"); }
        void OnApplicationQuit() override { Note("quit"); }
    };
    GameObject::Create("app")->AddComponent<App>();
    GameObject* inactive = GameObject::Create("off");
    inactive->AddComponent<App>();
    // Takes this copy off the list of live behaviours; otherwise each event would appear twice in
    // the log.
    inactive->SetActive(false);
    // No frame has run since the component was added: application events reach live behaviours
    // that have not had Start yet.
    rt.BroadcastApplicationPause(true);
    rt.BroadcastApplicationFocus(false);
    rt.BroadcastApplicationQuit();
    EXPECT_EQ(log, (std::vector<std::string>{"pause", "blur", "quit"}));
}

TEST_F(RuntimeTest, GuiRecordsAndPressedButtonIsSeenNextPass) {
    struct Menu : Behaviour {
        int clicks = 0;
        void OnGUI() override {
            GUI::Label(Rect(0, 0, 100, 20), "Title");
            // Button both records itself and tells whether it was pressed, so the press is
            // answered in the middle of a pass.
            if (GUILayout::Button("Play")) ++clicks;
        }
    };
    auto* menu = GameObject::Create("menu")->AddComponent<Menu>();
    Runtime& rt = Runtime::Instance();
    rt.Step(0.016f);
    // One record for the label and one for the button, still readable after the frame has ended.
    ASSERT_EQ(GUI::records().size(), 2u);
    EXPECT_EQ(GUI::records()[0].text, "Title");
    EXPECT_EQ(GUI::FindRecord("Play")->kind, GUIRecord::Kind::Button);
    // The press is only held here. The next OnGUI pass hands it to the matching Button call and
    // uses it up, so clicks goes from 0 to 1 and stays there.
    GUI::PressButton("Play");
    EXPECT_EQ(menu->clicks, 0);
    rt.Step(0.016f);
    EXPECT_EQ(menu->clicks, 1);
    rt.Step(0.016f);
    EXPECT_EQ(menu->clicks, 1) << "a press counts once";
}

}  // namespace
}  // namespace engine
