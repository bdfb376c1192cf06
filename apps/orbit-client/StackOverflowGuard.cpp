#include "apps/orbit-client/StackOverflowGuard.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace runner {

namespace {

// The handler's own stack: the faulting one has no room left.
alignas(16) char altStack[64 * 1024];
std::atomic<StackOverflowGuard*> active{nullptr};
// The guarded stack's lowest address; a fault within kNear of it is the stack running out (the
// kernel keeps a gap below a growing stack, and a large frame can skip past its first page).
std::uintptr_t stackLow = 0;
constexpr std::uintptr_t kNear = 1u << 20;
constexpr std::size_t kLineBytes = 512;  // of each kept line in the report
struct sigaction previous;
stack_t previousStack;

void WriteAll(int fd, const char* bytes, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, bytes, size);
        if (n <= 0) return;
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
}

}  // namespace

StackOverflowGuard::StackOverflowGuard(std::size_t keep) : keep_(std::min<std::size_t>(keep, std::size(lines_))) {
    {
        std::lock_guard lock(mutex_);
        Publish();
    }
    sink_ = engine::Debug::AddSink([this](const engine::LogEntry& e) { Take(e.message); });

    pthread_attr_t attr;
    if (pthread_getattr_np(pthread_self(), &attr) == 0) {
        void* low = nullptr;
        std::size_t size = 0;
        if (pthread_attr_getstack(&attr, &low, &size) == 0) stackLow = reinterpret_cast<std::uintptr_t>(low);
        pthread_attr_destroy(&attr);
    }
    stack_t stack{};
    stack.ss_sp = altStack;
    stack.ss_size = sizeof altStack;
    sigaltstack(&stack, &previousStack);
    struct sigaction action{};
    action.sa_sigaction = &StackOverflowGuard::OnFault;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    active = this;
    sigaction(SIGSEGV, &action, &previous);
}

StackOverflowGuard::~StackOverflowGuard() {
    sigaction(SIGSEGV, &previous, nullptr);
    sigaltstack(&previousStack, nullptr);
    active = nullptr;
    engine::Debug::RemoveSink(sink_);
}

void StackOverflowGuard::Take(const std::string& line) {
    std::lock_guard lock(mutex_);
    if (keep_ == 0) return;
    if (count_ < keep_) {
        lines_[(first_ + count_++) % keep_] = line.substr(0, kLineBytes);
    } else {
        lines_[first_] = line.substr(0, kLineBytes);
        first_ = (first_ + 1) % keep_;
    }
    Publish();
}

std::string StackOverflowGuard::Report() const {
    std::lock_guard lock(mutex_);
    return Render();
}

std::string StackOverflowGuard::Render() const {
    std::string out = "orbit-client: the last " + std::to_string(count_) + " log lines:\n";
    for (std::size_t i = 0; i < count_; ++i) out += "orbit-client:   " + lines_[(first_ + i) % keep_] + "\n";
    return out;
}

void StackOverflowGuard::Publish() {
    // Only writers hold the mutex; the handler reads the published text without it.
    const std::string report = Render();
    const int next = 1 - published_.load();
    Text& text = texts_[next];
    text.size = std::min(report.size(), Text::kCapacity);
    std::memcpy(text.bytes, report.data(), text.size);
    published_ = next;
}

void StackOverflowGuard::OnFault(int signal, siginfo_t* info, void* /*context*/) {
    const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
    StackOverflowGuard* guard = active.load();
    if (guard != nullptr && stackLow != 0 && address + kNear >= stackLow && address < stackLow + kNear) {
        WriteAll(STDERR_FILENO, kMessage, std::char_traits<char>::length(kMessage));
        const Text& text = guard->texts_[guard->published_.load()];
        WriteAll(STDOUT_FILENO, text.bytes, text.size);
        ::_exit(kExitCode);
    }
    // Any other fault: the default action, when the faulting instruction runs again.
    struct sigaction action{};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}

}  // namespace runner
