/*
 * Writes and reads the packet head one byte at a time, so the wire layout does not depend on the
 * host's byte order or on struct padding. A received payload is split by the span constructor into
 * head and body, and ToArray joins the two again.
 */
#include "net/PacketData.h"

#include <stdexcept>

namespace WrenGame::Network {

namespace {
void Put16(std::uint8_t* out, std::uint16_t v) {
    out[0] = static_cast<std::uint8_t>(v);
    out[1] = static_cast<std::uint8_t>(v >> 8);
}
// Both bytes widen to int before the shift, so 34 12 gives 0x34 | 0x1200 = 0x1234.
std::uint16_t Get16(const std::uint8_t* in) { return static_cast<std::uint16_t>(in[0] | (in[1] << 8)); }
}  // namespace

Bytes PacketHead::ToArray() const {
    Bytes out(Length);
    Put16(&out[0], _id);
    Put16(&out[2], _seq);
    Put16(&out[4], _ack);
    return out;
}

void PacketHead::ParseFromArray(std::span<const std::uint8_t> bytes) {
    // The indexed reads below are unchecked, so the size test has to come first.
    if (bytes.size() < static_cast<std::size_t>(Length)) throw std::out_of_range("Unable to read beyond the end of the stream.");
    _id = Get16(&bytes[0]);
    _seq = Get16(&bytes[2]);
    _ack = Get16(&bytes[4]);
}

PacketData::PacketData(std::span<const std::uint8_t> bytes) : _head(std::make_shared<PacketHead>()) {
    _head->ParseFromArray(bytes);
    // ParseFromArray has thrown by now if there are fewer than six bytes, so this start never
    // passes the end. Exactly six bytes give an empty body.
    _body = std::make_shared<const Bytes>(bytes.begin() + PacketHead::Length, bytes.end());
}

PacketData::PacketData(std::shared_ptr<PacketHead> head, std::shared_ptr<const Bytes> body)
    : _head(std::move(head)), _body(std::move(body)) {}

Bytes PacketData::ToArray() const {
    Bytes out = _head->ToArray();
    out.insert(out.end(), _body->begin(), _body->end());
    return out;
}

}  // namespace WrenGame::Network
