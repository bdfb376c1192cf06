#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/Hash128.h"

namespace engine {

struct BundleBuildOptions {
    std::string name;     // e.g. "ui_main.orbit3d"
    std::string variant;  // e.g. "en"; the full name becomes "ui_main.orbit3d.en"
    std::vector<std::string> dependencies;  // full names
};

struct BuiltBundle {
    std::string name;  // full name
    std::string variant;
    std::vector<std::string> dependencies;
    Hash128 hash;
    std::vector<std::uint8_t> bytes;
};

// A build refused: the message names the bundle and the file at fault.
class BundleBuildError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes bundle archives (used by tests and by the bundle tool). A build is refused
// (BundleBuildError) for a malformed bundle name or variant, a file without a known kind, two
// files whose paths or asset names are equal without regard to case, a malformed path ("..",
// absolute, backslash, NUL, empty segment) and a scene bundle that also holds other assets.
class BundleBuilder {
public:
    // Every file under `folder` becomes an asset (its path relative to the folder, '/'-separated);
    // a file whose extension has no kind refuses the build. The archive is
    // reproducible: entries sorted, fixed time stamps. The hash covers names and contents.
    // Throws base::IoError when the folder cannot be read.
    static BuiltBundle Build(const std::filesystem::path& folder, const BundleBuildOptions& options);
    // The manifest bundle (named `name`, e.g. the platform folder) holding "AssetBundleManifest"
    // for the given bundles, all dependencies worked out.
    static BuiltBundle BuildManifest(const std::vector<BuiltBundle>& bundles, const std::string& name);
    // Writes the archive to `folder`/<full name> (atomically) and returns the path.
    static std::filesystem::path Write(const BuiltBundle& bundle, const std::filesystem::path& folder);

    // One archive from in-memory files: "bundle.json" is written from `options` and the entries.
    struct File {
        std::string path;
        std::vector<std::uint8_t> bytes;
        std::string kind;  // empty: from the extension
    };
    static BuiltBundle BuildFromFiles(std::vector<File> files, const BundleBuildOptions& options);

    // A bundle name or archive path from outside: '/'-separated relative segments, none empty,
    // none "..", no backslash, NUL or control character.
    static bool IsSafeName(std::string_view name);
};

}  // namespace engine
