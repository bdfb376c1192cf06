/*
 * Builds small content folders in a temporary directory with BuildPackage and checks what lands on
 * disk: the bundles, the manifest, the file lists and the package copy. A test writes its content
 * first, then builds, then reads the results back through the engine's bundle loader, as JSON or
 * as raw bytes. Where a test builds more than once, content written for an earlier build still
 * counts in the next unless it is deleted in between. Refused builds are checked twice: by the
 * text of the error and by the absence of the output folder.
 */
#include "apps/orbit-bundle/PackageBuilder.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "base/Crypto.h"
#include "base/Files.h"
#include "base/testing/TestSupport.h"
#include "engine/app/EngineSetup.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/testing/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using orbit_bundle::BuildPackage;
using orbit_bundle::PackageError;
using orbit_bundle::PackageOptions;

// Content, output and package are sibling folders under one temporary directory, so a build never
// writes into the folder it reads. GoogleTest makes a new fixture object for each test, so no
// files carry over between tests.
class PackageBuilderTest : public engine::EngineTest {
protected:
    void SetUp() override { engine::SetUpEngine(); }
    // The path is relative to the content folder. Parent folders are created first, so a nested
    // path such as en/Config/string/A.json needs no preparation.
    void Write(const std::string& rel, const std::string& text) {
        const fs::path p = content() / rel;
        base::CreateDirectories(p.parent_path());
        base::WriteAllText(p, text);
    }
    fs::path content() const { return dir_.path() / "content"; }
    // The platform stays at its default, so bundles land in out/Android, and no package copy is
    // made unless the test sets one.
    PackageOptions Options() {
        PackageOptions o;
        o.content = content();
        o.out = dir_.path() / "out";
        return o;
    }
    // Options with a package copy scrambled with `xorKey` and renamed with `nameMapKey`.
    PackageOptions Packaged(int xorKey, const std::string& nameMapKey) {
        auto o = Options();
        o.package = dir_.path() / "package";
        o.xorKey = xorKey;
        o.nameMapKey = nameMapKey;
        return o;
    }
    // The caller has to check the result for null where a missing bundle is possible, and to
    // unload the bundle when done with it.
    std::shared_ptr<engine::AssetBundle> Open(const fs::path& file) { return engine::AssetBundle::LoadFromFile(file); }
    base::testing::TempDir dir_;
};

TEST_F(PackageBuilderTest, ContentBecomesTheBundlesTheLoaderLooksInAndTheFileLists) {
    Write("Main.lua", "main");
    Write("Base/Game_C.lua", "game");
    Write("Config/normal/BadWords.json", "[]");
    Write("en/Config/string/Text.json", "{\"en\": 1}");
    Write("Art/Hero.prefab.json", R"({"name": "Hero"})");
    Write("bundles.json", R"({"bundles": [{"name": "heroes.orbit3d", "folder": "Art", "dependencies": ["shader.orbit3d"]}]})");
    auto o = Options();
    o.package = dir_.path() / "package";
    o.bundleVersion = "1.2.3.4";
    const auto result = BuildPackage(o);
    const fs::path out = o.out / "Android";
    // Several of these have no source file in the content: shader.orbit3d is named only as a
    // dependency, se.orbit3d is not mentioned at all, and lua_config_client.orbit3d appears
    // without a Config/client folder. The last name, Android, is the manifest bundle, called after
    // the platform.
    for (const char* name : {"lua.orbit3d", "lua_64.orbit3d", "lua_base.orbit3d", "lua_base_64.orbit3d",
                             "lua_config_normal.orbit3d", "lua_config_string.orbit3d.en", "lua_config_client.orbit3d",
                             "heroes.orbit3d", "shader.orbit3d", "se.orbit3d", "Android"}) {
        EXPECT_TRUE(base::FileExists(out / name)) << name;
    }
    auto base64 = Open(out / "lua_base_64.orbit3d");
    ASSERT_NE(base64, nullptr);
    // The asset is found by its file name alone; the Base folder chose the bundle and is no part
    // of the name.
    EXPECT_EQ(base64->LoadAsset<engine::TextAsset>("Game_C.lua")->text(), "game");
    base64->Unload(true);
    auto client = Open(out / "lua_config_client.orbit3d");
    ASSERT_NE(client, nullptr);
    // Hero.prefab.json is listed under the lower-case key "hero", without its extensions, and
    // points to the bundle that holds it.
    EXPECT_EQ(nlohmann::json::parse(client->LoadAsset<engine::TextAsset>("PrefabDict")->text()),
              nlohmann::json({{"hero", "heroes.orbit3d"}}));
    // The client version file the update reads: a one-row column-major table.
    EXPECT_EQ(nlohmann::json::parse(client->LoadAsset<engine::TextAsset>("client.json.bytes")->text()),
              nlohmann::json({{"id", {1}}, {"version", {"1.0.0"}}}));
    client->Unload(true);
    auto manifestBundle = Open(out / "Android");
    auto manifest = manifestBundle->LoadAsset<engine::AssetBundleManifest>("AssetBundleManifest");
    EXPECT_EQ(manifest->GetDirectDependencies("heroes.orbit3d"), std::vector<std::string>{"shader.orbit3d"});
    EXPECT_EQ(manifest->GetAllAssetBundlesWithVariant(),
              (std::vector<std::string>{"lua_config_string.orbit3d.cn", "lua_config_string.orbit3d.en"}))
        << "the offered language (Chinese alone) has its variant too";
    manifestBundle->Unload(true);

    const std::string list = base::ReadAllText(out / "FileList.json");
    const auto doc = nlohmann::json::parse(list);
    EXPECT_EQ(doc.size(), result.bundles.size()) << "every bundle, the manifest not among them";
    const auto lua = base::ReadAllBytes(out / "lua.orbit3d");
    // Size and MD5 describe the whole bundle file as it lies in the output folder, so they are
    // compared with the bytes read back from there.
    EXPECT_EQ(doc["lua.orbit3d"]["size"], lua.size());
    EXPECT_EQ(doc["lua.orbit3d"]["MD5"], base::Md5Hex(lua));
    // The companion file holds the digest of the exact list text plus one newline; any change in
    // the list's formatting changes it.
    EXPECT_EQ(base::ReadAllText(out / "FileList.json.md5"), base::Md5Hex(list) + "\n");
    EXPECT_EQ(base::ReadAllText(*o.package / "Resources/BundleVer.txt"), "1.2.3.4");
    EXPECT_EQ(base::ReadAllBytes(*o.package / "Android/lua.orbit3d"), lua) << "a plain package copy";

    // Same input, same bytes.
    const auto before = base::ReadAllBytes(out / "heroes.orbit3d");
    // The second build runs over the folders of the first, so it also shows that existing output
    // is accepted and replaced.
    BuildPackage(o);
    EXPECT_EQ(base::ReadAllBytes(out / "heroes.orbit3d"), before);
    EXPECT_EQ(base::ReadAllText(out / "FileList.json"), list);
}

