/*
 * Keeps the accounts, roles and counters that the login and game servers share, and issues and
 * checks login tokens. Login finds or creates an account, fills in a token and signs it; Verify
 * later recomputes that signature and maps the token back to the account name, which the role
 * methods take as their key. Public operations that touch changing state hold one non-recursive
 * mutex, while the helpers AccountId, SdkUser and Sign take no lock because Login or Verify calls
 * them with it held. Changes stay in memory and are not written back to the world file.
 */
#include "tools/devserver/WorldState.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "base/Crypto.h"

namespace devserver {

namespace {

// Compares without stopping at the first difference, so the time taken tells nothing.
bool SameText(const std::string& a, const std::string& b) {
    // A length difference has to count by itself, because the shorter text is padded with zeros
    // below: "a" and "a" followed by a zero byte would otherwise compare equal.
    unsigned diff = a.size() == b.size() ? 0u : 1u;
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        const unsigned char x = i < a.size() ? static_cast<unsigned char>(a[i]) : 0;
        const unsigned char y = i < b.size() ? static_cast<unsigned char>(b[i]) : 0;
        diff |= static_cast<unsigned>(x ^ y);
    }
    return diff == 0;
}

// Accounts the SDK login makes are named so; no password login reaches them.
bool IsSdkAccount(const std::string& name) { return name.rfind("sdk:", 0) == 0; }

}  // namespace

WorldState::WorldState(World world) : world_(std::move(world)) {
    // Gives each loaded account its position, which fixes its id, and moves the role counter past
    // the loaded ids. A loaded role 7 leaves the counter at 1001, while a role 2000 raises it to
    // 2001.
    for (const auto& [name, account] : world_.accounts) {
        order_.push_back(name);
        for (const WorldRole& role : account.roles) nextRole_ = std::max(nextRole_, role.id + 1);
    }
}

// The first account gets 10001, the second 10002; 0 means unknown. Names are only ever appended to
// `order_`, so an id never changes while the state lives. The caller holds the mutex.
std::uint64_t WorldState::AccountId(const std::string& account) const {
    const auto it = std::find(order_.begin(), order_.end(), account);
    return it == order_.end() ? 0 : 10001 + static_cast<std::uint64_t>(it - order_.begin());
}

const WorldSdkUser* WorldState::SdkUser(const std::string& loginData) const {
    // The device SDK's login result: {"id": ..., "token": <session>, ...}.
    const nlohmann::json info = nlohmann::json::parse(loginData, nullptr, false);
    // With exceptions turned off, text that is no JSON parses to a discarded value, which is no
    // object either, so both cases end here.
    if (!info.is_object()) return nullptr;
    const auto id = info.find("id");
    const auto session = info.find("token");
    if (id == info.end() || session == info.end() || !session->is_string()) return nullptr;
    // The id may come as a string or an integer: 42 and "42" both match a user whose id is "42".
    const std::string idText = id->is_string() ? id->get<std::string>() : id->is_number_integer() ? id->dump() : "";
    for (const WorldSdkUser& user : world_.sdkUsers) {
        if (user.id == idText && SameText(user.session, session->get<std::string>())) return &user;
    }
    return nullptr;
}

WorldState::LoginResult WorldState::Login(const Packet::LoginReq& req, std::uint64_t now) {
    std::lock_guard lock(mutex_);
    LoginResult out;
    // Returns a copy of `out` with its account still empty, which is how the caller tells a
    // refusal.
    auto refuse = [&](Packet::LoginRep::ErrorCode code, std::string note) {
        out.rep.set_errcode(code);
        out.note = std::move(note);
        return out;
    };
    if (req.account().empty()) return refuse(Packet::LoginRep::PARAM_ERROR, "no account");
    std::string account = req.account();
    const WorldSdkUser* sdk = nullptr;
    // This account name marks an SDK login, whose password field carries the SDK's JSON in place
    // of a password.
    if (account == "undefined") {
        sdk = SdkUser(req.password());
        if (!sdk) return refuse(Packet::LoginRep::PASSWORD_ERROR, "SDK login data matches no SDK user");
        account = sdk->account;
        // The first login of an SDK user creates its account with an empty password, which the
        // password branch below refuses. It has to be in `order_` before AccountId is asked for
        // its id.
        if (!world_.accounts.count(account)) {
            world_.accounts[account] = WorldAccount{};
            order_.push_back(account);
        }
        out.note = "SDK user " + sdk->id;
    } else if (auto it = world_.accounts.find(account); it != world_.accounts.end()) {
        // A known name comes here whatever the mode, so a register request for an existing account
        // is treated as a login and cannot replace its password.
        if (it->second.password.empty() || !SameText(it->second.password, req.password())) {
            return refuse(Packet::LoginRep::PASSWORD_ERROR, "wrong password");
        }
    } else if (req.mode() == Packet::LoginReq::MODE_LOGIN_REGISTER) {
        if (req.password().empty() || IsSdkAccount(account)) return refuse(Packet::LoginRep::PARAM_ERROR, "cannot register");
        world_.accounts[account] = WorldAccount{req.password(), {}};
        order_.push_back(account);
        out.note = "registered";
    } else {
        return refuse(Packet::LoginRep::PASSWORD_ERROR, "unknown account");
    }
    Packet::Token& token = *out.rep.mutable_token();
    token.set_accid(AccountId(account));
    token.set_zone(req.zone());
    token.set_platform(req.platform());
    token.set_expirytime(now + world_.tokenLifetime);
    token.set_accname(account);
    // The five signed fields must be set by now; changing one afterwards would make Verify report
    // a bad signature.
    token.set_signature(Sign(token));
    if (sdk) {
        out.rep.set_userid(sdk->id);
        out.rep.set_username(sdk->name);
        out.rep.set_usertoken(base::ToHex(base::HmacSha1(base::AsBytes(world_.serverKey), base::AsBytes("user\n" + sdk->id))));
    }
    out.rep.set_errcode(Packet::LoginRep::SUCCESS);
    out.account = account;
    // Runs with the mutex held, so the callback must not call back into a locking method of this
    // object.
    if (onSigned_) onSigned_(token.signature());
    return out;
}

