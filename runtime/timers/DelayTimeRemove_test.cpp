/*
 * Steps the engine runtime in frames of 0.1 s and compares the order in which labelled callbacks
 * ran with the expected one. The callbacks append to the fixture's list, so a missing label means
 * that a delay has not ended or was replaced.
 */
#include "runtime/timers/DelayTimeRemove.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace {

struct DelayFixture : ::testing::Test {
    engine::GameObject* go = engine::GameObject::Create("fx");
    DelayTimeRemove* d = go->AddComponent<DelayTimeRemove>();
    std::vector<std::string> ran;
    DelayTimeRemove::Callback Mark(std::string s) {
        return DelayTimeRemove::Callback::From([this, s] { ran.push_back(s); });
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Runtime::Instance().Step(0.1f);
    }
    // The time scale is global state, so a test that sets it to 0 could otherwise affect the tests
    // after it.
    ~DelayFixture() override { engine::Time::SetTimeScale(1.0f); }
};

TEST_F(DelayFixture, CallbacksRunInTheOrderTheirDelaysEnd) {
    d->SetDelayCallBack(0.5f, Mark("late"));
    d->SetDelayCallBack(0.2f, Mark("early"));
    Frames(8);
    EXPECT_EQ(ran, (std::vector<std::string>{"early", "late"}));
}

TEST_F(DelayFixture, SameIdReplacesAPendingCallbackButNotARunOne) {
    d->SetDelayCallBackById(0.3f, Mark("first"), 7);
    d->SetDelayCallBackById(0.3f, Mark("second"), 7);
    Frames(6);
    // Id 7 is still in the map although its timer has run, so this goes through the replacing
    // branch again.
    d->SetDelayCallBackById(0.1f, Mark("third"), 7);
    Frames(3);
    EXPECT_EQ(ran, (std::vector<std::string>{"second", "third"}));
}

TEST_F(DelayFixture, ZeroDelayRunsInTheNextUpdateNotInsideTheCall) {
    d->SetDelayCallBack(0.0f, Mark("now"));
    EXPECT_TRUE(ran.empty());
    Frames(1);
    EXPECT_EQ(ran.size(), 1u);
}

TEST_F(DelayFixture, StandsStillWithTimeScaleZeroOrWhileInactive) {
    engine::Time::SetTimeScale(0.0f);
    d->SetDelayCallBack(0.1f, Mark("scaled"));
    Frames(5);
    EXPECT_TRUE(ran.empty());
    engine::Time::SetTimeScale(1.0f);
    // An inactive object gets no Update, so its timer manager is not advanced.
    go->SetActive(false);
    Frames(5);
    EXPECT_TRUE(ran.empty());
    go->SetActive(true);
    Frames(3);
    EXPECT_EQ(ran.size(), 1u);
}

}  // namespace
