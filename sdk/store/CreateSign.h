#pragma once
// The signature of the signed requests to the publisher's web service.
#include <optional>
#include <string>
#include <string_view>

namespace BrightArcade {

class CreateSign {
public:
    CreateSign() = default;
    // Standard Base64 of the HMAC-SHA1 of the message's UTF-8 bytes under the key's: 28
    // characters ending in "=". Never fails: any failure, an absent message or key among them,
    // gives "_", which callers send like any other signature.
    static std::string Sign(std::optional<std::string_view> message, std::optional<std::string_view> key);
};

}  // namespace BrightArcade
