/*
 * Drives CountDownTimer with a fake server clock and UITimer with engine steps. The timer's script
 * functions write to a Lua list, so the tests can compare the exact order of progress and finish
 * calls as well as the displayed text. Label texts are replaced by their ids in angle brackets,
 * which makes visible where a label was used.
 */
#include "runtime/timers/CountDownTimer.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "lua/LuaState.h"
#include "runtime/RuntimeHooks.h"
#include "runtime/testing/TestSupport.h"

namespace {

using engine::GameObject;

struct CountDownFixture : ::testing::Test {
    lua::LuaState state;
    // A whole number of seconds, so the server second changes exactly 1000 ms after a start.
    std::uint64_t nowMs = 1'700'000'000'000ULL;
    GameObject* go = GameObject::Create("cd");
    engine::Text* text = go->AddComponent<engine::Text>();
    CountDownTimer* cd = go->AddComponent<CountDownTimer>();
    CountDownFixture() {
        RuntimeHooks::serverTimeMs = [this] { return nowMs; };
        RuntimeHooks::interfaceText = [](int id) { return "<" + std::to_string(id) + ">"; };
        // The progress function logs only its last argument, so it works with or without a self
        // table in front.
        state.DoString("log = {} function fin(...) log[#log + 1] = 'fin' .. table.concat({...}, '|') end "
                       "function prog(...) local a = {...} log[#log + 1] = 'p' .. tostring(a[#a]) end");
        cd->OnTimerFinished = Function("fin");
        cd->OnTimerProgressUpdated = Function("prog");
    }
    ~CountDownFixture() override { RuntimeHooks::Reset(); }
    lua::LuaFunction Function(const char* name) { return runtime::testing::Global<lua::LuaFunction>(state, name); }
    std::string Log() { return runtime::testing::TakeLog(state); }
    void Frame(std::uint64_t advanceMs) {
        // The clock moves before the step, so that Update already sees the new time.
        nowMs += advanceMs;
        engine::Runtime::Instance().Step(0.016f);
    }
};

TEST_F(CountDownFixture, AllFormatsOfOneCount) {
    struct Case { TimerFormat f; const char* text; };
    // 93784 seconds are 1 day, 2 hours, 3 minutes and 4 seconds, so each unit has its own digit
    // and a mix-up would show.
    const Case cases[] = {
        {TimerFormat::Second, "93784"}, {TimerFormat::SecondMinute, "1563:04"}, {TimerFormat::SecondHour, "26:03:04"},
        {TimerFormat::SecondDay, "1:02:03:04"}, {TimerFormat::Minute, "1563"}, {TimerFormat::MinuteHour, "26:03"},
        {TimerFormat::MinuteDay, "1:02:03"}, {TimerFormat::Hour, "26"}, {TimerFormat::HourDay, "1:02"},
        {TimerFormat::Day, "1"}, {TimerFormat::SecondDayChinese, "1<19>02:03:04"}, {TimerFormat::SecondDayShort, "1<19>02"},
    };
    for (const auto& c : cases) {
        cd->timeFormat = c.f;
        EXPECT_EQ(cd->FormatTime(93784), c.text) << static_cast<int>(c.f);
    }
    // A value past the last format matches no case and yields an empty text.
    cd->timeFormat = static_cast<TimerFormat>(12);
    EXPECT_EQ(cd->FormatTime(5), "");
    cd->timeFormat = TimerFormat::SecondDayShort;
    // The pairs sit on both sides of the hour and day limits, where the short format changes its
    // units.
    for (auto [n, s] : {std::pair{3599, "59:59"}, {3600, "1:00"}, {86399, "23:59"}, {86400, "1<19>00"}, {59, "0:59"}})
        EXPECT_EQ(cd->FormatTime(n), s);
    cd->timeFormat = TimerFormat::SecondHour;
    cd->isChinese = true;
    // With labels on, even the last unit keeps its text, unlike the colon.
    EXPECT_EQ(cd->FormatTime(3725), "1<18>02<17>05<16>");
}

TEST_F(CountDownFixture, ZeroSecondsFinishesOnTheFirstFrameWithProgressOne) {
    cd->StartTimer(0, 4);
    EXPECT_EQ(text->text(), "0:00:00");
    Frame(500);
    // The regular progress report comes first, then the finish call with its id, then the closing
    // report of 1.
    EXPECT_EQ(Log(), "p1,fin4,p1");  // a zero total reports 1, never NaN
    Frame(500);
    EXPECT_EQ(Log(), "");
}

TEST_F(CountDownFixture, TextChangesPerServerSecondAndEndsOnce) {
    cd->StartTimer(2);
    EXPECT_EQ(text->text(), "0:00:02");
    Frame(50);  // under 100 ms: no progress call yet
    EXPECT_EQ(Log(), "");
    Frame(1000);
    EXPECT_EQ(text->text(), "0:00:01");
    // 1050 ms after the start 950 ms remain, so progress is 1 - 0.95 / 2 = 0.525, printed with
    // float precision.
    EXPECT_EQ(Log(), "p0.52499997615814");
    Frame(60'000);  // came back long after the end: one finish pair
    EXPECT_EQ(text->text(), "0:00:00");
    const std::string log = Log();
    EXPECT_EQ(log.substr(0, 6), "p30.52");  // overshoot of the late frame before the final 1
    EXPECT_EQ(log.substr(log.size() - 8), ",fin0,p1");
    EXPECT_FALSE(cd->isRunning);
}

TEST_F(CountDownFixture, SelfTableComesFirstAndPauseOrSetTimeStop) {
    state.DoString("me = {} function fin(s, id) log[#log + 1] = tostring(s == me) .. id end");
    cd->SetSelf(runtime::testing::Global<lua::LuaTable>(state, "me"));
    // The script has redefined fin, so the function has to be fetched again; the old reference
    // still points to the earlier one.
    cd->OnTimerFinished = Function("fin");
    cd->OnTimerProgressUpdated = lua::LuaFunction();
    cd->StartTimer(1, 9);
    // One second late, yet the finish call comes once, with the self table ahead of the id.
    Frame(2000);
    EXPECT_EQ(Log(), "true9");
    cd->StartTimer(5);
    cd->PauseTimer();
    Frame(10'000);
    EXPECT_EQ(Log(), "");
    cd->SetTime(61);
    EXPECT_EQ(cd->GetSavedTime(), 61);
    EXPECT_EQ(text->text(), "0:01:01");
}

TEST(UITimerTest, CountsMinutesAndSecondsDownToZero) {
    GameObject* go = GameObject::Create("ui");
    auto* text = go->AddComponent<engine::Text>();
    auto* t = go->AddComponent<UITimer>();
    t->LeftTime = 61;
    t->AutoStart = true;
    engine::Runtime::Instance().Step(0.25f);
    // 61 - 0.25 leaves 60.75, which rounds down to one minute and 0 seconds.
    EXPECT_EQ(text->text(), "01 : 00");
    for (int i = 0; i < 4; ++i) engine::Runtime::Instance().Step(0.25f);
    EXPECT_EQ(text->text(), "00 : 59");
    // 75 more seconds exceed the 59.75 left, so the text must stop at zero.
    for (int i = 0; i < 300; ++i) engine::Runtime::Instance().Step(0.25f);
    EXPECT_EQ(text->text(), "00 : 00");
}

}  // namespace
