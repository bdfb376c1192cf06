// The whole login road, frame by frame on an injected clock, against scripted login and game
// servers over the real transport: the real login manager, steps, reply handlers and role
// controller, the waiting overlay and the queue panel from bundles the bundle tool built, and a
// real Lua state whose recording script answers "EnterGame"; the launch files on a loopback file
// server for the resource re-check. Login, an overloaded game server,
// the queue, role creation and entry, a dropped connection with its automatic re-login, and the
// logout back to the launcher scene.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "base/Clock.h"
#include "base/Files.h"
#include "base/Random.h"
#include "base/testing/TestSupport.h"
#include "bindings/LuaBinder.h"
#include "core/testing/CoreStandIns.h"
#include "core/DebugLog.h"
#include "core/ManagerName.h"
#include "data/ConfigSource.h"
#include "data/LanguageService.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/core/DeviceMessages.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "host/GameManager.h"
#include "host/LuaManager.h"
#include "host/LuaViews.h"
#include "launch/LaunchManager.h"
#include "launch/ServerListConfig.h"
#include "launch/config/Client.h"
#include "login/LoginInstall.h"
#include "login/LoginManager.h"
#include "login/UI_LoginQueue_Panel_Update.h"
#include "login/steps/LoginStepHost.h"
#include "login/steps/ProcessGameEnter.h"
#include "login/steps/testing/StepFixture.h"
#include "login/testing/TestSupport.h"
#include "messages/MessagesInstall.h"
#include "messages/testing/TestSupport.h"
#include "net/LoginQueueManager.h"
#include "net/MessageManager.h"
#include "net/Net.h"
#include "net/NetInstall.h"
#include "net/NetUtil.h"
#include "net/TcpClient.h"
#include "net/proto/Login.pb.h"
#include "net/proto/PacketId.pb.h"
#include "net/proto/Sync.pb.h"
#include "resources/PanelManager.h"
#include "sdk/device/SDKManager.h"
#include "sdk/device/SDKSystem.h"
#include "sdk/device/testing/TestSupport.h"
#include "tools/devserver/LoopbackPeer.h"
#include "tools/devserver/ScriptedServer.h"
#include "tools/devserver/http/HttpTestServer.h"
#include "update/HttpDownloader.h"
#include "ui/core/UI_MessageBox_Manager.h"
#include "ui/core/UI_Waiting_Panel_Manager.h"
#include "ui/core/testing/TestSupport.h"

namespace {

using devserver::ScriptedServer;
using resources::testing::Bytes;

using loginstepstest::kPassword;
using loginstepstest::kSignature;

// The game's answer to an account without roles: create one.
constexpr const char* kEnterGame = R"(
EnterGame = { Enter = function(flag)
    record('EnterGame.Enter ' .. tostring(flag))
    if not flag then RoleController.Instance:CreateRole('Ann', 2) end
end }
)";

// The login server's token, with a field this client does not know after the known ones (field
// 12, varint 42).
std::string TokenBytes() { return loginstepstest::TestToken().SerializeAsString() + std::string("\x60\x2A", 2); }

template <class T>
T Decode(const ScriptedServer::Received& packet) {
    T body;
    EXPECT_TRUE(body.ParseFromArray(packet.body.data(), static_cast<int>(packet.body.size())));
    return body;
}

