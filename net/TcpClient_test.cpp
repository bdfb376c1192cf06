// The frame codec on its own; the socket side is tested against the loopback peer
// (tools/devserver).
#include "net/TcpClient.h"

#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"

using namespace WrenGame::Network;

namespace {
// Reads the first four bytes as a little-endian number, so 80 00 00 00 gives 128; the frame must
// have at least four. The top byte is widened to unsigned first, because shifting it by 24 as an
// int could reach the sign bit.
std::uint32_t Prefix(const Bytes& frame) {
    return frame[0] | (frame[1] << 8) | (frame[2] << 16) | (static_cast<std::uint32_t>(frame[3]) << 24);
}
}  // namespace

TEST(FrameCodec, PrefixAndCompressionThreshold) {
    // Eight bytes, well under the compression threshold, so the frame is the length 8 in four
    // bytes and then the packet unchanged.
    const Bytes packet{0x03, 0x00, 0x01, 0x00, 0x02, 0x00, 0x0A, 0xFF};
    EXPECT_EQ(TcpClient::BuildFrame(packet, true, nullptr),
              (Bytes{0x08, 0x00, 0x00, 0x00, 0x03, 0x00, 0x01, 0x00, 0x02, 0x00, 0x0A, 0xFF}));

    // The two sides of the threshold: 128 bytes stay plain and make a frame of 128 + 4 = 132,
    // while 129 bytes are deflated.
    const Bytes at128(128, 0x41), at129(129, 0x41);
    auto plain = TcpClient::BuildFrame(at128, true, nullptr);
    EXPECT_EQ(Bytes(plain->begin(), plain->begin() + 4), (Bytes{0x80, 0x00, 0x00, 0x00}));
    EXPECT_EQ(plain->size(), 132u);
    auto zipped = TcpClient::BuildFrame(at129, true, nullptr);
    const std::uint32_t prefix = Prefix(*zipped);
    EXPECT_EQ(prefix & TcpClient::PACKET_ZIP, TcpClient::PACKET_ZIP);
    EXPECT_EQ(prefix & ~(TcpClient::PACKET_ZIP | TcpClient::PACKET_MASK), 0u) << "no other bit set";
    // The length counts the bytes after the prefix as sent, so for a deflated packet it is the
    // compressed size and not 129.
    EXPECT_EQ(prefix & TcpClient::PACKET_MASK, zipped->size() - 4);
    const Bytes payload(zipped->begin() + 4, zipped->end());
    EXPECT_EQ(payload[0], 0x78) << "a zlib stream (RFC 1950 header)";
    EXPECT_EQ(TcpClient::Inflate(payload), at129);
    EXPECT_EQ(TcpClient::BuildFrame(at129, false, nullptr)->size(), 133u) << "compression off: never deflated";
}

// Compares two enciphered frames with a plain RC4 run over the same bytes. Each frame is 4 + 6 =
// 10 bytes, so the reference enciphers 20 in one go. A prefix left in clear, or a keystream
// restarted for the second frame, would break the equality.
TEST(FrameCodec, EnciphersPrefixAndPayloadInOneRun) {
    const Bytes key{1, 2, 3, 4, 5, 6, 7, 8};
    const Bytes packet{6, 0, 1, 0, 0, 0};
    Crypt sender;
    sender.SetKey(key);
    auto first = TcpClient::BuildFrame(packet, true, &sender);
    auto second = TcpClient::BuildFrame(packet, true, &sender);
    RC4 keystream;
    keystream.SetKey(key);
    // Built without a cipher to get the clear frame, then doubled to match the two sends.
    Bytes expected = *TcpClient::BuildFrame(packet, true, nullptr);
    expected.insert(expected.end(), expected.begin(), expected.end());
    keystream.Crypt(expected, 0, static_cast<int>(expected.size()));
    Bytes both = *first;
    both.insert(both.end(), second->begin(), second->end());
    EXPECT_EQ(both, expected) << "the keystream runs on from frame to frame";
    sender.SetKey(key);
    EXPECT_EQ(TcpClient::BuildFrame(packet, true, &sender), first) << "a new key starts it again";
}

TEST(FrameCodec, RefusesWhatTheLengthCannotHold) {
    engine::LogCapture log;
    Bytes noise(70000);
    std::uint32_t seed = 1;
    // A linear congruential generator with a fixed seed gives the same bytes on every run. Such
    // noise hardly deflates, so the payload stays too long for the length field even with
    // compression on.
    for (auto& b : noise) b = static_cast<std::uint8_t>((seed = seed * 1103515245u + 12345u) >> 24);
    const Bytes key{9, 9, 9};
    Crypt sender, reference;
    sender.SetKey(key);
    reference.SetKey(key);
    EXPECT_FALSE(TcpClient::BuildFrame(noise, true, &sender).has_value());
    EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
    const Bytes small{1, 0, 1, 0, 0, 0};
    // The reference has the same key and has enciphered nothing, so equal frames mean the sender's
    // keystream has not moved. Had it moved, later frames would be out of step with the receiver.
    EXPECT_EQ(TcpClient::BuildFrame(small, true, &sender), TcpClient::BuildFrame(small, true, &reference))
        << "nothing was enciphered for the refused packet";
    // 70000 bytes that deflate small are sent.
    EXPECT_TRUE(TcpClient::BuildFrame(Bytes(70000, 0), true, nullptr).has_value());
}

TEST(FrameCodec, InflateStopsAtTheCapAndOnDamage) {
    const Bytes big(20000, 0);
    const Bytes stream = TcpClient::Deflate(big);
    // The cap is inclusive: output of exactly 20000 bytes passes, and a cap one byte lower throws.
    TcpClient::SetMaxInflateBytes(20000);
    EXPECT_EQ(TcpClient::Inflate(stream), big);
    TcpClient::SetMaxInflateBytes(19999);
    EXPECT_THROW(TcpClient::Inflate(stream), std::runtime_error);
    // Raised well above the data so that the throws below come from damage and not from size. The
    // setting is static and outlasts this test.
    TcpClient::SetMaxInflateBytes(16u << 20);
    // The three missing bytes belong to the four-byte checksum that ends a zlib stream, so a
    // stream cut after its data is refused as well.
    EXPECT_THROW(TcpClient::Inflate(Bytes(stream.begin(), stream.end() - 3)), std::runtime_error) << "cut short";
    // A valid zlib header followed by a block of the reserved type, which no decoder accepts.
    EXPECT_THROW(TcpClient::Inflate(Bytes{0x78, 0x9C, 0xFF, 0xFF}), std::runtime_error);
}
