// orbit-bundle: builds the bundles of one platform folder from a content folder.
//
//   orbit-bundle --content DIR --out DIR [--platform P] [--package DIR [--xor-key N] [--name-map KEY]]
//                [--bundle-version V] [--client-version V]
//
// Writes OUT/P/: the bundles, the manifest bundle P, "FileList.json" and "FileList.json.md5";
// with --package also the package copy (P/ with the bundles, scrambled and renamed as asked,
// "Resources/BundleVer.txt"). Exits 0 on success, 1 when the content is refused (nothing is
// written), 2 for bad arguments.
#include <algorithm>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "apps/orbit-bundle/PackageBuilder.h"
#include "engine/app/EngineSetup.h"

namespace {

const char* const kUsage =
    "usage: orbit-bundle --content DIR --out DIR [--platform P] [--package DIR [--xor-key N] [--name-map KEY]]\n"
    "                    [--bundle-version V] [--client-version V]\n"
    "  --content DIR         the content folder (scripts, Config/<folder>/X.json, <variant>/Config/..., bundles.json)\n"
    "  --out DIR             writes DIR/P/: bundles, manifest bundle P, FileList.json and FileList.json.md5\n"
    "  --platform P          the platform folder (default Android)\n"
    "  --package DIR         also writes the package copy to DIR\n"
    "  --xor-key N           package copy: scrambles the bundles with the low byte of N (0..255 recommended)\n"
    "  --name-map KEY        package copy: stores bundles under names from ABDESNameDict.json\n"
    "  --bundle-version V    package copy: the text of Resources/BundleVer.txt (default 1.0.0.0)\n"
    "  --client-version V    the version in lua_config_client.orbit3d's client.json.bytes (default 1.0.0),\n"
    "                        unless the content brings its own Config/client/client.json.bytes\n"
    "  --help                prints this text\n";

// Returns 2 so that main can report a bad argument and leave in one statement. Failures of the
// build itself do not come through here, so they print no usage text.
int Refuse(const std::string& problem) {
    std::cerr << "orbit-bundle: " << problem << "\n" << kUsage;
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    engine::SetUpEngine();
    std::vector<std::string> args(argv + 1, argv + argc);
    orbit_bundle::PackageOptions o;
    bool haveContent = false, haveOut = false;
    std::optional<std::string> xorKey, nameMap;
    // Handles the options strictly left to right. A repeated option keeps its last value, and
    // --help ends the run as soon as it is reached, before the required options are checked,
    // though a bad option ahead of it is refused first.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            std::cout << kUsage;
            return 0;
        }
        // Each name here needs its own branch in the chain below: the closing else takes whatever
        // is left as --bundle-version, so a name added only to this list would overwrite the
        // bundle version.
        static const std::vector<std::string> valued = {"--content", "--out", "--platform", "--package",
                                                        "--xor-key", "--name-map", "--bundle-version",
                                                        "--client-version"};
        if (std::find(valued.begin(), valued.end(), a) == valued.end()) return Refuse("unknown option " + a);
        if (i + 1 >= args.size()) return Refuse(a + " needs a value");
        // Steps past the value so the loop does not read it as an option. It is taken as it
        // stands, even with leading dashes: "--content --out" makes "--out" the content folder.
        const std::string v = args[++i];
        if (a == "--content") o.content = v, haveContent = true;
        else if (a == "--out") o.out = v, haveOut = true;
        else if (a == "--platform") o.platform = v;
        else if (a == "--package") o.package = v;
        else if (a == "--xor-key") xorKey = v;
        else if (a == "--name-map") nameMap = v;
        else if (a == "--client-version") o.clientVersion = v;
        else o.bundleVersion = v;
    }
    if (!haveContent) return Refuse("--content is required");
    if (!haveOut) return Refuse("--out is required");
    // Checked after the loop, so --xor-key may stand before --package on the command line.
    if ((xorKey || nameMap) && !o.package) return Refuse("--xor-key and --name-map apply to --package only");
    if (xorKey) {
        try {
            std::size_t used = 0;
            const long key = std::stol(*xorKey, &used);
            // stol stops at the first character it cannot use, so "12ab" gives 12 with used at 2
            // of 4 and is refused here. The upper bound keeps the cast to 32 bits lossless where
            // long is wider. Text without a number, or one too large for long, makes stol throw by
            // itself, and the catch below answers every case alike.
            if (used != xorKey->size() || key < 0 || key > 0x7FFFFFFF) throw std::invalid_argument("range");
            o.xorKey = static_cast<std::int32_t>(key);
        } catch (const std::exception&) {
            return Refuse("--xor-key takes a non-negative integer, not " + *xorKey);
        }
    }
    if (nameMap) {
        if (nameMap->empty()) return Refuse("--name-map needs a non-empty key");
        o.nameMapKey = *nameMap;
    }
    try {
        const auto result = orbit_bundle::BuildPackage(o);
        std::cout << "orbit-bundle: wrote " << result.bundles.size() << " bundles to " << (o.out / o.platform).string()
                  << (o.package ? " and the package copy to " + o.package->string() : std::string()) << "\n";
        return 0;
    } catch (const std::exception& e) {
        // The arguments were accepted by now, so only the message is printed, and the code is 1
        // instead of Refuse's 2.
        std::cerr << "orbit-bundle: " << e.what() << "\n";
        return 1;
    }
}
