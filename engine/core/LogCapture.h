#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Debug.h"

namespace engine {

// Test support: records every engine log line while alive and silences stderr meanwhile.
class LogCapture {
public:
    explicit LogCapture(bool silenceStderr = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> entries() const;
    // Messages of the given type, in order.
    std::vector<std::string> Messages(LogType type) const;
    std::size_t Count(LogType type) const;
    // True if a line of this type contains `needle`.
    bool Contains(LogType type, std::string_view needle) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<LogEntry> entries_;
    Debug::SinkHandle handle_;
    bool restoreStderr_;
};

}  // namespace engine
