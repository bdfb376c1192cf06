// The game-server entries of the server list ("host:port") as the game-server step reads them:
// any text is split at its last colon into a host and a decimal port 1-65535, or refused, and
// never throws.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "login/steps/ProcessGameVerify.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string entry(reinterpret_cast<const char*>(data), size);
    const auto split = ProcessGameVerify::SplitEntry(entry);
    const std::size_t colon = entry.rfind(':');
    if (split) {
        FUZZ_CHECK(colon != std::string::npos);
        FUZZ_CHECK(split->first == entry.substr(0, colon));
        FUZZ_CHECK(split->second >= 1 && split->second <= 65535);
        const std::string digits = entry.substr(colon + 1);
        FUZZ_CHECK(!digits.empty() && digits.find_first_not_of("0123456789") == std::string::npos);
        FUZZ_CHECK(std::stoll(digits) == split->second);
    } else if (colon != std::string::npos) {
        const std::string digits = entry.substr(colon + 1);
        const bool decimal = !digits.empty() && digits.size() < 12 && digits.find_first_not_of("0123456789") == std::string::npos;
        FUZZ_CHECK(!decimal || std::stoll(digits) < 1 || std::stoll(digits) > 65535);
    }
    return 0;
}
