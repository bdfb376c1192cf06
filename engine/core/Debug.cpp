/*
 * Delivers log messages to stderr and to registered sinks. The logging helpers, including the
 * exception and assertion ones, turn their input into a type and a text and pass them to Write.
 * Sinks, the handle counter and the stderr switch live in one shared state, and its mutex is taken
 * for each access.
 */
#include "engine/core/Debug.h"

#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {
namespace {

struct LogState {
    std::recursive_mutex mutex;  // a sink that logs again must not deadlock
    std::vector<std::pair<Debug::SinkHandle, Debug::Sink>> sinks;
    // Only counts up, so a removed sink's handle is not given to a later one.
    Debug::SinkHandle nextHandle = 1;
    bool stderrEnabled = true;
};

LogState& State() {
    static LogState* state = new LogState();  // usable from static destructors
    return *state;
}

}  // namespace

std::string_view Debug::TypeName(LogType type) {
    switch (type) {
        case LogType::Error: return "Error";
        case LogType::Assert: return "Assert";
        case LogType::Warning: return "Warning";
        case LogType::Log: return "Log";
        case LogType::Exception: return "Exception";
    }
    // Reached only by a value outside the enumerators.
    return "Log";
}

// The lock is held until the last sink returns, so messages from different threads do not
// interleave, and a slow sink holds up the other loggers.
void Debug::Write(LogType type, std::string message, const Object* context) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    LogEntry entry{type, std::move(message), context};
    if (s.stderrEnabled) {
        std::fprintf(stderr, "[%.*s] %s\n", static_cast<int>(TypeName(type).size()), TypeName(type).data(),
                     entry.message.c_str());
    }
    // A copy, so a sink may add or remove sinks.
    auto sinks = s.sinks;
    // If the first sink removes the second, the second still gets this message; a sink added now
    // starts with the next one.
    for (const auto& [handle, sink] : sinks) {
        try {
            sink(entry);
        } catch (...) {
            // A failing sink must not take the logging caller down with it.
        }
    }
}

void Debug::Log(std::string_view message, const Object* context) { Write(LogType::Log, std::string(message), context); }
void Debug::LogWarning(std::string_view message, const Object* context) {
    Write(LogType::Warning, std::string(message), context);
}
void Debug::LogError(std::string_view message, const Object* context) {
    Write(LogType::Error, std::string(message), context);
}
void Debug::LogAssertion(std::string_view message, const Object* context) {
    Write(LogType::Assert, std::string(message), context);
}
void Debug::LogException(const std::exception& e, const Object* context) {
    Write(LogType::Exception, e.what(), context);
}
void Debug::LogException(std::exception_ptr e, const Object* context) {
    // Rethrowing a null exception_ptr is undefined behaviour, so it is dropped here.
    if (!e) return;
    try {
        // An exception_ptr gives no direct access to its exception; throwing it again lets the
        // handlers sort it by type.
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        LogException(ex, context);
    } catch (...) {
        Write(LogType::Exception, "unknown exception", context);
    }
}

void Debug::Assert(bool condition, std::string_view message, const Object* context) {
    if (condition) return;
    Write(LogType::Assert, message.empty() ? std::string("Assertion failed") : std::string(message), context);
}

Debug::SinkHandle Debug::AddSink(Sink sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    SinkHandle h = s.nextHandle++;
    s.sinks.emplace_back(h, std::move(sink));
    return h;
}

void Debug::RemoveSink(SinkHandle handle) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // An unknown handle matches nothing and leaves the list unchanged.
    std::erase_if(s.sinks, [&](const auto& e) { return e.first == handle; });
}

void Debug::SetStderrEnabled(bool enabled) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.stderrEnabled = enabled;
}

bool Debug::stderrEnabled() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return s.stderrEnabled;
}

}  // namespace engine
