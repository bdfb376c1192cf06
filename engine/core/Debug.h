#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "base/Format.h"

namespace engine {

class Object;

enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

// One engine log line as the sinks see it. `context` is the object the caller named, if any.
struct LogEntry {
    LogType type;
    std::string message;
    const Object* context = nullptr;
};

// The engine log: separate from the system's own logger. Thread-safe: sinks are called under one
// lock, in the order they were added, so lines from different threads never interleave.
class Debug {
public:
    using Sink = std::function<void(const LogEntry&)>;
    using SinkHandle = std::uint64_t;

    static void Log(std::string_view message, const Object* context = nullptr);
    static void LogWarning(std::string_view message, const Object* context = nullptr);
    static void LogError(std::string_view message, const Object* context = nullptr);
    static void LogException(const std::exception& e, const Object* context = nullptr);
    static void LogException(std::exception_ptr e, const Object* context = nullptr);
    static void LogAssertion(std::string_view message, const Object* context = nullptr);
    // Logs an assertion failure ("Assertion failed" or the message) when the condition is false.
    static void Assert(bool condition, std::string_view message = {}, const Object* context = nullptr);

    template <class... Args>
    static void LogFormat(std::string_view format, const Args&... args) {
        Write(LogType::Log, base::Format(format, args...), nullptr);
    }
    template <class... Args>
    static void LogWarningFormat(std::string_view format, const Args&... args) {
        Write(LogType::Warning, base::Format(format, args...), nullptr);
    }
    template <class... Args>
    static void LogErrorFormat(std::string_view format, const Args&... args) {
        Write(LogType::Error, base::Format(format, args...), nullptr);
    }

    static void Write(LogType type, std::string message, const Object* context);

    // Added sinks receive every line. The stderr sink is on until turned off (tests that capture
    // usually turn it off to keep their output clean).
    static SinkHandle AddSink(Sink sink);
    static void RemoveSink(SinkHandle handle);
    static void SetStderrEnabled(bool enabled);
    static bool stderrEnabled();

    static std::string_view TypeName(LogType type);
};

}  // namespace engine
