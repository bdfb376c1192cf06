// The TCP client's frame codec on any received bytes, cut into frames as its read thread cuts
// them: each payload is deciphered and inflated or refused as damaged, the keystream stays in step
// with the frames read, an inflated packet stays within the cap, and a packet parses into head and
// body that give its bytes back (or, under six bytes, is refused). The same bytes sent as one
// packet frame, encipher and decode back to themselves.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <vector>

#include "engine/core/LogCapture.h"
#include "fuzz/FuzzSupport.h"
#include "net/PacketData.h"
#include "net/RC4.h"
#include "net/TcpClient.h"

using WrenGame::Network::Bytes;
using WrenGame::Network::Crypt;
using WrenGame::Network::PacketData;
using WrenGame::Network::TcpClient;

namespace {

constexpr std::size_t kCap = 1u << 20;  // a smaller cap than the client's, so a bomb costs little

std::uint32_t Prefix(const std::uint8_t* b) {
    return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}

// A packet as the network manager reads it: whole head and body, or refused under six bytes.
void CheckPacket(const Bytes& packet) {
    try {
        const PacketData parsed(packet);
        FUZZ_CHECK(packet.size() >= 6);
        FUZZ_CHECK(parsed.Length() == packet.size());
        FUZZ_CHECK(parsed.ToArray() == packet);
    } catch (const std::out_of_range&) {
        FUZZ_CHECK(packet.size() < 6);
    }
}

}  // namespace

// Input: a flags byte (bit 0: compression on for the sending side), a key length (0: no key,
// else 1 to 16 bytes following), then the received stream.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    static const bool capped = (TcpClient::SetMaxInflateBytes(kCap), true);
    (void)capped;
    engine::LogCapture log;
    const bool compress = (data[0] & 1) != 0;
    const std::size_t keyLength = data[1] % 17;
    if (size < 2 + keyLength) return 0;
    const std::span<const std::uint8_t> key(data + 2, keyLength);
    const std::span<const std::uint8_t> stream(data + 2 + keyLength, size - 2 - keyLength);

    // Received: frames one after another; an unfinished last frame waits for bytes that never come.
    std::optional<Crypt> receive;
    if (!key.empty()) {
        receive.emplace();
        receive->SetKey(key);
    }
    std::size_t at = 0;
    while (stream.size() - at >= static_cast<std::size_t>(TcpClient::PH_LEN)) {
        std::uint8_t prefixBytes[TcpClient::PH_LEN];
        std::copy_n(stream.begin() + static_cast<std::ptrdiff_t>(at), TcpClient::PH_LEN, prefixBytes);
        if (receive) receive->Decrpty(prefixBytes);
        const std::uint32_t prefix = Prefix(prefixBytes);
        const std::size_t length = prefix & TcpClient::PACKET_MASK;
        at += TcpClient::PH_LEN;
        if (stream.size() - at < length) break;
        Bytes payload(stream.begin() + static_cast<std::ptrdiff_t>(at), stream.begin() + static_cast<std::ptrdiff_t>(at + length));
        at += length;
        try {
            const Bytes packet = TcpClient::DecodePayload(prefix, std::move(payload), receive ? &*receive : nullptr);
            if (prefix & TcpClient::PACKET_ZIP) FUZZ_CHECK(packet.size() <= kCap);
            else FUZZ_CHECK(packet.size() == length);
            CheckPacket(packet);
        } catch (const std::runtime_error&) {
            FUZZ_CHECK((prefix & TcpClient::PACKET_ZIP) != 0);  // only inflation refuses a frame
        }
    }

    // Sent: the stream as one packet travels and comes back whole, or is refused before any byte
    // of the keystream is used.
    std::optional<Crypt> send, peer;
    if (!key.empty()) {
        send.emplace();
        send->SetKey(key);
        peer.emplace();
        peer->SetKey(key);
    }
    const auto frame = TcpClient::BuildFrame(stream, compress, send ? &*send : nullptr);
    if (!frame) return 0;
    FUZZ_CHECK(frame->size() >= static_cast<std::size_t>(TcpClient::PH_LEN));
    Bytes head(frame->begin(), frame->begin() + TcpClient::PH_LEN);
    if (peer) peer->Decrpty(head);
    const std::uint32_t prefix = Prefix(head.data());
    FUZZ_CHECK((prefix & ~(TcpClient::PACKET_MASK | TcpClient::PACKET_ZIP)) == 0);
    FUZZ_CHECK((prefix & TcpClient::PACKET_MASK) == frame->size() - TcpClient::PH_LEN);
    FUZZ_CHECK(((prefix & TcpClient::PACKET_ZIP) != 0) == (compress && stream.size() > static_cast<std::size_t>(TcpClient::PACKET_ZIP_MIN)));
    Bytes payload(frame->begin() + TcpClient::PH_LEN, frame->end());
    const Bytes back = TcpClient::DecodePayload(prefix, std::move(payload), peer ? &*peer : nullptr);
    FUZZ_CHECK(std::equal(back.begin(), back.end(), stream.begin(), stream.end()));
    return 0;
}