std::string WorldState::Sign(const Packet::Token& token) const {
    // The name goes last, so a line break inside it cannot pass for another field.
    const std::string fields = std::to_string(token.accid()) + "\n" + std::to_string(token.zone()) + "\n" +
                               std::to_string(token.platform()) + "\n" + std::to_string(token.expirytime()) + "\n" +
                               token.accname();
    return base::ToHex(base::HmacSha1(base::AsBytes(world_.serverKey), base::AsBytes(fields)));
}

std::optional<std::string> WorldState::Verify(const Packet::Token& token, std::uint64_t now, std::string& why) const {
    std::lock_guard lock(mutex_);
    // The signature is checked first, so the expiry and the name are judged only once the key has
    // vouched for them. `why` is written on failure only.
    if (!SameText(Sign(token), token.signature())) {
        why = "bad signature";
        return std::nullopt;
    }
    // The expiry second itself is already too late: a token issued at 1000 with a lifetime of 60
    // passes at 1059 and fails at 1060.
    if (token.expirytime() <= now) {
        why = "expired";
        return std::nullopt;
    }
    // A token signed under the same key by another WorldState can name an account that is absent
    // here or sits at another position, so both name and id must agree.
    if (!world_.accounts.count(token.accname()) || AccountId(token.accname()) != token.accid()) {
        why = "unknown account";
        return std::nullopt;
    }
    return token.accname();
}

std::vector<WorldRole> WorldState::Roles(const std::string& account) const {
    std::lock_guard lock(mutex_);
    auto it = world_.accounts.find(account);
    return it == world_.accounts.end() ? std::vector<WorldRole>{} : it->second.roles;
}

std::optional<WorldRole> WorldState::Role(const std::string& account, std::uint64_t id) const {
    // Roles takes the lock and returns a copy, so this method must not lock as well.
    for (const WorldRole& role : Roles(account)) {
        if (role.id == id) return role;
    }
    return std::nullopt;
}

std::optional<WorldRole> WorldState::CreateRole(const std::string& account, const std::string& nickname, std::int32_t kind,
                                                std::uint64_t now) {
    std::lock_guard lock(mutex_);
    auto it = world_.accounts.find(account);
    if (it == world_.accounts.end() || nickname.empty()) return std::nullopt;
    // Nicknames are unique over all accounts, by exact comparison. The check and the insertion
    // share one lock, so two servers cannot both take the same name.
    for (const auto& [name, other] : world_.accounts) {
        for (const WorldRole& role : other.roles) {
            if (role.nickname == nickname) return std::nullopt;
        }
    }
    // The counter only goes up, so the id of a removed role is not handed out again.
    WorldRole role{nextRole_++, nickname, kind, now};
    it->second.roles.push_back(role);
    return role;
}

bool WorldState::RemoveRole(const std::string& account, std::uint64_t id) {
    std::lock_guard lock(mutex_);
    auto it = world_.accounts.find(account);
    if (it == world_.accounts.end()) return false;
    auto& roles = it->second.roles;
    const auto before = roles.size();
    std::erase_if(roles, [&](const WorldRole& r) { return r.id == id; });
    return roles.size() != before;
}

std::optional<std::int32_t> WorldState::TakeSessionEnd() {
    std::lock_guard lock(mutex_);
    // Each entry is counted, even past the end of the list: with [7, 1] the calls give 7, then 1,
    // then nothing.
    const std::size_t entry = entries_++;
    if (entry < world_.endSessions.size()) return world_.endSessions[entry];
    return std::nullopt;
}

bool WorldState::TakeTokenRefusal() {
    std::lock_guard lock(mutex_);
    // Counting stops at the limit. With a limit of 1 the first call gives true and later ones
    // false; a limit of 0 refuses none.
    if (tokenLogins_ >= world_.refuseTokens) return false;
    ++tokenLogins_;
    return true;
}

}  // namespace devserver
