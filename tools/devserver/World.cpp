/*
 * Turns the JSON text of a world file into a World, or throws a WorldError whose text names the
 * offending key. LoadWorld reads the bytes, and ParseWorld walks the root object section by
 * section, handing values to small typed readers together with their dotted path, so that a
 * message can point at the exact place. An absent optional member leaves the struct's default,
 * except an SDK user's account, which is then derived from the user's id. Accounts are read before
 * SDK users because a user may name one of them. The first problem found ends the reading, so a
 * caller gets a complete World or an exception.
 */
#include "tools/devserver/World.h"

#include <fstream>
#include <limits>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

namespace devserver {

namespace {

using Json = nlohmann::json;

// An empty key stands for the root value and drops the prefix; otherwise the text reads like: key
// "queue" must be an integer. Being [[noreturn]], it lets callers use the checked value right
// after the test without an else branch.
[[noreturn]] void Fail(const std::string& key, const std::string& problem) {
    throw WorldError(key.empty() ? problem : "key \"" + key + "\" " + problem);
}

// The empty parent is the root, so its members get no leading dot: "" and "guild" give "guild",
// then "guild" and "name" give "guild.name".
std::string Join(const std::string& parent, const std::string& child) {
    return parent.empty() ? child : parent + "." + child;
}

// The index counts from zero as in the list itself: the third SDK user is reported as
// "sdk_users[2]".
std::string At(const std::string& parent, std::size_t index) { return parent + "[" + std::to_string(index) + "]"; }

// An object whose keys must all be among `known`.
const Json& Object(const Json& value, const std::string& key, std::initializer_list<const char*> known) {
    // Must come before the loop: items() would also walk a list, giving its indices as names, and
    // the message would then blame a key instead of the type.
    if (!value.is_object()) Fail(key, "must be an object");
    for (const auto& [name, ignored] : value.items()) {
        bool found = false;
        for (const char* k : known) found = found || name == k;
        if (!found) Fail(Join(key, name), "is not a known key");
    }
    return value;
}

// Null means the key is absent. A key written with a JSON null is present, and the typed readers
// then refuse it. The pointer leads into the parsed tree, so it holds only while that tree lives
// unchanged.
const Json* Member(const Json& object, const char* name) {
    auto it = object.find(name);
    return it == object.end() ? nullptr : &*it;
}

// The type is tested before get(), which would otherwise throw the JSON library's own exception,
// one that is no WorldError and knows nothing of the key's path.
std::string Text(const Json& value, const std::string& key) {
    if (!value.is_string()) Fail(key, "must be a text");
    return value.get<std::string>();
}

bool Flag(const Json& value, const std::string& key) {
    if (!value.is_boolean()) Fail(key, "must be true or false");
    return value.get<bool>();
}

// Both bounds are inclusive. The parser stores a non-negative integer as unsigned and a negative
// one as signed, hence the two branches: 3600 takes the first, -5 the second, and 1.0 is a
// floating-point number and is refused.
std::int64_t Integer(const Json& value, const std::string& key, std::int64_t low, std::int64_t high) {
    std::int64_t n = 0;
    if (value.is_number_integer() && value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        // Checked before the cast, since 9223372036854775808 would turn negative in an int64 and
        // could then pass a range that allows negative numbers.
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) Fail(key, "is out of range");
        n = static_cast<std::int64_t>(u);
    } else if (value.is_number_integer()) {
        n = value.get<std::int64_t>();
    } else {
        Fail(key, "must be an integer");
    }
    if (n < low || n > high) Fail(key, "must lie between " + std::to_string(low) + " and " + std::to_string(high));
    return n;
}

// The bounds are all held as int64, the type Integer compares in. That also fits the uint32
// maximum, 4294967295, so callers can narrow the result with a cast that loses nothing.
constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kUint32Max = std::numeric_limits<std::uint32_t>::max();
constexpr std::int64_t kInt64Min = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();

const Json& Array(const Json& value, const std::string& key) {
    if (!value.is_array()) Fail(key, "must be a list");
    return value;
}

// {"KEY": value}, KEY a decimal uint32.
std::map<std::uint32_t, std::int64_t> Values(const Json& value, const std::string& key) {
    // Object() is not used here, because the names are data and not a fixed set of known keys.
    if (!value.is_object()) Fail(key, "must be an object");
    std::map<std::uint32_t, std::int64_t> out;
    for (const auto& [name, v] : value.items()) {
        const std::string k = Join(key, name);
        std::uint64_t n = 0;
        // Ten digits are enough for 4294967295 and too few to overflow the uint64 that stoull
        // returns, so the conversion below cannot throw. The digit test also keeps out signs and
        // leading blanks, which stoull would accept.
        if (name.empty() || name.size() > 10 || name.find_first_not_of("0123456789") != std::string::npos) {
            Fail(k, "must be a decimal value key");
        }
        n = std::stoull(name);
        // Ten digits can still exceed a uint32: 4294967296 passes the test above and is stopped
        // here, before the cast could wrap it to 0.
        if (n > static_cast<std::uint64_t>(kUint32Max)) Fail(k, "must be a decimal value key");
        out[static_cast<std::uint32_t>(n)] = Integer(v, k, kInt64Min, kInt64Max);
    }
    return out;
}

// Every member is optional, so an empty object gives a variable of zeros. The order of the list is
// kept, and repeated id and index pairs are not looked for.
std::vector<WorldVar> Vars(const Json& value, const std::string& key) {
    std::vector<WorldVar> out;
    const Json& list = Array(value, key);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string k = At(key, i);
        const Json& v = Object(list[i], k, {"id", "index", "value"});
        WorldVar var;
        if (const Json* m = Member(v, "id")) var.id = static_cast<std::uint32_t>(Integer(*m, Join(k, "id"), 0, kUint32Max));
        if (const Json* m = Member(v, "index")) var.index = static_cast<std::uint32_t>(Integer(*m, Join(k, "index"), 0, kUint32Max));
        if (const Json* m = Member(v, "value")) var.value = Integer(*m, Join(k, "value"), kInt64Min, kInt64Max);
        out.push_back(var);
    }
    return out;
}

