#pragma once
// A loopback TCP peer that speaks the game framing: the base the development login and game
// servers grow from, and what the transport's tests talk to. It listens on 127.0.0.1 at a port
// the system picks, runs its own thread, and takes the RC4 key as a parameter (the dev server
// passes the client's key setting). Besides answering by script it can misbehave on purpose:
// go silent, close mid-frame, send damaged frames, split frames into 1-byte segments or put two
// frames in one segment, and (Unresponsive) never let a connect complete.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "net/PacketData.h"
#include "net/RC4.h"

namespace devserver {

using WrenGame::Network::Bytes;

class LoopbackPeer {
public:
    enum class Mode {
        Serve,         // accept, read, and answer by script
        Unresponsive,  // the accept queue is kept full: connects stay pending
    };
    struct Received {
        std::uint16_t id, seq, ack;
        Bytes body;
    };
    // Called on the peer's thread for every packet the client sends.
    using Script = std::function<void(LoopbackPeer& peer, const Received& packet)>;

    // An empty key speaks the framing in the clear.
    explicit LoopbackPeer(Bytes key, Mode mode = Mode::Serve);
    // Serves at a given address: `host` an IPv4 address or a name that resolves to one, `port` 0
    // for a free one. Throws std::runtime_error when it cannot listen there.
    LoopbackPeer(Bytes key, const std::string& host, int port);
    ~LoopbackPeer();
    LoopbackPeer(const LoopbackPeer&) = delete;
    LoopbackPeer& operator=(const LoopbackPeer&) = delete;

    int port() const { return port_; }
    // A loopback port nothing listens on: connects are refused.
    static int ClosedPort();

    void SetScript(Script script);
    // Answers every packet with an empty ping reply (id 1) acknowledging its sequence number.
    void AckEverything();
    // Stops answering; packets are still read and recorded.
    void SetSilent(bool silent) { silent_ = silent; }
    // Stops reading the connection (the client's sends back up in the socket buffers) and resumes.
    void SetReading(bool reading) { paused_ = !reading; }

    // Sends one packet framed as the client frames (deflated above 128 bytes, enciphered).
    void SendPacket(std::uint16_t id, std::uint16_t seq, std::uint16_t ack, std::span<const std::uint8_t> body);
    // One frame around an explicit payload and prefix flags, enciphered; `segment` > 0 writes it
    // in pieces of that many bytes.
    void SendFrame(std::span<const std::uint8_t> payload, std::uint32_t flags, std::size_t segment = 0);
    // Several frames (plain payloads) in one write.
    void SendFrames(const std::vector<Bytes>& payloads);
    // Announces a payload of `announced` bytes, sends `sent` of them and closes, or stays open.
    void CloseMidFrame(std::size_t announced, std::size_t sent);
    void StallMidFrame(std::size_t announced, std::size_t sent);
    // Closes the current connection.
    void CloseConnection();
    // Runs `f` under the peer's lock, as a script runs: what it sends goes out in order with what
    // the script sends, and it may call the sending and closing operations.
    void RunLocked(const std::function<void(LoopbackPeer&)>& f);

    // Packets received so far (all connections), and waiting for a count of them (real time).
    std::vector<Received> Packets() const;
    // Forgets the packets received so far (a long-running server's records).
    void ClearPackets();
    bool WaitForPackets(std::size_t count, int timeoutMs = 2000) const;
    int Accepted() const { return accepted_.load(); }
    bool WaitForAccepted(int count, int timeoutMs = 2000) const;

    void Stop();

private:
    void Loop();
    void ReadFrom(int fd);
    void WriteAll(const std::uint8_t* data, std::size_t n, std::size_t segment);
    Bytes Frame(std::span<const std::uint8_t> payload, std::uint32_t flags);
    // The peer's lock, unless this thread holds it already (a script, RunLocked).
    std::unique_lock<std::mutex> Guard() const;

    Bytes key_;
    Mode mode_;
    int listen_ = -1;
    int filler_ = -1;
    int conn_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> silent_{false};
    std::atomic<bool> paused_{false};
    std::atomic<int> accepted_{0};

    mutable std::mutex mutex_;  // connection, cipher, script and records
    mutable std::condition_variable changed_;
    WrenGame::Network::Crypt crypt_;
    Bytes inbox_;  // deciphered bytes not yet cut into frames
    Script script_;
    std::uint16_t seq_ = 0;
    std::vector<Received> packets_;
};

}  // namespace devserver
