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
    // The entry's bytes, read whole through libzip, which checks the entry's CRC at its end;
    // nullopt when missing or unreadable. For an entry that exists but does not read (CRC
    // mismatch, a broken compressed stream) `damage` receives libzip's reason; it stays empty for
    // a missing entry.
    std::optional<std::vector<std::uint8_t>> Read(std::string_view entry, std::string* damage = nullptr) const;

private:
    BundleArchive() = default;
    std::vector<std::uint8_t> bytes_;
    void* zip_ = nullptr;  // zip_t*
};

}  // namespace engine
