#pragma once
// A development login or game server on a LoopbackPeer: it decodes every client packet (id,
// sequence, acknowledgement, body), numbers its own packets and acknowledges the last client
// sequence it accepted, as the real servers do, and answers by script, per message id. The
// session outlives a connection: a token request with `isfirst` false on a new connection is a
// re-verification, answered with the acknowledgement of the last packet accepted before the loss,
// and the numbering goes on. A login request (3) or a first token request (5) starts a session
// afresh. A packet whose sequence is not the next one expected is recorded as refused and not
// answered. It can drop the socket or stay silent (packets still read and accepted).
//
// Handlers run on the peer's thread under its lock; Send, Drop and the readers may be called from
// handlers and from any other thread.
#include <google/protobuf/message.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tools/devserver/LoopbackPeer.h"

namespace devserver {

class ScriptedServer {
public:
    using Received = LoopbackPeer::Received;
    using Handler = std::function<void(ScriptedServer& server, const Received& packet)>;

    // The key defaults to the client's cipher-key setting.
    ScriptedServer();
    explicit ScriptedServer(Bytes key);
    // Listens at `host`:`port` (0: a free port) instead of a free loopback port.
    ScriptedServer(Bytes key, const std::string& host, int port);
    ~ScriptedServer();
    ScriptedServer(const ScriptedServer&) = delete;
    ScriptedServer& operator=(const ScriptedServer&) = delete;

    int port() const { return peer_.port(); }
    // "127.0.0.1:port", as the server lists carry it.
    std::string Address() const;

    // The script: what to do with an accepted packet of this id (replaces an earlier handler).
    void On(std::uint16_t id, Handler handler);
    // Runs for an accepted packet whose id has no handler of its own.
    void OnOther(Handler handler);
    // Runs for a packet refused as out of sequence (its number already accepted, or a gap).
    void OnRefused(Handler handler);
    // Sends a packet numbered by the session, acknowledging the last accepted client sequence.
    void Send(std::uint16_t id, const google::protobuf::Message& body);
    void SendBytes(std::uint16_t id, const Bytes& body);
    // Closes the connection (the session stays).
    void Drop();
    // Accepted packets are still read and counted, but no handler runs.
    void SetSilent(bool silent);

    // Ready-made scripts. Login server: message 3 answered with message 4 carrying `rep`.
    void AnswerLogin(const google::protobuf::Message& rep);
    // Game server: message 5 answered with message 6 of this error code.
    void AnswerTokenLogin(int errcode);
    // Every heartbeat ping (message 1) answered with an empty ping reply.
    void AnswerPings();

    // Accepted packets of every connection, in order; refused ones (out of sequence).
    std::vector<Received> Accepted() const;
    std::vector<Received> Refused() const;
    std::vector<Received> AcceptedOf(std::uint16_t id) const;
    bool WaitFor(std::uint16_t id, std::size_t count, int timeoutMs = 2000) const;
    // Forgets the accepted and refused packets kept so far (and the peer's records); the
    // numbering stays.
    void ClearRecords();
    std::uint16_t LastAccepted() const;
    std::uint16_t Seq() const;
    int Connections() const { return peer_.Accepted(); }
    LoopbackPeer& peer() { return peer_; }

private:
    void OnPacket(const Received& packet);
    void SendLocked(std::uint16_t id, const Bytes& body);

    mutable LoopbackPeer peer_;  // first made, last gone: the destructor stops it first
    // Guarded by the peer's lock (handlers run under it; the rest goes through RunLocked).
    std::map<std::uint16_t, Handler> handlers_;
    Handler other_, refusedHandler_;
    std::vector<Received> accepted_, refused_;
    std::uint16_t seq_ = 0;           // the last sequence this server sent
    std::uint16_t lastAccepted_ = 0;  // the last client sequence accepted
    bool silent_ = false;
};

}  // namespace devserver
