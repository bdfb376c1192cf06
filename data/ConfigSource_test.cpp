#include "data/ConfigSource.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

// What reading a table's file gives, bytes or error, as reading it a character at a time did.
template <class F>
std::string Outcome(F read) {
    try {
        const ConfigBytes bytes = read();
        return bytes ? "bytes:" + std::string(bytes->begin(), bytes->end()) : std::string("none");
    } catch (const std::exception& e) {
        return std::string("error:") + e.what();
    }
}

TEST(FolderConfigSource, ReadsEveryFileByteForByte) {
    const fs::path root = fs::temp_directory_path() / ("configsource_" + std::to_string(::getpid()));
    fs::create_directories(root / "Config/folder.json");
    std::string big;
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

}  // namespace
