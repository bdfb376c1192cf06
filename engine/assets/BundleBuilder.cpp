/*
 * Packs asset files into a zip bundle with a generated bundle.json that lists them, and computes a
 * hash of the content. Folder builds and manifest builds both end in BuildFromFiles, which checks
 * the whole input before it packs anything and reports bad input by throwing. Files are sorted by
 * path, so the order they arrive in changes neither the hash nor the archive. A manifest needs the
 * finished bundles, since it records their hashes.
 */
#include "engine/assets/BundleBuilder.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <stdexcept>

#include <nlohmann/json.hpp>
#include <zip.h>

#include "base/Crypto.h"
#include "base/Files.h"
#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/AssetKinds.h"
#include "engine/core/Debug.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Builds the archive in memory. The entry bytes are not copied: libzip reads them when the archive
// is closed, so the entries must stay alive and unchanged until then.
std::vector<std::uint8_t> Zip(const std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& entries) {
    zip_error_t ze;
    zip_error_init(&ze);
    zip_source_t* src = zip_source_buffer_create(nullptr, 0, 0, &ze);
    if (src == nullptr) throw std::runtime_error("zip: cannot make a buffer");
    // Opening the archive hands over one reference to the buffer, and closing it releases that
    // one. The extra reference keeps the buffer alive so the finished bytes can be read back
    // below.
    zip_source_keep(src);
    zip_t* za = zip_open_from_source(src, ZIP_TRUNCATE, &ze);
    if (za == nullptr) {
        zip_source_free(src);
        throw std::runtime_error(std::string("zip: ") + zip_error_strerror(&ze));
    }
    for (const auto& [name, bytes] : entries) {
        zip_source_t* data = zip_source_buffer(za, bytes.data(), bytes.size(), 0);
        const zip_int64_t index = data ? zip_file_add(za, name.c_str(), data, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) : -1;
        if (index < 0) {
            // A successful add passes ownership of the data source to the archive; after a failed
            // one it still has to be freed here.
            if (data) zip_source_free(data);
            zip_discard(za);
            zip_source_free(src);
            throw std::runtime_error("zip: cannot add " + name);
        }
        zip_file_set_mtime(za, static_cast<zip_uint64_t>(index), 315532800, 0);  // 1980-01-01: reproducible
    }
    if (zip_close(za) != 0) {
        zip_discard(za);
        zip_source_free(src);
        throw std::runtime_error("zip: cannot finish the archive");
    }
    std::vector<std::uint8_t> out;
    if (zip_source_open(src) == 0) {
        zip_source_seek(src, 0, SEEK_END);
        const zip_int64_t size = zip_source_tell(src);
        zip_source_seek(src, 0, SEEK_SET);
        out.resize(static_cast<std::size_t>(size > 0 ? size : 0));
        if (!out.empty()) zip_source_read(src, out.data(), static_cast<zip_uint64_t>(out.size()));
        zip_source_close(src);
    }
    zip_source_free(src);
    return out;
}

}  // namespace

// Accepts only relative names with '/' between segments: no backslash, control character, empty
// segment, "." or "..".
bool BundleBuilder::IsSafeName(std::string_view name) {
    if (name.empty() || name.front() == '/') return false;
    for (char c : name) {
        if (c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
    }
    std::size_t start = 0;
    // The "<=" catches a trailing slash. For "a/" the second round starts at 2, equal to the size,
    // and finds an empty segment; with "<" the name would pass.
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        const std::string_view segment = name.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        start = end + 1;
    }
    return true;
}