// A table folder with variants falls back file by file, as the development road reads it: every
// variant holds the base tables it lacks, and every offered language has a variant.
TEST_F(PackageBuilderTest, TableVariantsHoldTheBaseTablesTheyLackAndEveryOfferedLanguageHasOne) {
    // A exists in both the base and the en folder, B only in the base. The en variant must
    // therefore mix the two, which tells an override from a fallback.
    Write("Config/string/A.json", "base A");
    Write("Config/string/B.json", "base B");
    Write("Config/normal/N.json", "base N");
    Write("en/Config/string/A.json", "en A");
    // The three names become the suffixes en, th and cn. Thai and Chinese have no folder of their
    // own here, so their variants can hold base tables only.
    Write("Resources/ClientConfig.asset.json",
          R"({"class": "ClientConfig", "fields": {"Languages": ["English", "Thai", "ChineseSimplified"]}})");
    auto o = Options();
    BuildPackage(o);
    const fs::path out = o.out / "Android";
    // Joins both tables into one string such as "en A;base B;". A missing table shows as "none;"
    // and a missing bundle as "no bundle", so a failed comparison tells which it was.
    const auto texts = [&](const std::string& bundle) {
        auto b = Open(out / bundle);
        std::string seen;
        // The explicit std::string keeps both return statements of the lambda at one type; a bare
        // literal would not compile beside the return of seen.
        if (b == nullptr) return std::string("no bundle");
        for (const char* name : {"A.json", "B.json"}) {
            auto t = b->LoadAsset<engine::TextAsset>(name);
            seen += t ? t->text() + ";" : std::string("none;");
        }
        b->Unload(true);
        return seen;
    };
    EXPECT_EQ(texts("lua_config_string.orbit3d.en"), "en A;base B;");
    EXPECT_EQ(texts("lua_config_string.orbit3d.th"), "base A;base B;");
    EXPECT_EQ(texts("lua_config_string.orbit3d.cn"), "base A;base B;");
    auto manifestBundle = Open(out / "Android");
    auto manifest = manifestBundle->LoadAsset<engine::AssetBundleManifest>("AssetBundleManifest");
    EXPECT_EQ(manifest->GetAllAssetBundlesWithVariant(),
              (std::vector<std::string>{"lua_config_string.orbit3d.cn", "lua_config_string.orbit3d.en",
                                        "lua_config_string.orbit3d.th"}))
        << "a folder without variants gets none";
    manifestBundle->Unload(true);
}

