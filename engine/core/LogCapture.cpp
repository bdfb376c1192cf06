/*
 * Collects log entries through a sink that stays registered with Debug as long as the object
 * lives. The queries take the same mutex as the sink and return copies or plain values, so a
 * result outlives Clear.
 */
#include "engine/core/LogCapture.h"

#include <algorithm>

namespace engine {

// Notes whether stderr was on before switching it off: a nested capture finds it already off and
// so does not turn it back on too early.
LogCapture::LogCapture(bool silenceStderr) : restoreStderr_(silenceStderr && Debug::stderrEnabled()) {
    handle_ = Debug::AddSink([this](const LogEntry& e) {
        std::lock_guard lock(mutex_);
        entries_.push_back(e);
    });
    if (silenceStderr) Debug::SetStderrEnabled(false);
}

LogCapture::~LogCapture() {
    // The sink holds this, so it goes before the members do.
    Debug::RemoveSink(handle_);
    if (restoreStderr_) Debug::SetStderrEnabled(true);
}

std::vector<LogEntry> LogCapture::entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

std::vector<std::string> LogCapture::Messages(LogType type) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& e : entries_) {
        if (e.type == type) out.push_back(e.message);
    }
    return out;
}

std::size_t LogCapture::Count(LogType type) const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) { return e.type == type; }));
}

bool LogCapture::Contains(LogType type, std::string_view needle) const {
    std::lock_guard lock(mutex_);
    return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.type == type && e.message.find(needle) != std::string::npos;
    });
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

}  // namespace engine
