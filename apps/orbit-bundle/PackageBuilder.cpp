/*
 * Turns a content folder into built bundles and writes them as a server folder and, on request, as
 * a client package. BuildPackage drives it: a Planner sorts content files into planned bundles in
 * one shared map, BundleBuilder turns each plan into bytes, and those bytes feed both outputs,
 * with the package's copies renamed or XORed when the options ask for it. The planning steps
 * depend on their order, because later ones read what earlier ones put in the map. Output is
 * assembled in memory first, so a content error stops the run before either target folder is
 * replaced.
 */
#include "apps/orbit-bundle/PackageBuilder.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "base/Crypto.h"
#include "data/LanguageMgr.h"
#include "base/Files.h"
#include "engine/assets/AssetKinds.h"
#include "engine/assets/BundleBuilder.h"

namespace orbit_bundle {

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

// The bundles the client's start-up preload makes resident: written even when the content has
// nothing for them, so a package always holds what its start-up loads.
const char* const kResidentBundles[] = {"lua_config_client.orbit3d", "lua_config_normal.orbit3d",
                                        "lua_config_proto.orbit3d",  "lua_config_ui.orbit3d",
                                        "lua_config_string.orbit3d", "shader.orbit3d",
                                        "se.orbit3d"};

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

constexpr const char* kClientConfig = "Resources/ClientConfig.asset.json";

// The client's one configuration record: the content's own, when it has one, with the storage
// keys of this package (how its bundle files were written) over whatever it says about them.
nlohmann::ordered_json ClientConfigRecord(const PackageOptions& o) {
    // Used as it stands when the content has no configuration of its own, so a package gets a
    // record either way.
    nlohmann::ordered_json record = {{"class", "ClientConfig"}, {"fields", nlohmann::ordered_json::object()}};
    const auto source = o.content / kClientConfig;
    if (std::filesystem::exists(source)) {
        // With exceptions off, broken JSON parses to a discarded value. That is no object either,
        // so it ends in the same error as a record of the wrong class.
        record = nlohmann::ordered_json::parse(base::ReadAllText(source), nullptr, false);
        if (!record.is_object() || record.value("class", std::string()) != "ClientConfig" ||
            (record.contains("fields") && !record["fields"].is_object())) {
            throw PackageError(std::string("'") + kClientConfig + "' is no {\"class\": \"ClientConfig\", \"fields\": {...}} record");
        }
        // A record may leave out "fields". Adding it here lets callers read it with at("fields")
        // without checking.
        if (!record.contains("fields")) record["fields"] = nlohmann::ordered_json::object();
    }
    record["fields"]["XORKey"] = o.xorKey;
    record["fields"]["DESKey"] = o.nameMapKey;
    return record;
}

// Read at the package's root by the launch flow, which fails without them: the content's own
// when it has them at its root, else ones that change nothing.
constexpr const char* kPackageCustomisation = "PkgCustomCfg.json";
const char* const kPackageRootFiles[] = {kPackageCustomisation, "extra.json"};

// Compares the whole relative path, case included: "extra.json" matches, "sub/extra.json" does not
// and is handled like other content.
bool IsPackageRootFile(const std::string& rel) {
    return std::find(std::begin(kPackageRootFiles), std::end(kPackageRootFiles), rel) != std::end(kPackageRootFiles);
}

// The content's copy of a package root file, refused unless it is a JSON object. Without one, an
// empty object; the customisation's file server replaces the client configuration's, so an empty
// one carries the configuration's own (when it names one) rather than clearing it.
std::string PackageRootFile(const PackageOptions& o, const std::string& name, const nlohmann::ordered_json& record) {
    const fs::path source = o.content / name;
    if (base::FileExists(source)) {
        std::string text = base::ReadAllText(source);
        // Parsed only to check it. The text itself is returned, so the content's formatting and
        // key order reach the package unchanged.
        if (!nlohmann::json::parse(text, nullptr, false).is_object()) throw PackageError("'" + name + "' is no JSON object");
        return text;
    }
    nlohmann::ordered_json empty = nlohmann::ordered_json::object();
    const auto& fields = record.at("fields");
    if (name == kPackageCustomisation && fields.contains("FileServerUrl") && fields["FileServerUrl"].is_string()) {
        empty["urls"] = fields["FileServerUrl"];
    }
    return empty.dump(2) + "\n";
}

// A bundle before it is built. The file contents are already loaded, so nothing is read from disk
// again when it is built.
struct Planned {
    std::string name;     // base name
    std::string variant;  // empty for none
    std::vector<std::string> dependencies;
    std::vector<engine::BundleBuilder::File> files;
    std::string source;  // where it came from, for messages
    // Base tables directly under Config/ set this too, so code looking for language tables must
    // also test that variant is not empty.
    bool tables = false;  // a table bundle of the <variant>/Config/ convention
    // Name "lua_config.orbit3d" with variant "en" gives "lua_config.orbit3d.en".
    std::string full() const { return variant.empty() ? name : name + "." + variant; }
};

Bytes Read(const fs::path& file) { return base::ReadAllBytes(file); }

// The result uses forward slashes on every platform, which the prefix tests on "Resources/" and
// "Config/" rely on.
std::string Rel(const fs::path& file, const fs::path& root) { return file.lexically_relative(root).generic_string(); }

// The bundle a folder's scripts or tables go to: "lua" for the root, "lua_<folder with _>" else.
std::string FolderBundle(const std::string& folder) {
    // "Config/UI" becomes "lua_config_ui"; callers append the extension. Since '/' turns into '_',
    // the folders "a/b" and "a_b" share one bundle, and files of the same name in them collide in
    // Add().
    if (folder.empty()) return "lua";
    std::string name = "lua_" + folder;
    std::replace(name.begin(), name.end(), '/', '_');
    return Lower(name);
}

// Gathers every bundle under its lower-case full name. It keeps a reference to the options, so
// they must outlive it, and resources_ has its content only after Plan() has run.
class Planner {
public:
    explicit Planner(const PackageOptions& o) : o_(o) {}

