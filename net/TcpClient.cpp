/*
 * Runs one TCP connection with up to two background threads: ConnectLoop tries the resolved
 * addresses and on success starts ReceiveLoop, which cuts the stream into packets for
 * DequeuePacket. Send enciphers on the caller's thread, writes what the socket takes and leaves
 * the rest in pending_ for the read thread. CloseSocket only shuts the connection down, so the
 * read thread may call it; Close also joins the threads and closes the descriptor. Where locks
 * nest, sendLock_ is taken before lock_, never after it. The key must be set before connecting,
 * because the read thread uses crypt_ without a lock.
 */
#include "net/TcpClient.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "base/Format.h"
#include "engine/core/Debug.h"

namespace WrenGame::Network {

namespace {

constexpr int kBufferSize = 1024;
// Waits are cut into slices of this length so that the stop and cancel flags are looked at
// regularly.
constexpr int kPollMs = 5;

std::atomic<int> liveThreads{0};

// A thread counts from the moment it is started, not from when it first runs, so a thread the
// machine has not scheduled yet is still live to whoever asks.
template <class F>
std::thread StartCounted(F&& body) {
    ++liveThreads;
    try {
        // The count drops after body has returned but before the thread ends, so a joined thread
        // is no longer counted.
        return std::thread([body = std::forward<F>(body)]() mutable {
            body();
            --liveThreads;
        });
    } catch (...) {
        // No thread came into being, so nothing else would take the count back.
        --liveThreads;
        throw;
    }
}

std::size_t DefaultInflateCap() {
    if (const char* v = std::getenv("ORBIT_NET_MAX_INFLATE_BYTES")) {
        char* end = nullptr;
        unsigned long long n = std::strtoull(v, &end, 10);
        // The whole text must be a positive decimal number: 1048576 is taken, while 12x, 0 and an
        // empty value fall through to 16777216.
        if (end != v && *end == '\0' && n > 0) return static_cast<std::size_t>(n);
    }
    return 16u << 20;
}
std::atomic<std::size_t>& InflateCap() {
    // The environment is read once, on first use; after that only SetMaxInflateBytes changes the
    // cap.
    static std::atomic<std::size_t> cap{DefaultInflateCap()};
    return cap;
}

std::string SocketError(int code) { return base::Format("SocketException ({0}): {1}", code, std::strerror(code)); }

}  // namespace

struct AddressList {
    std::vector<sockaddr_storage> addresses;
    std::vector<socklen_t> lengths;
};

namespace {
// A non-blocking stream socket with the no-delay option, or -1 with errno set.
int OpenSocket(int family) {
    const int fd = ::socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_TCP);
    if (fd < 0) return -1;
    int on = 1;
    if (setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on) != 0) {
        // close may overwrite errno, which the caller goes on to report.
        const int code = errno;
        ::close(fd);
        errno = code;
        return -1;
    }
    return fd;
}
}  // namespace

// ---- pending connect

void ConnectResult::Complete() {
    {
        // Set under the mutex: a waiter that has just found the flag false but is not yet asleep
        // would otherwise miss the notification.
        std::lock_guard lock(mutex_);
        completed_ = true;
    }
    done_.notify_all();
}

void ConnectResult::Wait() const {
    std::unique_lock lock(mutex_);
    // The predicate makes a late caller return at once and sends a spurious wakeup back to sleep.
    done_.wait(lock, [this] { return completed_.load(); });
}

// ---- codec

Bytes TcpClient::Deflate(std::span<const std::uint8_t> data) {
    z_stream z{};
    if (deflateInit(&z, 6) != Z_OK) throw std::runtime_error("deflateInit failed");
    Bytes out;
    std::uint8_t buffer[kBufferSize];
    z.next_in = const_cast<Bytef*>(data.data());
    z.avail_in = static_cast<uInt>(data.size());
    int rc;
    do {
        z.next_out = buffer;
        z.avail_out = kBufferSize;
        // All input is present from the start, hence Z_FINISH on every call. Z_OK means the buffer
        // filled up and another round is needed; Z_STREAM_END means the trailer has been written.
        rc = deflate(&z, Z_FINISH);
        out.insert(out.end(), buffer, buffer + (kBufferSize - z.avail_out));
    } while (rc == Z_OK || (rc == Z_BUF_ERROR && z.avail_out == 0));
    deflateEnd(&z);
    if (rc != Z_STREAM_END) throw std::runtime_error("deflate failed");
    return out;
}

