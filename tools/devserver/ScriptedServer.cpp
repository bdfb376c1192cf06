/*
 * Gives a loopback peer a session with numbering and scripted answers. Each packet the peer reads
 * goes through OnPacket, which starts a session, resumes one or checks the sequence, then records
 * the packet and hands it to the handler for its id. Replies go out through SendLocked, which
 * takes both numbers from the session state. Handlers already run under the peer's lock and other
 * callers enter through RunLocked, so that one lock guards all the session state.
 */
#include "tools/devserver/ScriptedServer.h"

#include <chrono>
#include <thread>

#include "net/Net.h"
#include "net/proto/Login.pb.h"
#include "net/proto/PacketId.pb.h"

namespace devserver {

namespace {
Bytes Encode(const google::protobuf::Message& body) {
    const std::string bytes = body.SerializeAsString();
    return Bytes(bytes.begin(), bytes.end());
}
}  // namespace

ScriptedServer::ScriptedServer() : ScriptedServer(Net::CipherKey()) {}

ScriptedServer::ScriptedServer(Bytes key) : peer_(std::move(key)) {
    // Installed in the constructor body, when all members exist, because the callback uses them
    // from the peer's thread.
    peer_.SetScript([this](LoopbackPeer&, const Received& packet) { OnPacket(packet); });
}

ScriptedServer::ScriptedServer(Bytes key, const std::string& host, int port) : peer_(std::move(key), host, port) {
    peer_.SetScript([this](LoopbackPeer&, const Received& packet) { OnPacket(packet); });
}

// No handler runs once the members it uses are going.
ScriptedServer::~ScriptedServer() { peer_.Stop(); }

std::string ScriptedServer::Address() const { return "127.0.0.1:" + std::to_string(port()); }

void ScriptedServer::OnPacket(const Received& packet) {
    bool fresh = packet.id == Packet::LOGIN_REQ;
    bool reverify = false;
    if (packet.id == Packet::TOKEN_LOGIN_REQ) {
        Packet::TokenLoginReq req;
        // A body that does not parse sets neither flag, so the packet is then held to the sequence
        // check like any other.
        if (req.ParseFromArray(packet.body.data(), static_cast<int>(packet.body.size()))) {
            fresh = req.isfirst();
            reverify = !req.isfirst();
        }
    }
    if (fresh) {
        // A new session: the numbering of both sides starts again.
        seq_ = 0;
        // The first packet's own number is the starting point, whatever it is: a fresh login
        // numbered 1 makes 2 the next one expected.
        lastAccepted_ = packet.seq;
    } else if (!reverify) {
        // The sum is an int, so the cast is needed for the wrap: after 65535 the next number is 0,
        // not 65536. With 4 accepted last, 5 passes, while a repeated 4 or an early 6 is refused.
        if (packet.seq != static_cast<std::uint16_t>(lastAccepted_ + 1)) {
            refused_.push_back(packet);
            if (refusedHandler_ && !silent_) refusedHandler_(*this, packet);
            return;
        }
        lastAccepted_ = packet.seq;
    }
    // A re-verification arrives here unchecked and with lastAccepted_ unchanged. Its own number is
    // 1, but the answer must acknowledge the last packet accepted before the loss.
    accepted_.push_back(packet);
    if (silent_) return;
    auto it = handlers_.find(packet.id);
    if (it != handlers_.end()) it->second(*this, packet);
    else if (other_) other_(*this, packet);
}

void ScriptedServer::SendLocked(std::uint16_t id, const Bytes& body) {
    // Incremented before use, so a session's first packet is number 1. Callers must hold the
    // peer's lock, or two sends could mix up their numbers.
    peer_.SendPacket(id, ++seq_, lastAccepted_, body);
}

void ScriptedServer::On(std::uint16_t id, Handler handler) {
    peer_.RunLocked([&](LoopbackPeer&) { handlers_[id] = std::move(handler); });
}

void ScriptedServer::OnOther(Handler handler) {
    peer_.RunLocked([&](LoopbackPeer&) { other_ = std::move(handler); });
}

void ScriptedServer::OnRefused(Handler handler) {
    peer_.RunLocked([&](LoopbackPeer&) { refusedHandler_ = std::move(handler); });
}

void ScriptedServer::Send(std::uint16_t id, const google::protobuf::Message& body) { SendBytes(id, Encode(body)); }

void ScriptedServer::SendBytes(std::uint16_t id, const Bytes& body) {
    // Handlers call this while the peer's thread already holds the lock, so RunLocked has to admit
    // the thread that owns it.
    peer_.RunLocked([&](LoopbackPeer&) { SendLocked(id, body); });
}

void ScriptedServer::Drop() { peer_.CloseConnection(); }

void ScriptedServer::SetSilent(bool silent) {
    peer_.RunLocked([&](LoopbackPeer&) { silent_ = silent; });
}

void ScriptedServer::AnswerLogin(const google::protobuf::Message& rep) {
    // Encoded once and copied into the handler, so later changes to the caller's message do not
    // alter the answer.
    const Bytes body = Encode(rep);
    On(Packet::LOGIN_REQ, [body](ScriptedServer& s, const Received&) { s.SendBytes(Packet::LOGIN_REP, body); });
}

void ScriptedServer::AnswerTokenLogin(int errcode) {
    Packet::TokenLoginRep rep;
    rep.set_errcode(static_cast<Packet::TokenLoginRep::ErrorCode>(errcode));
    const Bytes body = Encode(rep);
    On(Packet::TOKEN_LOGIN_REQ, [body](ScriptedServer& s, const Received&) { s.SendBytes(Packet::TOKEN_LOGIN_REP, body); });
}

void ScriptedServer::AnswerPings() {
    On(Packet::CLIENT_PING, [](ScriptedServer& s, const Received&) { s.SendBytes(Packet::CLIENT_PING, {}); });
}

std::vector<ScriptedServer::Received> ScriptedServer::Accepted() const {
    std::vector<Received> out;
    peer_.RunLocked([&](LoopbackPeer&) { out = accepted_; });
    return out;
}

std::vector<ScriptedServer::Received> ScriptedServer::Refused() const {
    std::vector<Received> out;
    peer_.RunLocked([&](LoopbackPeer&) { out = refused_; });
    return out;
}

std::vector<ScriptedServer::Received> ScriptedServer::AcceptedOf(std::uint16_t id) const {
    std::vector<Received> out;
    for (const Received& p : Accepted())
        if (p.id == id) out.push_back(p);
    return out;
}

bool ScriptedServer::WaitFor(std::uint16_t id, std::size_t count, int timeoutMs) const {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // Polls in real time and copies the records on each pass. On the peer's own thread it would
    // hold up the reading it waits for. Packets removed by ClearRecords no longer count.
    while (AcceptedOf(id).size() < count) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void ScriptedServer::ClearRecords() {
    // All three records are cleared under one hold of the lock, so no packet can end up in one and
    // be missing from another.
    peer_.RunLocked([&](LoopbackPeer& peer) {
        accepted_.clear();
        refused_.clear();
        peer.ClearPackets();
    });
}

std::uint16_t ScriptedServer::LastAccepted() const {
    std::uint16_t out = 0;
    peer_.RunLocked([&](LoopbackPeer&) { out = lastAccepted_; });
    return out;
}

std::uint16_t ScriptedServer::Seq() const {
    std::uint16_t out = 0;
    peer_.RunLocked([&](LoopbackPeer&) { out = seq_; });
    return out;
}

}  // namespace devserver
