// The game entry: its state table, and its road against the scripted game server: the waiting
// overlay until the server's answer or the wait's bound, the queue with its requests on the tick
// count, the role list once ready, and what a cancelled or early-ready step does.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "login/steps/ProcessGameEnter.h"
#include "login/steps/testing/StepFixture.h"
#include "net/NetUtil.h"

using devserver::ScriptedServer;
using loginstepstest::StepTest;
using State = ProcessGameEnter::EnterState;

TEST(GameEnterStates, Transitions) {
    const std::pair<State, std::function<void(ProcessGameEnter&)>> from[] = {
        {State::NONE, [](ProcessGameEnter&) {}},
        {State::WAIT, [](ProcessGameEnter& s) { s.Wait(); }},
        {State::QUEUE, [](ProcessGameEnter& s) { s.Queue(1); }},
        {State::READY, [](ProcessGameEnter& s) { s.Ready(); }},
        {State::CANCEL, [](ProcessGameEnter& s) { s.Close(); }},
    };
    // Rows in `from`'s order; columns Wait, Queue, Ready, Close.
    const State table[5][4] = {
        {State::WAIT, State::QUEUE, State::READY, State::CANCEL},
        {State::WAIT, State::QUEUE, State::READY, State::CANCEL},
        {State::QUEUE, State::QUEUE, State::READY, State::CANCEL},
        {State::READY, State::READY, State::READY, State::CANCEL},
        {State::CANCEL, State::CANCEL, State::CANCEL, State::CANCEL},
    };
    const std::function<void(ProcessGameEnter&)> ops[4] = {
        [](ProcessGameEnter& s) { s.Wait(); },
        [](ProcessGameEnter& s) { s.Queue(77); },
        [](ProcessGameEnter& s) { s.Ready(); },
        [](ProcessGameEnter& s) { s.Close(); },
    };
    for (int row = 0; row < 5; ++row) {
        for (int op = 0; op < 4; ++op) {
            ProcessGameEnter step;
            from[row].second(step);
            ASSERT_EQ(step.state(), from[row].first);
            ops[op](step);
            EXPECT_EQ(step.state(), table[row][op]) << "row " << row << " op " << op;
            if (op == 1) {
                EXPECT_EQ(step.waitNum(), 77) << "the place is stored in every state";
            }
        }
    }
}

TEST_F(StepTest, GameEnterWaitsQueuesThenListsRoles) {
    ScriptedServer server;
    LogIn(server);
    Net* net = Net::Instance();
    ProcessGameEnter step;
    login->enter = &step;
    step.Wait();
    log.Clear();
    auto done = Begin(step.Start());
    EXPECT_EQ(Lines(), std::vector<std::string>{"游戏等待开始"});
    EXPECT_EQ(login->waitingHolds[0], 1);
    for (int i = 0; i < 5; ++i) Frame(100);
    EXPECT_EQ(step.state(), State::WAIT) << "well within the wait's bound";

    // A queue place: the overlay goes, the queue begins.
    Packet::QueueInfoSync sync;
    sync.set_waitnum(30);
    server.Send(Packet::QUEUEINFO_SYNC, sync);
    ASSERT_TRUE(WaitUntil([&] { return Logged("游戏排队开始"); }));
    EXPECT_TRUE(Logged("游戏等待结束"));
    EXPECT_EQ(login->waitingHolds[0], 0) << "one hide for the one show";
    EXPECT_EQ(step.waitNum(), 30);
    const std::uint64_t began = step.lastQueueRequestTime();

    // Requests: none in the first 2000 ms, then one on the first frame more than 2000 ms on.
    // Taken as the step sends them; the server's count is checked once they have all come.
    std::vector<std::uint64_t> sentAt;
    std::uint64_t last = began;
    while (NetUtil::GetTickCount() < began + 6500) {
        Frame(100);
        if (step.lastQueueRequestTime() != last) {
            last = step.lastQueueRequestTime();
            sentAt.push_back(last - began);
        }
        ASSERT_FALSE(*done);
    }
    ASSERT_TRUE(server.WaitFor(Packet::QUEUEINFO_REQ, 3));
    EXPECT_EQ(server.AcceptedOf(Packet::QUEUEINFO_REQ).size(), 3u);
    EXPECT_EQ(sentAt, (std::vector<std::uint64_t>{2100, 4200, 6300}));
    EXPECT_EQ(net->KeepQueue().size(), 3u) << "kept until acknowledged";

    // Several places in a row: the newest is kept.
    for (int place : {25, 21, 19}) {
        sync.set_waitnum(place);
        server.Send(Packet::QUEUEINFO_SYNC, sync);
    }
    // The clock stands still meanwhile, so no further request is sent and kept.
    ASSERT_TRUE(WaitUntil([&] { return step.waitNum() == 19 && net->KeepQueue().empty(); }))
        << "the server's packets acknowledged the requests; kept: " << net->KeepQueue().size();

    // Ready: the queue ends and the roles are asked for.
    server.Send(Packet::GAMEREADY_NTF, Packet::GameReadyNtf());
    ASSERT_TRUE(WaitUntil([&] { return *done; }));
    EXPECT_TRUE(Logged("游戏排队结束"));
    ASSERT_TRUE(server.WaitFor(Packet::LISTROLE_REQ, 1));
    EXPECT_EQ(login->waitingHolds[0], 1) << "the role list's overlay";
    EXPECT_EQ(step.state(), State::READY);
    // Later places change nothing shown.
    step.Queue(3);
    EXPECT_EQ(step.state(), State::READY);
    login->enter = nullptr;
}

