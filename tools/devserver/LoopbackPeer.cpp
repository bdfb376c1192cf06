/*
 * Plays the server end of a TCP link for tests and development servers, with one listening socket,
 * one current connection and a thread that polls both. Bytes from the client are deciphered,
 * gathered in an inbox, cut into frames, recorded as packets and handed to the script, whose
 * replies go back through the same framing and cipher. One mutex guards the connection, cipher,
 * inbox, script and records. Scripts run while it is held, so a send made from a script must not
 * take it again. Frames must be enciphered and written under one hold of it, because the client
 * deciphers bytes in arrival order.
 */
#include "tools/devserver/LoopbackPeer.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <utility>

#include "net/TcpClient.h"
#include "tools/devserver/http/HttpTestServer.h"

namespace devserver {

using WrenGame::Network::TcpClient;

namespace {

// Set while this thread runs code under a peer's lock.
thread_local const LoopbackPeer* lockedBy = nullptr;

// Restores the previous mark instead of clearing it, so a RunLocked nested in a script leaves the
// script still marked. Clearing it would make the script's next send wait for a mutex its own
// thread holds.
struct HeldBy {
    const LoopbackPeer* previous;
    explicit HeldBy(const LoopbackPeer* peer) : previous(std::exchange(lockedBy, peer)) {}
    ~HeldBy() { lockedBy = previous; }
};

sockaddr_in Loopback(int port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    return a;
}

// Port 0 lets the kernel choose, so the address is read back with getsockname and the real port
// goes out through `port`. The socket is closed before the throw, so a failed listen leaks no
// descriptor.
int Listen(int backlog, int& port, sockaddr_in a = Loopback(0)) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error("peer: no socket");
    // A restarted server takes its port back while the old connections linger.
    int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    socklen_t n = sizeof a;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd, backlog) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n) != 0) {
        ::close(fd);
        throw std::runtime_error("peer: cannot listen on " + std::string(inet_ntoa(a.sin_addr)) + ":" +
                                 std::to_string(ntohs(a.sin_port)));
    }
    port = ntohs(a.sin_port);
    return fd;
}

sockaddr_in Resolve(const std::string& host, int port) {
    // Checked before the cast to 16 bits below: 65536 would wrap to 0 and quietly ask for a free
    // port.
    if (port < 0 || port > 65535) throw std::runtime_error("peer: no port " + std::to_string(port));
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || found == nullptr) {
        throw std::runtime_error("peer: cannot resolve " + host);
    }
    // Copied out before the list is freed. The AF_INET hint is what makes the cast to sockaddr_in
    // valid.
    sockaddr_in a = *reinterpret_cast<const sockaddr_in*>(found->ai_addr);
    ::freeaddrinfo(found);
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    return a;
}

}  // namespace

LoopbackPeer::LoopbackPeer(Bytes key, Mode mode) : key_(std::move(key)), mode_(mode) {
    listen_ = Listen(mode == Mode::Unresponsive ? 0 : 8, port_);
    if (mode == Mode::Unresponsive) {
        // With a backlog of 0 the queue holds one connection; ours fills it, and the kernel drops
        // the SYNs of every later connect, which stays pending.
        filler_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a = Loopback(port_);
        ::connect(filler_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        return;
    }
    // Started in the body, not the initializer list: thread_ is declared before the mutex, cipher
    // and inbox, and Loop needs them constructed.
    thread_ = std::thread([this] { Loop(); });
}

LoopbackPeer::LoopbackPeer(Bytes key, const std::string& host, int port) : key_(std::move(key)), mode_(Mode::Serve) {
    listen_ = Listen(8, port_, Resolve(host, port));
    thread_ = std::thread([this] { Loop(); });
}

LoopbackPeer::~LoopbackPeer() { Stop(); }

// The order matters. Loop uses listen_ without the lock and takes the mutex on each pass, so the
// thread is joined before the mutex is taken and the sockets closed. A second call finds nothing
// to join and every descriptor at -1, so the destructor may follow an explicit Stop. It must not
// run on the peer's own thread, which cannot join itself.
void LoopbackPeer::Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    std::lock_guard lock(mutex_);
    for (int* fd : {&conn_, &listen_, &filler_}) {
        if (*fd >= 0) ::close(*fd);
        *fd = -1;
    }
}

int LoopbackPeer::ClosedPort() { return HttpTestServer::ClosedPort(); }

void LoopbackPeer::SetScript(Script script) {
    std::lock_guard lock(mutex_);
    script_ = std::move(script);
}

