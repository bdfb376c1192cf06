/*
 * Converts 16-byte hashes to and from hex text and computes them from content.
 */
#include "engine/assets/Hash128.h"

#include <algorithm>

#include "base/Crypto.h"

namespace engine {

Hash128 Hash128::Parse(std::string_view text) {
    // Each rejection returns the zero value, so callers detect it through isValid; text of 32
    // zeros reads the same way.
    if (text.size() != 32) return {};
    auto bytes = base::FromHex(text);
    if (!bytes || bytes->size() != 16) return {};
    std::array<std::uint8_t, 16> out{};
    std::copy(bytes->begin(), bytes->end(), out.begin());
    return Hash128(out);
}

Hash128 Hash128::Compute(std::span<const std::uint8_t> bytes) {
    const auto digest = base::Md5(bytes);
    std::array<std::uint8_t, 16> out{};
    std::copy(digest.begin(), digest.end(), out.begin());
    return Hash128(out);
}

bool Hash128::isValid() const {
    return std::any_of(bytes_.begin(), bytes_.end(), [](std::uint8_t b) { return b != 0; });
}

std::string Hash128::ToString() const { return base::ToHex(bytes_); }

}  // namespace engine
