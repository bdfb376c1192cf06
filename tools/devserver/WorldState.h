#pragma once
// The world as the servers change it: accounts registered at login, roles created and removed.
// The login server and every game server share one, each from its own thread, so every
// operation takes its lock. It also signs the tokens the login server issues and checks the ones
// the game servers receive: an HMAC-SHA1 over the token's fields under the world's server key.
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "net/proto/Login.pb.h"
#include "tools/devserver/World.h"

namespace devserver {

class WorldState {
public:
    explicit WorldState(World world);

    const World& world() const { return world_; }

    struct LoginResult {
        Packet::LoginRep rep;
        std::string account;  // the account it names ("" when refused)
        std::string note;     // why, for the log: never a password or session
    };
    // Checks a login request; `now` in seconds since 1970 dates the token's expiry.
    LoginResult Login(const Packet::LoginReq& req, std::uint64_t now);

    // The hex HMAC-SHA1 of the token's fields other than the signature.
    std::string Sign(const Packet::Token& token) const;
    // The account a token names when its signature holds, it has not expired and the account is
    // there; otherwise nothing, with the reason in `why`.
    std::optional<std::string> Verify(const Packet::Token& token, std::uint64_t now, std::string& why) const;

    std::vector<WorldRole> Roles(const std::string& account) const;
    std::optional<WorldRole> Role(const std::string& account, std::uint64_t id) const;
    // A new role of the account; nothing for an empty nickname or one another role has.
    std::optional<WorldRole> CreateRole(const std::string& account, const std::string& nickname, std::int32_t kind,
                                        std::uint64_t now);
    bool RemoveRole(const std::string& account, std::uint64_t id);
    // Counts a role entry; the logout reason that ends this entry's session at its first script
    // call, when the world's "end_sessions" has one for it.
    std::optional<std::int32_t> TakeSessionEnd();
    // Counts a token login; true while the world's "refuse_tokens" still refuses.
    bool TakeTokenRefusal();

    // Called with every signature issued (the test's record; never the log).
    void OnSigned(std::function<void(const std::string&)> f) { onSigned_ = std::move(f); }

private:
    std::uint64_t AccountId(const std::string& account) const;
    const WorldSdkUser* SdkUser(const std::string& loginData) const;

    mutable std::mutex mutex_;
    World world_;
    std::vector<std::string> order_;  // account ids: 10001 + position
    std::uint64_t nextRole_ = 1001;
    std::size_t entries_ = 0;
    std::int32_t tokenLogins_ = 0;
    std::function<void(const std::string&)> onSigned_;
};

}  // namespace devserver
