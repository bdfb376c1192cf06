/*
 * Keeps one server connection and the numbering that lets unacknowledged messages be sent again.
 * Sends get a sequence number and the last received one as acknowledgement, and those marked keep
 * stay queued until a received packet covers them. Update pulls packets from the client,
 * OnPacketReceived does the bookkeeping and then dispatches. The connect routines watch their
 * client through a weak pointer and recheck it after each suspension, since Close or another Open
 * may have replaced it.
 */
#include "net/Net.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <stdexcept>

#include "base/Format.h"
#include "base/Random.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "net/PacketHandler.h"
#include "net/ProtoSerializer.h"
#include "net/TcpClient.h"
#include "net/TcpClientConnector.h"
#include "net/TcpClientHeartBeat.h"

using namespace WrenGame::Network;

namespace {

// The key the existing servers were built with.
constexpr std::uint8_t kDefaultCipherKey[8] = {'O', 'r', 'b', '!', 'N', 'e', 't', '7'};

struct CipherSetting {
    std::mutex mutex;
    Bytes key;
    CipherSetting() {
        // An unset or empty variable selects the default, so the key starts out non-empty, as
        // SetCipherKey also demands.
        if (const char* k = std::getenv("ORBIT_NET_CIPHER_KEY"); k != nullptr && *k != '\0')
            key.assign(k, k + std::strlen(k));
        else
            key.assign(std::begin(kDefaultCipherKey), std::end(kDefaultCipherKey));
    }
};
CipherSetting& Cipher() {
    static CipherSetting s;
    return s;
}

engine::Ref<Net>& InstanceRef() {
    static engine::Ref<Net> instance;
    return instance;
}

// The whole text must be a number from 1 to 65535. "80x" fails because parsing stops before the
// end, "70000" because of the range.
bool ParsePort(std::string_view text, int& port) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), port);
    return ec == std::errc() && end == text.data() + text.size() && port > 0 && port <= 65535;
}

}  // namespace

// The key is copied once here, so a later SetCipherKey affects only instances constructed after
// it.
Net::Net() : cipherKey(CipherKey()) {}
Net::~Net() { CloseClient(); }

void Net::SetCipherKey(std::span<const std::uint8_t> key) {
    if (key.empty()) throw std::invalid_argument("the cipher key must not be empty");
    std::lock_guard lock(Cipher().mutex);
    Cipher().key.assign(key.begin(), key.end());
}

Bytes Net::CipherKey() {
    std::lock_guard lock(Cipher().mutex);
    return Cipher().key;
}

Net* Net::Existing() { return InstanceRef().get(); }

Net* Net::Instance() {
    if (Net* net = InstanceRef().get()) return net;
    Net* net = engine::Object::FindObjectOfType<Net>();
    if (net == nullptr) {
        auto* go = engine::GameObject::Create("Net");
        net = go->AddComponent<Net>();
        engine::Object::DontDestroyOnLoad(go);
    }
    // Remembered for the next call. Once that component is destroyed the reference reads as null,
    // and the search starts again.
    InstanceRef() = net;
    return net;
}

std::shared_ptr<TcpClient> Net::Replace(std::string host, int port) {
    // Close also clears the kept packets and both sequence numbers, so a new client that replaces
    // another starts numbering from zero.
    if (client) Close();
    client = std::make_shared<TcpClient>(std::move(host), port, true);
    return client;
}

engine::Routine Net::Open(std::string host, int port) {
    // Watched, not owned: a Close in a later frame frees the client and ends the attempts.
    const std::weak_ptr<TcpClient> made = Replace(std::move(host), port);
    co_await ConnectHeld(made);
}

engine::Routine Net::Open(std::vector<std::string>& urls) {
    auto& random = base::Random::Default();
    const int count = static_cast<int>(urls.size());
    // Each position swaps with a random one from itself to the end: with three entries, i = 0
    // draws from 0 to 2 and i = 1 from 1 to 2. This function is no coroutine, so the order is
    // fixed on return, and OpenList works on its own copy.
    for (int i = 0; i < count - 1; ++i) std::swap(urls[i], urls[random.Next(i, count)]);
    return OpenList(urls);
}

engine::Routine Net::OpenList(std::vector<std::string> urls) {
    const engine::Ref<Net> self(this);
    std::weak_ptr<TcpClient> mine;  // at function scope: it lives across the suspension
    for (const std::string& url : urls) {
        engine::Debug::Log(base::Format("服务器[{0}]连接中...", url));
        // The last colon splits the entry: "a:b:0" gives host "a:b" and port 0, which ParsePort
        // rejects.
        const std::size_t colon = url.rfind(':');
        int port = 0;
        if (colon == std::string::npos || !ParsePort(std::string_view(url).substr(colon + 1), port)) {
            engine::Debug::LogError(base::Format("[Net] server entry [{0}] skipped: host:port expected", url));
            Close();
            // Close returns early when there is no client, so the flag is cleared here as well.
            connected_ = false;
            continue;
        }
        mine = Replace(url.substr(0, colon), port);
        co_await ConnectHeld(mine);
        // Closed or replaced meanwhile: whoever did it owns the connection now.
        if (!self || !IsCurrent(mine)) co_return;
        if (connected_) co_return;
    }
}

engine::Routine Net::Connect() {
    const std::weak_ptr<TcpClient> current = client;
    co_await ConnectHeld(current);
}

