#include "data/DataLog.h"

#include "core/DebugLog.h"
#include "engine/core/Debug.h"

#include <mutex>

namespace DataLog {

namespace {
// Process-wide so that lines written by background work (uploads) are captured too.
ScopedCapture* g_capture = nullptr;
std::recursive_mutex g_mutex;
}

ScopedCapture::ScopedCapture() {
    std::lock_guard lock(g_mutex);
    previous_ = g_capture;
    g_capture = this;
}

ScopedCapture::~ScopedCapture() {
    std::lock_guard lock(g_mutex);
    g_capture = previous_;
}

int ScopedCapture::Count(Level level, std::string_view text) const {
    int n = 0;
    for (const auto& l : lines_) n += (l.level == level && l.text == text);
    return n;
}

bool ScopedCapture::Contains(Level level, std::string_view fragment) const {
    for (const auto& l : lines_)
        if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
    return false;
}

void Capture(Level level, std::string_view text) {
    std::lock_guard lock(g_mutex);
    for (ScopedCapture* c = g_capture; c; c = c->previous_) c->lines_.push_back({level, std::string(text)});
}

void Write(Level level, std::string_view text) {
    Capture(level, text);
    static constexpr engine::LogType types[] = {engine::LogType::Log, engine::LogType::Warning, engine::LogType::Error,
                                                engine::LogType::Exception};
    engine::Debug::Write(types[static_cast<int>(level)], std::string(text), nullptr);
}

void Info(std::string_view text) { Write(Level::Info, text); }
void Warning(std::string_view text) { Write(Level::Warning, text); }
void Error(std::string_view text) { Write(Level::Error, text); }
void Exception(std::string_view text) { Write(Level::Exception, text); }

void LoggerWarning(std::string_view text) {
    Capture(Level::Warning, text);
    DebugLog::LogWarningFormat("{0}", text);
}

void LoggerError(std::string_view text) {
    Capture(Level::Error, text);
    DebugLog::LogErrorFormat("{0}", text);
}

}  // namespace DataLog
