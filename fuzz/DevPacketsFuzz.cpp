// The development login and game servers' handling of client packets (`LoginService`,
// `GameService`): any id and body is answered, logged or dropped; every answer is a server's
// message that decodes as its own body; no log line holds a password, SDK session, server key or
// signature; and no game session opens without a token the login server issued.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "net/proto/Login.pb.h"
#include "net/proto/PacketId.pb.h"
#include "net/proto/Sync.pb.h"
#include "tools/devserver/WorldServices.h"

namespace {

const char* const kWorld = R"({"server_key": "fuzz-key", "queue": 1,
  "accounts": {"ann": {"password": "ann-pw", "roles": [{"id": 7, "nickname": "Annie"}]}},
  "sdk_users": [{"id": "u1", "session": "sdk-session"}],
  "values": {"1": 2}, "guild": {"id": 1}, "timed_values": [{"after_ms": 0, "key": 1, "value": 3}],
  "scripts": {"replies": {"a": ["b"]}}})";

const std::set<std::uint16_t> kToClient = {1, 4, 6, 8, 10, 12, 14, 16, 19, 20, 22, 101, 102, 103, 104, 105, 106, 107};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    devserver::WorldState world(devserver::ParseWorld(kWorld));
    std::vector<std::string> signatures;
    world.OnSigned([&](const std::string& s) { signatures.push_back(s); });
    std::vector<std::string> log;
    std::optional<Packet::Token> issued;
    auto outbox = devserver::ServiceOutbox{
        [&](std::uint16_t id, const google::protobuf::Message& body) {
            FUZZ_CHECK(kToClient.count(id) == 1);
            if (id == Packet::LOGIN_REP) {
                Packet::LoginRep rep;
                FUZZ_CHECK(rep.ParseFromString(body.SerializeAsString()));
                if (rep.has_token()) issued = rep.token();
            }
        },
        [&](const std::string& line) { log.push_back(line); }};
    devserver::LoginService login(world, outbox);
    devserver::GameService game(world, "game0", false, outbox);
    bool honest = false;
    while (in.remaining_bytes() > 0) {
        const int what = in.ConsumeIntegralInRange(0, 9);
        if (what == 0 && issued) {
            // The client's own road: the token the login server gave, presented unchanged.
            Packet::TokenLoginReq req;
            *req.mutable_token() = *issued;
            req.set_isfirst(in.ConsumeBool());
            const std::string body = req.SerializeAsString();
            game.Handle(Packet::TOKEN_LOGIN_REQ, std::span(reinterpret_cast<const std::uint8_t*>(body.data()), body.size()));
            honest = honest || !game.Account().empty();
            continue;
        }
        if (what == 1) {
            game.Tick(in.ConsumeIntegral<std::uint64_t>());
            continue;
        }
        if (what == 2) {
            game.Logout(in.ConsumeIntegralInRange(-1, 6));
            continue;
        }
        if (what == 9) {
            game.Detach();
            continue;
        }
        const auto id = in.ConsumeIntegralInRange<std::uint16_t>(0, 110);
        const std::string body = in.ConsumeRandomLengthString(0xFFFF);  // a frame's payload length is 16 bits
        const std::span bytes(reinterpret_cast<const std::uint8_t*>(body.data()), body.size());
        if (what < 6) {
            login.Handle(id, bytes);
        } else {
            game.Handle(id, bytes);
        }
        FUZZ_CHECK(honest || game.Account().empty());
    }
    // A name the client itself sent may be logged, even one that spells a secret.
    const std::string input(reinterpret_cast<const char*>(data), size);
    for (const std::string& line : log) {
        for (const char* secret : {"ann-pw", "sdk-session", "fuzz-key"}) {
            FUZZ_CHECK(line.find(secret) == std::string::npos || input.find(secret) != std::string::npos);
        }
        for (const std::string& s : signatures) FUZZ_CHECK(line.find(s) == std::string::npos);
    }
    return 0;
}
