#pragma once
// Test clocks paced on the loopback network. The clocks the downloader measures its waits and its
// no-progress limit on (the tick source, game time) move only in frames where no request is on
// its way: a server that answers never looks stalled however loaded the machine is, while a
// request a test server holds on purpose (a stall, a drip's pause) meets the downloader's limits
// in a known number of frames. What comes over the sockets gets a generous real-time bound.
#include <chrono>
#include <functional>
#include <thread>

#include "base/testing/TestSupport.h"
#include "engine/web/WebRequest.h"
#include "tools/devserver/http/HttpTestServer.h"

namespace nettest {

inline constexpr std::chrono::seconds kPatience{60};

// True while a request is in flight that no test server of the process holds on purpose.
inline bool Answering() {
    for (const auto& c : engine::WebRequest::ConnectionsInFlight()) {
        if (!devserver::HttpTestServer::Holds(c.remotePort, c.localPort)) return true;
    }
    return false;
}

// Runs `frame(clocksMove)` until `done` holds (true) or `patience` of real time passes (false);
// `clocksMove` is false while the network answers. Such a frame leaves the sockets a moment.
inline bool FramesUntil(const std::function<bool()>& done, const std::function<void(bool)>& frame,
                        std::chrono::steady_clock::duration patience = kPatience) {
    return base::testing::WaitFor(done, patience, [&] {
        const bool answering = Answering();
        frame(!answering);
        if (answering) std::this_thread::sleep_for(std::chrono::microseconds(200));
    });
}

}  // namespace nettest
