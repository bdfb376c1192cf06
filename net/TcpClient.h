#pragma once
// The byte-level end of the game protocol: one object per connection. A read thread cuts the
// incoming stream into frames, deciphers and inflates them and queues the packets; Send builds,
// enciphers and hands frames to the socket without ever blocking the caller. A packet is opaque
// here (head and body are the network manager's business).
//
// Frame: 4-byte little-endian prefix (bits 0-15 payload length, bit 30 deflated), then the
// payload; with a key, prefix and payload are XORed with the direction's RC4 keystream, which
// runs on across the frames of a connection.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>

#include "net/PacketData.h"
#include "net/RC4.h"

namespace WrenGame::Network {

// A pending connect as ConnectAsync hands it out; completes on the connect's own thread.
class ConnectResult {
public:
    bool IsCompleted() const { return completed_.load(); }
    // Blocks until the connect has finished (test and synchronous-connect use).
    void Wait() const;

private:
    friend class TcpClient;
    void Complete();
    std::atomic<bool> completed_{false};
    mutable std::mutex mutex_;
    mutable std::condition_variable done_;
};

class TcpClient {
public:
    static constexpr int PH_LEN = 4;
    static constexpr int PACKET_ZIP_MIN = 128;
    static constexpr std::uint32_t PACKET_ZIP = 0x40000000;
    static constexpr std::uint32_t PACKET_MASK = 0xFFFF;

    TcpClient(std::string host, int port, bool compress);
    ~TcpClient();
    TcpClient(const TcpClient&) = delete;
    TcpClient& operator=(const TcpClient&) = delete;

    // Keys both directions and restarts their keystreams; only while no read thread runs.
    void SetKey(std::span<const std::uint8_t> key);
    bool Connect();
    // None when the connect could not be started (the name did not resolve, no socket).
    std::shared_ptr<ConnectResult> ConnectAsync();
    // Never hangs: the socket is shut down first, then the threads are joined outside the lock.
    // Packets already queued stay.
    void Close();
    bool Connected() const;
    void Send(std::span<const std::uint8_t> packet);
    std::optional<Bytes> DequeuePacket();
    // Packets received and not yet dequeued.
    std::size_t QueuedPackets() const;

    const std::string& host() const { return host_; }
    int port() const { return port_; }

    // The frame codec, shared with the loopback peer and the benchmark.
    // The frame for one packet, enciphered when a cipher is given; none (after an error line) when
    // the payload would not fit the 16-bit length, before anything is enciphered.
    static std::optional<Bytes> BuildFrame(std::span<const std::uint8_t> packet, bool compress, Crypt* crypt);
    // The packet of one received payload: deciphered (continuing the receive keystream) and
    // inflated when the prefix says so. Throws std::runtime_error on damaged data.
    static Bytes DecodePayload(std::uint32_t prefix, Bytes payload, Crypt* crypt);
    // zlib stream at level 6, copied through 1024-byte buffers.
    static Bytes Deflate(std::span<const std::uint8_t> data);
    // Throws std::runtime_error on damaged data or when the output would pass the size cap.
    static Bytes Inflate(std::span<const std::uint8_t> data);

    // Inflation stops at this many bytes and the frame is dropped as damaged (default 16 MiB, or
    // ORBIT_NET_MAX_INFLATE_BYTES).
    static void SetMaxInflateBytes(std::size_t bytes);
    static std::size_t MaxInflateBytes();
    // Read and connect threads started by any client and not yet ended.
    static int LiveThreads();

private:
    void CloseSocket();
    void ConnectLoop(std::shared_ptr<ConnectResult> result, std::shared_ptr<struct AddressList> addresses);
    void StartReceive();
    void ReceiveLoop();
    bool ReadExact(std::uint8_t* out, std::size_t n);  // false: stop requested
    bool Flush();                                      // false: the send failed (logged, socket closed)

    std::string host_;
    int port_;
    int socket_ = -1;
    std::thread recvThread_;
    std::thread connectThread_;
    std::deque<Bytes> recvQueue_;
    mutable std::mutex recvQueueLock_;
    std::unique_ptr<Crypt> crypt_;
    bool compress_;
    std::atomic<bool> stopRecv_{false};
    std::atomic<bool> cancelConnect_{false};
    std::atomic<bool> alive_{false};      // the socket has not been shut down
    std::atomic<bool> connected_{false};  // the connect succeeded
    mutable std::mutex lock_;             // the client lock: socket and thread handles
    std::mutex sendLock_;                 // bytes enciphered but not yet written, in Send order
    Bytes pending_;
    std::size_t pendingSent_ = 0;  // bytes of pending_ already written
};

}  // namespace WrenGame::Network
