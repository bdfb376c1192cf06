#pragma once
// The development world: what the login and game servers know of their players, read from one
// JSON file. The reader is strict (an unknown key, a wrong type or a value out of range stops it
// with a message naming the key), because a typo in a test's world must not pass silently as an
// empty one. Keys and passwords come from this file only; the servers build none in.
//
// {
//   "server_key": "text",                   the key the login server signs tokens with (required)
//   "token_lifetime": 3600,                 seconds a token stays valid (default 3600)
//   "accounts": {"NAME": {"password": "text", "roles": [ROLE, ...]}},
//   "sdk_users": [{"id": "text", "session": "text", "name": "text", "account": "NAME"}],
//   "queue": 0,                             places ahead of a client that logs in to a game server
//   "overloaded": [0],                      game servers (by index) that answer "overloaded"
//   "autograph": "text",                    the signature text of every entered role
//   "values": {"KEY": 0},                   the player's values sent on entry (key: decimal uint32)
//   "vars": [{"id": 0, "index": 0, "value": 0}],
//   "guild": {"id": 0, "name": "", "declaration": "", "joinlimit": 0, "needapprove": 0, "flag": 0,
//             "values": {...}, "vars": [...]},
//   "timed_values": [{"after_ms": 0, "key": 0, "value": 0, "source": 0}],
//   "scripts": {"echo": true, "replies": {"REQUEST": ["REPLY", ...]}},
//   "end_sessions": [0]                     the Nth role entry of the world's life has its first
//                                           script call answered by a logout notification with
//                                           the Nth reason (any int32, listed or not); later
//                                           entries are answered as usual
//   "refuse_tokens": 0                      the world's first N token logins (not resumptions)
//                                           are refused as not verified, good tokens too
// }
// ROLE is {"id": 1, "nickname": "text", "role": 0}. An SDK user without "account" plays under an
// account of its own, "sdk:" followed by its id.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace devserver {

// A world file that cannot be read or does not describe a world; the text names the key.
class WorldError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct WorldRole {
    std::uint64_t id = 0;
    std::string nickname;
    std::int32_t role = 0;
    std::uint64_t createTime = 0;
};

struct WorldAccount {
    std::string password;
    std::vector<WorldRole> roles;
};

struct WorldSdkUser {
    std::string id, session, name, account;
};

struct WorldVar {
    std::uint32_t id = 0, index = 0;
    std::int64_t value = 0;
};

struct WorldGuild {
    std::uint64_t id = 0;
    std::string name, declaration;
    std::int32_t joinlimit = 0, needapprove = 0, flag = 0;
    std::map<std::uint32_t, std::int64_t> values;
    std::vector<WorldVar> vars;
};

struct WorldTimedValue {
    std::uint64_t afterMs = 0;
    std::uint32_t key = 0;
    std::int64_t value = 0;
    std::int32_t source = 0;
};

struct World {
    std::string serverKey;
    std::uint64_t tokenLifetime = 3600;
    std::map<std::string, WorldAccount> accounts;
    std::vector<WorldSdkUser> sdkUsers;
    std::int32_t queue = 0;
    std::vector<int> overloaded;
    std::string autograph;
    std::map<std::uint32_t, std::int64_t> values;
    std::vector<WorldVar> vars;
    std::optional<WorldGuild> guild;
    std::vector<WorldTimedValue> timedValues;
    bool echo = true;
    std::map<std::string, std::vector<std::string>> replies;
    std::vector<std::int32_t> endSessions;
    std::int32_t refuseTokens = 0;
};

// Throws WorldError.
World ParseWorld(const std::string& text);
World LoadWorld(const std::filesystem::path& file);

}  // namespace devserver