TEST_F(PackageBuilderTest, ThePackageCopyIsScrambledAndRenamedAsAsked) {
    Write("Main.lua", "main");
    // The key is wider than a byte on purpose: 0x1C3 & 0xFF is 0xC3, the value the bytes are
    // restored with below.
    auto o = Packaged(0x1C3, "key");
    BuildPackage(o);
    // The dictionary keeps its own name and is stored as readable JSON even though the bundles
    // beside it are scrambled.
    const auto map = nlohmann::json::parse(base::ReadAllText(*o.package / "Android/ABDESNameDict.json"));
    const std::string stored = map.at("lua.orbit3d");
    EXPECT_EQ(stored, orbit_bundle::MappedFileName("key", "lua.orbit3d"));
    EXPECT_TRUE(map.contains("Android")) << "the manifest bundle is mapped too";
    auto scrambled = base::ReadAllBytes(*o.package / "Android" / stored);
    // XOR with the same byte undoes itself, so this restores the bundle, which must then equal the
    // unscrambled one in the output folder.
    for (auto& b : scrambled) b ^= 0xC3;
    EXPECT_EQ(scrambled, base::ReadAllBytes(o.out / "Android/lua.orbit3d"));
}

// The package holds one client configuration, the record the client reads: the content's own
// fields, with the storage keys of this package; without a content record, just those keys.
TEST_F(PackageBuilderTest, ThePackageCarriesTheContentsClientConfigurationWithItsStorageKeys) {
    Write("Main.lua", "main");
    Write("Resources/ClientConfig.asset.json",
          R"({"class": "ClientConfig", "fields": {"Version": "2.0.0", "ReviewUI": "RVX", "ReviewArtContent": "art", "XORKey": 9}})");
    auto o = Packaged(0x21, "k");
    BuildPackage(o);
    const auto record = nlohmann::json::parse(base::ReadAllText(*o.package / "Resources/ClientConfig.asset.json"));
    EXPECT_EQ(record.at("class"), "ClientConfig");
    // The content's XORKey of 9 gives way to the 0x21 of the options, and DESKey is added. The
    // whole object is compared, so a lost or extra field fails too.
    EXPECT_EQ(record.at("fields"), (nlohmann::json{{"Version", "2.0.0"}, {"ReviewUI", "RVX"}, {"ReviewArtContent", "art"},
                                                   {"XORKey", 0x21}, {"DESKey", "k"}}));
    EXPECT_FALSE(fs::exists(*o.package / "Resources/ClientConfig.json")) << "no second file";

    base::DeleteRecursive(content() / "Resources");
    // A new folder keeps the record of the first build from being read by mistake.
    o.package = dir_.path() / "plain";
    o.xorKey = 0;
    o.nameMapKey.clear();
    BuildPackage(o);
    EXPECT_EQ(nlohmann::json::parse(base::ReadAllText(*o.package / "Resources/ClientConfig.asset.json")),
              (nlohmann::json{{"class", "ClientConfig"}, {"fields", {{"XORKey", 0}, {"DESKey", ""}}}}));

    Write("Resources/ClientConfig.asset.json", R"({"class": "Other", "fields": {}})");
    o.package = dir_.path() / "refused";
    EXPECT_THROW(BuildPackage(o), PackageError);
    // The output folder exists from the earlier builds, so the package folder is the one that can
    // show the refusal left nothing behind.
    EXPECT_FALSE(fs::exists(*o.package));
}