void LoopbackPeer::AckEverything() {
    SetScript([](LoopbackPeer& peer, const Received& packet) {
        // seq_ restarts at 0 with each connection, so the first reply carries 1. Touching it here
        // needs no extra lock, as the script already runs under the mutex.
        peer.SendPacket(1, ++peer.seq_, packet.seq, {});
    });
}

// The caller holds the mutex, since Encrypt moves the keystream on. The prefix is little-endian
// and enciphered with the payload: five bytes without flags start as 05 00 00 00. Only 16 bits
// carry the length, so a payload must stay within 65535 bytes.
Bytes LoopbackPeer::Frame(std::span<const std::uint8_t> payload, std::uint32_t flags) {
    Bytes frame(payload.size() + 4);
    const std::uint32_t prefix = flags | static_cast<std::uint32_t>(payload.size() & 0xFFFF);
    for (int i = 0; i < 4; ++i) frame[i] = static_cast<std::uint8_t>(prefix >> (8 * i));
    std::copy(payload.begin(), payload.end(), frame.begin() + 4);
    if (!key_.empty()) crypt_.Encrypt(frame);
    return frame;
}

void LoopbackPeer::WriteAll(const std::uint8_t* data, std::size_t n, std::size_t segment) {
    if (conn_ < 0) return;
    std::size_t done = 0;
    while (done < n) {
        // With `segment` 3, seven bytes go out as 3, 3 and 1. A segment of 0 offers all that is
        // left, and the loop covers a send that takes only part of it.
        const std::size_t piece = segment > 0 ? std::min(segment, n - done) : n - done;
        ssize_t w = ::send(conn_, data + done, piece, MSG_NOSIGNAL);
        if (w <= 0) return;
        done += static_cast<std::size_t>(w);
        // Separate segments: the client must see them arrive one by one.
        if (segment > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void LoopbackPeer::SendPacket(std::uint16_t id, std::uint16_t seq, std::uint16_t ack, std::span<const std::uint8_t> body) {
    Bytes packet = WrenGame::Network::PacketHead(id, seq, ack).ToArray();
    packet.insert(packet.end(), body.begin(), body.end());
    // The size tested includes the 6-byte head: a 122-byte body makes 128 and goes plain, a
    // 123-byte body makes 129 and is deflated.
    const bool zip = packet.size() > static_cast<std::size_t>(TcpClient::PACKET_ZIP_MIN);
    Bytes payload = zip ? TcpClient::Deflate(packet) : packet;
    SendFrame(payload, zip ? TcpClient::PACKET_ZIP : 0);
}

// std::mutex is not recursive, so a thread that already holds it gets a lock object that owns
// nothing and releases nothing.
std::unique_lock<std::mutex> LoopbackPeer::Guard() const {
    if (lockedBy == this) return std::unique_lock<std::mutex>(mutex_, std::defer_lock);
    return std::unique_lock<std::mutex>(mutex_);
}

void LoopbackPeer::RunLocked(const std::function<void(LoopbackPeer&)>& f) {
    auto lock = Guard();
    // Declared after the lock, so the mark is taken back while the mutex is still held.
    HeldBy held(this);
    f(*this);
}

void LoopbackPeer::SendFrame(std::span<const std::uint8_t> payload, std::uint32_t flags, std::size_t segment) {
    auto lock = Guard();
    Bytes frame = Frame(payload, flags);
    WriteAll(frame.data(), frame.size(), segment);
}

void LoopbackPeer::SendFrames(const std::vector<Bytes>& payloads) {
    auto lock = Guard();
    Bytes all;
    for (const Bytes& p : payloads) {
        Bytes f = Frame(p, 0);
        all.insert(all.end(), f.begin(), f.end());
    }
    WriteAll(all.data(), all.size(), 0);
}

void LoopbackPeer::CloseMidFrame(std::size_t announced, std::size_t sent) {
    std::lock_guard lock(mutex_);
    Bytes payload(announced, 0x5A);
    Bytes frame = Frame(payload, 0);
    // The prefix goes out whole and `sent` counts payload bytes only: 1000 announced and 10 sent
    // puts 14 bytes on the wire. `sent` must not exceed `announced`, the size of the buffer behind
    // it.
    WriteAll(frame.data(), 4 + sent, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (conn_ >= 0) ::close(conn_);
    conn_ = -1;
}

void LoopbackPeer::StallMidFrame(std::size_t announced, std::size_t sent) {
    std::lock_guard lock(mutex_);
    // The cipher advances over the whole frame though only part is sent, so later frames on this
    // connection would no longer decipher.
    Bytes frame = Frame(Bytes(announced, 0x5A), 0);
    WriteAll(frame.data(), 4 + sent, 0);
}

void LoopbackPeer::CloseConnection() {
    auto lock = Guard();
    if (conn_ >= 0) ::close(conn_);
    conn_ = -1;
}

std::vector<LoopbackPeer::Received> LoopbackPeer::Packets() const {
    // Returns a copy, so the caller can walk the records while the peer's thread adds more.
    std::lock_guard lock(mutex_);
    return packets_;
}

void LoopbackPeer::ClearPackets() {
    auto lock = Guard();
    packets_.clear();
}

bool LoopbackPeer::WaitForPackets(std::size_t count, int timeoutMs) const {
    std::unique_lock lock(mutex_);
    // Counts the packets held now, so ClearPackets lowers it, whereas accepted_ only grows. If the
    // count is already there this returns at once.
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return packets_.size() >= count; });
}

bool LoopbackPeer::WaitForAccepted(int count, int timeoutMs) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return accepted_ >= count; });
}