Bytes TcpClient::Inflate(std::span<const std::uint8_t> data) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK) throw std::runtime_error("inflateInit failed");
    const std::size_t cap = MaxInflateBytes();
    Bytes out;
    std::uint8_t buffer[kBufferSize];
    z.next_in = const_cast<Bytef*>(data.data());
    z.avail_in = static_cast<uInt>(data.size());
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        z.next_out = buffer;
        z.avail_out = kBufferSize;
        rc = inflate(&z, Z_NO_FLUSH);
        // Empty or truncated input ends up as an error too, since zlib can make no progress
        // without reaching the end of the stream.
        if (rc != Z_OK && rc != Z_STREAM_END) {
            std::string msg = z.msg ? z.msg : "incomplete stream";
            inflateEnd(&z);
            throw std::runtime_error("InvalidDataException: " + msg);
        }
        const std::size_t produced = kBufferSize - z.avail_out;
        // Checked before the append, so out never grows past the cap; output of exactly cap bytes
        // is accepted.
        if (out.size() + produced > cap) {
            inflateEnd(&z);
            throw std::runtime_error(base::Format("InvalidDataException: inflated packet passes {0} bytes", cap));
        }
        out.insert(out.end(), buffer, buffer + produced);
        if (rc == Z_OK && produced == 0 && z.avail_in == 0) {
            inflateEnd(&z);
            throw std::runtime_error("InvalidDataException: incomplete stream");
        }
    }
    inflateEnd(&z);
    return out;
}

std::optional<Bytes> TcpClient::BuildFrame(std::span<const std::uint8_t> packet, bool compress, Crypt* crypt) {
    // A packet of 128 bytes goes out plain, one of 129 is deflated. The choice rests on the size
    // alone: the deflated form is used even if it turns out longer.
    const bool zip = compress && packet.size() > static_cast<std::size_t>(PACKET_ZIP_MIN);
    Bytes deflated;
    if (zip) deflated = Deflate(packet);
    std::span<const std::uint8_t> payload = zip ? std::span<const std::uint8_t>(deflated) : packet;
    if (payload.size() > PACKET_MASK) {
        // A cut length would desynchronise the peer; refusing before enciphering keeps the
        // keystream in step.
        engine::Debug::LogError(base::Format("Packet too large to send: payload of {0} bytes passes {1}", payload.size(), PACKET_MASK));
        return std::nullopt;
    }
    // A plain payload of 5 bytes gives the prefix bytes 05 00 00 00; a deflated one of 300 bytes
    // gives 0x4000012C, sent as 2C 01 00 40.
    const std::uint32_t prefix = (zip ? PACKET_ZIP : 0) | static_cast<std::uint32_t>(payload.size());
    Bytes frame(payload.size() + PH_LEN);
    for (int i = 0; i < 4; ++i) frame[i] = static_cast<std::uint8_t>(prefix >> (8 * i));
    std::copy(payload.begin(), payload.end(), frame.begin() + PH_LEN);
    // One run over prefix and payload; the receiver may still decipher 4 bytes first and the rest
    // later, as the keystream carries on between calls.
    if (crypt) crypt->Encrypt(frame);
    return frame;
}

Bytes TcpClient::DecodePayload(std::uint32_t prefix, Bytes payload, Crypt* crypt) {
    // Deciphering comes before Inflate can throw, so even a damaged payload moves the keystream by
    // its full length and the next frame stays in step.
    if (crypt) crypt->Decrpty(payload);
    if (prefix & PACKET_ZIP) return Inflate(payload);
    return payload;
}

void TcpClient::SetMaxInflateBytes(std::size_t bytes) { InflateCap() = bytes; }
std::size_t TcpClient::MaxInflateBytes() { return InflateCap(); }
int TcpClient::LiveThreads() { return liveThreads.load(); }

// ---- connection

TcpClient::TcpClient(std::string host, int port, bool compress) : host_(std::move(host)), port_(port), compress_(compress) {}

