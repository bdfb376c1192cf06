#pragma once
// One place through which this folder writes its log lines (to the engine log), so that the sink
// can change without touching every caller, and tests can read what was written.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace DataLog {

enum class Level { Info, Warning, Error, Exception };

void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
// Failures that the managed code would print with their stack: the exception log.
void Exception(std::string_view text);
// Lines that go through the system's logger (which can be switched off) instead of the engine log.
void LoggerWarning(std::string_view text);
void LoggerError(std::string_view text);

struct Line {
    Level level;
    std::string text;
};

// Collects every line written while it lives (nesting allowed; lines still reach the sink).
class ScopedCapture {
public:
    ScopedCapture();
    ~ScopedCapture();
    ScopedCapture(const ScopedCapture&) = delete;
    ScopedCapture& operator=(const ScopedCapture&) = delete;

    const std::vector<Line>& lines() const { return lines_; }
    int Count(Level level, std::string_view text) const;       // exact matches
    bool Contains(Level level, std::string_view fragment) const;  // substring matches
    bool Empty() const { return lines_.empty(); }

private:
    friend void Capture(Level, std::string_view);
    std::vector<Line> lines_;
    ScopedCapture* previous_;
};

void Write(Level level, std::string_view text);
// Records the line for captures only.
void Capture(Level level, std::string_view text);

}  // namespace DataLog
