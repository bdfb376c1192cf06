/*
 * Checks the byte layout of the head, the split of a payload into head and body, and the sharing
 * of the head between a packet and its owner. The expected bytes are written out by hand, so a
 * mistake made alike in writing and reading would still show.
 */
#include "net/PacketData.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace WrenGame::Network;

TEST(PacketHead, EncodesLittleEndianWithoutSign) {
    EXPECT_EQ(PacketHead(1, 2, 3).ToArray(), (Bytes{0x01, 0x00, 0x02, 0x00, 0x03, 0x00}));
    // 65535 fills both bytes with FF and must not turn into a negative number on the way.
    EXPECT_EQ(PacketHead(0x1234, 65535, 0).ToArray(), (Bytes{0x34, 0x12, 0xFF, 0xFF, 0x00, 0x00}));
    PacketHead head;
    const Bytes bytes{0x03, 0x00, 0x01, 0x00, 0xFF, 0xFF, 0x99};
    head.ParseFromArray(bytes);
    EXPECT_EQ(head._id, 3);
    EXPECT_EQ(head._seq, 1);
    EXPECT_EQ(head._ack, 65535) << "bytes after the sixth are ignored";
}

TEST(PacketData, RoundTripsAndRefusesShortPayloads) {
    // Six is the smallest payload accepted and leaves an empty body.
    for (std::size_t size : {6u, 7u, 64u}) {
        Bytes payload(size);
        // 37 is odd, so the 64 values differ from one another modulo 256 and a misplaced byte
        // breaks the comparison.
        for (std::size_t i = 0; i < size; ++i) payload[i] = static_cast<std::uint8_t>(i * 37);
        PacketData packet(payload);
        EXPECT_EQ(packet.ToArray(), payload);
        EXPECT_EQ(packet.Length(), size);
        EXPECT_EQ(packet._body->size(), size - 6);
    }
    for (std::size_t size : {0u, 5u}) {
        Bytes payload(size, 1);
        EXPECT_THROW(PacketData{payload}, std::out_of_range);
        PacketHead head;
        EXPECT_THROW(head.ParseFromArray(payload), std::out_of_range);
    }
}

TEST(PacketData, ReadsTheHeadAtEachCall) {
    // The test keeps its own pointer to the head, so the change below reaches the packet without a
    // call on it.
    auto head = std::make_shared<PacketHead>(101, 5, 0);
    PacketData packet(head, std::make_shared<const Bytes>(Bytes(10, 0xAB)));
    EXPECT_EQ(packet.Length(), 16u);
    const Bytes first = packet.ToArray();
    head->_seq = 9;  // a resend renumbers the kept packet in place
    const Bytes second = packet.ToArray();
    // Index 2 is the low byte of the sequence number.
    EXPECT_EQ(first[2], 5);
    EXPECT_EQ(second[2], 9);
    EXPECT_EQ(Bytes(second.begin() + 6, second.end()), Bytes(10, 0xAB));
}
