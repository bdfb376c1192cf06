/*
 * Pins the cipher to known ciphertexts, then checks the rules its users depend on. Splitting a
 * range over several calls must give the same bytes as one call, an empty or overlong key must
 * have a defined effect, and the two directions of Crypt must advance separately. Where a call
 * must change nothing, a copy of key() taken beforehand is the reference.
 */
#include "net/RC4.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace WrenGame::Network;

namespace {
std::vector<std::uint8_t> B(const std::string& s) { return {s.begin(), s.end()}; }
std::vector<std::uint8_t> Hex(const std::string& hex) {
    std::vector<std::uint8_t> out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}
}  // namespace

TEST(RC4, MatchesPublishedVectors) {
    struct Case {
        std::vector<std::uint8_t> key, plain, cipher;
    } cases[] = {
        {B("Key"), B("Plaintext"), Hex("BBF316E8D940AF0AD3")},
        {B("Wiki"), B("pedia"), Hex("1021BF0420")},
        {B("Secret"), B("Attack at dawn"), Hex("459448701A190F4FA514250A38D4")},
        // The 40-bit key 0102030405: keystream bytes 0 to 15 (plaintext of zeros).
        {Hex("0102030405"), std::vector<std::uint8_t>(16, 0), Hex("B2396305F03DC027CCC3524A0A1118A8")},
    };
    for (auto& c : cases) {
        RC4 rc4;
        rc4.SetKey(c.key);
        auto data = c.plain;
        rc4.Crypt(data, 0, static_cast<int>(data.size()));
        EXPECT_EQ(data, c.cipher);
    }
}

TEST(RC4, KeystreamRunsOnAcrossCalls) {
    RC4 whole, split;
    whole.SetKey(B("Key"));
    split.SetKey(B("Key"));
    auto a = B("Plaintext"), b = a;
    // Eight bytes in one call against 3 + 5 in two: the last call must continue at keystream byte
    // 3, and index 8 stays outside every range.
    whole.Crypt(a, 0, 8);
    split.Crypt(b, 0, 3);
    const auto before = split.key();
    split.Crypt(b, 3, 0);
    split.Crypt(b, 3, -1);
    EXPECT_EQ(split.key().state, before.state);
    EXPECT_EQ(split.key().x, before.x);
    split.Crypt(b, 3, 5);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a[8], 't') << "only the given range is touched";
}

TEST(RC4, EmptyKeyFailsAndKeepsTheState) {
    RC4 rc4;
    rc4.SetKey(B("Key"));
    const auto before = rc4.key();
    EXPECT_THROW(rc4.SetKey({}), std::invalid_argument);
    EXPECT_EQ(rc4.key().state, before.state);
    // Only the first 256 bytes of a long key count.
    std::vector<std::uint8_t> longKey(300, 7), cut(256, 7);
    // Index 280 lies past the 256 bytes that are used, so this change must not show in the state.
    longKey[280] = 1;
    RC4 x, y;
    x.SetKey(longKey);
    y.SetKey(cut);
    EXPECT_EQ(x.key().state, y.key().state);
}

TEST(Crypt, DirectionsAreSeparateStreams) {
    Crypt client, server;
    client.SetKey(B("Secret"));
    server.SetKey(B("Secret"));
    auto msg = B("Attack at dawn");
    client.Encrypt(msg);
    EXPECT_EQ(msg, Hex("459448701A190F4FA514250A38D4"));
    // Enciphering did not move the receive stream: it still starts at the key's first byte.
    auto reply = B("Attack at dawn");
    client.Decrpty(reply);
    EXPECT_EQ(reply, Hex("459448701A190F4FA514250A38D4"));
    // The server's receive stream is still at its first byte, where the client's send stream was
    // when it enciphered msg.
    server.Decrpty(msg);
    EXPECT_EQ(msg, B("Attack at dawn"));
    client.SetKey(B("Secret"));  // a new key restarts both directions
    auto again = B("A");
    client.Encrypt(again);
    // This is the first ciphertext byte of the vector above; without the restart the 15th
    // keystream byte would be used.
    EXPECT_EQ(again[0], 0x45);
}
