#pragma once
// The network code's millisecond clock and the packet dumps for tracing the wire by hand.
#include <cstdint>
#include <span>

namespace base {
class Clock;
}

class NetUtil {
public:
    // Milliseconds from 1970-01-01 to the clock's current UTC time (base::Clock, so it follows the
    // wall clock and jumps when the clock is set, backwards too).
    static std::uint64_t GetTickCount();
    // Device milliseconds since 1970 of the UTC and of the local wall clock, fraction kept: of
    // base::Clock::Current() by default.
    static double UtcMilliseconds();
    static double LocalMilliseconds();
    static double UtcMilliseconds(const base::Clock& clock);
    static double LocalMilliseconds(const base::Clock& clock);

    // A head line and a data line each, to the engine log. The bodies of the login request and
    // reply and of the token request (password, token) are never written: their data line holds
    // the head bytes only. Throw std::out_of_range on fewer than six bytes.
    static void PrintDataSend(std::span<const std::uint8_t> data);
    static void PrintDataRecv(std::span<const std::uint8_t> data);
};
