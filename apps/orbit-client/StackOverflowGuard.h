#pragma once
// A script can overflow the interpreter's native stack (a gsub callback that recurses, nested
// coroutine.wrap) before any Lua-level guard sees it; the interpreter then faults with SIGSEGV.
// The guard takes that fault on an alternate signal stack and ends the run with kExitCode, one
// line on standard error and the last log lines, instead of a bare signal. Inside the handler only
// write(2) and _exit(2) run: the text is made beforehand, at each log line. A fault elsewhere
// than at the stack's end is passed on to the default action.
#include <signal.h>

#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>

#include "engine/core/Debug.h"

namespace runner {

class StackOverflowGuard {
public:
    static constexpr int kExitCode = 1;
    static constexpr const char* kMessage = "orbit-client: the script overflowed the native stack\n";

    // Installs the handler for the calling thread's stack (the frame loop's) and keeps the last
    // `keep` log lines. One guard at a time.
    explicit StackOverflowGuard(std::size_t keep = 20);
    ~StackOverflowGuard();
    StackOverflowGuard(const StackOverflowGuard&) = delete;
    StackOverflowGuard& operator=(const StackOverflowGuard&) = delete;

    // The text the handler writes to standard output after the line on standard error: the
    // kept log lines in the form of a failed run's report (for its tests).
    std::string Report() const;

private:
    struct Text {
        static constexpr std::size_t kCapacity = 16 * 1024;
        char bytes[kCapacity];
        std::size_t size = 0;
    };

    void Take(const std::string& line);
    std::string Render() const;  // with the mutex held
    void Publish();              // with the mutex held
    static void OnFault(int signal, siginfo_t* info, void* context);

    std::size_t keep_;
    mutable std::mutex mutex_;
    std::string lines_[64];  // a ring of the last keep_ (at most 64) lines
    std::size_t first_ = 0, count_ = 0;
    // Two texts: the handler reads the published one while the next is written into the other.
    Text texts_[2];
    std::atomic<int> published_{0};
    engine::Debug::SinkHandle sink_;
};

}  // namespace runner
