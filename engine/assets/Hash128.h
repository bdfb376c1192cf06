#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// A 128-bit content hash, as the bundle manifest records one per bundle. Text form: 32 lower-case
// hexadecimal digits; all zero is the invalid hash.
class Hash128 {
public:
    Hash128() = default;
    explicit Hash128(const std::array<std::uint8_t, 16>& bytes) : bytes_(bytes) {}

    // Invalid (all zero) for text that is not 32 hexadecimal digits.
    static Hash128 Parse(std::string_view text);
    // MD5 of the bytes.
    static Hash128 Compute(std::span<const std::uint8_t> bytes);

    bool isValid() const;
    std::string ToString() const;
    const std::array<std::uint8_t, 16>& bytes() const { return bytes_; }
    bool operator==(const Hash128& o) const = default;

private:
    std::array<std::uint8_t, 16> bytes_{};
};

}  // namespace engine