TcpClient::~TcpClient() { Close(); }

void TcpClient::SetKey(std::span<const std::uint8_t> key) {
    // Until the first key crypt_ is null and frames travel in the clear. Neither ConnectAsync nor
    // Close touches it, so keystreams restart only here.
    if (!crypt_) crypt_ = std::make_unique<Crypt>();
    crypt_->SetKey(key);
}

bool TcpClient::Connect() {
    auto result = ConnectAsync();
    if (!result) return false;
    result->Wait();
    // ConnectLoop sets connected_ before it completes the result, so after Wait the flag already
    // tells the outcome.
    if (Connected()) return true;
    Close();  // the completion has logged why
    return false;
}

std::shared_ptr<ConnectResult> TcpClient::ConnectAsync() {
    // Ends the threads of an earlier connection first, so that the flags can be reset below
    // without a running thread seeing them change.
    Close();
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port_);
    // The name lookup runs on the calling thread and can block it; only the connect itself is
    // asynchronous.
    if (int rc = getaddrinfo(host_.c_str(), service.c_str(), &hints, &found); rc != 0 || found == nullptr) {
        engine::Debug::Log(base::Format("SocketException: {0} ({1})", rc != 0 ? gai_strerror(rc) : "no address", host_));
        return nullptr;
    }
    // The whole list is tried in the name service's order: the socket is made for the first
    // address, and each later address gets a fresh one of its own family.
    auto addresses = std::make_shared<AddressList>();
    // The addresses are copied because the list is freed before the connect thread uses them.
    for (addrinfo* a = found; a != nullptr; a = a->ai_next) {
        sockaddr_storage s{};
        std::memcpy(&s, a->ai_addr, a->ai_addrlen);
        addresses->addresses.push_back(s);
        addresses->lengths.push_back(a->ai_addrlen);
    }
    const int family = found->ai_family;
    freeaddrinfo(found);

    const int fd = OpenSocket(family);
    if (fd < 0) {
        engine::Debug::Log(SocketError(errno));
        return nullptr;
    }
    auto result = std::make_shared<ConnectResult>();
    std::lock_guard lock(lock_);
    socket_ = fd;
    alive_ = true;
    connected_ = false;
    cancelConnect_ = false;
    stopRecv_ = true;
    connectThread_ = StartCounted([this, result, addresses] { ConnectLoop(result, addresses); });
    return result;
}

void TcpClient::ConnectLoop(std::shared_ptr<ConnectResult> result, std::shared_ptr<AddressList> addresses) {
    int fd = socket_;  // only this thread changes it until the connect is over; Close joins first
    // Reported when a cancel comes before the first attempt.
    int error = ECONNREFUSED;
    for (std::size_t i = 0; i < addresses->addresses.size() && !cancelConnect_; ++i) {
        const auto* address = reinterpret_cast<const sockaddr*>(&addresses->addresses[i]);
        if (i > 0) {
            // A failed connect leaves the socket unusable: the next address gets a fresh one.
            const int next = OpenSocket(address->sa_family);
            if (next < 0) {
                error = errno;
                continue;
            }
            std::lock_guard lock(lock_);
            // Close sets the flag under this same lock, so it either stops the swap here or finds
            // the new descriptor in socket_ and shuts that one down.
            if (cancelConnect_) {
                ::close(next);
                break;
            }
            ::close(socket_);
            socket_ = fd = next;
        }
        if (::connect(fd, address, addresses->lengths[i]) == 0) {
            error = 0;
            break;
        }
        error = errno;
        // An immediate failure moves on to the next address; EINPROGRESS means the non-blocking
        // connect is still under way.
        if (error != EINPROGRESS) continue;
        // There is no time limit of its own here: the wait ends when the system reports a result
        // or Close cancels. The cancel is tested before the result because Close's shutdown can
        // itself wake the poll.
        for (;;) {
            pollfd p{fd, POLLOUT, 0};
            int n = ::poll(&p, 1, kPollMs);
            if (cancelConnect_) {
                error = ECANCELED;
                break;
            }
            if (n > 0) {
                socklen_t len = sizeof error;
                // Writable only means the attempt is over; SO_ERROR holds its outcome, with 0 for
                // success.
                if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &len) != 0) error = errno;
                break;
            }
        }
        if (error == 0 || error == ECANCELED) break;
    }
    {
        std::lock_guard lock(lock_);
        // Tested again under the lock: a Close that came after the successful connect must not
        // find a read thread being started behind its back.
        if (error == 0 && !cancelConnect_ && alive_) {
            connected_ = true;
            StartReceive();
        } else if (error == 0) {
            error = ECANCELED;
        }
    }
    if (error != 0)
        engine::Debug::Log(base::Format("{0} at {1}:{2}", SocketError(error == ECANCELED ? ECONNABORTED : error), host_, port_));
    // Comes last, so whoever wakes from Wait sees the final flags and, on success, a read thread
    // already started.
    result->Complete();
}

