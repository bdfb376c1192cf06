#pragma once
// The crash-report service client as the update module starts it. Headless there is no service:
// the stand-in keeps the configuration and the start it was given, so the start-up can be seen.
#include <string>

class CrashReporter {
public:
    struct Config {
        std::string channel;      // "chan-<group channel>"
        std::string version;      // the application's version text
        std::string user;         // "unknown" until a player signs in
        int delaySeconds = 0;
    };

    static CrashReporter& Instance();

    // The service's application identifier: 10 hexadecimal digits, a build setting
    // (ORBIT_CRASH_REPORT_APP_ID at configure time); the environment variable of the same name
    // overrides it at run time, and SetAppId in tests.
    static const std::string& AppId();
    static void SetAppId(std::string id);

    void SetDebugMode(bool on) { debugMode = on; }
    void SetConfig(Config c) { config = std::move(c); }
    void Start(const std::string& appId);
    void EnableUncaughtErrorHandler() { uncaughtHandler = true; }

    // What the stand-in was given.
    bool debugMode = true;
    Config config;
    std::string startedWith;
    bool started = false;
    bool uncaughtHandler = false;
    void ResetForTests() { *this = CrashReporter(); }
};
