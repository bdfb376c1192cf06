#pragma once
// The client's one network manager: a component on its own engine object "Net" that lives for
// the whole process. It owns the TCP client of the current server, the heartbeat, the sequence
// and acknowledgement state and the queue of kept packets; it drains received packets once a
// frame on the main thread and announces a lost connection through OnDisconnectHandler, once.
#include <google/protobuf/message.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "base/Event.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "net/PacketData.h"

namespace WrenGame::Network {
class TcpClient;
class TcpClientHeartBeat;
}  // namespace WrenGame::Network

class Net : public engine::Behaviour {
public:
    Net();
    ~Net() override;

    // The live instance, found in the scenes or created on an object "Net" kept across scene
    // changes.
    static Net* Instance();
    // The live instance or none; never creates one.
    static Net* Existing();

    // The shared RC4 key of every login and game server: a setting (ORBIT_NET_CIPHER_KEY, its
    // bytes taken as they are) with the built-in key as its default. Never logged.
    static void SetCipherKey(std::span<const std::uint8_t> key);
    static WrenGame::Network::Bytes CipherKey();

    // Routines: the caller runs them to their end and then reads Connected(). A Close, or an Open
    // that replaces the client, in any frame while one runs ends it at its next step without a
    // further attempt and without touching the state of the connection that replaced it.
    engine::Routine Open(std::string host, int port);
    // Shuffles `urls` in place now (base::Random), then tries the entries "host:port" in that
    // order; an entry without a colon or with a bad port is logged and counts as a failed attempt.
    engine::Routine Open(std::vector<std::string>& urls);
    engine::Routine Connect();
    bool Connected() const { return connected_; }
    void Close();
    void Disconnect();
    void StartHeartBeat();
    void CloseHeartBeat();

    template <class T>
    void Send(std::uint16_t id, const T& message, bool keep) {
        SendMessage(id, message, keep);
    }
    // Throws std::runtime_error when the body cannot be encoded (its sequence number stays used).
    void SendMessage(std::uint16_t id, const google::protobuf::Message& message, bool keep);
    void RetransCmd();
    void ResetSeqAndWaitRestore() { waitRestore = true; }
    void SetUseReverifyingSeq(bool on) { useReverifyingSeq = on; }

    base::Event<> OnDisconnectHandler;

    // The per-frame drain and disconnection check.
    void Update() override;
    void OnDestroy() override { Close(); }

    // The bookkeeping of one received packet, then its dispatch.
    void OnPacketReceived(const WrenGame::Network::PacketData& packet);

    // State, for the login flow's checks and for tests.
    std::uint16_t SendSeq() const { return sendSeq; }
    std::uint16_t RecvSeq() const { return recvSeq; }
    bool WaitRestore() const { return waitRestore; }
    const std::deque<WrenGame::Network::PacketData>& KeepQueue() const { return keepQueue; }
    WrenGame::Network::TcpClient* Client() const { return client.get(); }
    WrenGame::Network::TcpClientHeartBeat* HeartBeat() const { return heartBeat.get(); }

private:
    engine::Routine OpenList(std::vector<std::string> urls);
    // Closes the current client, if any, and makes the one for host:port.
    std::shared_ptr<WrenGame::Network::TcpClient> Replace(std::string host, int port);
    // Connects `held` while it stays the current client and this manager lives.
    engine::Routine ConnectHeld(std::weak_ptr<WrenGame::Network::TcpClient> held);
    bool IsCurrent(const std::weak_ptr<WrenGame::Network::TcpClient>& held) const;
    void SendRaw(const WrenGame::Network::Bytes& bytes);
    void CloseClient();

    // Shared with the routines that connect it, which check it is still the current one.
    std::shared_ptr<WrenGame::Network::TcpClient> client;
    std::shared_ptr<WrenGame::Network::TcpClientHeartBeat> heartBeat;
    bool waitRestore = false;
    bool useReverifyingSeq = false;
    std::uint16_t sendSeq = 0;
    std::uint16_t recvSeq = 0;
    std::deque<WrenGame::Network::PacketData> keepQueue;
    WrenGame::Network::Bytes cipherKey;
    bool connected_ = false;
};
