/*
 * Checks that the static Md5Block functions and the incremental Md5Hasher agree on the same bytes.
 * Published vectors fix the expected digests, and generated messages then compare one-shot,
 * byte-by-byte and chunked hashing at lengths where padding or block edges matter. The last tests
 * cover null pointers, text encodings and byte ranges that must be refused.
 */
#include "data/Md5Block.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

namespace {

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string HasherHex(Md5Hasher& h, const std::string& text) {
    auto d = h.ComputeHash(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    static const char* digits = "0123456789abcdef";
    std::string s;
    for (uint8_t b : d) s += {digits[b >> 4], digits[b & 15]};
    return s;
}

// RFC 1321 appendix A.5 suite.
const std::pair<std::string, std::string> kRfcSuite[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
};

TEST(Md5Block, RfcSuiteThroughEveryEntryPoint) {
    Md5Hasher shared;
    for (const auto& [text, hex] : kRfcSuite) {
        EXPECT_EQ(Lower(Md5Block::GetHashString(std::string_view(text))), hex) << text;
        Md5Hasher fresh;
        EXPECT_EQ(HasherHex(fresh, text), hex) << text;
        // One object takes the whole suite in turn, so state left over from the previous text
        // would show up here as a wrong digest.
        EXPECT_EQ(HasherHex(shared, text), hex) << "reused hasher: " << text;
    }
    // Lower hides letter case above, so the upper-case output is pinned separately.
    EXPECT_EQ(Md5Block::GetHashString(std::string_view("abc")), "900150983CD24FB0D6963F7D28E17F72");
}

TEST(Md5Block, BoundaryLengthsAndArbitrarySplitsAgree) {
    // With one marker byte and an 8-byte length, 55 bytes still pad into one 64-byte block (55 + 1
    // + 8 = 64), while 56 need a second. The others sit on or next to block edges, except 200,
    // which leaves 8 bytes after three blocks.
    for (int len : {55, 56, 63, 64, 65, 127, 128, 200}) {
        std::vector<uint8_t> msg(len);
        for (int i = 0; i < len; ++i) msg[i] = static_cast<uint8_t>(i * 7 + 3);
        const Md5Digest oneShot = Md5Block::GetHash(std::span<const uint8_t>(msg));

        Md5Hasher bytewise;
        for (int i = 0; i < len; ++i) bytewise.HashCore(msg, i, 1);
        auto a = bytewise.HashFinal();
        EXPECT_TRUE(std::equal(a.begin(), a.end(), oneShot.begin())) << len;
        // HashFinal does not reset, so asking twice gives the same digest.
        EXPECT_EQ(bytewise.HashFinal(), a);

        Md5Hasher chunked;
        int pos = 0;
        // 63 bytes leave the buffer one short, 1 fills it, 64 pass a whole block and 5 start a new
        // one. Short messages run out early, so later calls pass a count of 0, which must change
        // nothing.
        for (int step : {63, 1, 64, 5}) {
            int n = std::min(step, len - pos);
            chunked.HashCore(msg, pos, n);
            pos += n;
        }
        chunked.HashCore(msg, pos, len - pos);
        EXPECT_EQ(chunked.HashFinal(), a) << len;
    }
}

TEST(Md5Block, NullArgumentsAndEncodings) {
    // The casts choose between the two pointer overloads, which a bare nullptr would leave
    // ambiguous.
    EXPECT_THROW(Md5Block::GetHash(static_cast<const std::vector<uint8_t>*>(nullptr)), std::invalid_argument);
    EXPECT_THROW(Md5Block::GetHashString(static_cast<const std::string*>(nullptr)), std::invalid_argument);
    EXPECT_THROW(Md5Block::GetHash("x", nullptr), std::invalid_argument);
    EXPECT_THROW(Md5Block::BytesToWords(nullptr, 0), std::invalid_argument);
    const Md5TextEncoding ascii = Md5TextEncoding::ASCII, utf16 = Md5TextEncoding::UTF16LE;
    EXPECT_EQ(Md5Block::GetHashString("abc", &ascii), Md5Block::GetHashString("abc"));
    const std::vector<uint8_t> utf16Bytes = {'a', 0, 0x2C, 0x4E};  // "a丬" as UTF-16LE
    EXPECT_EQ(Md5Block::GetHashString("a\xE4\xB8\xAC", &utf16), Md5Block::GetHashString(utf16Bytes));
}

TEST(Md5Block, RangesPastTheEndAreRefusedWithoutOverflow) {
    // Offsets near the int limit once wrapped in the bounds check (2147483647 + 10).
    const std::vector<uint8_t> bytes(100, 0x61);
    const std::span<const uint8_t> span(bytes);
    struct Case {
        int start;
        int count;
    };
    // 90 + 11 ends one byte past the 100, and 0 + 64 fits the span but exceeds the 63 bytes a
    // final block may hold.
    for (const Case c : {Case{2147483647, 10}, Case{2147483647 - 5, 63}, Case{90, 11}, Case{-1, 0}, Case{0, 64}}) {
        SCOPED_TRACE(std::to_string(c.start) + "+" + std::to_string(c.count));
        EXPECT_THROW(Md5Block::HashFinalBlock(span, c.start, c.count, Md5State{}, 0), std::out_of_range);
    }
    // 37 + 63 ends exactly at 100, so it is still in range.
    EXPECT_NO_THROW(Md5Block::HashFinalBlock(span, 37, 63, Md5State{}, 0));
    EXPECT_THROW(Md5Block::BytesToWords(span, 2147483647), std::out_of_range);
}

}  // namespace