class LoginEndToEnd : public uitest::UiFixture {
protected:
    void SetUp() override {
        auto& services = AppFramework::CoreServices::Get();
        AppFramework::ResetToStandIns(services);
        UiFixture::SetUp();
        BuildBundles({{"bundles.json", Bytes(R"({"bundles": [{"name": "ui/ui_login.orbit3d", "folder": "UI"}]})")},
                      {"UI/UI_NetConnecting_Panel.prefab.json", Bytes(uitest::kWaitingOverlayTemplate)},
                      {"UI/UI_LoginQueue_Panel.prefab.json", Bytes(logintest::kQueuePanelTemplate)}});
        // Hints 10 (the login's network box) and 39 from a table of their own, so that the box
        // and each queue place read as the test expects.
        std::filesystem::create_directories(texts.path() / "Config/string");
        std::ofstream(texts.path() / "Config/string/StringConfig_Hint.json")
            << R"({"id":[10,39],"string":["no answer, try again?","place {0}"]})";
        ConfigSource::Set(std::make_shared<FolderConfigSource>(texts.path().string()));
        LanguageService::Clear();
        scenes = engine::SceneManager::AddSceneSource([](std::string_view name) -> std::optional<engine::SceneDocument> {
            engine::SceneDocument doc{std::string(name), "Scenes/" + std::string(name) + ".scene.json", -1, {}};
            doc.document = nlohmann::json::parse(R"({"roots": []})");
            return doc;
        });

        // The composition root's order: transport, login, server messages, UI.
        InstallNet(services);
        login::InstallLogin(services);
        InstallMessages(services);
        AppFramework::InstallLuaViews();
        ui::InstallUi(services);
        UI_LoginQueue_Panel_Update::Register();
        services.binder = &LuaBinder::Bind;
        // The script host with the recording script.
        std::filesystem::create_directories(content.path());
        std::ofstream(content.path() / "Main.lua") << messagestest::kRecorderScript << kEnterGame;
        services.scriptFolder = content.path().string();
        engine::GameObject::Create("GameManager");
        lua = AppFacade::Instance().AddManager<AppFramework::LuaManager>(ManagerName::Lua);
        gm = AppFacade::Instance().AddManager<AppFramework::GameManager>(ManagerName::Game);
        lua->InitStart();
        messagestest::InstallRecord(lua->state()->L());
        MessageManager::Instance()->OnStart();

        // The launch flow's files on a loopback file server, for the resource re-check.
        base::WriteAllText(package() / "Resources" / "ClientConfig.asset.json",
                           nlohmann::json{{"class", "ClientConfig"}, {"fields", {{"Version", "1.0.0.1"}, {"FileServerUrl", files.BaseUrl()}}}}
                               .dump());
        Client::ResetConfig();
        files.PutFile("package.json", R"([{"id": 0, "name": "all", "packages": ["com.other"]}])");
        files.PutFile("package_config.json", R"([])");
        files.PutFile("group.json", R"([{"id": 1, "name": "alpha", "version": "1.0", "group": "g1",
                                         "channels": [{"id": 280000, "urls": ["https://store.example/app"]}]}])");
        files.PutFile("g1/notice.json", "[]");
        files.PutFile("g1/debug.json", "{}");
        WrenGame::Network::HttpDownloader::TickSource() = [] { return NetUtil::GetTickCount(); };
        WrenGame::Network::InstallBundleDownloader();
        LaunchManager::ResetForTest();

        // The login manager, as the start-up command adds it, with the composition root's game
        // manager seams; the re-check is the launch flow's.
        LoginManager::Seams().resetGameManager = [this] { return gm->Reset(); };
        manager = AppFacade::Instance().AddManager<LoginManager>("LoginManager");
        manager->LoginSuccessHandler = [this] { ++loginSuccesses; };
        UIManager::GetInst();
        UI_Waiting_Panel_Manager::GetInstance();
        for (int i = 0; i < 30 && !UI_Waiting_Panel_Manager::GetInstance()->PanelLoaded(); ++i) Frame(0);
        ASSERT_TRUE(UI_Waiting_Panel_Manager::GetInstance()->PanelLoaded());
        AppFramework::StandInCalls().clear();
    }
    void TearDown() override {
        files.Release();
        if (Net* net = Net::Existing()) net->Close();
        if (UI_Waiting_Panel_Manager::IsExist()) UI_Waiting_Panel_Manager::GetInstance()->ClosedUI();
        if (auto* host = AppFacade::Instance().GetManager<AppFramework::LuaManager>(ManagerName::Lua)) host->Close();
        engine::SceneManager::RemoveSceneSource(scenes);
        ConfigSource::Set(nullptr);
        LanguageService::Clear();
        base::Random::SetDefault(nullptr);
        Client::ResetState();
        EXPECT_EQ(WrenGame::Network::TcpClient::LiveThreads(), 0);
        UiFixture::TearDown();
    }

    // One frame `ms` milliseconds on, with a real millisecond for the socket threads.
    void Frame(int ms = 100) {
        clock->Advance(base::TimeSpan::FromMilliseconds(ms));
        now_ += ms / 1000.0;
        engine::Runtime::Instance().Step(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Frames of `ms` until `done` holds, for at most 30 s of real time: for what comes over the
    // sockets, which no count of frames bounds. With `ms` 0 the clock holds, so no time-out or
    // resend falls due while the answer is on its way.
    bool WaitUntil(const std::function<bool()>& done, int ms = 0) {
        return base::testing::WaitFor(done, std::chrono::seconds(30), [&] { Frame(ms); });
    }
    bool RunUntil(const std::function<bool()>& done, int ms = 100, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Frame(ms);
        }
        return done();
    }
    std::vector<std::string> Lines() const { return log.Messages(engine::LogType::Log); }
    std::size_t Count(const std::string& line) const {
        const auto lines = Lines();
        return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
    }
    static std::vector<std::string>& Calls() { return AppFramework::StandInCalls(); }
    static int NetConnecting() { return UI_Waiting_Panel_Manager::GetInstance()->NetConnectingCount(); }
    static std::string QueueText() {
        engine::GameObject* panel = AppFramework::PanelManager::OpenPanel(LoginQueueManager::kPanelPath);
        auto* queue = panel ? panel->GetComponent<UI_LoginQueue_Panel_Update>() : nullptr;
        return queue ? queue->m_TextContent->text() : "(no panel)";
    }

    // The group's server list as the file server has it: one server, `state` 2 (bursting).
    void ServeServerList(int state) {
        files.PutFile("g1/server_list.json",
                      nlohmann::json{{"id", 1}, {"name", "G"}, {"version_min", "1.0.0"}, {"version_max", "1.0.0"},
                                     {"servers", {{{"id", 7}, {"name", "Seven"}, {"state", state}, {"urls_login", nlohmann::json::array()},
                                                   {"urls_game", nlohmann::json::array()}}}}}
                          .dump());
    }
    // The game server's role replies: no roles yet, then role 9001 made by the script and entered.
    static void AnswerRoles(ScriptedServer& game) {
        game.On(Packet::LISTROLE_REQ, [](ScriptedServer& s, const ScriptedServer::Received&) {
            s.Send(Packet::LISTROLE_REP, Packet::ListRoleRep());
        });
        game.On(Packet::CREATEROLE_REQ, [](ScriptedServer& s, const ScriptedServer::Received& p) {
            Packet::CreateRoleRep rep;
            rep.set_roleid(9001);
            rep.set_nickname(Decode<Packet::CreateRoleReq>(p).nickname());
            rep.set_create_time(1717200000);
            s.Send(Packet::CREATEROLE_REP, rep);
        });
        game.On(Packet::ENTERROLE_REQ, [](ScriptedServer& s, const ScriptedServer::Received&) {
            s.Send(Packet::ENTERROLE_REP, Packet::EnterRoleRep());
        });
    }
    // The login server's acceptance, with the test token.
    static void SendLoginReply(ScriptedServer& s) {
        Packet::LoginRep rep;
        *rep.mutable_token() = loginstepstest::TestToken();
        s.Send(Packet::LOGIN_REP, rep);
    }
    // The next login goes to these servers, the game server answering roles and pings; the log
    // and the scripts' calls start empty.
    void UseServers(ScriptedServer& loginServer, ScriptedServer& game) {
        AnswerRoles(game);
        game.AnswerPings();
        Client::State().loginUrls = {loginServer.Address()};
        Client::State().gameUrls = {game.Address()};
        log.Clear();
        Calls().clear();
    }
    // The launch flow's first connection: the package, the group and its three files.
    void LaunchConnect() {
        auto done = std::make_shared<bool>(false);
        auto run = [](engine::Routine inner, std::shared_ptr<bool> flag) -> engine::Routine {
            co_await std::move(inner);
            *flag = true;
        };
        manager->StartCoroutine(run(LaunchManager::Instance().Connect(), done));
        ASSERT_TRUE(RunUntil([&] { return *done; }, 1000, 300));
    }

    // Launched, server 7 chosen and the account typed, for logins run one after another: the
    // launcher scene here starts nothing, and the scripts stay up for the next start.
    void ReadyToLogIn() {
        LoginManager::Seams().resetGameManager = nullptr;
        ServeServerList(1);
        LaunchConnect();
        engine::PlayerPrefs::SetInt("LastServer", 7);
        Client::State().zone = 7;
        manager->Account = "tester";
        manager->Password = kPassword;
    }

    devserver::HttpTestServer files{{}, "/cfg"};
    std::shared_ptr<base::FakeClock> clock = std::make_shared<base::FakeClock>(base::DateTime(2024, 6, 1));
    base::ScopedClock scoped{clock};
    base::testing::TempDir texts{"login-texts"};
    base::testing::TempDir content{"login-content"};
    int scenes = 0;
    AppFramework::LuaManager* lua = nullptr;
    AppFramework::GameManager* gm = nullptr;
    LoginManager* manager = nullptr;
    int loginSuccesses = 0;
};