TEST_F(StepTest, GameEnterEarlyReadyAndCancel) {
    // Ready before the start: roles listed at the first step, neither overlay nor queue.
    {
        ProcessGameEnter step;
        step.Ready();
        step.Wait();
        log.Clear();
        auto done = Begin(step.Start());
        EXPECT_TRUE(*done);
        EXPECT_FALSE(Logged("游戏等待开始")) << ::testing::PrintToString(Lines());
        EXPECT_FALSE(Logged("游戏排队开始"));
        ASSERT_FALSE(Net::Instance()->KeepQueue().empty());
        EXPECT_EQ(Net::Instance()->KeepQueue().back()._head->_id, Packet::LISTROLE_REQ);
    }
    // Closed while waiting: the overlay goes, no roles even if the server is ready later.
    {
        login->waitingHolds.clear();
        const std::size_t kept = Net::Instance()->KeepQueue().size();
        ProcessGameEnter step;
        step.Wait();
        auto done = Begin(step.Start());
        Frame();
        step.Close();
        step.Ready();
        Frame();
        EXPECT_TRUE(*done);
        EXPECT_EQ(login->waitingHolds[0], 0);
        EXPECT_EQ(Net::Instance()->KeepQueue().size(), kept) << "no role list";
    }
    // The queue panel's cancel: CANCEL, then the login manager's un-login.
    {
        ProcessGameEnter step;
        step.Queue(4);
        step.OnQueueCancel(nullptr);
        EXPECT_EQ(step.state(), State::CANCEL);
        EXPECT_EQ(login->unlogins, 1);
    }
}

// The wait for the server's first answer is strict on the tick count: at its bound it still
// waits; just past it the overlay goes and the step is cancelled, so a notice that comes after
// all lists no roles.
TEST_F(StepTest, GameEnterGivesUpTheWaitJustPastItsBound) {
    ScriptedServer server;
    LogIn(server);
    ProcessGameEnter step;
    login->enter = &step;
    step.Wait();
    log.Clear();
    auto done = Begin(step.Start());
    Frame(static_cast<int>(ProcessGameEnter::WaitTimeout));
    EXPECT_FALSE(*done) << "at the bound it still waits";
    EXPECT_FALSE(step.timedOut());
    Frame(1);
    EXPECT_TRUE(*done);
    EXPECT_TRUE(step.timedOut());
    EXPECT_EQ(step.state(), State::CANCEL);
    EXPECT_EQ(login->waitingHolds[0], 0) << "one hide for the one show";
    EXPECT_EQ(Lines(), (std::vector<std::string>{"游戏等待开始", "游戏等待超时", "游戏等待结束"}));

    const std::size_t kept = Net::Instance()->KeepQueue().size();
    server.Send(Packet::GAMEREADY_NTF, Packet::GameReadyNtf());
    const auto& calls = AppFramework::StandInCalls();
    ASSERT_TRUE(WaitUntil([&] { return std::find(calls.begin(), calls.end(), "login.ReadyToEnterGame") != calls.end(); }))
        << "the notice reached the login manager";
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(step.state(), State::CANCEL);
    EXPECT_EQ(Net::Instance()->KeepQueue().size(), kept) << "no role list";
    login->enter = nullptr;
}