    // bundles.json comes first because the walk skips the folders it lists. Variants are completed
    // once the base tables are known, the template dictionary is made after the files it scans are
    // in place, and dependencies are checked when every name exists. Bundles come out in key order
    // and are moved from the map, so a planner is good for one call.
    std::vector<Planned> Plan() {
        ReadBundlesJson();
        WalkContent();
        CompleteTableVariants();
        for (const char* name : kResidentBundles) Bundle(name, "", "the start-up preload");
        GeneratePrefabDict();
        GenerateClientVersion();
        CheckDependencies();
        std::vector<Planned> out;
        for (auto& [key, p] : bundles_) out.push_back(std::move(p));
        return out;
    }

private:
    // Finds or creates. An existing bundle keeps the name, variant and source of its first
    // request. The reference stays valid while other bundles are added, because std::map does not
    // move its entries.
    Planned& Bundle(const std::string& name, const std::string& variant, const std::string& source) {
        const std::string key = Lower(variant.empty() ? name : name + "." + variant);
        auto [it, fresh] = bundles_.try_emplace(key);
        if (fresh) {
            it->second.name = name;
            it->second.variant = variant;
            it->second.source = source;
        }
        return it->second;
    }

    void Add(Planned& bundle, const fs::path& file, const std::string& pathInBundle) {
        const std::string rel = Rel(file, o_.content);
        if (engine::AssetKinds::KindOfPath(rel).empty()) throw PackageError("'" + rel + "' has no known asset kind");
        for (const auto& f : bundle.files) {
            // Paths are compared without case, so "Main.lua" and "main.lua" cannot share a bundle.
            if (Lower(f.path) == Lower(pathInBundle)) {
                throw PackageError("'" + rel + "' collides with another file of bundle " + bundle.full());
            }
        }
        bundle.files.push_back({pathInBundle, Read(file), {}});
    }

