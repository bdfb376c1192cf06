#include "data/ZipHelper.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <fstream>

#include "base/Crypto.h"
#include "base/Files.h"

namespace fs = std::filesystem;

namespace {

class ZipHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("ziphelper_" + std::to_string(::getpid()));
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }
    std::string P(const std::string& rel) const { return (root_ / rel).string(); }
    void Put(const std::string& rel, const std::string& text) {
        fs::create_directories((root_ / rel).parent_path());
        std::ofstream(root_ / rel, std::ios::binary) << text;
    }
    std::vector<std::string> EntryNames(const std::string& archive) {
        int err = 0;
        zip_t* z = zip_open(archive.c_str(), ZIP_RDONLY, &err);
        std::vector<std::string> names;
        for (zip_int64_t i = 0; z && i < zip_get_num_entries(z, 0); ++i) names.emplace_back(zip_get_name(z, i, 0));
        if (z) zip_discard(z);
        std::sort(names.begin(), names.end());
        return names;
    }
    // A hand-made archive with arbitrary entry names.
    void RawArchive(const std::string& archive, const std::vector<std::pair<std::string, std::string>>& entries) {
        int err = 0;
        zip_t* z = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
        for (const auto& [name, text] : entries)
            zip_file_add(z, name.c_str(), zip_source_buffer(z, text.data(), text.size(), 0), ZIP_FL_OVERWRITE);
        zip_close(z);
    }
    fs::path root_;
};

TEST_F(ZipHelperTest, FolderArchiveRoundTripUsesSlashNames) {
    Put("src/top.txt", "top");
    Put("src/a/b.txt", "nested");
    fs::create_directories(root_ / "src/empty");
    ZipHelper::ZipFileDirectory(P("src"), P("out.zip"), 6);
    EXPECT_EQ(EntryNames(P("out.zip")), (std::vector<std::string>{"a/b.txt", "top.txt"}));
    ZipHelper::UnZip(P("out.zip"), P("dst"), true);
    EXPECT_EQ(base::ReadAllText(P("dst/a/b.txt")), "nested");
    EXPECT_EQ(base::ReadAllText(P("dst/top.txt")), "top");
    EXPECT_FALSE(fs::exists(root_ / "dst/empty"));
}

TEST_F(ZipHelperTest, SingleFileAndFileListArchives) {
    Put("dir/one.txt", "1");
    Put("other/two.bin", std::string("\x01\x02", 2));
    ZipHelper::ZipFile(P("dir/one.txt"), P("one.zip"));
    EXPECT_EQ(EntryNames(P("one.zip")), (std::vector<std::string>{"one.txt"}));
    EXPECT_EQ(ZipHelper::EntryName("a\\b\\c.txt"), "c.txt");
    EXPECT_EQ(ZipHelper::EntryName("plain"), "plain");
    try {
        ZipHelper::ZipFile(P("missing.txt"), P("x.zip"));
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "指定要压缩的文件: " + P("missing.txt") + " 不存在!");
    }
    EXPECT_FALSE(fs::exists(P("x.zip")));
    ZipHelper::ZipFile(P("dir/one.txt"), P("blocks.zip"), 9, 1);
    ZipHelper::UnZip(P("blocks.zip"), P("b"), true);
    EXPECT_EQ(base::ReadAllText(P("b/one.txt")), "1");

    std::vector<int> progress;
    ZipHelper::ZipFiles({P("dir/one.txt"), P("other/two.bin")}, P("xor.zip"), [&](int n) { progress.push_back(n); }, 0x1FF, 5);
    EXPECT_EQ(progress, (std::vector<int>{1, 2}));
    ZipHelper::UnZip(P("xor.zip"), P("x"), true);
    EXPECT_EQ(base::ReadAllText(P("x/one.txt")), std::string(1, static_cast<char>('1' ^ 0xFF)));
    EXPECT_EQ(base::ReadAllText(P("x/two.bin")), std::string("\xFE\xFD", 2));
}

TEST_F(ZipHelperTest, ExtractionRefusesEscapesAndHonoursOverwrite) {
    RawArchive(P("evil.zip"), {{"../escape.txt", "x"}, {"/abs.txt", "x"}, {"ok\\in.txt", "fine"}, {"a/../../up.txt", "x"}});
    ZipHelper::UnZip(P("evil.zip"), P("t"), true);
    EXPECT_FALSE(fs::exists(root_ / "escape.txt"));
    EXPECT_FALSE(fs::exists(root_ / "up.txt"));
    EXPECT_FALSE(fs::exists("/abs.txt"));
    EXPECT_EQ(base::ReadAllText(P("t/ok/in.txt")), "fine");

    RawArchive(P("new.zip"), {{"ok/in.txt", "new"}, {"sub/more.txt", "more"}});
    ZipHelper::UnZip(P("new.zip"), P("t"), false);
    EXPECT_EQ(base::ReadAllText(P("t/ok/in.txt")), "fine");
    EXPECT_EQ(base::ReadAllText(P("t/sub/more.txt")), "more");
    ZipHelper::UnZip(P("new.zip"), P("t"), true);
    EXPECT_EQ(base::ReadAllText(P("t/ok/in.txt")), "new");

    const std::vector<uint8_t> junk = {'n', 'o', 't', 'z', 'i', 'p'};
    EXPECT_THROW(ZipHelper::UnZip(std::span<const uint8_t>(junk), P("j"), true), std::runtime_error);
}

