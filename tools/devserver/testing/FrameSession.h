#pragma once
// Frames on an injected clock for tests that talk to the development servers: each frame moves
// the clock by `stepMs` and gives the socket threads a real millisecond.
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "base/Clock.h"
#include "base/testing/TestSupport.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "net/Net.h"
#include "net/TcpClient.h"

namespace devserver {

struct FrameSession {
    std::shared_ptr<base::FakeClock> clock = std::make_shared<base::FakeClock>(base::DateTime(2024, 6, 1));
    base::ScopedClock scoped{clock};

    bool RunUntil(const std::function<bool()>& done, int stepMs = 10, int maxFrames = 6000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Frame(stepMs);
        }
        return done();
    }
    // Frames until `done` holds, for at most `limit` of real time: what comes over the sockets
    // arrives when the machine lets it, which no count of frames bounds. Each frame moves the clock
    // by `stepMs` (none by default, so no timer of the code under test fires while it waits).
    bool WaitUntil(const std::function<bool()>& done, int stepMs = 0,
                   std::chrono::steady_clock::duration limit = std::chrono::seconds(20)) {
        return WaitUntil(done, [stepMs] { return stepMs; }, limit);
    }
    // As above, each frame moving the clock by what `stepMs` says then.
    bool WaitUntil(const std::function<bool()>& done, const std::function<int()>& stepMs,
                   std::chrono::steady_clock::duration limit) {
        return base::testing::WaitFor(done, limit, [&] { Frame(stepMs()); });
    }
    void Frame(int stepMs = 10) {
        clock->Advance(base::TimeSpan::FromMilliseconds(stepMs));
        engine::Runtime::Instance().Step(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Runs a routine on the network object to its end.
    bool RunRoutine(engine::Routine routine, int stepMs = 10) {
        return RunRoutine(std::move(routine), [stepMs] { return stepMs; });
    }
    // As above, each frame moving the clock by what `stepMs` says then: a test holds the clock
    // while the sockets work, so only the waits it means take clock time.
    bool RunRoutine(engine::Routine routine, const std::function<int()>& stepMs) {
        auto done = std::make_shared<bool>(false);
        auto wrapper = [](engine::Routine inner, std::shared_ptr<bool> flag) -> engine::Routine {
            co_await std::move(inner);
            *flag = true;
        };
        Net::Instance()->StartCoroutine(wrapper(std::move(routine), done));
        return WaitUntil([&] { return *done; }, stepMs, std::chrono::seconds(60));
    }
    // Frame steps of `stepMs` that hold the clock while a connect or read thread runs, so a connect
    // on a loaded machine never times out: only the connector's back-off waits take clock time.
    static std::function<int()> HoldWhileConnecting(int stepMs = 10) {
        return [stepMs] { return WrenGame::Network::TcpClient::LiveThreads() > 0 ? 0 : stepMs; };
    }
    // Waits in real time, with no frame, until `done` holds (what the sockets deliver between
    // frames), for at most `limit`.
    static bool WaitWithoutFrames(const std::function<bool()>& done,
                                  std::chrono::steady_clock::duration limit = std::chrono::seconds(20)) {
        return base::testing::Eventually(done, limit);
    }
};

}  // namespace devserver