TEST_F(LoginEndToEnd, FromLoginThroughQueueRolesAndReloginToLogout) {
    ScriptedServer loginServer, overloaded, game;
    const std::string token = TokenBytes();
    {
        Packet::LoginRep rep;
        ASSERT_TRUE(rep.mutable_token()->ParseFromString(token));
        rep.set_userid("u-1");
        rep.set_username("tester");
        rep.set_usertoken("sdk-user-token");
        loginServer.AnswerLogin(rep);
    }
    overloaded.AnswerTokenLogin(Packet::TokenLoginRep::LOAD_ERROR);
    // The accepting game server: the token accepted and the client queued at place 5; on the
    // re-verification only the verdict.
    game.On(Packet::TOKEN_LOGIN_REQ, [](ScriptedServer& s, const ScriptedServer::Received& p) {
        s.Send(Packet::TOKEN_LOGIN_REP, Packet::TokenLoginRep());
        if (!Decode<Packet::TokenLoginReq>(p).isfirst()) return;
        Packet::QueueInfoSync sync;
        sync.set_waitnum(5);
        s.Send(Packet::QUEUEINFO_SYNC, sync);
    });
    AnswerRoles(game);
    game.AnswerPings();

    // The seed under which the shuffle leaves the overloaded server first.
    std::uint64_t seed = 1;
    while (base::Random(seed).Next(0, 2) != 0) ++seed;
    base::Random::SetDefault(std::make_shared<base::Random>(seed));
    // The chosen server, 7, is new when the launch flow starts and bursting by the re-check that
    // the login makes: a login without registration.
    ServeServerList(1);
    LaunchConnect();
    ASSERT_EQ(ServerListConfig::Instance().GetServerState(7), 1);
    ServeServerList(2);
    engine::PlayerPrefs::SetInt("LastServer", 7);
    EXPECT_EQ(AppFramework::CoreServices::Get().login->GetServerNameByID(7), "Seven");
    EXPECT_EQ(AppFramework::CoreServices::Get().login->GetServerNameByID(8), "Error");
    Client::State().zone = 7;
    Client::State().loginUrls = {loginServer.Address()};
    Client::State().gameUrls = {overloaded.Address(), game.Address()};
    manager->Account = "tester";
    manager->Password = kPassword;

    // ---- login and the game servers
    manager->Login();
    ASSERT_TRUE(WaitUntil([&] { return Count("登录结束") == 1; }, 100));
    EXPECT_EQ(files.Count("GET", "/cfg/g1/server_list.json"), 2) << "the re-check fetched the list again";
    EXPECT_TRUE(LaunchManager::Instance().IsRecheckOk());
    ASSERT_EQ(loginServer.AcceptedOf(Packet::LOGIN_REQ).size(), 1u);
    const auto req = Decode<Packet::LoginReq>(loginServer.AcceptedOf(Packet::LOGIN_REQ)[0]);
    EXPECT_EQ(req.zone(), 7);
    EXPECT_EQ(req.platform(), Client::SDKChannel());
    EXPECT_EQ(req.account(), "tester");
    EXPECT_EQ(req.password(), kPassword);
    EXPECT_EQ(req.sdk_id(), Client::sdkid());
    EXPECT_EQ(req.mode(), Packet::LoginReq::MODE_LOGIN_ONLY) << "the last server is bursting";
    for (ScriptedServer* server : {&overloaded, &game}) {
        ASSERT_EQ(server->AcceptedOf(Packet::TOKEN_LOGIN_REQ).size(), 1u);
        const auto sent = Decode<Packet::TokenLoginReq>(server->AcceptedOf(Packet::TOKEN_LOGIN_REQ)[0]);
        EXPECT_TRUE(sent.isfirst());
        EXPECT_EQ(sent.token().SerializeAsString(), token) << "the token goes back byte for byte";
    }
    EXPECT_EQ(Client::State().gameUrls, (std::vector<std::string>{overloaded.Address(), game.Address()}));
    EXPECT_EQ(manager->Accid(), 4242u);
    EXPECT_EQ(loginSuccesses, 1);
    EXPECT_EQ(Count("心跳检测开始"), 1u);
    ASSERT_NE(manager->ReloginWait(), nullptr);
    ASSERT_NE(manager->GameEnter(), nullptr);

    // ---- the queue: the place shown, a request kept for resending more than every 2000 ms
    ASSERT_TRUE(WaitUntil([&] { return Count("游戏排队开始") == 1; }));
    const std::uint64_t began = NetUtil::GetTickCount();  // the tick of the frame the queue began in
    EXPECT_EQ(NetConnecting(), 0) << "the login's and the wait's holds both released";
    std::vector<std::uint64_t> sentAt;
    bool shown = false;
    while (sentAt.size() < 2) {
        Frame(100);
        shown = shown || QueueText() == "place 5";
        const std::size_t kept = std::count_if(Net::Instance()->KeepQueue().begin(), Net::Instance()->KeepQueue().end(),
                                               [](const auto& p) { return p._head->_id == Packet::QUEUEINFO_REQ; });
        if (kept > sentAt.size()) sentAt.push_back(NetUtil::GetTickCount() - began);
        ASSERT_LT(NetUtil::GetTickCount() - began, 6000u);
    }
    EXPECT_TRUE(shown) << "the place on the queue panel";
    EXPECT_GT(sentAt[0], 2000u);
    EXPECT_LE(sentAt[0], 2100u);
    EXPECT_GT(sentAt[1] - sentAt[0], 2000u);
    EXPECT_LE(sentAt[1] - sentAt[0], 2200u);
    ASSERT_TRUE(game.WaitFor(Packet::QUEUEINFO_REQ, 2));
    Packet::QueueInfoSync sync;
    sync.set_waitnum(3);
    game.Send(Packet::QUEUEINFO_SYNC, sync);
    // The place arrives with the clock held; the panel then shows it within its refresh second.
    EXPECT_TRUE(WaitUntil([] {
        return std::none_of(Net::Instance()->KeepQueue().begin(), Net::Instance()->KeepQueue().end(),
                            [](const auto& p) { return p._head->_id == Packet::QUEUEINFO_REQ; });
    })) << "the server's packet acknowledged the requests";
    ASSERT_TRUE(RunUntil([&] { return QueueText() == "place 3"; }, 100, 20)) << "the text refreshed";

    // ---- ready: roles, none; the script creates one and the client enters it
    game.Send(Packet::GAMEREADY_NTF, Packet::GameReadyNtf());
    ASSERT_TRUE(WaitUntil([&] {
        return std::find(Calls().begin(), Calls().end(), "EnterGame.Enter true") != Calls().end();
    }));
    EXPECT_EQ(QueueText(), "(no panel)");
    EXPECT_EQ(Count("游戏排队结束"), 1u);
    std::vector<std::string> seen;
    for (const auto& call : Calls())
        if (call.rfind("EnterGame.", 0) == 0 || call.rfind("Player.OnLogin", 0) == 0) seen.push_back(call);
    EXPECT_EQ(seen, (std::vector<std::string>{"EnterGame.Enter false", "EnterGame.Enter true", "Player.OnLogin 9001"}));
    ASSERT_EQ(game.AcceptedOf(Packet::CREATEROLE_REQ).size(), 1u);
    EXPECT_EQ(Decode<Packet::CreateRoleReq>(game.AcceptedOf(Packet::CREATEROLE_REQ)[0]).nickname(), "Ann");
    ASSERT_EQ(game.AcceptedOf(Packet::ENTERROLE_REQ).size(), 1u);
    EXPECT_EQ(Decode<Packet::EnterRoleReq>(game.AcceptedOf(Packet::ENTERROLE_REQ)[0]).roleid(), 9001u);
    const int holds = NetConnecting();

    // ---- the peer drops the socket; a script call made while down
    const std::uint16_t acceptedBeforeLoss = game.LastAccepted();
    const int connections = game.Connections();
    game.Drop();
    for (int i = 0; i < 2000 && Net::Instance()->Client() && Net::Instance()->Client()->Connected(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // A ping lost with the connection moves the client's counter past what the server accepted.
    Net::Instance()->Send(Packet::CLIENT_PING, Packet::ClientPing(), false);
    lua->DoString("AppFramework.LuaHelper.GetMe():CallServerScript('while down')");
    const std::uint16_t scriptSeq = Net::Instance()->KeepQueue().back()._head->_seq;
    EXPECT_EQ(scriptSeq, static_cast<std::uint16_t>(acceptedBeforeLoss + 2));

    ASSERT_TRUE(WaitUntil([&] { return Count("重登结束") == 1; }, 100));
    EXPECT_EQ(game.Connections(), connections + 1);
    const auto tokenRequests = game.AcceptedOf(Packet::TOKEN_LOGIN_REQ);
    ASSERT_EQ(tokenRequests.size(), 2u);
    EXPECT_EQ(tokenRequests[1].seq, 1) << "the re-verification is numbered 1";
    EXPECT_FALSE(Decode<Packet::TokenLoginReq>(tokenRequests[1]).isfirst());
    EXPECT_EQ(Decode<Packet::TokenLoginReq>(tokenRequests[1]).token().SerializeAsString(), token);
    ASSERT_TRUE(game.WaitFor(Packet::SCRIPTCALL_NTF, 1));
    for (int i = 0; i < 5; ++i) Frame(100);
    const auto calls = game.AcceptedOf(Packet::SCRIPTCALL_NTF);
    ASSERT_EQ(calls.size(), 1u) << "resent once";
    EXPECT_EQ(calls[0].seq, static_cast<std::uint16_t>(acceptedBeforeLoss + 1))
        << "numbered on from the counter restored to the server's acknowledgement";
    EXPECT_EQ(Decode<Packet::ScriptCallNtf>(calls[0]).buff(), "while down");
    EXPECT_TRUE(game.Refused().empty());
    EXPECT_FALSE(Net::Instance()->WaitRestore());
    EXPECT_EQ(Count("心跳检测开始"), 2u) << "the heartbeat restarted";
    const std::size_t pings = game.AcceptedOf(Packet::CLIENT_PING).size();
    ASSERT_TRUE(WaitUntil([&] { return game.AcceptedOf(Packet::CLIENT_PING).size() > pings; }, 500));
    EXPECT_EQ(loginSuccesses, 1) << "a re-login is not a login";
    EXPECT_EQ(NetConnecting(), holds) << "the re-login's overlay hold released";
    ASSERT_NE(manager->ReloginWait(), nullptr);

    // ---- logout
    Calls().clear();
    manager->Logout();
    ASSERT_TRUE(game.WaitFor(Packet::LOGOUT_REQ, 1));
    ASSERT_TRUE(RunUntil([] { return engine::SceneManager::GetSceneByName("Scenes_Launcher").isLoaded(); }, 100, 100));
    for (int i = 0; i < 20; ++i) Frame(500);
    EXPECT_EQ(Count("重登开始"), 1u) << "no re-login after the logout";
    EXPECT_EQ(game.Connections(), connections + 1);
    const auto onLogout = std::find(Calls().begin(), Calls().end(), "Player.OnLogout");
    const auto release = std::find(Calls().begin(), Calls().end(), "Player.OnRelease");
    ASSERT_NE(onLogout, Calls().end());
    ASSERT_NE(release, Calls().end());
    EXPECT_LT(onLogout, release);
    EXPECT_FALSE(manager->ReturningToLauncher());

    for (const auto& entry : log.entries()) {
        EXPECT_EQ(entry.message.find(kPassword), std::string::npos) << entry.message;
        EXPECT_EQ(entry.message.find(kSignature), std::string::npos) << entry.message;
        EXPECT_EQ(entry.message.find("sdk-user-token"), std::string::npos) << entry.message;
    }
    // Nor does any file the client wrote: its preferences, the launch files it downloaded, the
    // system log when there is one.
    ASSERT_TRUE(engine::PlayerPrefs::Save());
    FileLogDebug::CloseAll();
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(engine::Application::persistentDataPath())) {
        if (!entry.is_regular_file()) continue;
        ++files;
        const std::string text = base::ReadAllText(entry.path());
        EXPECT_EQ(text.find(kPassword), std::string::npos) << entry.path();
        EXPECT_EQ(text.find(kSignature), std::string::npos) << entry.path();
    }
    EXPECT_GT(files, 0u);
}

// A return to the launcher (the clear-cache button's, say) at any step of the road: the session's
// routines stop with it, nothing reconnects or reports a failure of the abandoned road, and the
// next start logs in and enters the game.
TEST_F(LoginEndToEnd, AReturnToTheLauncherAtAnyStepLeavesTheNextStartToFinish) {
    ReadyToLogIn();
    const std::string refused = "127.0.0.1:" + std::to_string(devserver::LoopbackPeer::ClosedPort());
    const auto connectLines = [this] { return Count("第1次尝试连接..."); };
    const auto idleSockets = [] { return WrenGame::Network::TcpClient::LiveThreads() == 0; };

    enum Answer { kNone = 0, kLogin = 1, kToken = 2, kReady = 4 };
    struct Case {
        const char* step;
        bool refuseLogin, refuseGame;
        int answers;  // what the servers answer before the return
        std::function<bool()> reached;
    };
    const Case cases[] = {
        {"the resource re-check", false, false, kNone, [] { return true; }},
        {"the login server's connect back-off", true, false, kNone,
         [&] { return connectLines() == 1 && idleSockets(); }},
        {"the login verdict", false, false, kNone, [&] { return Count("登录服务器验证中...") == 1; }},
        {"the game server's connect back-off", false, true, kLogin,
         [&] { return connectLines() == 2 && idleSockets(); }},
        {"the game verdict", false, false, kLogin, [&] { return Count("游戏服务器验证中...") == 1; }},
        {"the queue", false, false, kLogin | kToken, [&] { return Count("游戏排队开始") == 1; }},
        {"the game", false, false, kLogin | kToken | kReady,
         [] { return std::find(Calls().begin(), Calls().end(), "Player.OnLogin 9001") != Calls().end(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        std::atomic<int> answers{c.answers};
        ScriptedServer loginServer, game;
        loginServer.On(Packet::LOGIN_REQ, [&answers](ScriptedServer& s, const ScriptedServer::Received&) {
            if (answers & kLogin) SendLoginReply(s);
        });
        game.On(Packet::TOKEN_LOGIN_REQ, [&answers](ScriptedServer& s, const ScriptedServer::Received&) {
            if (!(answers & kToken)) return;
            s.Send(Packet::TOKEN_LOGIN_REP, Packet::TokenLoginRep());
            Packet::QueueInfoSync sync;
            sync.set_waitnum(5);
            s.Send(Packet::QUEUEINFO_SYNC, sync);
            if (answers & kReady) s.Send(Packet::GAMEREADY_NTF, Packet::GameReadyNtf());
        });
        AnswerRoles(game);
        game.AnswerPings();
        Client::State().loginUrls = {c.refuseLogin ? refused : loginServer.Address()};
        Client::State().gameUrls = {c.refuseGame ? refused : game.Address()};
        log.Clear();
        Calls().clear();

        // The clock holds while the road walks to the step, so no wait of it runs out first.
        manager->Login();
        ASSERT_TRUE(WaitUntil(c.reached));
        manager->JumpToCheckUpdate();
        ASSERT_TRUE(RunUntil([&] { return !manager->ReturningToLauncher(); }, 100, 100)) << "the launcher scene asked for";
        // Past every back-off, connect limit and verdict wait the abandoned road was in.
        const int loginConnections = loginServer.Connections(), gameConnections = game.Connections();
        for (int i = 0; i < 80; ++i) Frame(500);
        EXPECT_EQ(Net::Instance()->Client(), nullptr) << "nothing connected the closed network again";
        EXPECT_TRUE(idleSockets());
        EXPECT_EQ(loginServer.Connections(), loginConnections);
        EXPECT_EQ(game.Connections(), gameConnections);
        EXPECT_EQ(Count("登录结束"), c.answers & kToken ? 1u : 0u) << "the abandoned login neither ends nor fails later";
        EXPECT_EQ(Count("登录验证失败") + Count("游戏验证失败"), 0u);

        // The next start, with servers that answer everything, finishes the road.
        answers = kLogin | kToken | kReady;
        Client::State().loginUrls = {loginServer.Address()};
        Client::State().gameUrls = {game.Address()};
        Calls().clear();
        log.Clear();
        manager->Login();
        ASSERT_TRUE(WaitUntil([] {
            return std::find(Calls().begin(), Calls().end(), "Player.OnLogin 9001") != Calls().end();
        }, 100));
        EXPECT_EQ(Count("登录结束"), 1u);
        EXPECT_TRUE(Net::Instance()->Connected());
        manager->JumpToCheckUpdate();
        ASSERT_TRUE(RunUntil([&] { return !manager->ReturningToLauncher(); }, 100, 100));
    }
}

// A game server that takes the token and answers pings but never says the game is ready: the
// entry's wait ends just past its bound with the login's network box, the server left without a
// re-login, and a second enter then gets in, through the box's retry or, after its cancel, by
// the enter button again.
TEST_F(LoginEndToEnd, AGameServerThatNeverSaysReadyEndsTheWaitWithTheRetryBox) {
    ReadyToLogIn();
    const struct {
        const char* how;
        bool retry;  // the box's OK; else its cancel, then enter again
    } cases[] = {{"the box's retry", true}, {"cancel, then enter again", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        std::atomic<bool> ready{false};
        ScriptedServer loginServer, game;
        loginServer.On(Packet::LOGIN_REQ, [](ScriptedServer& s, const ScriptedServer::Received&) { SendLoginReply(s); });
        game.On(Packet::TOKEN_LOGIN_REQ, [&ready](ScriptedServer& s, const ScriptedServer::Received&) {
            s.Send(Packet::TOKEN_LOGIN_REP, Packet::TokenLoginRep());
            if (ready) s.Send(Packet::GAMEREADY_NTF, Packet::GameReadyNtf());
        });
        UseServers(loginServer, game);

        manager->Login();
        ASSERT_TRUE(WaitUntil([&] { return Count("游戏等待开始") == 1; }));
        const std::uint64_t began = NetUtil::GetTickCount();
        const auto boxShown = [] { return UI_MessageBox_Manager::Exists() && UI_MessageBox_Manager::GetInst()->View(); };
        ASSERT_TRUE(WaitUntil(boxShown, 100)) << "no box; the overlay holds: " << NetConnecting();
        const std::uint64_t waited = NetUtil::GetTickCount() - began;
        EXPECT_GT(waited, ProcessGameEnter::WaitTimeout);
        EXPECT_LE(waited, ProcessGameEnter::WaitTimeout + 200) << "the box came just past the bound";
        UI_MessageBox_Update* box = UI_MessageBox_Manager::GetInst()->View();
        EXPECT_EQ(box->text_content->text(), "no answer, try again?");
        EXPECT_EQ(NetConnecting(), 0) << "the overlay is down";
        EXPECT_FALSE(manager->LoginRunning());
        EXPECT_EQ(manager->GameEnter(), nullptr);
        EXPECT_EQ(manager->ReloginWait(), nullptr);
        ASSERT_TRUE(game.WaitFor(Packet::LOGOUT_REQ, 1)) << "the server is left";
        EXPECT_TRUE(game.AcceptedOf(Packet::LISTROLE_REQ).empty());

        ready = true;
        uitest::Click(c.retry ? box->btn_ok.get() : box->btn_cancel.get(), [this](int n) {
            for (int i = 0; i < n; ++i) Frame(16);
        });
        EXPECT_FALSE(boxShown());
        if (!c.retry) manager->Login();
        ASSERT_TRUE(WaitUntil([] {
            return std::find(Calls().begin(), Calls().end(), "Player.OnLogin 9001") != Calls().end();
        }, 100)) << "the second enter gets in";
        EXPECT_EQ(Count("登录开始"), 2u);
        EXPECT_EQ(Count("重登开始"), 0u) << "leaving the silent server started no re-login";
        EXPECT_EQ(game.Connections(), 2);
        manager->JumpToCheckUpdate();
        ASSERT_TRUE(RunUntil([&] { return !manager->ReturningToLauncher(); }, 100, 100));
    }
}

// A re-check that runs until `held` is cleared, counted in `runs`.
engine::Routine HeldRecheck(std::shared_ptr<bool> held, std::shared_ptr<int> runs) {
    ++*runs;
    while (*held) co_await engine::NextFrame{};
}

// A second enter while a login runs (a keyboard submit, which the waiting overlay does not block),
// at each step of the first: it is ignored, so the first login finishes on its own connection and
// no failure box of it covers the screen.
TEST_F(LoginEndToEnd, ASecondLoginWhileOneRunsIsIgnoredAndTheFirstFinishes) {
    ReadyToLogIn();
    struct SeamsBack {
        LoginSeams saved = LoginManager::Seams();
        ~SeamsBack() { LoginManager::Seams() = saved; }
    } seamsBack;
    // The re-check passes when released, so a second enter can come while it runs; every box the
    // login flow shows is noted.
    auto held = std::make_shared<bool>(false);
    auto rechecks = std::make_shared<int>(0);
    LoginManager::Seams().recheck = [held, rechecks] { return HeldRecheck(held, rechecks); };
    LoginManager::Seams().isRecheckOk = [] { return true; };
    std::vector<int> boxes;
    LoginManager::Seams().showBox = [&boxes, real = LoginManager::Seams().showBox](int hint, bool okCancel, std::function<void()> onOk,
                                                                                  std::function<void()> onCancel) {
        boxes.push_back(hint);
        real(hint, okCancel, std::move(onOk), std::move(onCancel));
    };
    const auto answerReady = [](ScriptedServer& s) { s.Send(Packet::GAMEREADY_NTF, Packet::GameReadyNtf()); };
    const auto answerToken = [answerReady](ScriptedServer& s, bool ready) {
        s.Send(Packet::TOKEN_LOGIN_REP, Packet::TokenLoginRep());
        if (ready) answerReady(s);
    };

    enum Step { kRecheck, kLoginVerdict, kGameVerdict, kGameEntry };
    struct Case {
        const char* step;
        Step held;  // where the first login waits when the second enter comes
    };
    const Case cases[] = {
        {"the resource re-check", kRecheck},
        {"the login verdict", kLoginVerdict},
        {"the game verdict", kGameVerdict},
        {"the game entry's wait for the server, once the login has ended", kGameEntry},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        ScriptedServer loginServer, game;
        loginServer.On(Packet::LOGIN_REQ, [&](ScriptedServer& s, const ScriptedServer::Received&) {
            if (c.held != kLoginVerdict) SendLoginReply(s);
        });
        game.On(Packet::TOKEN_LOGIN_REQ, [&](ScriptedServer& s, const ScriptedServer::Received&) {
            if (c.held != kGameVerdict) answerToken(s, c.held != kGameEntry);
        });
        UseServers(loginServer, game);
        boxes.clear();
        *rechecks = 0;
        *held = c.held == kRecheck;

        manager->Login();
        ASSERT_TRUE(WaitUntil([&] {
            switch (c.held) {
                case kRecheck: return *rechecks == 1;
                case kLoginVerdict: return loginServer.AcceptedOf(Packet::LOGIN_REQ).size() == 1;
                case kGameVerdict: return game.AcceptedOf(Packet::TOKEN_LOGIN_REQ).size() == 1;
                case kGameEntry: return Count("登录结束") == 1;
            }
            return false;
        }));
        manager->Login();
        switch (c.held) {
            case kRecheck: *held = false; break;
            case kLoginVerdict: SendLoginReply(loginServer); break;
            case kGameVerdict: answerToken(game, true); break;
            case kGameEntry: answerReady(game); break;
        }
        ASSERT_TRUE(WaitUntil([] {
            return std::find(Calls().begin(), Calls().end(), "Player.OnLogin 9001") != Calls().end();
        }, 100)) << "the first login finishes";
        EXPECT_EQ(boxes, std::vector<int>{});
        EXPECT_EQ(*rechecks, 1);
        EXPECT_EQ(Count("登录开始"), 1u);
        EXPECT_EQ(Count("登录验证失败") + Count("游戏验证失败"), 0u);
        EXPECT_EQ(loginServer.Connections(), 1);
        EXPECT_EQ(game.Connections(), 1);
        manager->JumpToCheckUpdate();
        ASSERT_TRUE(RunUntil([&] { return !manager->ReturningToLauncher(); }, 100, 100));
    }
}

// The scripts' forced logout: its box's OK asks the device SDK to log the account out; the
// device's report, polled by the game manager while in game, ends the session back at the
// launcher. A return to the update check asks for the logout whose report is not the user's.
TEST_F(LoginEndToEnd, AScriptAskedLogoutEndsTheSessionWhenTheSdkReportsIt) {
    SDKManager::ResetClassState();
    InstallSdkFrontEnd(AppFramework::CoreServices::Get());
    std::shared_ptr<sdktest::RecordingBridge> device = sdktest::InstallRecordingBridge();
    device->decode = sdktest::BridgeDecoding();
    manager->OnLoginPanelCreated(engine::GameObject::Create("Panel"));
    ASSERT_TRUE(manager->IsInGame());

    lua->DoString("LoginManager.Instance:ForceLogOut()");
    ASSERT_TRUE(UI_MessageBox_Manager::Exists());
    uitest::Click(UI_MessageBox_Manager::GetInst()->View()->btn_ok.get(), [this](int n) {
        for (int i = 0; i < n; ++i) Frame(16);
    });
    EXPECT_EQ(device->calls, (std::vector<std::string>{"Logout"}));
    EXPECT_FALSE(SDKManager::logoutDoNotNeedRep);
    EXPECT_FALSE(manager->ReturningToLauncher()) << "nothing ends before the device reports";

    engine::DeviceMessages::Send("sdk_receiver", "NotifyLogout", R"({"result_code":100})");
    ASSERT_TRUE(RunUntil([&] { return manager->ReturningToLauncher(); }, 16, 10));
    EXPECT_FALSE(manager->IsInGame());
    EXPECT_NE(std::find(Calls().begin(), Calls().end(), "Player.OnLogout"), Calls().end());
    ASSERT_TRUE(RunUntil([] { return engine::SceneManager::GetSceneByName("Scenes_Launcher").isLoaded(); }, 100, 100));

    manager->JumpToCheckUpdate();
    EXPECT_EQ(device->calls, (std::vector<std::string>{"Logout", "Logout"}));
    EXPECT_TRUE(SDKManager::logoutDoNotNeedRep) << "its report re-initialises the SDK's login state instead";
    SDKManager::ResetClassState();
}

}  // namespace
