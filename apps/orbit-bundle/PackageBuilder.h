#pragma once
// Turns a content folder (the layout the runner's development road reads) into the bundles of one
// platform folder, its manifest bundle and the server file lists, and optionally the package copy.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace orbit_bundle {

struct PackageOptions {
    std::filesystem::path content;
    std::filesystem::path out;
    std::string platform = "Android";
    std::optional<std::filesystem::path> package;
    std::int32_t xorKey = 0;    // package copy: 0 plain, else every byte XOR its low 8 bits
    std::string nameMapKey;     // package copy: non-empty stores bundles under mapped names
    std::string bundleVersion = "1.0.0.0";
    // The client version file of the client version bundle (the update's version check reads it).
    std::string clientVersion = "1.0.0";
};

// A refused build; the message names the file at fault. Nothing has been written.
class PackageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct PackageResult {
    std::vector<std::string> bundles;  // full names, in manifest order
};

// Builds everything in memory, then writes each output folder through a temporary folder and a
// rename. The same input gives the same bytes.
PackageResult BuildPackage(const PackageOptions& options);

// The stored name of a bundle in a package copy with a name map.
std::string MappedFileName(const std::string& key, const std::string& bundle);

}  // namespace orbit_bundle