// Only the id is required, and it starts at 1. Whether it is unique is checked by ParseWorld,
// which sees the roles of all accounts.
WorldRole Role(const Json& value, const std::string& key) {
    const Json& r = Object(value, key, {"id", "nickname", "role", "create_time"});
    WorldRole role;
    const Json* id = Member(r, "id");
    if (!id) Fail(Join(key, "id"), "is required");
    role.id = static_cast<std::uint64_t>(Integer(*id, Join(key, "id"), 1, kInt64Max));
    if (const Json* m = Member(r, "nickname")) role.nickname = Text(*m, Join(key, "nickname"));
    if (const Json* m = Member(r, "role")) role.role = static_cast<std::int32_t>(Integer(*m, Join(key, "role"), kInt32Min, kInt32Max));
    if (const Json* m = Member(r, "create_time")) role.createTime = static_cast<std::uint64_t>(Integer(*m, Join(key, "create_time"), 0, kInt64Max));
    return role;
}

// No member is required: an empty object still gives a guild, with id 0 and empty texts. That
// differs from leaving "guild" out, which keeps World::guild without a value.
WorldGuild Guild(const Json& value, const std::string& key) {
    const Json& g = Object(value, key, {"id", "name", "declaration", "joinlimit", "needapprove", "flag", "values", "vars"});
    WorldGuild guild;
    if (const Json* m = Member(g, "id")) guild.id = static_cast<std::uint64_t>(Integer(*m, Join(key, "id"), 0, kInt64Max));
    if (const Json* m = Member(g, "name")) guild.name = Text(*m, Join(key, "name"));
    if (const Json* m = Member(g, "declaration")) guild.declaration = Text(*m, Join(key, "declaration"));
    if (const Json* m = Member(g, "joinlimit")) guild.joinlimit = static_cast<std::int32_t>(Integer(*m, Join(key, "joinlimit"), kInt32Min, kInt32Max));
    if (const Json* m = Member(g, "needapprove")) guild.needapprove = static_cast<std::int32_t>(Integer(*m, Join(key, "needapprove"), kInt32Min, kInt32Max));
    if (const Json* m = Member(g, "flag")) guild.flag = static_cast<std::int32_t>(Integer(*m, Join(key, "flag"), kInt32Min, kInt32Max));
    if (const Json* m = Member(g, "values")) guild.values = Values(*m, Join(key, "values"));
    if (const Json* m = Member(g, "vars")) guild.vars = Vars(*m, Join(key, "vars"));
    return guild;
}

}  // namespace

