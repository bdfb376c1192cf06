#pragma once
// One packet in memory: the 6-byte head (id, sequence, acknowledgement, little-endian) and the
// body bytes. The frame around it gives the total length; the packet has no length of its own.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace WrenGame::Network {

using Bytes = std::vector<std::uint8_t>;

class PacketHead {
public:
    static constexpr int Length = 6;

    PacketHead() = default;
    PacketHead(std::uint16_t id, std::uint16_t seq, std::uint16_t ack) : _id(id), _seq(seq), _ack(ack) {}

    Bytes ToArray() const;
    // Reads the first six bytes; throws std::out_of_range ("end of data") on fewer.
    void ParseFromArray(std::span<const std::uint8_t> bytes);

    std::uint16_t _id = 0;
    std::uint16_t _seq = 0;
    std::uint16_t _ack = 0;
};

class PacketData {
public:
    // A received payload: head from the first six bytes, the rest copied as the body. Throws
    // std::out_of_range on fewer than six bytes.
    explicit PacketData(std::span<const std::uint8_t> bytes);
    // Keeps head and body as given; a kept packet is renumbered through its head.
    PacketData(std::shared_ptr<PacketHead> head, std::shared_ptr<const Bytes> body);

    std::size_t Length() const { return PacketHead::Length + _body->size(); }
    // The head's fields as they are at the moment of the call, then the body.
    Bytes ToArray() const;

    std::shared_ptr<PacketHead> _head;
    std::shared_ptr<const Bytes> _body;
};

}  // namespace WrenGame::Network