    void ReadBundlesJson() {
        const fs::path file = o_.content / "bundles.json";
        if (!base::FileExists(file)) return;
        const auto doc = nlohmann::json::parse(base::ReadAllText(file), nullptr, false);
        // The object test must come before value(), which throws on anything else. A missing
        // "bundles" yields null and fails the array test.
        if (doc.is_discarded() || !doc.is_object() || !doc.value("bundles", nlohmann::json()).is_array()) {
            throw PackageError("'bundles.json' is no {\"bundles\": [...]} document");
        }
        for (const auto& b : doc["bundles"]) {
            const std::string name = b.value("name", std::string());
            const std::string variant = b.value("variant", std::string());
            const std::string folder = b.value("folder", std::string());
            if (!engine::BundleBuilder::IsSafeName(name) || name != Lower(name)) {
                throw PackageError("'bundles.json': malformed bundle name '" + name + "' (lower case, relative, no '..')");
            }
            if (!engine::BundleBuilder::IsSafeName(folder) || !base::DirectoryExists(o_.content / folder)) {
                throw PackageError("'bundles.json': bundle " + name + " names the folder '" + folder +
                                   "', which is no folder of the content");
            }
            const std::string key = Lower(variant.empty() ? name : name + "." + variant);
            // Checked before Bundle(), which would return the first entry and merge the second
            // into it.
            if (bundles_.count(key) != 0) throw PackageError("'bundles.json': the bundle " + key + " is listed twice");
            Planned& p = Bundle(name, variant, "bundles.json");
            p.dependencies = b.value("dependencies", std::vector<std::string>{});
            // Also keeps WalkContent() from assigning these files a second time.
            listedFolders_.insert(folder);
            // Paths stay relative to the listed folder: for folder "ui", "ui/icons/a.png" is
            // stored as "icons/a.png". The walk, by contrast, keeps only the file name.
            for (const auto& f : base::ListFiles(o_.content / folder, true)) Add(p, f, Rel(f, o_.content / folder));
        }
    }

    bool Listed(const std::string& rel) const {
        for (const auto& folder : listedFolders_) {
            // The added slash stops the folder "ui" from claiming "ui2/a.lua".
            if (rel == folder || rel.starts_with(folder + "/")) return true;
        }
        return false;
    }

    void WalkContent() {
        std::vector<fs::path> files = base::ListFiles(o_.content, true);
        // Sorting makes the order of files inside a bundle, and which error is met first,
        // independent of the order the file system lists them in.
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            const std::string rel = Rel(file, o_.content);
            if (rel == "bundles.json" || IsPackageRootFile(rel) || Listed(rel)) continue;
            if (fs::path(rel).filename().string().starts_with(".")) continue;  // .keep and the like
            if (rel.starts_with("Resources/")) {
                // These go into no bundle; BuildPackage copies them into the package as plain
                // files.
                resources_.push_back(file);
                continue;
            }
            const auto slash = rel.find('/');
            const std::string top = slash == std::string::npos ? std::string() : rel.substr(0, slash);
            std::string within = rel;
            std::string variant;
            // A top folder counts as a variant only if it holds a Config folder. Once it does, a
            // file elsewhere in it is an error, even a script.
            if (!top.empty() && top != "Config" && base::DirectoryExists(o_.content / top / "Config")) {
                // <root>/<variant>/Config/...: the variant's tables, the data folder's convention.
                variant = Lower(top);
                within = rel.substr(slash + 1);
                if (!within.starts_with("Config/")) {
                    throw PackageError("'" + rel + "' lies in the variant folder " + top + " outside its Config/");
                }
            }
            // For "EN/Config/ui/Item.json" the variant is "en", the folder "Config/ui" and the
            // file name "Item.json", which lands in "lua_config_ui.orbit3d" as variant "en".
            // "Config/ui/Item.json" goes to the same bundle name without a variant.
            const auto last = within.rfind('/');
            const std::string folder = last == std::string::npos ? std::string() : within.substr(0, last);
            const std::string fileName = last == std::string::npos ? within : within.substr(last + 1);
            const bool config = within.starts_with("Config/");
            // Stray files stop the build instead of being dropped silently. The suffix test is
            // case-sensitive, so "A.LUA" outside Config/ is refused.
            if (!config && !rel.ends_with(".lua")) {
                throw PackageError("'" + rel + "' is no script and lies outside Config/ and bundles.json");
            }
            const std::string bundle = FolderBundle(folder) + ".orbit3d";
            Planned& target = Bundle(bundle, variant, rel);
            target.tables = config;
            Add(target, file, fileName);
            // Scripts go into two bundles: "ui/main.lua" lands in both "lua_ui.orbit3d" and
            // "lua_ui_64.orbit3d". Files under Config/ get no such twin.
            if (!config) Add(Bundle(FolderBundle(folder) + "_64.orbit3d", "", rel), file, fileName);
        }
    }