// The null test matters: without it an empty client would equal an expired pointer and a closed
// connection would pass as current.
bool Net::IsCurrent(const std::weak_ptr<TcpClient>& held) const { return client && client == held.lock(); }

engine::Routine Net::ConnectHeld(std::weak_ptr<TcpClient> held) {
    // Only watched across the frames: a client closed meanwhile must be free to go.
    if (auto c = held.lock()) {
        // The key is set before the first attempt. The strong pointer ends with this if statement,
        // so it does not keep the client alive during the wait.
        c->SetKey(cipherKey);
    } else {
        co_return;
    }
    const engine::Ref<Net> self(this);
    TcpClientConnector connector(held);
    co_await connector.Connect();
    // The result is dropped if the client changed meanwhile; otherwise an old attempt could
    // overwrite the state of its successor.
    if (self && IsCurrent(held)) connected_ = connector.Connected();
}

void Net::CloseClient() {
    if (client) client->Close();
    client.reset();
}

// Resets everything tied to the connection, but waitRestore and useReverifyingSeq keep their
// values across it.
void Net::Close() {
    if (!client) return;
    CloseClient();
    CloseHeartBeat();
    keepQueue.clear();
    sendSeq = 0;
    recvSeq = 0;
    connected_ = false;
}

// Unlike Close, this keeps the client, the counters and the kept packets, so Connect can reuse the
// client and RetransCmd can resend.
void Net::Disconnect() {
    if (client) client->Close();
}

void Net::StartHeartBeat() {
    if (heartBeat) heartBeat->Close();
    heartBeat = std::make_shared<TcpClientHeartBeat>();
    StartCoroutine(heartBeat->Start());
}

void Net::CloseHeartBeat() {
    if (heartBeat) heartBeat->Close();
    heartBeat.reset();
}

void Net::SendMessage(std::uint16_t id, const google::protobuf::Message& message, bool keep) {
    // In reverifying mode every message carries 1 and the counter stands still. Otherwise the
    // counter is raised first, so the first message is 1, and 65535 is followed by 0.
    const std::uint16_t seq = useReverifyingSeq ? 1 : ++sendSeq;
    auto head = std::make_shared<PacketHead>(id, seq, recvSeq);
    auto body = ProtoSerializer::SerializeMessage(message);
    if (!body) throw std::runtime_error(base::Format("message {0} cannot be encoded", id));
    PacketData packet(std::move(head), std::make_shared<const Bytes>(std::move(*body)));
    SendRaw(packet.ToArray());
    // Kept even when there is no client and SendRaw sent nothing; RetransCmd can still deliver it
    // later.
    if (keep) keepQueue.push_back(std::move(packet));
}

void Net::SendRaw(const Bytes& bytes) {
    if (heartBeat) heartBeat->OnSendPacket();
    if (client) client->Send(bytes);
}

// Sends the kept packets again, oldest first, under fresh numbers: with the counter at 3, packets
// 1, 2, 3 become 4, 5, 6. The heads are rewritten inside the queue, so later acknowledgements
// match the new numbers.
void Net::RetransCmd() {
    for (PacketData& packet : keepQueue) {
        packet._head->_seq = ++sendSeq;
        packet._head->_ack = recvSeq;
        SendRaw(packet.ToArray());
    }
}

void Net::OnPacketReceived(const PacketData& packet) {
    const std::uint16_t seq = packet._head->_seq, ack = packet._head->_ack, id = packet._head->_id;
    // The first packet after ResetSeqAndWaitRestore sets the counter to what the server has
    // acknowledged: with ack 40 the next message is 41.
    if (waitRestore) {
        waitRestore = false;
        sendSeq = ack;
    }
    recvSeq = seq;
    while (!keepQueue.empty()) {
        const std::uint16_t s = keepQueue.front()._head->_seq;
        // Example: ack 3 against kept 65530 differs by 65527, so the comparison flips and the
        // packet counts as acknowledged; ack 65530 against kept 3 does not.
        const int d = static_cast<int>(ack) - static_cast<int>(s);
        // Within half the number space the plain order holds; beyond it one side has wrapped.
        const bool acknowledged = (d < 0 ? -d : d) < 32768 ? ack >= s : ack <= s;
        if (!acknowledged) break;
        keepQueue.pop_front();
    }
    // Dispatch comes last, so a handler that sends already uses the new recvSeq and a trimmed
    // queue.
    PacketHandlerFactory::Process(id, *packet._body);
}

void Net::Update() {
    if (!client) return;
    // The client is tested on every pass because a handler may call Close.
    while (client) {
        auto payload = client->DequeuePacket();
        if (!payload) break;
        // Counted before parsing, so a malformed packet still registers with the heartbeat.
        if (heartBeat) heartBeat->OnRecvPacket();
        std::unique_ptr<PacketData> packet;
        try {
            packet = std::make_unique<PacketData>(*payload);
        } catch (const std::exception& e) {
            // The rest waits for the next frame, and so does the disconnection check.
            engine::Debug::LogError(base::Format("[Net] dropped a packet of {0} bytes: {1}", payload->size(), e.what()));
            return;
        }
        OnPacketReceived(*packet);
    }
    // Checked after the drain, so packets already queued are handled before the loss is announced.
    if (client && connected_ && !client->Connected()) {
        // Cleared before the event, so the loss is raised once and a handler that reconnects does
        // not have its result overwritten.
        connected_ = false;
        if (!OnDisconnectHandler.Empty()) OnDisconnectHandler.Raise();
    }
}
