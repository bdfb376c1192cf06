#pragma once
// The game server's idea of the current time: the device clock plus the offsets of the last sync.
#include <cstdint>

class ServerTime {
public:
    // Server UTC and server local wall clock, milliseconds since 1970.
    static void Init(double time, double localTime);
    static std::uint64_t GetCurTime();
    static std::uint64_t GetCurLocalTime();
    // Forgets the last sync: a fresh process, for tests.
    static void ResetForTests() { localOffset = utcOffset = 0; }

private:
    static inline std::int64_t localOffset = 0;
    static inline std::int64_t utcOffset = 0;
};