World ParseWorld(const std::string& text) {
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::exception& e) {
        // Not only syntax: a number too large for a double is refused by the parser as well.
        throw WorldError(std::string("not JSON: ") + e.what());
    }
    // Called for its checks alone. The empty path makes an unknown root key appear under its bare
    // name.
    Object(root, "", {"server_key", "token_lifetime", "accounts", "sdk_users", "queue", "overloaded", "autograph",
                      "values", "vars", "guild", "timed_values", "scripts", "end_sessions", "refuse_tokens"});
    World w;
    const Json* key = Member(root, "server_key");
    if (!key) Fail("server_key", "is required");
    w.serverKey = Text(*key, "server_key");
    if (w.serverKey.empty()) Fail("server_key", "must not be empty");
    if (const Json* m = Member(root, "token_lifetime")) w.tokenLifetime = static_cast<std::uint64_t>(Integer(*m, "token_lifetime", 1, kInt32Max));

    // Shared by all accounts, so a role id may occur once in the whole world and not just once in
    // each account.
    std::set<std::uint64_t> roleIds;
    if (const Json* m = Member(root, "accounts")) {
        if (!m->is_object()) Fail("accounts", "must be an object");
        for (const auto& [name, value] : m->items()) {
            const std::string k = Join("accounts", name);
            if (name.empty() || name == "undefined") Fail(k, "is not an account name");
            const Json& a = Object(value, k, {"password", "roles"});
            WorldAccount account;
            const Json* password = Member(a, "password");
            if (!password) Fail(Join(k, "password"), "is required");
            account.password = Text(*password, Join(k, "password"));
            if (const Json* roles = Member(a, "roles")) {
                const Json& list = Array(*roles, Join(k, "roles"));
                for (std::size_t i = 0; i < list.size(); ++i) {
                    WorldRole role = Role(list[i], At(Join(k, "roles"), i));
                    // insert() reports false in .second when the id is already there. The path
                    // then names the later of the two roles, for example
                    // accounts.NAME.roles[1].id.
                    if (!roleIds.insert(role.id).second) Fail(At(Join(k, "roles"), i) + ".id", "repeats another role's id");
                    account.roles.push_back(std::move(role));
                }
            }
            w.accounts[name] = std::move(account);
        }
    }
    if (const Json* m = Member(root, "sdk_users")) {
        const Json& list = Array(*m, "sdk_users");
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string k = At("sdk_users", i);
            const Json& u = Object(list[i], k, {"id", "session", "name", "account"});
            WorldSdkUser user;
            // The two required texts go through the same checks: each pair joins a key with the
            // address of the field it fills, so writing through the pointer sets the user itself.
            for (auto [field, target] : std::initializer_list<std::pair<const char*, std::string*>>{{"id", &user.id}, {"session", &user.session}}) {
                const Json* f = Member(u, field);
                if (!f) Fail(Join(k, field), "is required");
                *target = Text(*f, Join(k, field));
                if (target->empty()) Fail(Join(k, field), "must not be empty");
            }
            if (const Json* f = Member(u, "name")) user.name = Text(*f, Join(k, "name"));
            if (const Json* f = Member(u, "account")) {
                user.account = Text(*f, Join(k, "account"));
                // Relies on w.accounts being filled already; with the sections read in the other
                // order, each user that names an account would be refused.
                if (!w.accounts.count(user.account)) Fail(Join(k, "account"), "names no account of \"accounts\"");
            } else {
                // With id "42" the account is "sdk:42". No entry is added to w.accounts for it
                // here.
                user.account = "sdk:" + user.id;
            }
            // Runs before the push_back, so the user is not compared with itself. Only ids must
            // differ; two users may share an account.
            for (const WorldSdkUser& other : w.sdkUsers) {
                if (other.id == user.id) Fail(Join(k, "id"), "repeats another SDK user's id");
            }
            w.sdkUsers.push_back(std::move(user));
        }
    }
    if (const Json* m = Member(root, "queue")) w.queue = static_cast<std::int32_t>(Integer(*m, "queue", 0, 100000));
    if (const Json* m = Member(root, "overloaded")) {
        const Json& list = Array(*m, "overloaded");
        for (std::size_t i = 0; i < list.size(); ++i) w.overloaded.push_back(static_cast<int>(Integer(list[i], At("overloaded", i), 0, 255)));
    }
    if (const Json* m = Member(root, "autograph")) w.autograph = Text(*m, "autograph");
    if (const Json* m = Member(root, "values")) w.values = Values(*m, "values");
    if (const Json* m = Member(root, "vars")) w.vars = Vars(*m, "vars");
    if (const Json* m = Member(root, "guild")) w.guild = Guild(*m, "guild");
    if (const Json* m = Member(root, "timed_values")) {
        const Json& list = Array(*m, "timed_values");
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string k = At("timed_values", i);
            const Json& t = Object(list[i], k, {"after_ms", "key", "value", "source"});
            WorldTimedValue timed;
            // The time and the key are required, while value and source default to 0. Entries stay
            // in file order and are not sorted by time.
            const Json* after = Member(t, "after_ms");
            const Json* valueKey = Member(t, "key");
            if (!after) Fail(Join(k, "after_ms"), "is required");
            if (!valueKey) Fail(Join(k, "key"), "is required");
            timed.afterMs = static_cast<std::uint64_t>(Integer(*after, Join(k, "after_ms"), 0, kInt32Max));
            timed.key = static_cast<std::uint32_t>(Integer(*valueKey, Join(k, "key"), 0, kUint32Max));
            if (const Json* f = Member(t, "value")) timed.value = Integer(*f, Join(k, "value"), kInt64Min, kInt64Max);
            if (const Json* f = Member(t, "source")) timed.source = static_cast<std::int32_t>(Integer(*f, Join(k, "source"), kInt32Min, kInt32Max));
            w.timedValues.push_back(timed);
        }
    }
    if (const Json* m = Member(root, "scripts")) {
        const Json& s = Object(*m, "scripts", {"echo", "replies"});
        if (const Json* f = Member(s, "echo")) w.echo = Flag(*f, "scripts.echo");
        if (const Json* f = Member(s, "replies")) {
            if (!f->is_object()) Fail("scripts.replies", "must be an object");
            for (const auto& [request, value] : f->items()) {
                const std::string k = Join("scripts.replies", request);
                std::vector<std::string> replies;
                // A bare text is short for a list of one reply. An empty list is kept as an entry
                // with no replies, which is not the same as no entry: the game service then stays
                // silent instead of echoing.
                if (value.is_string()) {
                    replies.push_back(value.get<std::string>());
                } else {
                    const Json& list = Array(value, k);
                    for (std::size_t i = 0; i < list.size(); ++i) replies.push_back(Text(list[i], At(k, i)));
                }
                w.replies[request] = std::move(replies);
            }
        }
    }
    if (const Json* m = Member(root, "end_sessions")) {
        const Json& list = Array(*m, "end_sessions");
        for (std::size_t i = 0; i < list.size(); ++i)
            w.endSessions.push_back(static_cast<std::int32_t>(Integer(list[i], At("end_sessions", i), kInt32Min, kInt32Max)));
    }
    if (const Json* m = Member(root, "refuse_tokens"))
        w.refuseTokens = static_cast<std::int32_t>(Integer(*m, "refuse_tokens", 0, 100000));
    return w;
}

World LoadWorld(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // Some platforms let a stream open a directory and fail only at the read, which would look
    // like an empty file; the second test gives the right message there.
    if (!in || std::filesystem::is_directory(file)) throw WorldError("cannot read " + file.string());
    std::ostringstream text;
    // An empty file leaves the text empty, and ParseWorld then refuses it as not JSON.
    text << in.rdbuf();
    return ParseWorld(text.str());
}

}  // namespace devserver
