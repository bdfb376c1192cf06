#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/testing/TestSupport.h"
#include "engine/core/LogCapture.h"
#include "engine/core/ObjectDocument.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "timeline/OrbitBattleEngine.h"
#include "timeline/OrbitCmtTimeLineCtrl.h"
#include "timeline/TimelineCommands.h"
#include "timeline/TimelineInstall.h"
#include "timeline/TimelineModule.h"

namespace {

// Records what the timeline tells it.
struct RecordingCmd : OrbitCmtBase {
    RecordingCmd(int start, int end, std::vector<std::string>* log) : log(log) {
        StartFrame = start;
        EndFrame = end;
    }
    void Preload() override { log->push_back("preload"); }
    void OnStart(OrbitCmtTimeLineCtrl& t) override { log->push_back("start@" + std::to_string(t.GetCurrentFrame())); }
    void OnFrame(OrbitCmtTimeLineCtrl&, int) override { ++frames; }
    void OnStop(OrbitCmtTimeLineCtrl& t) override { log->push_back("stop@" + std::to_string(t.GetCurrentFrame())); }
    std::vector<std::string>* log;
    int frames = 0;
};

// A timeline module stepped as the game manager does: one scaled logic step per 1/60 s frame.
struct TimelineFixture : battletest::PooledTemplates {
    TimelineModule module;
    std::uint64_t step = 0;

    TimelineFixture() {
        timeline::RegisterTimelineComponents();
        auto* t = Template<OrbitCmtTimeLineCtrl>("Skill_Fire");
        t->Length = 30;
    }
    ~TimelineFixture() override {
        OrbitBattleEngine::Clear();
        OrbitCmtTimeLineCtrl::FRAME_RATE = 30;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) {
            engine::Runtime::Instance().Step(1.0f / 60.0f);
            module.OnScaledFixedUpdate(++step);
        }
    }
    OrbitCmtTimeLineCtrl* Play(const std::string& name, bool loop = false, engine::GameObject* owner = nullptr) {
        return OrbitBattleEngine::PlayTimeLine(name, owner, nullptr, PlayTimeLineMode::DUNGEON_MODE, loop,
                                               CameraAnimMode::PLAY);
    }
};

TEST_F(TimelineFixture, TheModuleStartsWithItsTwoEmptyLists) {
    TimelineModule fresh;
    EXPECT_EQ(fresh.PlayingCount(), 0u);
    EXPECT_GE(fresh.PlayingCapacity(), 64u);
    EXPECT_GE(fresh.SecondListCapacity(), 8u);
    EXPECT_EQ(TimelineModule::Current(), &fresh);
}

TEST_F(TimelineFixture, OneFrameEverySecondScaledStepUntilTheLastThenBackToThePool) {
    int completions = 0;
    OrbitCmtTimeLineCtrl* t = Play("Skill_Fire");
    ASSERT_NE(t, nullptr);
    t->CompleteCallFunc = OrbitCmtTimeLineCtrl::CompleteFunc::From([&] { ++completions; });
    EXPECT_EQ(t->PlayMode(), PlayTimeLineMode::DUNGEON_MODE);
    EXPECT_FLOAT_EQ(t->PersistTime(), 1.0f);
    EXPECT_EQ(module.PlayingCount(), 1u);
    struct Row {
        int steps;  // 1/60 s steps since the last row (one second of them plays the 30 frames)
        int frame;
        bool playing;
    };
    for (Row r : {Row{1, 0, true}, Row{1, 1, true}, Row{57, 29, true}, Row{1, 0, false}}) {
        Steps(r.steps);
        SCOPED_TRACE(step);
        EXPECT_EQ(t->IsPlaying(), r.playing);
        if (r.playing) {
            EXPECT_EQ(t->GetCurrentFrame(), r.frame);
        }
    }
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(module.PlayingCount(), 0u);
    EXPECT_EQ(module.SecondListCount(), 0u);
    EXPECT_EQ(pools.GetPool("Skill_Fire")->GetAvailableCount(), 1) << "back in its pool";
    Steps(10);
    EXPECT_EQ(completions, 1);
    // The pool hands the same object out again, playing from frame 0.
    EXPECT_EQ(Play("Skill_Fire"), t);
    EXPECT_EQ(t->GetCurrentFrame(), 0);
}