    // The variant codes of the languages the client configuration offers ("Chinese" alone when it
    // names none), in its order, each once.
    std::vector<std::string> OfferedVariants() const {
        // Taken as a copy, because the record it is read from is a temporary that ends with this
        // statement.
        const nlohmann::ordered_json fields = ClientConfigRecord(o_)["fields"];
        std::vector<std::string> names{"Chinese"};
        // Null counts as absent and keeps the default. An empty list does not: it offers no
        // language at all.
        if (fields.contains("Languages") && !fields["Languages"].is_null()) {
            if (!fields["Languages"].is_array()) throw PackageError(std::string("'") + kClientConfig + "': Languages is no list of language names");
            names.clear();
            // An entry that is no string is kept as its JSON text, so the lookup below has a name
            // to try and the error has one to show.
            for (const auto& n : fields["Languages"]) names.push_back(n.is_string() ? n.get<std::string>() : n.dump());
        }
        const LanguageMgr languages;
        std::vector<std::string> variants;
        for (const auto& name : names) {
            auto variant = languages.FindVariant(name);
            if (!variant) {
                std::string known;
                for (const auto& c : languages.AllLanguages()) known += (known.empty() ? "" : ", ") + c.LanguageName();
                throw PackageError(std::string("'") + kClientConfig + "': the language '" + name +
                                   "' of Languages is none the client knows (" + known + ")");
            }
            if (std::find(variants.begin(), variants.end(), *variant) == variants.end()) variants.push_back(*variant);
        }
        return variants;
    }

    // A table folder with variants falls back file by file, as the development road reads it: each
    // variant holds the base tables it lacks, and each offered language without a folder of its own
    // gets the base tables as its variant, so the loader finds a variant for every offered language
    // and every table in it.
    void CompleteTableVariants() {
        std::map<std::string, std::set<std::string>> variants;  // table bundle → its variants
        for (const auto& [key, p] : bundles_) {
            if (p.tables && !p.variant.empty()) variants[p.name].insert(p.variant);
        }
        // Without any variant folder the tables stay as base bundles only, and the offered
        // languages are not looked at.
        if (variants.empty()) return;
        const std::vector<std::string> offered = OfferedVariants();
        for (auto& [name, have] : variants) {
            // Creates an empty base bundle if only variant folders exist; the variants then have
            // nothing to take over.
            const std::vector<engine::BundleBuilder::File> baseFiles = Bundle(name, "", "the base tables").files;
            for (const auto& v : offered) have.insert(v);
            for (const auto& v : have) {
                Planned& p = Bundle(name, v, "the base tables for the language variant " + v);
                p.tables = true;
                // With base tables a and b, a variant holding its own a gains only b, while an
                // offered language without a folder gets both.
                for (const auto& f : baseFiles) {
                    const bool present = std::any_of(p.files.begin(), p.files.end(),
                                                     [&](const auto& own) { return Lower(own.path) == Lower(f.path); });
                    if (!present) p.files.push_back(f);
                }
            }
        }
    }

    // Template name (lower case) → the bundle holding it, unless the content brings its own.
    void GeneratePrefabDict() {
        Planned& client = Bundle("lua_config_client.orbit3d", "", "the start-up preload");
        for (const auto& f : client.files) {
            // A dictionary supplied by the content wins, and then template names are not checked
            // for duplicates here.
            if (Lower(f.path) == "prefabdict.json") return;
        }
        nlohmann::json dict = nlohmann::json::object();
        for (const auto& [key, p] : bundles_) {
            for (const auto& f : p.files) {
                if (engine::AssetKinds::KindOfPath(f.path) != "template") continue;
                const std::string name = Lower(engine::AssetKinds::AssetNameOfPath(f.path));
                // Each name maps to a single bundle, so a repeat is refused, including the same
                // template in two variants of one bundle.
                if (dict.contains(name)) {
                    throw PackageError("'" + f.path + "': the template name " + name + " is in two bundles");
                }
                // The full name is stored, so a template in a variant bundle points to that
                // variant.
                dict[name] = p.full();
            }
        }
        const std::string text = dict.dump(2);
        client.files.push_back({"PrefabDict.json", Bytes(text.begin(), text.end()), {}});
    }

    // The client version asset: a one-row table, column-major like the data tables.
    void GenerateClientVersion() {
        Planned& client = Bundle("lua_config_client.orbit3d", "", "the start-up preload");
        for (const auto& f : client.files) {
            if (Lower(f.path) == "client.json.bytes") return;
        }
        // Each column is an array with one entry per row, so the text has the form
        // {"id":[1],"version":[...]}.
        const std::string text = nlohmann::ordered_json{{"id", {1}}, {"version", {o_.clientVersion}}}.dump();
        client.files.push_back({"client.json.bytes", Bytes(text.begin(), text.end()), "text"});
    }

