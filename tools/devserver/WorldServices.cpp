/*
 * Answers client messages from the shared WorldState and sends replies and log lines through a
 * ServiceOutbox. LoginService turns a login request into a reply that may carry a token, and keeps
 * nothing between messages. GameService verifies such a token and holds at most one session, which
 * then passes through the queue, the role requests, the role entry and the script calls. Entering
 * a role also schedules the world's timed values in due_, which Tick sends when their time comes.
 * Detach keeps the session for a later resumption, while a logout from either side drops it
 * together with due_.
 */
#include "tools/devserver/WorldServices.h"

#include <map>

#include "net/NetUtil.h"
#include "net/proto/PacketId.pb.h"
#include "net/proto/Sync.pb.h"

namespace devserver {

namespace {

// An empty result means the body did not parse. Otherwise the message holds its own copy of the
// data, so it does not depend on the body's buffer afterwards.
template <class T>
std::optional<T> Decode(std::span<const std::uint8_t> body) {
    T message;
    if (!message.ParseFromArray(body.data(), static_cast<int>(body.size()))) return std::nullopt;
    return message;
}

// Whole seconds, rounded down: 1999 ms gives 1. Login, Verify and CreateRole all get their time
// from here, so the times they are given can be compared with each other.
std::uint64_t NowSeconds() { return NetUtil::GetTickCount() / 1000; }

// Gives, for example: LoginReq body does not decode (12 bytes).
std::string Undecodable(std::uint16_t id, std::size_t size) {
    return MessageName(id) + " body does not decode (" + std::to_string(size) + " bytes)";
}

// One builder for the player's and the guild's values, whose messages offer the same calls. The
// entries follow the map's order, ascending by key.
template <class Sync, class Map>
Sync ValuesOf(const Map& values, std::int32_t source) {
    Sync sync;
    for (const auto& [key, value] : values) {
        auto* v = sync.add_values();
        v->set_key(key);
        v->set_value(value);
    }
    sync.set_source(source);
    return sync;
}

template <class Sync>
Sync VarsOf(const std::vector<WorldVar>& vars) {
    Sync sync;
    for (const WorldVar& var : vars) {
        auto* v = sync.add_vars();
        // The id fills the upper 32 bits and the index the lower: id 2 and index 5 give 2 *
        // 4294967296 + 5 = 8589934597. The cast must come before the shift, as shifting a 32-bit
        // value by 32 is undefined.
        v->set_key((static_cast<std::uint64_t>(var.id) << 32) | var.index);
        v->set_value(var.value);
    }
    return sync;
}

}  // namespace

// The names serve the log lines. An id that is not in the table still gets a readable text, such
// as "message 17".
std::string MessageName(std::uint16_t id) {
    static const std::map<std::uint16_t, const char*> names = {
        {0, "ServerPing"},       {1, "ClientPing"},          {3, "LoginReq"},          {4, "LoginRep"},
        {5, "TokenLoginReq"},    {6, "TokenLoginRep"},       {7, "ListRoleReq"},       {8, "ListRoleRep"},
        {9, "CreateRoleReq"},    {10, "CreateRoleRep"},      {11, "RemoveRoleReq"},    {12, "RemoveRoleRep"},
        {13, "EnterRoleReq"},    {14, "EnterRoleRep"},       {15, "LogoutReq"},        {16, "LogoutNtf"},
        {19, "ServerTimeSync"},  {20, "GameReadyNtf"},       {21, "QueueInfoReq"},     {22, "QueueInfoSync"},
        {101, "ScriptCallNtf"},  {102, "PlayerBaseInfoSync"}, {103, "PlayerValuesSync"}, {104, "PlayerVarsSync"},
        {105, "GuildBaseInfoSync"}, {106, "GuildValuesSync"}, {107, "GuildVarsSync"}};
    const auto it = names.find(id);
    return it == names.end() ? "message " + std::to_string(id) : it->second;
}

void LoginService::Handle(std::uint16_t id, std::span<const std::uint8_t> body) {
    if (id == Packet::CLIENT_PING) {
        out_.log("[login] ClientPing");
        out_.send(Packet::CLIENT_PING, Packet::ClientPing());
        return;
    }
    // A message of another kind, like a body that does not decode further down, is logged and gets
    // no answer.
    if (id != Packet::LOGIN_REQ) {
        out_.log("[login] " + MessageName(id) + " not handled");
        return;
    }
    const auto req = Decode<Packet::LoginReq>(body);
    if (!req) {
        out_.log("[login] " + Undecodable(id, body.size()));
        return;
    }
    const WorldState::LoginResult result = world_.Login(*req, NowSeconds());
    std::string line = "[login] LoginReq account \"" + req->account() + "\" mode " + std::to_string(req->mode()) + ": " +
                       Packet::LoginRep::ErrorCode_Name(result.rep.errcode());
    // The account id is logged only when the world reports an account for this login, so a line
    // without it has no account behind it.
    if (!result.account.empty()) line += ", account id " + std::to_string(result.rep.token().accid());
    if (!result.note.empty()) line += " (" + result.note + ")";
    out_.log(line);
    out_.send(Packet::LOGIN_REP, result.rep);
}

GameService::GameService(WorldState& world, std::string name, bool overloaded, ServiceOutbox out)
    : world_(world), name_(std::move(name)), overloaded_(overloaded), out_(std::move(out)) {}

void GameService::Log(const std::string& line) const { out_.log("[" + name_ + "] " + line); }

// Works in two stages. The first switch deals with the messages that need no session and turns
// away unknown ids; the second handles those that need an attached one. A new message of that
// second kind must be listed in both switches: left out of the first it is logged as not handled,
// left out of the second it ends up in ScriptCall.
void GameService::Handle(std::uint16_t id, std::span<const std::uint8_t> body) {
    switch (id) {
    case Packet::CLIENT_PING:
        Log("ClientPing");
        Send(Packet::CLIENT_PING, Packet::ClientPing());
        return;
    case Packet::TOKEN_LOGIN_REQ:
        TokenLogin(body);
        return;
    case Packet::LOGOUT_REQ:
        // The line is built before the reset because it reads the account. The request gets no
        // reply, and clearing due_ keeps timed values of this session from reaching the next one.
        Log(std::string("LogoutReq") + (session_ ? ", session of \"" + session_->account + "\" ends" : ""));
        session_.reset();
        due_.clear();
        return;
    case Packet::QUEUEINFO_REQ:
    case Packet::LISTROLE_REQ:
    case Packet::CREATEROLE_REQ:
    case Packet::REMOVEROLE_REQ:
    case Packet::ENTERROLE_REQ:
    case Packet::SCRIPTCALL_NTF:
        break;
    default:
        Log(MessageName(id) + " not handled");
        return;
    }
    // A detached session counts as not logged in, so a new connection must resume it with a token
    // first. QueueInfoReq and ScriptCallNtf are only logged here.
    if (!session_ || !session_->attached) {
        Log(MessageName(id) + " refused: not logged in");
        // A role request still gets its answer, so the client does not wait on it.
        if (id == Packet::LISTROLE_REQ) Refuse<Packet::ListRoleRep>(Packet::LISTROLE_REP);
        if (id == Packet::CREATEROLE_REQ) Refuse<Packet::CreateRoleRep>(Packet::CREATEROLE_REP);
        if (id == Packet::REMOVEROLE_REQ) Refuse<Packet::RemoveRoleRep>(Packet::REMOVEROLE_REP);
        if (id == Packet::ENTERROLE_REQ) Refuse<Packet::EnterRoleRep>(Packet::ENTERROLE_REP);
        return;
    }
    // Valid until session_ is reset. ScriptCall can do that through Logout, so nothing below may
    // use s after that call.
    Session& s = *session_;
    switch (id) {
    case Packet::QUEUEINFO_REQ: {
        // The queue advances by one place per request and not with time. With a queue of 2 the
        // login reports 2, the first request 1, and the second 0 together with GameReadyNtf.
        // Further requests stay at 0 and send the notification again.
        if (s.waiting > 0) --s.waiting;
        Log("QueueInfoReq: " + std::to_string(s.waiting) + " waiting");
        Packet::QueueInfoSync sync;
        sync.set_waitnum(s.waiting);
        Send(Packet::QUEUEINFO_SYNC, sync);
        if (s.waiting == 0) Send(Packet::GAMEREADY_NTF, Packet::GameReadyNtf());
        return;
    }
    case Packet::LISTROLE_REQ: {
        Packet::ListRoleRep rep;
        for (const WorldRole& role : world_.Roles(s.account)) {
            auto* info = rep.add_rolelist();
            info->set_id(role.id);
            info->set_nickname(role.nickname);
            info->set_role(role.role);
        }
        Log("ListRoleReq: " + std::to_string(rep.rolelist_size()) + " roles of \"" + s.account + "\"");
        Send(Packet::LISTROLE_REP, rep);
        return;
    }
    case Packet::CREATEROLE_REQ: {
        const auto req = Decode<Packet::CreateRoleReq>(body);
        // Leaves the switch for the line at the end of the method, which logs the undecodable
        // body; no answer is sent.
        if (!req) break;
        Packet::CreateRoleRep rep;
        // The answer is filled from the role the world returns, not from the request. On a refusal
        // it carries the error code alone.
        if (auto role = world_.CreateRole(s.account, req->nickname(), req->role(), NowSeconds())) {
            rep.set_roleid(role->id);
            rep.set_nickname(role->nickname);
            rep.set_create_time(role->createTime);
            Log("CreateRoleReq \"" + req->nickname() + "\": role " + std::to_string(role->id));
        } else {
            rep.set_errcode(Packet::CreateRoleRep::PARAM_ERROR);
            Log("CreateRoleReq \"" + req->nickname() + "\" refused: empty or taken");
        }
        Send(Packet::CREATEROLE_REP, rep);
        return;
    }
    case Packet::REMOVEROLE_REQ: {
        const auto req = Decode<Packet::RemoveRoleReq>(body);
        if (!req) break;
        Packet::RemoveRoleRep rep;
        // Set for both outcomes, so the client can tell which request the answer belongs to.
        rep.set_roleid(req->roleid());
        const bool removed = world_.RemoveRole(s.account, req->roleid());
        if (!removed) rep.set_errcode(Packet::RemoveRoleRep::PARAM_ERROR);
        Log("RemoveRoleReq " + std::to_string(req->roleid()) + (removed ? ": removed" : ": no such role"));
        Send(Packet::REMOVEROLE_REP, rep);
        return;
    }
    case Packet::ENTERROLE_REQ: {
        const auto req = Decode<Packet::EnterRoleReq>(body);
        if (!req) break;
        Enter(req->roleid());
        return;
    }
    // The first switch lets six ids through and five have their own case above, so only a script
    // call arrives here.
    default:  // SCRIPTCALL_NTF
        ScriptCall(body);
        return;
    }
    Log(Undecodable(id, body.size()));
}

// The checks run from the body to the token, the account, the load and the session, and the first
// that fails decides the answer. Until the new session is stored nothing here ends the old one, so
// a refused login leaves it as it was.
void GameService::TokenLogin(std::span<const std::uint8_t> body) {
    Packet::TokenLoginRep rep;
    auto answer = [&](Packet::TokenLoginRep::ErrorCode code, const std::string& line) {
        rep.set_errcode(code);
        Log("TokenLoginReq" + line + ": " + Packet::TokenLoginRep::ErrorCode_Name(code));
        Send(Packet::TOKEN_LOGIN_REP, rep);
    };
    const auto req = Decode<Packet::TokenLoginReq>(body);
    if (!req) {
        Log(Undecodable(Packet::TOKEN_LOGIN_REQ, body.size()));
        return answer(Packet::TokenLoginRep::PARAM_ERROR, "");
    }
    if (!req->has_token()) return answer(Packet::TokenLoginRep::PARAM_ERROR, " without a token");
    std::string why;
    const auto account = world_.Verify(req->token(), NowSeconds(), why);
    if (!account) return answer(Packet::TokenLoginRep::VERIFY_ERROR, " refused (" + why + ")");
    const std::string who = " of \"" + *account + "\"";
    // Comes after the verification, so a bad token is reported as such even by an overloaded
    // server, and before the resumption, which is refused as well.
    if (overloaded_) return answer(Packet::TokenLoginRep::LOAD_ERROR, who + " (overloaded)");
    if (!req->isfirst()) {
        // A resumption continues the session this server keeps for the same account.
        if (!session_ || session_->account != *account) return answer(Packet::TokenLoginRep::VERIFY_ERROR, who + " (no session to resume)");
        // Only this mark changes: the role, the place in the queue and due_ are kept, and no time,
        // queue or ready message follows. Values that fell due in the meantime go out with the
        // next Tick.
        session_->attached = true;
        return answer(Packet::TokenLoginRep::SUCCESS, who + ", session resumed");
    }
    // Asked only once the other checks have passed, so resumptions and logins refused for another
    // reason do not use up one of the world's refusals.
    if (world_.TakeTokenRefusal()) return answer(Packet::TokenLoginRep::VERIFY_ERROR, who + " refused (the world refuses it)");
    // Replaces any earlier session, also one of another account. The new one starts attached, with
    // the world's queue length, no role and no planned end.
    session_ = Session{*account, world_.world().queue, std::nullopt, true, std::nullopt};
    due_.clear();
    answer(Packet::TokenLoginRep::SUCCESS, who);
    Packet::ServerTimeSync time;
    time.set_time(static_cast<std::int64_t>(NetUtil::UtcMilliseconds()));
    time.set_local_time(static_cast<std::int64_t>(NetUtil::LocalMilliseconds()));
    Send(Packet::SERVERTIME_SYNC, time);
    // A waiting client is told its place and gets GameReadyNtf later, from the QueueInfoReq that
    // brings the count to 0.
    if (session_->waiting > 0) {
        Packet::QueueInfoSync sync;
        sync.set_waitnum(session_->waiting);
        Send(Packet::QUEUEINFO_SYNC, sync);
    } else {
        Send(Packet::GAMEREADY_NTF, Packet::GameReadyNtf());
    }
}

// Called from Handle after its session check, which is why session_ is used here without a test.
void GameService::Enter(std::uint64_t roleId) {
    Packet::EnterRoleRep rep;
    const auto role = world_.Role(session_->account, roleId);
    if (!role) {
        rep.set_errcode(Packet::EnterRoleRep::PARAM_ERROR);
        Log("EnterRoleReq " + std::to_string(roleId) + " refused: no such role");
        Send(Packet::ENTERROLE_REP, rep);
        return;
    }
    session_->role = roleId;
    // Taken only after the role was found: a refused entry must not use up one of the world's
    // session ends.
    session_->endAtScriptCall = world_.TakeSessionEnd();
    Log("EnterRoleReq " + std::to_string(roleId) + ": \"" + role->nickname + "\" enters");
    // The role's data comes before the answer: the client's entry reply hands over to the game's
    // scripts, which read the role's name, values and guild at once.
    const World& w = world_.world();
    Packet::PlayerBaseInfoSync base;
    base.set_id(role->id);
    base.set_role(static_cast<std::uint32_t>(role->role));
    base.set_nickname(role->nickname);
    base.set_autograph(w.autograph);
    base.set_createtime(role->createTime);
    Send(Packet::PLAYER_BASEINFO_SYNC, base);
    Send(Packet::PLAYER_VALUES_SYNC, ValuesOf<Packet::PlayerValuesSync>(w.values, 0));
    Send(Packet::PLAYER_VARS_SYNC, VarsOf<Packet::PlayerVarsSync>(w.vars));
    // Without a guild in the world, none of the three guild messages is sent.
    if (w.guild) {
        Packet::GuildBaseInfoSync guild;
        guild.set_id(w.guild->id);
        guild.set_name(w.guild->name);
        guild.set_declaration(w.guild->declaration);
        guild.set_joinlimit(w.guild->joinlimit);
        guild.set_needapprove(w.guild->needapprove);
        guild.set_flag(w.guild->flag);
        Send(Packet::GUILD_BASEINFO_SYNC, guild);
        Send(Packet::GUILD_VALUES_SYNC, ValuesOf<Packet::GuildValuesSync>(w.guild->values, 0));
        Send(Packet::GUILD_VARS_SYNC, VarsOf<Packet::GuildVarsSync>(w.guild->vars));
    }
    Send(Packet::ENTERROLE_REP, rep);
    // The times count from this entry: with the clock at 50000, an afterMs of 1500 falls due at
    // 51500. Clearing first means that entering again restarts the schedule instead of doubling
    // it.
    const std::uint64_t now = NetUtil::GetTickCount();
    due_.clear();
    for (const WorldTimedValue& change : w.timedValues) due_.push_back({now + change.afterMs, change});
}

void GameService::ScriptCall(std::span<const std::uint8_t> body) {
    const auto call = Decode<Packet::ScriptCallNtf>(body);
    if (!call) {
        Log(Undecodable(Packet::SCRIPTCALL_NTF, body.size()));
        return;
    }
    const World& w = world_.world();
    const std::string line = "ScriptCallNtf " + std::to_string(call->buff().size()) + " bytes";
    // A planned end goes before canned replies and echo, so the call gets the logout notification
    // as its only answer.
    if (session_ && session_->endAtScriptCall) {
        Log(line + ": the world ends this session");
        Logout(*session_->endAtScriptCall);
        return;
    }
    // The whole buffer must equal the request text. An entry with an empty list matches too and
    // sends nothing, not even the echo.
    if (auto it = w.replies.find(call->buff()); it != w.replies.end()) {
        Log(line + ": " + std::to_string(it->second.size()) + " canned replies");
        for (const std::string& reply : it->second) {
            Packet::ScriptCallNtf out;
            out.set_buff(reply);
            Send(Packet::SCRIPTCALL_NTF, out);
        }
    } else if (w.echo) {
        Log(line + ": echoed");
        Send(Packet::SCRIPTCALL_NTF, *call);
    } else {
        Log(line + ": no reply");
    }
}

// nowMs must come from the same clock as NetUtil::GetTickCount, which Enter used for the due
// times. While the session is detached nothing is sent and the changes stay in due_.
void GameService::Tick(std::uint64_t nowMs) {
    if (!session_ || !session_->attached || due_.empty()) return;
    std::vector<Due> later;
    for (const Due& d : due_) {
        // A change due at 51500 goes out in a tick at exactly 51500. When several are due at once
        // they follow the order of the world file, not that of their times.
        if (d.atMs > nowMs) {
            later.push_back(d);
            continue;
        }
        Log("value " + std::to_string(d.change.key) + " becomes " + std::to_string(d.change.value));
        // The change goes to the client alone and is not written to the world's values, so the
        // next role entry sends the original ones again.
        Packet::PlayerValuesSync sync;
        auto* v = sync.add_values();
        v->set_key(d.change.key);
        v->set_value(d.change.value);
        sync.set_source(d.change.source);
        Send(Packet::PLAYER_VALUES_SYNC, sync);
    }
    due_ = std::move(later);
}

// Unlike a logout, this keeps the session and due_ for TokenLogin to resume. A second call finds
// the session already detached and does nothing.
void GameService::Detach() {
    if (session_ && session_->attached) {
        session_->attached = false;
        Log("connection replaced, session of \"" + session_->account + "\" waits to be resumed");
    }
}

void GameService::Logout(int reason) {
    // Any reason goes out as it is: a client must take one it has no name for too.
    Packet::LogoutNtf ntf;
    ntf.set_reason(static_cast<Packet::LogoutNtf::Reason>(reason));
    // A reason without a name is logged as its number.
    const std::string name = Packet::LogoutNtf::Reason_IsValid(reason) ? Packet::LogoutNtf::Reason_Name(ntf.reason())
                                                                       : std::to_string(reason);
    Log("LogoutNtf " + name +
        (session_ ? ", session of \"" + session_->account + "\" ends" : ""));
    // Sent even when there is no session. The session is dropped only afterwards, since the log
    // line above still reads its account.
    Send(Packet::LOGOUT_NTF, ntf);
    session_.reset();
    due_.clear();
}

}  // namespace devserver
