// The login road's server messages on any bytes, through their real handlers (messages/) and the
// core's login stand-in: the first byte picks the reply (4 login, 6 token login, 16 logout, 20
// ready, 22 queue place), the rest is its body. Each body reaches the login flow at most once; a
// login reply reaches it exactly when it decodes (a code outside its list does not), carries a
// token only when accepted, and its log lines do not depend on the token's signature; a logout
// notification that parses reaches it whatever its reason.
#include <google/protobuf/unknown_field_set.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/CoreServices.h"
#include "core/CoreStandIns.h"
#include "engine/core/LogCapture.h"
#include "fuzz/FuzzSupport.h"
#include "messages/LoginHandlers.h"
#include "net/PacketHandler.h"
#include "net/ProtoSerializer.h"
#include "net/proto/Login.pb.h"
#include "net/proto/PacketId.pb.h"

namespace {

std::size_t CountPrefix(const std::vector<std::string>& calls, const std::string& prefix) {
    std::size_t n = 0;
    for (const auto& c : calls) n += c.rfind(prefix, 0) == 0;
    return n;
}

std::vector<std::string> Messages(const engine::LogCapture& log) {
    std::vector<std::string> out;
    for (const auto& entry : log.entries()) out.push_back(entry.message);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        AppFramework::CoreServices::Get().ResetToStandIns();
        return true;
    }();
    static WrenGame::Network::PacketHandlerLoginRep loginRep;
    static WrenGame::Network::PacketHandlerTokenLoginRep tokenRep;
    static WrenGame::Network::PacketHandlerGameReadyNtf readyNtf;
    static WrenGame::Network::PacketHandlerLogoutNtf logoutNtf;
    static WrenGame::Network::PacketHandlerQueueInfoSync queueSync;
    (void)ready;
    if (size == 0) return 0;
    const std::uint16_t ids[] = {Packet::LOGIN_REP, Packet::TOKEN_LOGIN_REP, Packet::LOGOUT_NTF, Packet::GAMEREADY_NTF,
                                 Packet::QUEUEINFO_SYNC};
    const std::uint16_t id = ids[data[0] % 5];
    const std::span<const std::uint8_t> body(data + 1, size - 1);
    engine::LogCapture log;
    auto& calls = AppFramework::StandInCalls();
    calls.clear();
    WrenGame::Network::PacketHandlerFactory::Process(id, body);
    const std::vector<std::string> handlerLines = Messages(log);

    switch (id) {
        case Packet::LOGIN_REP: {
            const std::size_t verdicts = CountPrefix(calls, "login.OnLoginVerifyRep");
            FUZZ_CHECK(verdicts <= 1);
            Packet::LoginRep wire;
            const bool parses = wire.ParseFromArray(body.data(), static_cast<int>(body.size()));
            Packet::LoginRep strict;
            const bool decodes = ProtoSerializer::DeserializeInto(strict, body);
            FUZZ_CHECK(verdicts == (decodes ? 1u : 0u));
            const bool accepted = CountPrefix(calls, "login.OnLoginVerifyRep true") == 1;
            if (accepted) {
                FUZZ_CHECK(decodes && strict.errcode() == Packet::LoginRep::SUCCESS && strict.has_token());
                FUZZ_CHECK(CountPrefix(calls, "login.OnLoginVerifyRep true token") == 1);
            }
            // The log does not depend on the signature: the same reply with another signature
            // logs the same lines. (A search for the signature in the log would also find one
            // that is a piece of a fixed line, as "t.LoginRep: trunca" is.)
            if (parses && wire.has_token()) {
                Packet::LoginRep other = wire;
                const std::string& signature = wire.token().signature();
                other.mutable_token()->set_signature(signature.empty() || signature[0] != 'x' ? "x" + signature : "y" + signature);
                const std::string bytes = other.SerializeAsString();
                log.Clear();
                WrenGame::Network::PacketHandlerFactory::Process(
                    id, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
                FUZZ_CHECK(Messages(log) == handlerLines);
            }
            break;
        }
        case Packet::TOKEN_LOGIN_REP: FUZZ_CHECK(CountPrefix(calls, "login.OnGameVerifyRep") <= 1); break;
        case Packet::LOGOUT_NTF: {
            Packet::LogoutNtf wire;
            const bool parses = wire.ParseFromArray(body.data(), static_cast<int>(body.size()));
            Packet::LogoutNtf strict;
            FUZZ_CHECK(CountPrefix(calls, "login.OnLogout") == (ProtoSerializer::DeserializeInto(strict, body) ? 1u : 0u));
            // Any reason, listed or not, decodes: only a field 1 of the wrong wire type (kept
            // aside by libprotobuf) fails a body that parses.
            bool strayReason = false;
            const auto& unknown = wire.GetReflection()->GetUnknownFields(wire);
            for (int i = 0; i < unknown.field_count(); ++i) strayReason |= unknown.field(i).number() == 1;
            if (parses && !strayReason) FUZZ_CHECK(CountPrefix(calls, "login.OnLogout") == 1);
            break;
        }
        case Packet::GAMEREADY_NTF: FUZZ_CHECK(CountPrefix(calls, "login.ReadyToEnterGame") == 1); break;
        default: FUZZ_CHECK(CountPrefix(calls, "login.QueueToEnterGame") <= 1); break;
    }
    return 0;
}