    void CheckDependencies() {
        // Holds base names and full keys, so a dependency may name one variant or, by base name,
        // all of them. The match is exact and the keys are lower case.
        std::set<std::string> known;
        for (const auto& [key, p] : bundles_) {
            known.insert(p.name);
            known.insert(key);
        }
        for (const auto& [key, p] : bundles_) {
            for (const auto& d : p.dependencies) {
                if (known.count(d) == 0) throw PackageError("'bundles.json': " + key + " depends on the unknown bundle " + d);
            }
        }
        // Depth first; a dependency still on the path closes a cycle.
        std::map<std::string, int> state;
        std::vector<std::string> path;
        std::function<void(const std::string&)> visit = [&](const std::string& key) {
            // States are 0 for unvisited, 1 for on the current path and 2 for finished. operator[]
            // creates missing entries as 0, so no set-up is needed.
            state[key] = 1;
            path.push_back(key);
            auto it = bundles_.find(key);
            if (it != bundles_.end()) {
                for (const auto& d : it->second.dependencies) {
                    for (const auto& [k, p] : bundles_) {
                        // A base name stands for every variant of that bundle. A variant "x.en"
                        // that depends on "x" therefore matches itself and is reported as a cycle.
                        if (k != d && p.name != d) continue;
                        if (state[k] == 1) {
                            std::string cycle;
                            // The whole path from the starting bundle is printed, so the text can
                            // begin before the cycle: a -> b -> c -> b.
                            for (const auto& n : path) cycle += n + " -> ";
                            throw PackageError("'bundles.json': dependency cycle " + cycle + k);
                        }
                        if (state[k] == 0) visit(k);
                    }
                }
            }
            path.pop_back();
            // Finished bundles are not entered again, so one shared by several others is walked
            // once.
            state[key] = 2;
        };
        // Each bundle is tried as a start, since a cycle need not be reachable from the first one.
        for (const auto& [key, p] : bundles_) {
            if (state[key] == 0) visit(key);
        }
    }

public:
    std::vector<fs::path> resources_;

private:
    const PackageOptions& o_;
    // Keyed by lower-case name, plus "." and the variant if there is one. Its sorted order fixes
    // the order of the plan, the file list and the result.
    std::map<std::string, Planned> bundles_;
    std::set<std::string> listedFolders_;
};

using FileSet = std::vector<std::pair<std::string, Bytes>>;  // relative path → bytes

// Writes the files into a fresh temporary folder beside `target`, then swaps it in.
void WriteFolder(const fs::path& target, const FileSet& files) {
    const fs::path parent = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    base::CreateDirectories(parent);
    // For the target "out/win" the work folders are "out/.win.tmp" and "out/.win.old". Keeping
    // them beside the target lets the swap be done by renaming.
    const fs::path temp = parent / ("." + target.filename().string() + ".tmp");
    const fs::path old = parent / ("." + target.filename().string() + ".old");
    // Removes what an interrupted run may have left, so stale files cannot end up in the new
    // folder.
    base::DeleteRecursive(temp);
    base::DeleteRecursive(old);
    for (const auto& [rel, bytes] : files) {
        // Gives no path for a name it refuses. The throw then leaves the existing target as it
        // was, since the swap has not begun.
        auto path = base::SafeJoin(temp, rel);
        if (!path) throw PackageError("refused to write '" + rel + "'");
        base::CreateDirectories(path->parent_path());
        base::WriteAllBytes(*path, bytes);
    }
    // Matters for an empty file set: the loop has created nothing then, and the rename below needs
    // a folder to move.
    base::CreateDirectories(temp);
    // The old folder is moved aside first, because a rename cannot replace a folder that has
    // content. It is deleted only once the new one is in place.
    if (base::DirectoryExists(target)) fs::rename(target, old);
    fs::rename(temp, target);
    base::DeleteRecursive(old);
}

std::string FileListJson(const FileSet& bundles) {
    nlohmann::ordered_json list = nlohmann::ordered_json::object();
    for (const auto& [name, bytes] : bundles) {
        // Size and MD5 describe the bytes as built, under the original bundle name. The package
        // carries this same list even when its own copies are renamed or XORed.
        list[name] = {{"name", name}, {"size", bytes.size()}, {"MD5", base::Md5Hex(bytes)}};
    }
    return list.dump(2);
}

Bytes AsBytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

}  // namespace