TEST_F(TimelineFixture, ALoopRepeatsItsRangeUntilStopLoopThenPlaysToTheEnd) {
    OrbitCmtTimeLineCtrl* t = Play("Skill_Fire", /*loop=*/true);
    t->LoopStart = 10;
    t->LoopEnd = 20;
    int lowest = 100, highest = -1;
    for (int i = 0; i < 200; ++i) {
        Steps(1);
        if (t->GetCurrentFrame() >= 10) {
            lowest = std::min(lowest, t->GetCurrentFrame());
            highest = std::max(highest, t->GetCurrentFrame());
        }
    }
    EXPECT_TRUE(t->IsPlaying());
    EXPECT_EQ(lowest, 10);
    EXPECT_EQ(highest, 19);
    t->StopLoop();
    EXPECT_TRUE(t->IsStopLoop());
    Steps(2 * 30);
    EXPECT_FALSE(t->IsPlaying());
}

TEST_F(TimelineFixture, PauseHoldsThePausableStopAllStopsEveryOne) {
    std::vector<bool> heard;
    OrbitBattleEngine::PauseEvents().Add(OrbitBattleEngine::PauseEvent::From([&](bool p) { heard.push_back(p); }));
    OrbitCmtTimeLineCtrl* held = Play("Skill_Fire");
    auto* other = Template<OrbitCmtTimeLineCtrl>("Skill_Free");
    other->Length = 30;
    other->IsCanPause = false;
    OrbitCmtTimeLineCtrl* free = Play("Skill_Free");
    OrbitBattleEngine::Pause(true);
    EXPECT_TRUE(OrbitBattleEngine::IsPause);
    Steps(10);
    EXPECT_EQ(held->GetCurrentFrame(), 0);
    EXPECT_EQ(free->GetCurrentFrame(), 5);
    OrbitBattleEngine::Pause(false);
    Steps(10);
    EXPECT_EQ(held->GetCurrentFrame(), 5);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));

    int stops = 0;
    OrbitBattleEngine::StopEvents().Add(OrbitBattleEngine::StopEvent::From([&] { ++stops; }));
    OrbitBattleEngine::StopAllTimeLine();
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(held->IsPlaying());
    EXPECT_FALSE(free->IsPlaying());
    EXPECT_EQ(module.PlayingCount(), 0u);
    EXPECT_EQ(pools.GetPool("Skill_Free")->GetAvailableCount(), 1);
    OrbitBattleEngine::PauseEvents() = {};
    OrbitBattleEngine::StopEvents() = {};
}

TEST_F(TimelineFixture, CommandsHearTheirFramesAndAStopMidWay) {
    std::vector<std::string> log;
    engine::GameObject* go = engine::GameObject::Create("Cutscene");
    auto* t = go->AddComponent<OrbitCmtTimeLineCtrl>();
    t->Length = 10;
    auto a = std::make_shared<RecordingCmd>(0, 2, &log);
    auto b = std::make_shared<RecordingCmd>(4, 8, &log);
    t->TimeLines = {a, nullptr, b};
    t->PreloadSync();
    int released = 0;
    t->SetReleaseFunc(GameBase::PoolCtrl::ReleaseFunc::From([&](engine::GameObject*) { return ++released > 0; }));
    t->Initialize(nullptr, nullptr, PlayTimeLineMode::DEFAULT_MODE, false, CameraAnimMode::SKIP);
    t->Play();
    Steps(2 * 6);
    t->Stop();
    EXPECT_EQ(log, (std::vector<std::string>{"preload", "preload", "start@0", "stop@2", "start@4", "stop@6"}));
    EXPECT_EQ(a->frames, 3);
    EXPECT_EQ(b->frames, 3);
    EXPECT_EQ(released, 1);
    t->Stop(true);  // not playing: nothing more
    EXPECT_EQ(released, 1);
}

// A command kind of these tests, configured by a template.
struct MarkCmd : OrbitCmtBase {
    int Strength = 0;
};

