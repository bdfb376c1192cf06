#pragma once
// What the development login and game servers answer, apart from any socket: each takes one
// accepted client packet (id and body) and sends its replies through an outbox, so the servers'
// tests and the fuzz target drive them directly and the program runs them on ScriptedServer.
// Every packet gives one log line; none holds a password, a token, a signature or an SDK session.
// A body that does not decode is logged and the session goes on.
#include <google/protobuf/message.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tools/devserver/WorldState.h"

namespace devserver {

// Where a service's replies go and where its log lines go.
struct ServiceOutbox {
    std::function<void(std::uint16_t id, const google::protobuf::Message& body)> send;
    std::function<void(const std::string& line)> log;
};

// The message's name for the log ("LoginReq"), or its number.
std::string MessageName(std::uint16_t id);

class LoginService {
public:
    LoginService(WorldState& world, ServiceOutbox out) : world_(world), out_(std::move(out)) {}
    void Handle(std::uint16_t id, std::span<const std::uint8_t> body);

private:
    WorldState& world_;
    ServiceOutbox out_;
};

class GameService {
public:
    // `name` prefixes its log lines ("game0"); an overloaded server refuses every token login
    // with the overload code.
    GameService(WorldState& world, std::string name, bool overloaded, ServiceOutbox out);
    void Handle(std::uint16_t id, std::span<const std::uint8_t> body);
    // Sends the timed value changes that are due at `nowMs` (the network tick count).
    void Tick(std::uint64_t nowMs);
    // Tells the client its stay is over, for this reason, and ends the session.
    void Logout(int reason);
    // The client's connection was replaced: the session waits for a token request (a resumption
    // with `isfirst` false, or a new login) before it answers anything else.
    void Detach();

    const std::string& name() const { return name_; }
    // The account of the session, "" when none.
    std::string Account() const { return session_ ? session_->account : std::string(); }

private:
    struct Session {
        std::string account;
        std::int32_t waiting = 0;
        std::optional<std::uint64_t> role;
        bool attached = true;
        std::optional<std::int32_t> endAtScriptCall;  // the world's "end_sessions" reason
    };
    struct Due {
        std::uint64_t atMs;
        WorldTimedValue change;
    };
    void TokenLogin(std::span<const std::uint8_t> body);
    void Enter(std::uint64_t roleId);
    void ScriptCall(std::span<const std::uint8_t> body);
    void Log(const std::string& line) const;
    template <class Rep>
    void Refuse(std::uint16_t repId) const {
        Rep rep;
        rep.set_errcode(Rep::PARAM_ERROR);
        Send(repId, rep);
    }
    void Send(std::uint16_t id, const google::protobuf::Message& body) const { out_.send(id, body); }

    WorldState& world_;
    std::string name_;
    bool overloaded_;
    ServiceOutbox out_;
    std::optional<Session> session_;
    std::vector<Due> due_;
};

}  // namespace devserver
