#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Read access to a bundle file: a zip archive held in memory (libzip).
class BundleArchive {
public:
    ~BundleArchive();
    BundleArchive(const BundleArchive&) = delete;
    BundleArchive& operator=(const BundleArchive&) = delete;

    // Null (reason in `error`) when the bytes are not a zip archive.
    static std::unique_ptr<BundleArchive> Open(std::vector<std::uint8_t> bytes, std::string& error);

    bool Contains(std::string_view entry) const;
    // The entry's bytes; nullopt when missing or unreadable.
    std::optional<std::vector<std::uint8_t>> Read(std::string_view entry) const;

private:
    BundleArchive() = default;
    std::vector<std::uint8_t> bytes_;
    void* zip_ = nullptr;  // zip_t*
};

}  // namespace engine