void TcpClient::StartReceive() {
    // The caller holds lock_, which guards recvThread_. The flag is cleared before the start, or
    // the new thread could leave its loop at once.
    stopRecv_ = false;
    recvThread_ = StartCounted([this] { ReceiveLoop(); });
}

void TcpClient::CloseSocket() {
    std::lock_guard lock(lock_);
    // The descriptor itself is closed only by Close, after every thread that reads it has ended,
    // so no thread ever touches a number the system has handed out again.
    if (socket_ >= 0 && alive_) ::shutdown(socket_, SHUT_RDWR);
    alive_ = false;
    connected_ = false;
}

void TcpClient::Close() {
    std::thread reader, connector;
    {
        std::lock_guard lock(lock_);
        // A second Close, or one before any connect, ends here; pending_ is then empty, as Send
        // stores nothing while alive_ is false.
        if (socket_ < 0) return;
        stopRecv_ = true;
        cancelConnect_ = true;
        if (alive_) ::shutdown(socket_, SHUT_RDWR);
        alive_ = false;
        connected_ = false;
        connector = std::move(connectThread_);
    }
    // Joined without the lock, which ConnectLoop needs in order to finish. The reader's handle is
    // fetched only afterwards, because until then the connect thread might still create it.
    if (connector.joinable()) connector.join();
    {
        std::lock_guard lock(lock_);
        reader = std::move(recvThread_);
    }
    if (reader.joinable()) reader.join();
    {
        std::lock_guard lock(lock_);
        ::close(socket_);
        socket_ = -1;
    }
    // lock_ has been released by now; holding both in this order could deadlock with Flush, which
    // calls CloseSocket under sendLock_.
    std::lock_guard sendLock(sendLock_);
    pending_.clear();
    pendingSent_ = 0;
}

bool TcpClient::Connected() const { return alive_ && connected_; }

void TcpClient::Send(std::span<const std::uint8_t> packet) {
    // Held from enciphering to queuing, so frames of concurrent senders reach the wire in the
    // order their keystream bytes were used.
    std::lock_guard sendLock(sendLock_);
    // Built and enciphered even without a socket: the send keystream advances for a dropped frame.
    auto frame = BuildFrame(packet, compress_, crypt_.get());
    // alive_ is already true while the connect is running: frames sent then collect in pending_,
    // and the read thread writes them on its first pass.
    if (!frame || !alive_) return;
    pending_.insert(pending_.end(), frame->begin(), frame->end());
    if (connected_) Flush();
}

bool TcpClient::Flush() {
    // Caller holds sendLock_. Writes what the socket takes now and keeps the rest, in order.
    while (pendingSent_ < pending_.size()) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error code instead of a
        // SIGPIPE, which would by default end the process.
        ssize_t n = ::send(socket_, pending_.data() + pendingSent_, pending_.size() - pendingSent_, MSG_DONTWAIT | MSG_NOSIGNAL);
        if (n > 0) {
            pendingSent_ += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        // Saved first, since the calls that follow may change errno.
        const int code = errno;
        pending_.clear();
        pendingSent_ = 0;
        engine::Debug::Log(SocketError(code));
        CloseSocket();
        return false;
    }
    // Written bytes leave the buffer in bulk, so a long backlog is not moved on every write.
    if (pendingSent_ == pending_.size()) {
        pending_.clear();
        pendingSent_ = 0;
    } else if (pendingSent_ > pending_.size() / 2) {
        // With 1000 bytes pending, 600 written bytes are cut off and 400 move to the front; after
        // only 400 written, everything stays in place until a later call.
        pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(pendingSent_));
        pendingSent_ = 0;
    }
    return true;
}

