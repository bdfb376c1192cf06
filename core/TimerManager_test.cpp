#include "core/TimerManager.h"

#include <gtest/gtest.h>

#include "core/testing/TestSupport.h"

using namespace AppFramework;

namespace {

struct Ticked : engine::Behaviour, ITimerBehaviour {
    int ticks = 0;
    void TimerUpdate() override { ++ticks; }
};

class TimerManagerTest : public coretest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        auto* go = engine::GameObject::Create("GameManager");
        timers = go->AddComponent<TimerManager>();
        target = go->AddComponent<Ticked>();
    }
    std::shared_ptr<TimerInfo> Entry() { return std::make_shared<TimerInfo>("Ticked", target); }
    TimerManager* timers = nullptr;
    Ticked* target = nullptr;
};

TEST_F(TimerManagerTest, TicksOncePerIntervalFromStart) {
    auto e = Entry();
    timers->AddTimerEvent(e);
    timers->AddTimerEvent(e);
    coretest::Frames(1, 0.1f);
    EXPECT_EQ(timers->Interval(), 1.0f);
    coretest::Frames(25, 0.1f);  // 2.6 s of game time
    EXPECT_EQ(target->ticks, 3);
    EXPECT_EQ(e->tick, 3);
    timers->StopTimer();
    coretest::Frames(20, 0.1f);
    EXPECT_EQ(target->ticks, 3);
}

TEST_F(TimerManagerTest, StopRemoveAndResume) {
    auto stopped = Entry(), kept = Entry(), removed = Entry();
    for (auto& e : {stopped, kept, removed}) timers->AddTimerEvent(e);
    timers->StopTimerEvent(stopped);
    timers->ResumeTimerEvent(stopped);  // a stopped entry stays stopped
    timers->RemoveTimerEvent(kept);
    timers->ResumeTimerEvent(kept);     // the removal is cancelled
    timers->RemoveTimerEvent(removed);
    timers->RunTimers();
    timers->RunTimers();
    EXPECT_EQ(stopped->tick, 0);
    EXPECT_EQ(kept->tick, 2);
    EXPECT_EQ(removed->tick, 0);
    EXPECT_EQ(timers->timers().size(), 2u);
    timers->RemoveTimerEvent(std::make_shared<TimerInfo>("stranger", nullptr));
}

}  // namespace