// A link already in the target (a folder link or a file link) is never written through.
TEST_F(ZipHelperTest, ExtractionFollowsNoLink) {
    fs::create_directories(root_ / "t");
    fs::create_directories(root_ / "outside");
    fs::create_directory_symlink(root_ / "outside", root_ / "t" / "dir");
    Put("outside/file.txt", "kept");
    fs::create_symlink(root_ / "outside" / "file.txt", root_ / "t" / "file.txt");
    RawArchive(P("links.zip"), {{"dir/evil.txt", "x"}, {"dir/sub/", ""}, {"file.txt", "x"}, {"fine.txt", "ok"}});
    ZipHelper::UnZip(P("links.zip"), P("t"), true);
    EXPECT_FALSE(fs::exists(root_ / "outside" / "evil.txt"));
    EXPECT_FALSE(fs::exists(root_ / "outside" / "sub"));
    EXPECT_EQ(base::ReadAllText(P("outside/file.txt")), "kept");
    EXPECT_EQ(base::ReadAllText(P("t/fine.txt")), "ok");
}

TEST(ZipHelperCiphers, StringCipherDesHexAndDigests) {
    EXPECT_THROW(ZipHelper::EncryptString("x"), std::runtime_error);  // no built-in key
    ZipHelper::SetStringCipher("AQIDBAUGBwg=", "CAcGBQQDAgEAAAAAAAAAAAAA");  // IV decodes to 18 bytes
    EXPECT_EQ(ZipHelper::EncryptString("").size(), 12u);
    for (const char* text : {"", "hello", "中文 text that spans several DES blocks"})
        EXPECT_EQ(ZipHelper::DecryptString(ZipHelper::EncryptString(text)), text);
    EXPECT_THROW(ZipHelper::DecryptString("not base64!"), std::invalid_argument);

    const std::string hex = AssetbundleDES::EncryptDES("secret", "12345678");
    EXPECT_EQ(hex.size() % 2, 0u);
    EXPECT_EQ(hex.find_first_not_of("0123456789abcdef"), std::string::npos);
    std::string upper = hex;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(AssetbundleDES::DecryptDES(upper, "12345678"), "secret");
    EXPECT_THROW(AssetbundleDES::EncryptDES("x", "1234567"), std::invalid_argument);
    EXPECT_THROW(AssetbundleDES::EncryptDES("x", "123456789"), std::invalid_argument);
    // Weak and semi-weak keys are refused, parity bits aside.
    EXPECT_THROW(AssetbundleDES::EncryptDES("x", std::string(8, '\x01')), std::runtime_error);
    EXPECT_THROW(AssetbundleDES::EncryptDES("x", std::string(8, '\x00')), std::runtime_error);
    EXPECT_THROW(AssetbundleDES::DecryptDES(hex, "\x01\xFE\x01\xFE\x01\xFE\x01\xFE"), std::runtime_error);
    EXPECT_ANY_THROW(AssetbundleDES::DecryptDES(hex, "87654321"));

    EXPECT_EQ(AssetbundleDES::SaltMD5("ab", "c"), "900150983cd24fb0d6963f7d28e17f72");
    const std::vector<uint8_t> abc = {'a', 'b', 'c'};
    EXPECT_EQ(ZipHelper::GetMD5HashFromFile(abc), "900150983cd24fb0d6963f7d28e17f72");
}