void LoopbackPeer::ReadFrom(int fd) {
    std::uint8_t buffer[4096];
    ssize_t n = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
    std::lock_guard lock(mutex_);
    if (n <= 0) {
        // The comparison guards against another thread having closed the connection since the
        // poll, which would leave conn_ at -1.
        if (n == 0 && conn_ == fd) {
            ::close(conn_);
            conn_ = -1;
        }
        return;
    }
    // The client's stream is one keystream run across all its frames.
    std::span<std::uint8_t> fresh(buffer, static_cast<std::size_t>(n));
    if (!key_.empty()) crypt_.Decrpty(fresh);
    inbox_.insert(inbox_.end(), fresh.begin(), fresh.end());
    for (;;) {
        if (inbox_.size() < 4) return;
        const std::uint32_t prefix = inbox_[0] | (inbox_[1] << 8) | (inbox_[2] << 16) | (static_cast<std::uint32_t>(inbox_[3]) << 24);
        const std::size_t length = prefix & TcpClient::PACKET_MASK;
        // An incomplete frame stays in the inbox for the next read: a prefix announcing 5 bytes
        // needs 9 in all, so 7 wait.
        if (inbox_.size() < 4 + length) return;
        Bytes payload(inbox_.begin() + 4, inbox_.begin() + 4 + static_cast<std::ptrdiff_t>(length));
        inbox_.erase(inbox_.begin(), inbox_.begin() + 4 + static_cast<std::ptrdiff_t>(length));
        try {
            if (prefix & TcpClient::PACKET_ZIP) payload = TcpClient::Inflate(payload);
        } catch (const std::exception&) {
            continue;  // a damaged frame from the client is dropped, as the client does
        }
        // Too short for the head's three 16-bit fields.
        if (payload.size() < 6) continue;
        WrenGame::Network::PacketData data(payload);
        Received packet{data._head->_id, data._head->_seq, data._head->_ack, *data._body};
        packets_.push_back(packet);
        changed_.notify_all();
        if (script_ && !silent_) {
            HeldBy held(this);
            // The script gets the local copy, so it may call ClearPackets without losing the
            // packet it is working on.
            script_(*this, packet);
        }
    }
}

void LoopbackPeer::Loop() {
    while (!stop_) {
        pollfd fds[2] = {{listen_, POLLIN, 0}, {-1, POLLIN, 0}};
        {
            std::lock_guard lock(mutex_);
            // poll skips a negative descriptor, so a paused or missing connection reports no
            // events.
            fds[1].fd = paused_ ? -1 : conn_;
        }
        // The 5 ms timeout bounds how long an idle loop takes to notice stop_, a changed pause or
        // a connection closed elsewhere.
        if (::poll(fds, 2, 5) <= 0) continue;
        if (fds[0].revents & POLLIN) {
            const int fd = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd >= 0) {
                int on = 1;
                ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
                std::lock_guard lock(mutex_);
                // One client at a time: a new connection replaces the old one, and its half-read
                // frame goes with the inbox below.
                if (conn_ >= 0) ::close(conn_);
                conn_ = fd;
                // A new connection: both keystreams start again, as the client re-keys.
                if (!key_.empty()) crypt_.SetKey(key_);
                inbox_.clear();
                seq_ = 0;
                ++accepted_;
                changed_.notify_all();
            }
        }
        if (fds[1].fd >= 0 && (fds[1].revents & (POLLIN | POLLHUP | POLLERR))) ReadFrom(fds[1].fd);
    }
}

}  // namespace devserver
