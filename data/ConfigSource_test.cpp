/*
 * Checks the folder source against real files in temporary folders. One test compares its bytes or
 * error text with a plain character-by-character read. The other builds base and variant tables
 * and switches the language manager between cases. That manager is shared by the process, so its
 * offered list and saved language are noted first and put back last.
 */
#include "data/ConfigSource.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "base/Files.h"
#include "base/testing/TestSupport.h"
#include "data/DataLog.h"
#include "data/LanguageMgr.h"

namespace {

namespace fs = std::filesystem;

// What reading a table's file gives, bytes or error, as reading it a character at a time did.
template <class F>
std::string Outcome(F read) {
    // The prefixes keep the outcomes apart: an empty file gives "bytes:", a missing one "none",
    // and a thrown error is compared by its text.
    try {
        const ConfigBytes bytes = read();
        return bytes ? "bytes:" + std::string(bytes->begin(), bytes->end()) : std::string("none");
    } catch (const std::exception& e) {
        return std::string("error:") + e.what();
    }
}

TEST(FolderConfigSource, ReadsEveryFileByteForByte) {
    // The process id keeps test processes that run side by side out of each other's folder.
    const fs::path root = fs::temp_directory_path() / ("configsource_" + std::to_string(::getpid()));
    // A directory that carries a table's file name provides the "folder" case, where a path exists
    // but is no regular file.
    fs::create_directories(root / "Config/folder.json");
    std::string big;
    // 131 is odd, so the pattern passes through all 256 byte values, and 200000 bytes need 49
    // blocks of 4096.
    for (int i = 0; i < 200000; ++i) big.push_back(static_cast<char>(i * 131 % 256));
    const std::pair<const char*, std::string> files[] = {{"empty", ""}, {"small", "{\"id\":[1]}"}, {"big", big}};
    for (const auto& [name, content] : files)
        std::ofstream(root / "Config" / (std::string(name) + ".json"), std::ios::binary) << content;
    FolderConfigSource source(root.string());
    for (const char* name : {"empty", "small", "big", "folder", "missing"}) {
        const std::string expected = Outcome([&]() -> ConfigBytes {
            std::ifstream in(root / "Config" / (std::string(name) + ".json"), std::ios::binary);
            if (!in) return std::nullopt;
            return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        });
        EXPECT_EQ(Outcome([&] { return source.LoadConfigBytes(name); }), expected) << name;
    }
    EXPECT_EQ(source.LoadConfigBytes("big")->size(), big.size());
    fs::remove_all(root);
}

// A table folder with variants reads as the bundle tool builds it: the current language's variant
// when the folder or the offered languages have one (file by file over the base), else the first
// variant with the loader's error, once per bundle.
TEST(FolderConfigSource, ChoosesTheVariantTheBundleLoaderWould) {
    base::testing::TempDir root;
    const auto write = [&](const std::string& rel, const std::string& text) {
        base::CreateDirectories((root.path() / rel).parent_path());
        base::WriteAllText(root.path() / rel, text);
    };
    write("Config/string/T.json", "base T");
    write("Config/string/U.json", "base U");
    write("Config/normal/N.json", "base N");
    write("EN/Config/string/T.json", "en T");
    write("EN/Config/normal/.keep", "");  // hidden files make no variant
    LanguageMgr& languages = LanguageMgr::Instance();
    const std::string before = languages.LanguageName();
    std::vector<std::string> offeredBefore;
    for (const LanguageMgr::Config* c : languages.SupportList())
        if (c != nullptr) offeredBefore.push_back(c->LanguageName());
    struct Case {
        std::vector<std::string> offered;
        const char* current;
        const char* t;
        const char* u;
        bool ambiguous;
    };
    // In the first case cn is offered but has no folder, so the base is read without an error. In
    // the second, T comes from EN while U has no EN copy and comes from the base.
    const Case cases[] = {
        {{"Chinese"}, "Chinese", "base T", "base U", false},
        {{"English", "Chinese"}, "English", "en T", "base U", false},
        {{"Chinese"}, "Thai", "base T", "base U", true},  // a saved choice not offered: the first of cn and en
    };
    const auto text = [](const ConfigBytes& b) { return b ? std::string(b->begin(), b->end()) : std::string("none"); };
    for (const auto& c : cases) {
        languages.SetSupport(c.offered, true);
        languages.SetSavedLanguage(c.current);
        // A new source starts with nothing reported. In the third case both T and U belong to the
        // string bundle, yet only the first read may log the error.
        FolderConfigSource source(root.path().string());
        DataLog::ScopedCapture log;
        EXPECT_EQ(text(source.LoadMultiLngConfigBytes("string/T")), c.t) << c.current;
        EXPECT_EQ(text(source.LoadConfigBytes("string/U")), c.u) << c.current;
        EXPECT_EQ(text(source.LoadConfigBytes("normal/N")), "base N") << c.current;
        EXPECT_EQ(log.Count(DataLog::Level::Error,
                            "[RemapVariantName]Ambigious asset bundle variant chosen because there was no matching "
                            "active variant: lua_config_string.orbit3d.cn"),
                  c.ambiguous ? 1 : 0)
            << c.current;
    }
    // EXPECT failures do not leave the test, so the shared language state is put back after a
    // mismatch too.
    languages.SetSupport(offeredBefore, true);
    languages.SetSavedLanguage(before);
}

}  // namespace
