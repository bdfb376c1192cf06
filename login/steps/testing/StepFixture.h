#pragma once
// The login steps' fixture: the real transport against the scripted development servers, frames
// on an injected clock, the real reply handlers of the login road, and a login manager stand-in
// that is the steps' host (its requests go out through Net as the login manager builds them).
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <string>
#include <vector>

#include "base/Random.h"
#include "core/CoreServices.h"
#include "core/testing/CoreStandIns.h"
#include "engine/core/LogCapture.h"
#include "engine/core/testing/TestSupport.h"
#include "launch/config/Client.h"
#include "login/steps/LoginStepHost.h"
#include "login/steps/ProcessGameEnter.h"
#include "login/steps/ProcessGameVerify.h"
#include "messages/LoginHandlers.h"
#include "net/Net.h"
#include "net/NetInstall.h"
#include "net/TcpClient.h"
#include "net/proto/Login.pb.h"
#include "net/proto/PacketId.pb.h"
#include "tools/devserver/ScriptedServer.h"
#include "tools/devserver/testing/FrameSession.h"

namespace loginstepstest {

inline constexpr const char* kPassword = "pa55-Secret";
inline constexpr const char* kSignature = "SIG-0123456789abcdef";

inline Packet::Token TestToken() {
    Packet::Token token;
    token.set_signature(kSignature);
    token.set_accid(4242);
    token.set_zone(7);
    token.set_platform(3);
    token.set_expirytime(1900000000);
    token.set_accname("tester");
    return token;
}

// The login manager as the steps and the reply handlers see it.
struct TestLogin : AppFramework::StandInLogin, LoginStepHost {
    base::Event<bool> loginVerified, gameVerified;
    int relogins = 0, unlogins = 0, loginRequests = 0, gameRequests = 0;
    // The game entry the readiness and queue messages reach, as the login manager holds it.
    ProcessGameEnter* enter = nullptr;
    // Raises the accepting verdict inside the login request, as a reply drained in that frame.
    bool verdictInRequest = false;

    base::Event<bool>& LoginVerifiedEvent() override { return loginVerified; }
    base::Event<bool>& GameVerifiedEvent() override { return gameVerified; }
    void LoginVerifyReq() override {
        Packet::LoginReq req;
        req.set_zone(7);
        req.set_account("tester");
        req.set_password(kPassword);
        Net::Instance()->Send(Packet::LOGIN_REQ, req, false);
        ++loginRequests;
        if (verdictInRequest) loginVerified.Raise(true);
    }
    void GameVerifyReq(bool isfirst) override {
        Packet::TokenLoginReq req;
        *req.mutable_token() = TestToken();
        req.set_isfirst(isfirst);
        Net::Instance()->Send(Packet::TOKEN_LOGIN_REQ, req, false);
        ++gameRequests;
    }
    int ErrorCodeVerify() override { return errorcodeVerify; }
    void Relogin() override { ++relogins; }
    void UnLogin() override { ++unlogins; }
    void OnLoginVerifyRep(bool success, std::shared_ptr<google::protobuf::Message> t) override {
        StandInLogin::OnLoginVerifyRep(success, std::move(t));
        loginVerified.Raise(success);
    }
    void ReadyToEnterGame() override {
        StandInLogin::ReadyToEnterGame();
        if (enter) enter->Ready();
    }
    void QueueToEnterGame(int waitnum) override {
        StandInLogin::QueueToEnterGame(waitnum);
        if (enter) enter->Queue(waitnum);
    }
    void OnGameVerifyRep(bool success) override {
        StandInLogin::OnGameVerifyRep(success);
        gameVerified.Raise(success);
    }
};

class StepTest : public engine::EngineTest, public devserver::FrameSession {
protected:
    void SetUp() override {
        auto& services = AppFramework::CoreServices::Get();
        AppFramework::ResetToStandIns(services);
        InstallNet(services);  // the role controller's requests go out through Net
        auto owned = std::make_unique<TestLogin>();
        login = owned.get();
        services.login = std::move(owned);
        LoginStepHost::SetCurrent(login);
        base::Random::SetDefault(std::make_shared<base::Random>(5));
        Client::ResetState();
    }
    void TearDown() override {
        Net::Instance()->Close();
        LoginStepHost::SetCurrent(nullptr);
        base::Random::SetDefault(nullptr);
        Client::ResetState();
        EXPECT_EQ(WrenGame::Network::TcpClient::LiveThreads(), 0);
        engine::EngineTest::TearDown();
        // Nothing logged carries the secrets the servers and the client exchanged.
        for (const auto& e : log.entries()) {
            EXPECT_EQ(e.message.find(kPassword), std::string::npos) << e.message;
            EXPECT_EQ(e.message.find(kSignature), std::string::npos) << e.message;
        }
    }
    // Runs the routine on the network object and steps frames until it has ended.
    bool Run(engine::Routine routine, int stepMs = 100) { return RunRoutine(std::move(routine), stepMs); }
    // Starts the routine on the network object; the flag is set when it has ended.
    std::shared_ptr<bool> Begin(engine::Routine routine) {
        auto done = std::make_shared<bool>(false);
        auto wrapper = [](engine::Routine inner, std::shared_ptr<bool> flag) -> engine::Routine {
            co_await std::move(inner);
            *flag = true;
        };
        Net::Instance()->StartCoroutine(wrapper(std::move(routine), done));
        return done;
    }
    // Waits (real time, no frame) until the TCP client has read the server's close, so that what
    // the server sent before it and the loss reach the same frame.
    static bool ClientSawTheClose() {
        for (int i = 0; i < 2000; ++i) {
            auto* client = Net::Instance()->Client();
            if (client == nullptr || !client->Connected()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    // A game connection to `server` as a login leaves it.
    void LogIn(devserver::ScriptedServer& server) {
        server.AnswerTokenLogin(0);
        Client::State().gameUrls = {server.Address()};
        ProcessGameVerify step;
        // The clock holds: the connect and the answer take what the machine gives them, and no
        // time-out of the step can fire meanwhile.
        ASSERT_TRUE(Run(step.Start(), 0));
        ASSERT_EQ(step.errorcode(), LoginStepErrorCode::ERROR_NONE);
    }
    // The engine log's information lines.
    std::vector<std::string> Lines() const { return log.Messages(engine::LogType::Log); }
    bool Logged(const std::string& line) const {
        for (const auto& l : Lines())
            if (l == line) return true;
        return false;
    }

    engine::LogCapture log;
    TestLogin* login = nullptr;
    WrenGame::Network::PacketHandlerLoginRep loginRep;
    WrenGame::Network::PacketHandlerTokenLoginRep tokenRep;
    WrenGame::Network::PacketHandlerGameReadyNtf readyNtf;
    WrenGame::Network::PacketHandlerQueueInfoSync queueSync;
};

inline Packet::LoginRep LoginReply(Packet::LoginRep::ErrorCode code) {
    Packet::LoginRep rep;
    rep.set_errcode(code);
    if (code == Packet::LoginRep::SUCCESS) *rep.mutable_token() = TestToken();
    return rep;
}

}  // namespace loginstepstest