std::optional<Bytes> TcpClient::DequeuePacket() {
    std::lock_guard lock(recvQueueLock_);
    if (recvQueue_.empty()) return std::nullopt;
    Bytes packet = std::move(recvQueue_.front());
    recvQueue_.pop_front();
    return packet;
}

std::size_t TcpClient::QueuedPackets() const {
    std::lock_guard lock(recvQueueLock_);
    return recvQueue_.size();
}

namespace {
struct PeerClosed {};
}  // namespace

bool TcpClient::ReadExact(std::uint8_t* out, std::size_t n) {
    std::size_t got = 0;
    while (got < n) {
        // Never blocks, so the loop can wait in short polls instead and notice a stop even when
        // the peer falls silent in the middle of a frame.
        ssize_t r = ::recv(socket_, out + got, n - got, MSG_DONTWAIT);
        if (r > 0) {
            got += static_cast<std::size_t>(r);
            continue;
        }
        if (r == 0) throw PeerClosed{};
        if (errno == EINTR) continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) throw std::runtime_error(SocketError(errno));
        // Looked at only once the socket has nothing more to give. A partly read frame is then
        // abandoned, as the caller returns.
        if (stopRecv_) return false;
        pollfd p{socket_, POLLIN, 0};
        ::poll(&p, 1, kPollMs);
    }
    return true;
}

void TcpClient::ReceiveLoop() {
    while (!stopRecv_) {
        if (!alive_) return;
        try {
            {
                // Sends what an earlier Send could not write. The lock is confined to this block,
                // so senders are not held up while a frame is read.
                std::lock_guard sendLock(sendLock_);
                if (pendingSent_ < pending_.size() && !Flush()) return;
            }
            pollfd p{socket_, POLLIN, 0};
            // Returns at once; the pause between passes is the sleep at the end of the loop, and
            // each pass takes at most one frame.
            const int ready = ::poll(&p, 1, 0);
            if (ready > 0 && (p.revents & POLLIN)) {
                int available = 0;
                ::ioctl(socket_, FIONREAD, &available);
                // Readable with no bytes waiting is how the end of the stream shows itself.
                if (available == 0) throw PeerClosed{};
                std::uint8_t prefixBytes[PH_LEN];
                if (!ReadExact(prefixBytes, PH_LEN)) return;
                // The length is unreadable until deciphered, so the prefix goes through the cipher
                // alone and DecodePayload continues the same keystream.
                if (crypt_) crypt_->Decrpty(prefixBytes);
                // The top byte is widened to unsigned before the shift, since 24 places could
                // carry it into the sign bit of an int.
                const std::uint32_t prefix = prefixBytes[0] | (prefixBytes[1] << 8) | (prefixBytes[2] << 16) |
                                             (static_cast<std::uint32_t>(prefixBytes[3]) << 24);
                // The mask limits this to 65535 bytes. A plain frame of length 0 is valid and
                // queues an empty packet.
                Bytes payload(prefix & PACKET_MASK);
                if (!payload.empty() && !ReadExact(payload.data(), payload.size())) return;
                payload = DecodePayload(prefix, std::move(payload), crypt_.get());
                std::lock_guard lock(recvQueueLock_);
                recvQueue_.push_back(std::move(payload));
            } else if (ready > 0 && (p.revents & (POLLERR | POLLHUP | POLLNVAL))) {
                engine::Debug::Log("SelectError Close Socket");
                CloseSocket();
                return;
            }
        } catch (const PeerClosed&) {
            if (stopRecv_) return;  // our own Close shut the socket down
            engine::Debug::Log("Close Socket");
            CloseSocket();
            return;
        } catch (const std::exception& e) {
            // After a damaged payload the loop goes on: the frame was read and deciphered in full,
            // so the next prefix is found where it should be.
            engine::Debug::Log(e.what());
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
    }
}

}  // namespace WrenGame::Network