// A template read from a document keeps its commands, and every copy gets commands of its own;
// a kind nobody registered is left out with a warning.
TEST_F(TimelineFixture, ATemplatesCommandsComeFromItsDocumentAndEachCopyHasItsOwn) {
    timeline::TimelineCommands::Register<MarkCmd>("Mark").Field("Strength", &MarkCmd::Strength);
    engine::LogCapture log;
    engine::GameObject* go = engine::ObjectDocument::Instantiate(std::string_view(R"({"name": "Skill_Marked",
        "components": [{"type": "OrbitCmtTimeLineCtrl", "Length": 12, "TimeLines": [
          {"type": "Mark", "StartFrame": 2, "EndFrame": 5, "Strength": 7}, {"type": "Sparkle", "StartFrame": 1}]}]})"));
    ASSERT_NE(go, nullptr);
    auto* t = go->GetComponent<OrbitCmtTimeLineCtrl>();
    ASSERT_EQ(t->TimeLines.size(), 1u);
    auto* mark = dynamic_cast<MarkCmd*>(t->TimeLines[0].get());
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->StartFrame, 2);
    EXPECT_EQ(mark->EndFrame, 5);
    EXPECT_EQ(mark->Strength, 7);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "[Timeline] no command kind 'Sparkle'"));

    auto* copy = engine::Object::Instantiate(go)->GetComponent<OrbitCmtTimeLineCtrl>();
    ASSERT_EQ(copy->TimeLines.size(), 1u);
    auto* copied = dynamic_cast<MarkCmd*>(copy->TimeLines[0].get());
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, mark) << "a copy plays commands of its own";
    EXPECT_EQ(copied->Strength, 7);
    EXPECT_EQ(copied->EndFrame, 5);

    // A setting that does not fit its type refuses the list as a whole: the reader reports it.
    for (const char* bad : {R"([{"type": "Mark", "Strength": 1e300}])", R"([{"type": "Mark", "StartFrame": 2.5}])",
                            R"([{"type": "Mark", "Strength": "7"}])", R"({"type": "Mark"})"}) {
        EXPECT_THROW(timeline::TimelineCommands::Read(nlohmann::json::parse(bad)), std::invalid_argument) << bad;
    }
}

TEST_F(TimelineFixture, DestroyedOwnersTargetsAndTimelinesReadAsNone) {
    engine::GameObject* owner = engine::GameObject::Create("Owner");
    owner->transform()->SetPosition({4, 0, 2});
    OrbitCmtTimeLineCtrl* t = Play("Skill_Fire", false, owner);
    t->SetTargetActor(owner);
    EXPECT_EQ(t->transform()->position(), engine::Vector3(4, 0, 2)) << "placed at its owner";
    engine::Object::DestroyImmediate(owner);
    EXPECT_EQ(t->OwnerActor(), nullptr);
    EXPECT_EQ(t->TargetActor(), nullptr);
    Steps(4);
    EXPECT_TRUE(t->IsPlaying());
    engine::Object::DestroyImmediate(t->gameObject());
    Steps(4);
    EXPECT_EQ(module.PlayingCount(), 0u);
    OrbitBattleEngine::StopAllTimeLine();  // nothing left to hear it
    EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
}

TEST_F(TimelineFixture, UnknownOrWrongTemplatesGiveNoneWithAnError) {
    EXPECT_EQ(Play("Skill_Missing"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "[PlayTimeLine]no timeline:Skill_Missing"));
    Template<GameBase::PoolCtrl>("Skill_Plain");
    EXPECT_EQ(Play("Skill_Plain"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "[PlayTimeLine]not a timeline:Skill_Plain"));
    EXPECT_EQ(pools.GetPool("Skill_Plain")->GetAvailableCount(), 1) << "the object went back";
    EXPECT_EQ(module.PlayingCount(), 0u);
}

TEST_F(TimelineFixture, EffectsOnAPositionPlayAndGoBackAfterTheirLifetime) {
    engine::GameObject* fx = Template("Fx_Hit");
    fx->AddComponent<engine::ParticleSystem>();
    struct Case {
        float lifetime;
        bool backAfterASecond;
    };
    for (Case c : {Case{0.5f, true}, Case{0.0f, false}}) {
        SCOPED_TRACE(c.lifetime);
        GameBase::PoolCtrl* effect = OrbitBattleEngine::PlayEffectOnPosition("Fx_Hit", 1, 2, 3, c.lifetime);
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->transform()->position(), engine::Vector3(1, 2, 3));
        EXPECT_TRUE(effect->GetComponent<engine::ParticleSystem>()->isPlaying());
        Steps(60);
        EXPECT_EQ(effect->gameObject()->activeSelf(), !c.backAfterASecond);
        if (!c.backAfterASecond) effect->Release();
    }
    EXPECT_EQ(OrbitBattleEngine::PlayEffectOnPosition("Fx_Missing", 0, 0, 0, 1), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "[Battle]no effect:Fx_Missing"));
}

}  // namespace