// The launch flow reads two files at the package's root and fails without them: the content's
// own go there as they are (and into no bundle), else empty objects, the customisation with the
// client configuration's file server (its own replaces the configuration's).
TEST_F(PackageBuilderTest, ThePackageRootHoldsTheLaunchFlowsTwoFilesEmptyUnlessTheContentHasThem) {
    Write("Main.lua", "main");
    auto o = Packaged(0, "");
    BuildPackage(o);
    for (const char* name : {"PkgCustomCfg.json", "extra.json"}) {
        ASSERT_TRUE(base::FileExists(*o.package / name)) << name;
        EXPECT_EQ(nlohmann::json::parse(base::ReadAllText(*o.package / name)), nlohmann::json::object()) << name;
    }
    // FileServerUrl of the configuration turns up as "urls" in PkgCustomCfg.json, while extra.json
    // stays empty.
    Write("Resources/ClientConfig.asset.json", R"({"class": "ClientConfig", "fields": {"FileServerUrl": "http://files/"}})");
    o.package = dir_.path() / "served";
    BuildPackage(o);
    EXPECT_EQ(nlohmann::json::parse(base::ReadAllText(*o.package / "PkgCustomCfg.json")), (nlohmann::json{{"urls", "http://files/"}}));
    EXPECT_EQ(nlohmann::json::parse(base::ReadAllText(*o.package / "extra.json")), nlohmann::json::object());

    const std::string own = R"({"splashShowTime": 1})";
    Write("PkgCustomCfg.json", own);
    o.package = dir_.path() / "own";
    BuildPackage(o);
    // The configuration with its file server is still in the content, yet no "urls" is merged in:
    // the content's own file is copied text for text.
    EXPECT_EQ(base::ReadAllText(*o.package / "PkgCustomCfg.json"), own);
    EXPECT_EQ(nlohmann::json::parse(base::ReadAllText(*o.package / "extra.json")), nlohmann::json::object());
    auto lua = Open(o.out / "Android/lua.orbit3d");
    ASSERT_NE(lua, nullptr);
    // Null is the expected answer here, so the bundle itself had to be proved open first.
    EXPECT_EQ(lua->LoadAsset<engine::TextAsset>("PkgCustomCfg.json"), nullptr) << "in no bundle";
    lua->Unload(true);

    // A list is valid JSON, so parsing alone would let it through; the build must also insist on
    // an object.
    Write("extra.json", "[1, 2]");
    o.package = dir_.path() / "refused";
    try {
        BuildPackage(o);
        ADD_FAILURE() << "built with a list for extra.json";
    } catch (const PackageError& e) {
        EXPECT_NE(std::string(e.what()).find("'extra.json' is no JSON object"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(fs::exists(*o.package));
}

TEST_F(PackageBuilderTest, BadContentIsRefusedNamingTheFileAndNothingIsWritten) {
    // The files make up the whole content of one case. The second member is a text the error must
    // contain, mostly a file or path, but also a phrase such as "cycle" or "listed twice".
    struct Case {
        std::vector<std::pair<std::string, std::string>> files;
        std::string named;
    };
    // In order: an unknown extension, two names that differ only in case, a stray file at the
    // root, a scene sharing a bundle with another asset, bundles that depend on each other, a
    // folder and then a bundle name that climb out with "..", a repeated bundle name, and an
    // unknown language.
    const std::vector<Case> cases = {
        {{{"Config/client/notes.unknownext", "x"}}, "notes.unknownext"},
        {{{"Config/client/Item.json", "{}"}, {"Config/client/item.JSON", "{}"}}, "item.JSON"},
        {{{"readme.txt", "x"}}, "readme.txt"},
        {{{"A/s.scene.json", "{}"}, {"A/t.txt", "x"}, {"bundles.json", R"({"bundles": [{"name": "s.orbit3d", "folder": "A"}]})"}},
         "t.txt"},
        {{{"A/a.txt", "x"}, {"B/b.txt", "x"},
          {"bundles.json", R"({"bundles": [{"name": "a.orbit3d", "folder": "A", "dependencies": ["b.orbit3d"]},
                                          {"name": "b.orbit3d", "folder": "B", "dependencies": ["a.orbit3d"]}]})"}},
         "cycle"},
        {{{"A/a.txt", "x"}, {"bundles.json", R"({"bundles": [{"name": "a.orbit3d", "folder": "../A"}]})"}}, "../A"},
        {{{"A/a.txt", "x"}, {"bundles.json", R"({"bundles": [{"name": "../a.orbit3d", "folder": "A"}]})"}}, "../a.orbit3d"},
        {{{"A/a.txt", "x"}, {"B/b.txt", "x"},
          {"bundles.json", R"({"bundles": [{"name": "a.orbit3d", "folder": "A"}, {"name": "a.orbit3d", "folder": "B"}]})"}},
         "listed twice"},
        {{{"en/Config/string/T.json", "{}"},
          {"Resources/ClientConfig.asset.json", R"({"class": "ClientConfig", "fields": {"Languages": ["Klingon"]}})"}},
         "the language 'Klingon' of Languages is none the client knows"},
    };
    int index = 0;
    for (const auto& c : cases) {
        // Without this the bad file of the previous case would still be there and could be the one
        // refused.
        base::DeleteRecursive(content());
        for (const auto& [rel, text] : c.files) Write(rel, text);
        auto o = Options();
        // Each case gets its own folder, out0, out1 and so on, so output left by one case cannot
        // fail the next.
        o.out = dir_.path() / ("out" + std::to_string(index++));
        try {
            BuildPackage(o);
            ADD_FAILURE() << "built although " << c.named << " is bad";
        } catch (const PackageError& e) {
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
        }
        // Checked after the try block, so it also runs when the build wrongly succeeds.
        EXPECT_FALSE(base::DirectoryExists(o.out)) << c.named << ": nothing written";
    }
}

}  // namespace