// DecryptString as first written, step by step from the base primitives: every outcome (text, or
// the kind and text of the error) must stay the same whatever the settings and the input.
std::string ReferenceDecrypt(const std::string& keyB64, const std::string& ivB64, std::string_view input) {
    if (keyB64.empty() || ivB64.empty()) throw std::runtime_error("StringCipherKey/StringCipherIV are not configured");
    auto decode = [](std::string_view b64) {
        auto bytes = base::Base64Decode(b64);
        if (!bytes) throw std::invalid_argument("The input is not a valid Base-64 string.");
        return *bytes;
    };
    const base::Bytes key = decode(keyB64), iv = decode(ivB64);
    if (iv.size() < 8)
        throw std::invalid_argument("Specified initialization vector (IV) does not match the block size for this algorithm.");
    const base::Bytes cipher = decode(input);
    if (key.size() != 8) throw std::invalid_argument("Specified key is not a valid size for this algorithm.");
    uint64_t k = 0;
    for (uint8_t b : key) k = (k << 8) | (b & 0xFE);
    for (uint64_t w : {0x0101010101010101ull, 0xFEFEFEFEFEFEFEFEull, 0xE0E0E0E0F1F1F1F1ull, 0x1F1F1F1F0E0E0E0Eull})
        if (k == (w & 0xFEFEFEFEFEFEFEFEull))
            throw std::runtime_error("Specified key is a known weak key for 'DES' and cannot be used.");
    for (uint64_t w : {0x01FE01FE01FE01FEull, 0xFE01FE01FE01FE01ull, 0x1FE01FE00EF10EF1ull, 0xE01FE01FF10EF10Eull,
                       0x01E001E001F101F1ull, 0xE001E001F101F101ull, 0x1FFE1FFE0EFE0EFEull, 0xFE1FFE1FFE0EFE0Eull,
                       0x011F011F010E010Eull, 0x1F011F010E010E01ull, 0xE0FEE0FEF1FEF1FEull, 0xFEE0FEE0FEF1FEF1ull})
        if (k == (w & 0xFEFEFEFEFEFEFEFEull))
            throw std::runtime_error("Specified key is a known semi-weak key for 'DES' and cannot be used.");
    if (cipher.empty() || cipher.size() % 8) throw std::runtime_error("The input data is not a complete block.");
    auto plain = base::Pkcs7Unpad(base::DesCbcDecrypt(key, base::ByteView(iv).subspan(0, 8), cipher), 8);
    if (!plain) throw std::runtime_error("Padding is invalid and cannot be removed.");
    return std::string(plain->begin(), plain->end());
}

template <class F>
std::string Outcome(F f) {
    try {
        return "text:" + f();
    } catch (const std::invalid_argument& e) {
        return std::string("invalid_argument:") + e.what();
    } catch (const std::runtime_error& e) {
        return std::string("runtime_error:") + e.what();
    }
}

TEST(ZipHelperCiphers, DecryptStringAgreesWithTheReferenceOnEverySettingAndInput) {
    const base::Bytes key = {1, 2, 3, 4, 5, 6, 7, 8}, iv = {8, 7, 6, 5, 4, 3, 2, 1};
    auto seal = [&](std::string_view text, const base::Bytes& k) {
        return base::Base64Encode(base::DesCbcEncrypt(k, iv, base::Pkcs7Pad(base::AsBytes(text), 8)));
    };
    const std::string good = seal("中文 text that spans several DES blocks", key);
    std::string wrapped = good;
    wrapped.insert(8, "\r\n ").insert(20, "\t");
    const std::string inputs[] = {
        good, seal("", key), seal("12345678", key), wrapped, seal("other key", {9, 9, 9, 9, 9, 9, 9, 8}),
        base::Base64Encode(base::DesCbcEncrypt(key, iv, base::AsBytes("no pad!!"))),  // bad padding
        base::Base64Encode(base::AsBytes("1234567")),                                 // not whole blocks
        "", "not base64!", "QUJD=", "QUJDRA=", "====", good.substr(0, good.size() - 1),
    };
    const std::pair<std::string, std::string> settings[] = {
        {"AQIDBAUGBwg=", "CAcGBQQDAgE="},                      // the key and IV above
        {"AQIDBAUGBwg=", "CAcGBQQDAgEAAAAAAAAAAAAA"},          // longer IV: its first 8 bytes
        {"AQIDBAUGBwg=", "CAcG"},                              // short IV
        {"AQIDBAUG", "CAcGBQQDAgE="},                          // 6-byte key
        {"AQEBAQEBAQE=", "CAcGBQQDAgE="},                      // weak key
        {"Af4B/gH+Af4=", "CAcGBQQDAgE="},                      // semi-weak key
        {"not*b64", "CAcGBQQDAgE="}, {"AQIDBAUGBwg=", "not*b64"},
        {"", "CAcGBQQDAgE="}, {"AQIDBAUGBwg=", ""},
    };
    for (const auto& setting : settings) {
        // Named copies: clang 14 cannot capture structured bindings in the lambdas below.
        const std::string& k = setting.first;
        const std::string& v = setting.second;
        ZipHelper::SetStringCipher(k, v);
        for (const std::string& in : inputs)
            EXPECT_EQ(Outcome([&] { return ZipHelper::DecryptString(in); }), Outcome([&] { return ReferenceDecrypt(k, v, in); }))
                << k << " " << v << " " << in;
    }
    ZipHelper::SetStringCipher("AQIDBAUGBwg=", "CAcGBQQDAgE=");
    EXPECT_EQ(ZipHelper::DecryptString(good), "中文 text that spans several DES blocks");
    ZipHelper::SetStringCipher("", "");
}

TEST(URLEncoder, EncodesEverythingButLettersAndDigits) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""}, {"Az09", "Az09"}, {"a b", "a%20b"}, {"-._~", "%2D%2E%5F%7E"}, {"é", "%C3%A9"},
        {"\xF0\x9F\x98\x80", "%F0%9F%98%80"},
    };
    for (auto [in, out] : cases) EXPECT_EQ(URLEncoder::Encode(in), out) << in;
}

}  // namespace