namespace {

std::string LowerText(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Throws at the first problem found, so a normal return means the paths, kinds and names fit
// together in one bundle.
void CheckBuild(const std::vector<BundleBuilder::File>& files, const BundleBuildOptions& options) {
    const std::string& bundle = options.name;
    if (!BundleBuilder::IsSafeName(bundle)) throw BundleBuildError("malformed bundle name '" + bundle + "'");
    if (!options.variant.empty() &&
        (!BundleBuilder::IsSafeName(options.variant) || options.variant.find_first_of("./") != std::string::npos)) {
        throw BundleBuildError("bundle '" + bundle + "': malformed variant '" + options.variant + "'");
    }
    std::map<std::string, std::string> paths, names;
    std::size_t scenes = 0;
    for (const auto& f : files) {
        const std::string where = "bundle '" + bundle + "': '" + f.path + "'";
        if (!BundleBuilder::IsSafeName(f.path)) throw BundleBuildError(where + " is a malformed path");
        const std::string kind = f.kind.empty() ? AssetKinds::KindOfPath(f.path) : f.kind;
        // Scenes are let through by name because the built-in setup maps their extension without
        // giving them a loader.
        if (kind.empty() || (kind != "scene" && AssetKinds::Find(kind) == nullptr)) {
            throw BundleBuildError(where + " has no known asset kind");
        }
        if (kind == "scene") ++scenes;
        if (auto [it, fresh] = paths.emplace(LowerText(f.path), f.path); !fresh) {
            throw BundleBuildError(where + " collides with '" + it->second + "'");
        }
        // Assets are also looked up by bare name, so names must be unique across folders:
        // "a/Hero.txt" and "b/hero.json" have different paths but both become "hero".
        if (auto [it, fresh] = names.emplace(LowerText(AssetKinds::AssetNameOfPath(f.path)), f.path); !fresh) {
            throw BundleBuildError(where + " has the asset name of '" + it->second + "'");
        }
    }
    // A bundle holds either scenes only or no scenes at all. The second walk just finds the first
    // file that breaks this, to name it in the message.
    if (scenes != 0 && scenes != files.size()) {
        for (const auto& f : files) {
            const std::string kind = f.kind.empty() ? AssetKinds::KindOfPath(f.path) : f.kind;
            if (kind != "scene") {
                throw BundleBuildError("bundle '" + bundle + "': '" + f.path + "' is no scene, but the bundle holds scenes");
            }
        }
    }
}

}  // namespace

BuiltBundle BundleBuilder::BuildFromFiles(std::vector<File> files, const BundleBuildOptions& options) {
    AssetKinds::EnsureBuiltins();
    CheckBuild(files, options);
    // No two paths are equal after the check above, so this order is fully determined.
    std::sort(files.begin(), files.end(), [](const File& a, const File& b) { return a.path < b.path; });
    nlohmann::json assets = nlohmann::json::array();
    base::Md5Hasher hasher;
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> entries;
    for (auto& f : files) {
        const std::string kind = f.kind.empty() ? AssetKinds::KindOfPath(f.path) : f.kind;
        assets.push_back({{"name", AssetKinds::AssetNameOfPath(f.path)}, {"path", f.path}, {"kind", kind}});
        hasher.Update(base::AsBytes(f.path));
        // The zero byte marks where the path ends, so path "ab" with content "c" hashes
        // differently from "a" with "bc". A path cannot contain it, as control characters are
        // refused. The explicit length is needed because a plain literal would give an empty view.
        hasher.Update(base::AsBytes(std::string_view("\0", 1)));
        // Hash before the bytes are moved into the entry list below.
        hasher.Update(f.bytes);
        entries.emplace_back(f.path, std::move(f.bytes));
    }
    nlohmann::json doc{{"name", options.name},
                       {"variant", options.variant},
                       {"dependencies", options.dependencies},
                       {"assets", assets}};
    const std::string text = doc.dump(2);
    // Hashing the description as well means that a changed name, variant, dependency list or asset
    // kind gives a new hash even when the files stay the same. The zip bytes themselves are not
    // hashed.
    hasher.Update(base::AsBytes(text));
    entries.emplace_back("bundle.json", std::vector<std::uint8_t>(text.begin(), text.end()));

    BuiltBundle out;
    out.name = options.variant.empty() ? options.name : options.name + "." + options.variant;
    out.variant = options.variant;
    out.dependencies = options.dependencies;
    const auto digest = hasher.Finish();
    std::array<std::uint8_t, 16> hash{};
    std::copy(digest.begin(), digest.end(), hash.begin());
    out.hash = Hash128(hash);
    out.bytes = Zip(entries);
    return out;
}

BuiltBundle BundleBuilder::Build(const fs::path& folder, const BundleBuildOptions& options) {
    if (!base::DirectoryExists(folder)) throw base::IoError("Bundle folder not found: " + folder.string(), folder);
    std::vector<File> files;
    for (const auto& file : base::ListFiles(folder, true)) {
        // The generic form uses '/' on every platform, which the path check requires.
        const std::string rel = file.lexically_relative(folder).generic_string();
        // Only a bundle.json at the top of the folder is skipped, since the build writes its own;
        // one in a subfolder is packed like any other file.
        if (rel == "bundle.json") continue;
        files.push_back({rel, base::ReadAllBytes(file), {}});
    }
    return BuildFromFiles(std::move(files), options);
}

// The manifest is itself packed as a bundle with a single asset, which takes the name
// "AssetBundleManifest" once ".manifest.json" is cut off.
BuiltBundle BundleBuilder::BuildManifest(const std::vector<BuiltBundle>& bundles, const std::string& name) {
    std::vector<AssetBundleManifest::Entry> entries;
    for (const auto& b : bundles) entries.push_back({b.name, b.variant, b.hash, b.dependencies, {}});
    AssetBundleManifest::ComputeAllDependencies(entries);
    const std::string text = Object::Create<AssetBundleManifest>(std::move(entries))->ToJson();
    return BuildFromFiles({{"AssetBundleManifest.manifest.json", std::vector<std::uint8_t>(text.begin(), text.end()), "manifest"}},
                          BundleBuildOptions{name, {}, {}});
}

fs::path BundleBuilder::Write(const BuiltBundle& bundle, const fs::path& folder) {
    base::CreateDirectories(folder);
    // The stored name already includes the variant, so variants of one bundle get separate files.
    const auto path = base::SafeJoin(folder, bundle.name);
    if (!path) throw base::IoError("Bad bundle name: " + bundle.name, folder);
    base::WriteFileAtomic(*path, bundle.bytes);
    return *path;
}

}  // namespace engine
