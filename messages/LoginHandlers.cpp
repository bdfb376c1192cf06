#include "messages/LoginHandlers.h"

#include <memory>
#include <optional>

#include "base/Format.h"
#include "core/CoreServices.h"
#include "engine/core/Debug.h"
#include "messages/Player.h"
#include "net/ProtoSerializer.h"
#include "net/proto/Login.pb.h"
#include "net/proto/PacketId.pb.h"

namespace WrenGame::Network {

namespace {
// LoginManager.ErrorCodeVerify
constexpr int kVerifyLoginParam = 1, kVerifyLoginPassword = 2, kVerifyGameVerify = 5, kVerifyGameOverload = 6;

AppFramework::CoreServices& Services() { return AppFramework::CoreServices::Get(); }

// A failed login: the login manager drops its token; the code, when there is one, is left for
// the login routine to choose its message from.
void LoginFailed(const char* line, std::optional<int> verifyCode) {
    engine::Debug::Log(line);
    Services().login->OnLoginVerifyRep(false, nullptr);
    if (verifyCode) Services().login->SetErrorCodeVerify(*verifyCode);
}

}  // namespace

PacketHandlerLoginRep::PacketHandlerLoginRep() : PacketHandler(Packet::LOGIN_REP) {}

void PacketHandlerLoginRep::OnMessage(std::span<const std::uint8_t> body) {
    // A code outside the reply's list fails the decoding: nothing changes, the stored token
    // stays, and a waiting login step runs into its own time-out.
    auto rep = ProtoSerializer::Deserialize<Packet::LoginRep>(body);
    if (!rep) return;
    switch (rep->errcode()) {
        case Packet::LoginRep::SUCCESS: {
            // Success without a token proves nothing: a refused verification, the code untouched.
            if (!rep->has_token()) return LoginFailed("登陆失败，未知错误", std::nullopt);
            // The decoded token itself is kept (unknown fields and all) and goes back in every
            // token login request. Its signature and the SDK user token are never logged.
            std::shared_ptr<Packet::Token> token(rep->release_token());
            Player& player = Player::Self();
            player.SetAccid(token->accid());
            player.SetAccname(token->accname());
            engine::Debug::Log(base::Format("登陆成功，accid = {0}, expiretime = {1}", token->accid(), token->expirytime()));
            Services().login->OnLoginVerifyRep(true, token);
            Services().sdk->OnSDKLoginGame(rep->userid(), rep->username(), rep->usertoken());
            return;
        }
        case Packet::LoginRep::PARAM_ERROR: return LoginFailed("登陆失败，参数错误", kVerifyLoginParam);
        case Packet::LoginRep::PASSWORD_ERROR: return LoginFailed("登陆失败，密码错误", kVerifyLoginPassword);
        case Packet::LoginRep::NUMLIMIT_ERROR: return LoginFailed("登陆失败，数量限制", kVerifyGameOverload);
        default:  // UNKNOWN_ERROR, FIRSTCREATE_ERROR
            return LoginFailed("登陆失败，未知错误", std::nullopt);
    }
}

PacketHandlerTokenLoginRep::PacketHandlerTokenLoginRep() : PacketHandler(Packet::TOKEN_LOGIN_REP) {}

void PacketHandlerTokenLoginRep::OnMessage(std::span<const std::uint8_t> body) {
    auto rep = ProtoSerializer::Deserialize<Packet::TokenLoginRep>(body);
    if (!rep) return;
    const char* line = nullptr;
    int code = kVerifyGameVerify;
    switch (rep->errcode()) {
        case Packet::TokenLoginRep::SUCCESS:
            Services().login->OnGameVerifyRep(true);
            Services().login->AddLoginRecord(Services().launch->Zone(), 1);
            return;
        case Packet::TokenLoginRep::PARAM_ERROR: line = "登陆失败，参数错误"; break;
        case Packet::TokenLoginRep::VERIFY_ERROR: line = "登陆失败，验证错误"; break;
        case Packet::TokenLoginRep::LOAD_ERROR: line = "登陆失败，超过负载"; code = kVerifyGameOverload; break;
        case Packet::TokenLoginRep::UNKNOWN_ERROR: line = "登陆失败，未知错误"; break;
        default: return;
    }
    engine::Debug::Log(line);
    Services().login->OnGameVerifyRep(false);
    Services().login->SetErrorCodeVerify(code);
}

PacketHandlerGameReadyNtf::PacketHandlerGameReadyNtf() : PacketHandler(Packet::GAMEREADY_NTF) {}

void PacketHandlerGameReadyNtf::OnMessage(std::span<const std::uint8_t> body) {
    // The body says nothing: even one that does not decode releases the game entry.
    ProtoSerializer::Deserialize<Packet::GameReadyNtf>(body);
    Services().login->ReadyToEnterGame();
}

PacketHandlerLogoutNtf::PacketHandlerLogoutNtf() : PacketHandler(Packet::LOGOUT_NTF) {}

void PacketHandlerLogoutNtf::OnMessage(std::span<const std::uint8_t> body) {
    auto ntf = ProtoSerializer::Deserialize<Packet::LogoutNtf>(body);
    if (!ntf) return;
    switch (ntf->reason()) {
        case Packet::LogoutNtf::LOGOUT_ACTIVE: engine::Debug::Log("退出游戏成功"); break;
        case Packet::LogoutNtf::LOGOUT_KICKOUT: engine::Debug::Log("您已被踢出游戏，请重新登陆"); break;
        case Packet::LogoutNtf::LOGOUT_REPLACE: engine::Debug::Log("该账号已在其它地方登陆，请重新登陆"); break;
        case Packet::LogoutNtf::LOGOUT_CLOSE: engine::Debug::Log("服务器关闭"); break;
        case Packet::LogoutNtf::LOGOUT_UNKNOWN: engine::Debug::Log("退出游戏，未知原因"); break;
        default: break;
    }
    // A reason outside the list is passed on too (the login manager goes straight back).
    Services().login->OnLogout(ntf->reason());
}

PacketHandlerQueueInfoSync::PacketHandlerQueueInfoSync() : PacketHandler(Packet::QUEUEINFO_SYNC) {}

void PacketHandlerQueueInfoSync::OnMessage(std::span<const std::uint8_t> body) {
    auto sync = ProtoSerializer::Deserialize<Packet::QueueInfoSync>(body);
    if (!sync) return;
    Services().login->QueueToEnterGame(sync->waitnum());
}

}  // namespace WrenGame::Network
