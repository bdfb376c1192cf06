#include "sdk/store/CreateSign.h"

#include <exception>

#include "base/Crypto.h"

namespace BrightArcade {

std::string CreateSign::Sign(std::optional<std::string_view> message, std::optional<std::string_view> key) {
    if (!message || !key) return "_";
    try {
        return base::Base64Encode(base::HmacSha1(base::AsBytes(*key), base::AsBytes(*message)));
    } catch (const std::exception&) {
        return "_";
    }
}

}  // namespace BrightArcade