// For the key "k" and "se.orbit3d" this is the MD5 of "k/se.orbit3d" in hex, plus the extension.
// The name cannot be read back from it, so the package also carries a map.
std::string MappedFileName(const std::string& key, const std::string& bundle) {
    return base::Md5Hex(key + "/" + bundle) + ".orbit3d";
}

PackageResult BuildPackage(const PackageOptions& o) {
    if (!base::DirectoryExists(o.content)) throw PackageError("no content folder '" + o.content.string() + "'");
    // The platform serves as a folder name and as the manifest's file name, so it must be a single
    // path segment.
    if (!engine::BundleBuilder::IsSafeName(o.platform) || o.platform.find('/') != std::string::npos) {
        throw PackageError("malformed platform name '" + o.platform + "'");
    }
    // Must run before planning, because Add() rejects files whose kind is not known.
    engine::AssetKinds::EnsureBuiltins();
    Planner planner(o);
    std::vector<Planned> plan = planner.Plan();

    std::vector<engine::BuiltBundle> built;
    for (auto& p : plan) {
        try {
            built.push_back(engine::BundleBuilder::BuildFromFiles(p.files, {p.name, p.variant, p.dependencies}));
        } catch (const engine::BundleBuildError& e) {
            // Adds where the bundle came from, since the builder is given only its name, variant
            // and dependencies.
            throw PackageError(std::string(e.what()) + " (from " + p.source + ")");
        }
    }
    // Needs all bundles built first. The manifest is written next to them but appears neither in
    // the file list nor in the returned names.
    const engine::BuiltBundle manifest = engine::BundleBuilder::BuildManifest(built, o.platform);

    FileSet bundles;
    for (const auto& b : built) bundles.emplace_back(b.name, b.bytes);
    const std::string fileList = FileListJson(bundles);

    FileSet server = bundles;
    server.emplace_back(o.platform, manifest.bytes);
    server.emplace_back("FileList.json", AsBytes(fileList));
    server.emplace_back("FileList.json.md5", AsBytes(base::Md5Hex(fileList) + "\n"));

    FileSet package;
    if (o.package) {
        nlohmann::ordered_json nameMap = nlohmann::ordered_json::object();
        FileSet all = bundles;
        all.emplace_back(o.platform, manifest.bytes);
        // Works on copies, so the XOR below does not touch the server's bytes.
        for (auto [name, bytes] : all) {
            std::string stored = name;
            if (!o.nameMapKey.empty()) {
                stored = MappedFileName(o.nameMapKey, name);
                nameMap[name] = stored;
            }
            if (o.xorKey != 0) {
                // Only the low byte of the key is applied, so 0x1A5 XORs with 0xA5. Applying the
                // same byte again restores the data.
                for (auto& b : bytes) b ^= static_cast<std::uint8_t>(o.xorKey & 0xFF);
            }
            package.emplace_back(o.platform + "/" + stored, std::move(bytes));
        }
        // The map keeps its plain name and is not XORed, as it is what leads from bundle names to
        // stored names.
        if (!o.nameMapKey.empty()) package.emplace_back(o.platform + "/ABDESNameDict.json", AsBytes(nameMap.dump(2)));
        package.emplace_back(o.platform + "/FileList.json", AsBytes(fileList));
        package.emplace_back(o.platform + "/FileList.json.md5", AsBytes(base::Md5Hex(fileList) + "\n"));
        package.emplace_back("Resources/BundleVer.txt", AsBytes(o.bundleVersion));
        // The same record is written out and passed on to the root files, so a generated
        // customisation agrees with the configuration.
        const nlohmann::ordered_json record = ClientConfigRecord(o);
        package.emplace_back(kClientConfig, AsBytes(record.dump(2)));
        for (const char* name : kPackageRootFiles) package.emplace_back(name, AsBytes(PackageRootFile(o, name, record)));
        for (const auto& file : planner.resources_) {
            const std::string rel = Rel(file, o.content);
            // Both were already added in generated form. Files are written in order, so the
            // content's copies would overwrite them here.
            if (rel == "Resources/BundleVer.txt" || rel == kClientConfig) continue;
            package.emplace_back(rel, Read(file));
        }
    }

    // Each folder is swapped on its own, the server's first; without a package path only that one
    // is written.
    WriteFolder(o.out / o.platform, server);
    if (o.package) WriteFolder(*o.package, package);

    PackageResult result;
    for (const auto& b : built) result.bundles.push_back(b.name);
    return result;
}

}  // namespace orbit_bundle
