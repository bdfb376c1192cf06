/*
 * Keeps one process-wide reporter that notes how it was started, and an application identifier
 * held apart from it, so resetting the reporter leaves the identifier as it is.
 */
#include "platform/CrashReporter.h"

#include <cstdlib>

#ifndef ORBIT_CRASH_REPORT_APP_ID
#define ORBIT_CRASH_REPORT_APP_ID "0a1b2c3d4e"
#endif

namespace {
std::string& Id() {
    // The environment is read once, at the first use; later changes to it have no effect. An empty
    // variable counts as unset.
    static std::string id = [] {
        const char* env = std::getenv("ORBIT_CRASH_REPORT_APP_ID");
        return std::string(env != nullptr && *env != '\0' ? env : ORBIT_CRASH_REPORT_APP_ID);
    }();
    return id;
}
}  // namespace

CrashReporter& CrashReporter::Instance() {
    static CrashReporter reporter;
    return reporter;
}

const std::string& CrashReporter::AppId() { return Id(); }
void CrashReporter::SetAppId(std::string id) { Id() = std::move(id); }

void CrashReporter::Start(const std::string& appId) {
    startedWith = appId;
    started = true;
}
