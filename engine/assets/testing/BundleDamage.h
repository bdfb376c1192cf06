#pragma once
// Test support: damage to bundle files as a disk or a user leaves it, so that readers can be
// shown to notice it. Only for archives the tests built themselves (no checks of hostile input).
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Files.h"

namespace engine::testing {

namespace detail {
inline std::uint32_t Le(const std::vector<std::uint8_t>& b, std::size_t at, int width) {
    std::uint32_t v = 0;
    for (int i = width - 1; i >= 0; --i) v = (v << 8) | b.at(at + static_cast<std::size_t>(i));
    return v;
}
}  // namespace detail

namespace detail {
// The local header's offset and the stored length of `entry`, from the archive's directory.
inline std::pair<std::size_t, std::uint32_t> FindEntry(const std::vector<std::uint8_t>& archive, std::string_view entry) {
    if (archive.size() < 22) throw std::runtime_error("not a zip archive");
    std::size_t end = archive.size() - 22;
    while (Le(archive, end, 4) != 0x06054b50u) {
        if (end == 0) throw std::runtime_error("not a zip archive");
        --end;
    }
    std::size_t at = Le(archive, end + 16, 4);
    const std::uint32_t count = Le(archive, end + 10, 2);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t compressed = Le(archive, at + 20, 4);
        const std::size_t nameLength = Le(archive, at + 28, 2);
        const std::size_t skip = nameLength + Le(archive, at + 30, 2) + Le(archive, at + 32, 2);
        const std::string name(archive.begin() + static_cast<std::ptrdiff_t>(at + 46),
                               archive.begin() + static_cast<std::ptrdiff_t>(at + 46 + nameLength));
        if (name == entry) return {Le(archive, at + 42, 4), compressed};
        at += 46 + skip;
    }
    throw std::runtime_error("no entry " + std::string(entry));
}
}  // namespace detail

// Flips a few bytes in the middle of the stored data of `entry`, leaving the archive's length and
// its directory as they were: damage that only the entry's own checksum can tell.
inline void FlipBytesInEntry(std::vector<std::uint8_t>& archive, std::string_view entry) {
    const auto [local, compressed] = detail::FindEntry(archive, entry);
    const std::size_t data = local + 30 + detail::Le(archive, local + 26, 2) + detail::Le(archive, local + 28, 2);
    if (compressed == 0) throw std::runtime_error("the entry is empty");
    for (std::size_t k = 0; k < 3 && k < compressed; ++k) archive.at(data + compressed / 2 + k) ^= 0x5A;
}

// Changes the first letter of `entry`'s name in its local header only: the header and the
// archive's directory disagree, which the reader finds as it opens the archive.
inline void BreakLocalHeader(std::vector<std::uint8_t>& archive, std::string_view entry) {
    archive.at(detail::FindEntry(archive, entry).first + 30) ^= 0x01;
}

inline void BreakLocalHeader(const std::filesystem::path& file, std::string_view entry) {
    std::vector<std::uint8_t> bytes = base::ReadAllBytes(file);
    BreakLocalHeader(bytes, entry);
    base::WriteAllBytes(file, bytes);
}

inline void FlipBytesInEntry(const std::filesystem::path& file, std::string_view entry) {
    std::vector<std::uint8_t> bytes = base::ReadAllBytes(file);
    FlipBytesInEntry(bytes, entry);
    base::WriteAllBytes(file, bytes);
}

}  // namespace engine::testing
