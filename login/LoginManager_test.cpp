// The login manager against scripted steps: every seam records one line in the order it is
// reached, so the tests read the routines' and the session end's orders as call sequences.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <thread>
#include <optional>
#include <string>
#include <vector>

#include "base/testing/TestSupport.h"
#include "engine/app/Application.h"
#include "engine/app/Input.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "login/LoginManager.h"
#include "login/testing/TestSupport.h"
#include "net/proto/Login.pb.h"
#include "base/Clock.h"
#include "engine/app/PlayerPrefs.h"
#include "launch/config/Client.h"
#include "net/Net.h"
#include "net/proto/PacketId.pb.h"
#include "tools/devserver/LoopbackPeer.h"
#include "sdk/device/SDKManager.h"
#include "sdk/device/testing/TestSupport.h"
#include "tools/devserver/http/HttpTestServer.h"

namespace {

using Calls = std::vector<std::string>;

// A function-local static rather than a fixture member, because the scripted steps and panels
// write to it without knowing the fixture. SetUp empties it for each test.
Calls& Log() {
    static Calls calls;
    return calls;
}

// Routines that are suspended move on only when the runtime steps, so this call is what lets a
// started login progress.
void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::Runtime::Instance().Step(1.0f / 60.0f);
}

// Stands for any verification step: it records its start, takes one frame, and reports the code it
// was built with.
class ScriptedStep : public ILoginStep {
public:
    ScriptedStep(std::string name, int code) : name_(std::move(name)), code_(code) {}
    engine::Routine Start() override {
        Log().push_back(name_ + ".Start");
        // Suspending for a frame makes the manager's routine really wait and resume, as it would
        // for a server's reply.
        co_await engine::NextFrame{};
    }
    int ErrorCode() const override { return code_; }

private:
    std::string name_;
    int code_;
};

// Ends at once and asks for nothing, so a re-login happens only when a test calls it.
class RecordingWait : public IAutoReloginWait {
public:
    void Close() override { Log().push_back("wait.Close"); }
    engine::Routine Start() override {
        Log().push_back("wait.Start");
        co_return;
    }
};

// Both a component and an ILoginPanel, so that the manager's cast back to engine::Component finds
// an owner for the panel.
class TestLoginPanel : public engine::Behaviour, public ILoginPanel {
public:
    void CloseUI() override { Log().push_back("panel.CloseUI"); }
};

// A box that was asked for but not shown. Tests press a button by calling its action; cancel may
// be empty, so it is checked before a call.
struct Box {
    int hint;
    bool okCancel;
    std::function<void()> ok, cancel;
};

// Replaces the manager's seams with recorders and creates a fresh manager for each test. The seam
// table outlives the fixture, so SetUp assigns these entries again each time; several capture this
// and must not be used after their test.
class LoginManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Files written under the persistent data path go to the test's own temporary folder.
        engine::Application::SetPersistentDataPath(temp.path().string());
        Log().clear();
        auto& s = LoginManager::Seams();
        // Builds a seam from a line of text: rec("gm.Init") gives a callable that appends
        // "gm.Init" to the journal.
        auto rec = [](std::string line) { return [line] { Log().push_back(line); }; };
        // The code is held by pointer and read when the manager makes the step, so a test can
        // change loginCode between two logins without touching the seams.
        auto step = [](std::string name, int* code) {
            return [name, code] { return std::unique_ptr<ILoginStep>(std::make_unique<ScriptedStep>(name, *code)); };
        };
        s.loginVerify = step("login", &loginCode);
        s.gameVerify = step("game", &gameCode);
        s.gameReverify = step("reverify", &reverifyCode);
        s.dataRetrans = step("retrans", &retransCode);
        s.gameEnter = [] { return std::unique_ptr<IGameEnterStep>(std::make_unique<logintest::RecordingGameEnter>(Log(), "enter.")); };
        s.reloginWait = [] { return std::unique_ptr<IAutoReloginWait>(std::make_unique<RecordingWait>()); };
        // Review mode is on by default, which lets Login skip the re-check; tests of the re-check
        // switch it off.
        s.isReviewMode = [this] { return review; };
        s.initGameManager = rec("gm.Init");
        // The reset lasts a frame, so tests can see the return to the launcher while it is still
        // under way.
        s.resetGameManager = []() -> engine::Routine {
            Log().push_back("gm.Reset");
            co_await engine::NextFrame{};
        };
        s.findLoginPanel = [](engine::GameObject* go) -> ILoginPanel* { return go->GetComponent<TestLoginPanel>(); };
        s.ensureWaiting = rec("waiting.Ensure");
        s.showWaiting = [](int kind) { Log().push_back("waiting.Show " + std::to_string(kind)); };
        s.hideWaiting = [](int kind) { Log().push_back("waiting.Hide " + std::to_string(kind)); };
        s.closeWaitingForGood = rec("waiting.Closed");
        s.closeNoticeUI = rec("notice.Close");
        s.clearResourceFlags = rec("resources.ClearFlags");
        s.recheck = [this]() -> engine::Routine {
            Log().push_back("recheck");
            // Holds the re-check open until a test sets recheckDone. The wait is a named local, so
            // it lives in the coroutine's frame for as long as it is awaited.
            engine::WaitUntil done([this] { return recheckDone; });
            co_await done;
        };
        s.isRecheckOk = [this] { return recheckOk; };
        s.releaseUpdateModule = rec("update.Release");
        s.showBox = [this](int hint, bool okCancel, std::function<void()> ok, std::function<void()> cancel) {
            Log().push_back("box " + std::to_string(hint) + (okCancel ? " okcancel" : " ok"));
            boxes.push_back({hint, okCancel, std::move(ok), std::move(cancel)});
        };
        s.clearBoxes = rec("boxes.ClearAll");
        s.sdkLogout = rec("sdk.Logout");
        s.sdkLogoutDoNotNeedRep = rec("sdk.LogoutDoNotNeedRep");
        s.sdkExitGame = rec("sdk.ExitGame");
        s.quitApplication = rec("app.Quit");
        s.setSupportThirdPay = [this](bool on) { thirdPay = on; };
        // The map's operator[] yields an empty string for a missing key, which is the answer the
        // seam promises.
        s.platformConfig = [this](const std::string& key) { return config[key]; };

        auto* go = engine::GameObject::Create("LoginManager");
        // Adding the component runs Awake, so the instance and the step host are in place before
        // the test body begins.
        manager = go->AddComponent<LoginManager>();
        manager->LoginSuccessHandler = [] { Log().push_back("LoginSuccessHandler"); };
    }

    // The recorded lines from `from` on, without the steps' own routine frames.
    static Calls Since(std::size_t from) { return Calls(Log().begin() + static_cast<long>(from), Log().end()); }

    // Five frames are more than the two scripted steps need at one frame each; the remainder lets
    // the routines behind them finish.
    void LoginToTheEnd() {
        manager->Login();
        Frames(5);
    }

    base::testing::TempDir temp{"orbit-login"};
    engine::LogCapture log;
    LoginManager* manager = nullptr;
    int loginCode = 0, gameCode = 0, reverifyCode = 0, retransCode = 0;
    bool review = true, recheckDone = true, recheckOk = true;
    // Empty until the switch is set, so that "not answered yet" can be told from "answered with
    // false".
    std::optional<bool> thirdPay;
    std::map<std::string, std::string> config;
    std::vector<Box> boxes;
};

// One manager runs every row, so this also checks that a failed login clears its running flag:
// otherwise the next Login would be ignored and its journal would stay empty.
TEST_F(LoginManagerTest, LoginRoutineOutcomes) {
    struct Row {
        int login, game, verifyCode;
        Calls expected;
    };
    // A login code other than 0 ends the run before game.Start. The verify code matters only with
    // outcome 2: {0, 2, 5} gives hint 9, while a network failure gives hint 10 whatever the code.
    // A success leaves 8 lines and a failure 4 or 5, which is how the check on the armed wait
    // tells them apart.
    const std::vector<Row> rows = {
        {1, 0, 0, {"waiting.Show 0", "login.Start", "box 10 okcancel", "waiting.Hide 0"}},
        {2, 0, 1, {"waiting.Show 0", "login.Start", "box 1 ok", "waiting.Hide 0"}},
        {2, 0, 2, {"waiting.Show 0", "login.Start", "box 1 ok", "waiting.Hide 0"}},
        {0, 1, 0, {"waiting.Show 0", "login.Start", "game.Start", "box 10 okcancel", "waiting.Hide 0"}},
        {0, 2, 5, {"waiting.Show 0", "login.Start", "game.Start", "box 9 ok", "waiting.Hide 0"}},
        {0, 2, 6, {"waiting.Show 0", "login.Start", "game.Start", "box 40 ok", "waiting.Hide 0"}},
        {0, 2, 0, {"waiting.Show 0", "login.Start", "game.Start", "box 38 ok", "waiting.Hide 0"}},
        {0, 2, 99, {"waiting.Show 0", "login.Start", "game.Start", "box 38 ok", "waiting.Hide 0"}},
        {0, 0, 0,  // last: a success arms the wait for good
         {"waiting.Show 0", "login.Start", "game.Start", "LoginSuccessHandler", "wait.Start", "enter.Wait",
          "enter.Start", "waiting.Hide 0"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.login << "/" << row.game << " code " << row.verifyCode);
        loginCode = row.login;
        gameCode = row.game;
        // Set by hand, because the scripted steps do not record a verify code.
        manager->errorcode_verify = row.verifyCode;
        const std::size_t from = Log().size();
        log.Clear();
        LoginToTheEnd();
        EXPECT_EQ(Since(from), row.expected);
        // Failed logins arm nothing; the fixed lines frame every run.
        EXPECT_EQ(manager->ReloginWait() != nullptr, row.expected.size() == 8);
        const auto lines = log.Messages(engine::LogType::Log);
        EXPECT_NE(std::find(lines.begin(), lines.end(), "登录开始"), lines.end());
        EXPECT_NE(std::find(lines.begin(), lines.end(), "登录结束"), lines.end());
        const char* failure = row.login != 0 ? "登录验证失败" : row.game != 0 ? "游戏验证失败" : nullptr;
        if (failure) {
            EXPECT_NE(std::find(lines.begin(), lines.end(), failure), lines.end());
        }
    }
}

TEST_F(LoginManagerTest, GameVerifyRefusalOkDisconnectsAndReturnsToTheLauncherOtherRefusalsStay) {
    loginCode = 0;
    gameCode = 2;
    manager->errorcode_verify = LoginManager::VERIFY_ERROR_GAME_OVERLOAD;
    LoginToTheEnd();
    ASSERT_EQ(boxes.size(), 1u);
    std::size_t from = Log().size();
    // The overload refusal left goto_login_ false, so OK does nothing beyond closing the box,
    // which the recorder does not journal.
    boxes[0].ok();
    EXPECT_TRUE(Since(from).empty()) << "an overloaded server keeps the login screen";

    manager->errorcode_verify = LoginManager::VERIFY_ERROR_GAME_VERIFY;
    LoginToTheEnd();
    ASSERT_EQ(boxes.size(), 2u);
    from = Log().size();
    boxes[1].ok();
    const Calls after = Since(from);
    ASSERT_FALSE(after.empty());
    // Only the first line is compared: the SDK logout must come before everything else the return
    // does. The order of the remaining steps is checked by the logout test.
    EXPECT_EQ(after.front(), "sdk.LogoutDoNotNeedRep");
    EXPECT_TRUE(manager->ReturningToLauncher());
}

TEST_F(LoginManagerTest, RecheckGuardFollowUpAndOutdatedResources) {
    review = false;
    // Keeps the first re-check pending while the second Login arrives, so the guard is what is
    // tested and not mere timing.
    recheckDone = false;
    manager->Login();
    manager->Login();  // the second re-check ends at once
    Frames(2);
    recheckDone = true;
    // Releases the held re-check and leaves enough frames for the one login behind it to run.
    Frames(4);
    EXPECT_EQ(std::count(Log().begin(), Log().end(), "recheck"), 1);
    EXPECT_EQ(std::count(Log().begin(), Log().end(), "login.Start"), 1);

    // Outdated: the update module is released and the logout returns to the launcher.
    Log().clear();
    // The re-check still ends, but with a bad outcome, so the follow-up login must not be called.
    recheckOk = false;
    manager->Login();
    Frames(1);
    ASSERT_GE(Log().size(), 3u);
    EXPECT_EQ(Log()[0], "recheck");
    EXPECT_EQ(Log()[1], "update.Release");
    EXPECT_EQ(std::count(Log().begin(), Log().end(), "login.Start"), 0);
    EXPECT_TRUE(manager->ReturningToLauncher());
}

TEST_F(LoginManagerTest, NetworkErrorOkRechecksThenLoginRechecksAgain) {
    review = false;
    loginCode = 1;
    LoginToTheEnd();
    ASSERT_EQ(boxes.size(), 1u);
    loginCode = 0;
    Log().clear();
    boxes[0].ok();
    Frames(6);
    // One re-check belongs to the box's own routine and one to the Login it calls; only then does
    // the single login start.
    EXPECT_EQ(std::count(Log().begin(), Log().end(), "recheck"), 2);
    EXPECT_EQ(std::count(Log().begin(), Log().end(), "login.Start"), 1);
    // Cancel keeps the login screen.
    boxes.clear();
    loginCode = 1;
    LoginToTheEnd();
    Log().clear();
    // This box has no cancel action, and calling an empty std::function would throw. The journal
    // must stay empty either way.
    boxes.back().cancel ? boxes.back().cancel() : void();
    EXPECT_TRUE(Log().empty());
}

TEST_F(LoginManagerTest, ReloginRestartsTheWaitButNotTheGameEntry) {
    LoginToTheEnd();
    Log().clear();
    manager->Relogin();
    Frames(5);
    // The exact list also proves what is absent: no success handler and no line from the game
    // entry. The hold is taken down before the new wait starts, the reverse of the first login's
    // order.
    EXPECT_EQ(Log(), (Calls{"waiting.Show 0", "reverify.Start", "retrans.Start", "waiting.Hide 0", "wait.Start"}));

    // A lost connection that the re-login cannot mend: retry box; Cancel returns to the launcher.
    reverifyCode = 1;
    Log().clear();
    manager->Relogin();
    Frames(5);
    EXPECT_EQ(Log(), (Calls{"waiting.Show 0", "reverify.Start", "box 10 okcancel", "waiting.Hide 0"}));
    // Copied, because pressing OK can lead to another box, and growing the vector would invalidate
    // a reference into it.
    Box retry = boxes.back();
    reverifyCode = 0;
    Log().clear();
    retry.ok();
    Frames(5);
    EXPECT_EQ(std::count(Log().begin(), Log().end(), "reverify.Start"), 1);
    Log().clear();
    // The same box is pressed a second time, now on Cancel; its stored actions are plain callables
    // and do not depend on each other.
    retry.cancel();
    ASSERT_FALSE(Log().empty());
    EXPECT_EQ(Log().front(), "sdk.LogoutDoNotNeedRep");
}

TEST_F(LoginManagerTest, ReplyCallbacksTokenAndGameEntryHandOver) {
    EXPECT_EQ(LoginStepHost::Current(), manager) << "the steps reach the live manager";
    // Asking for the account id before any verification throws instead of returning a made-up 0.
    EXPECT_THROW(manager->Accid(), std::logic_error);
    std::vector<bool> verdicts;
    manager->LoginVerifiedHandler.Subscribe([&](bool v) { verdicts.push_back(v); });
    auto token = std::make_shared<Packet::Token>();
    token->set_accid(77);
    manager->OnLoginVerifyRep(true, token);
    EXPECT_EQ(manager->Accid(), 77u);
    // The refusal is handed a token on purpose: the verdict decides, so the manager must drop both
    // this one and the one it had stored.
    manager->OnLoginVerifyRep(false, token);
    EXPECT_THROW(manager->Accid(), std::logic_error) << "a refusal leaves no token";
    EXPECT_EQ(verdicts, (std::vector<bool>{true, false}));

    // Readiness before the login routine ended: the step is made in that state and reused.
    manager->ReadyToEnterGame();
    manager->QueueToEnterGame(3);
    // The login routine now finds a step that already exists and must call Wait on it instead of
    // making a second one.
    LoginToTheEnd();
    EXPECT_EQ(std::count(Log().begin(), Log().end(), "enter.Ready"), 1);
    const auto wait = std::find(Log().begin(), Log().end(), "enter.Wait");
    ASSERT_NE(wait, Log().end());
    // The queue place was recorded before Wait, so the message sent ahead of the login reached the
    // step.
    EXPECT_LT(std::find(Log().begin(), Log().end(), "enter.Queue 3"), wait);

    // Destroying the object runs OnDestroy, which has to withdraw both registrations, or the steps
    // would reach a dead manager.
    engine::Object::DestroyImmediate(manager->gameObject());
    EXPECT_EQ(LoginStepHost::Current(), nullptr);
    EXPECT_EQ(LoginManager::Instance(), nullptr);
}

// ---- the session end

TEST_F(LoginManagerTest, UnLoginClosesWaitThenGameEntryAndKeepsTheScreen) {
    LoginToTheEnd();
    Log().clear();
    manager->UnLogin();
    // No panel, overlay or reset line may appear here: UnLogin ends the session but leaves the
    // player where they are.
    EXPECT_EQ(Log(), (Calls{"wait.Close", "enter.Close"}));
    EXPECT_EQ(manager->ReloginWait(), nullptr);
    EXPECT_EQ(manager->GameEnter(), nullptr);
    EXPECT_FALSE(manager->ReturningToLauncher());
}

TEST_F(LoginManagerTest, LogoutOrderAndNoSecondReset) {
    // A panel with the real interface is attached by hand, so that the logout has something to
    // close and its place in the order can be seen.
    auto* panelObject = engine::GameObject::Create("LoginPanel");
    panelObject->AddComponent<TestLoginPanel>();
    manager->OnLoginPanelCreated(panelObject);
    LoginToTheEnd();
    Log().clear();
    manager->Logout();
    // The list holds no SDK line: a plain Logout returns to the launcher without logging out of
    // the device SDK.
    EXPECT_EQ(Log(), (Calls{"panel.CloseUI", "notice.Close", "wait.Close", "enter.Close", "waiting.Closed",
                            "resources.ClearFlags", "boxes.ClearAll"}));
    EXPECT_FALSE(manager->LoginReached());
    Log().clear();
    manager->Logout();  // a return is under way: the request goes, no second reset
    EXPECT_EQ(Log(), (Calls{"notice.Close"}));
    // Gives the reset routine time to end; it must have run once in spite of the two requests, and
    // the return must then be over.
    Frames(4);
    EXPECT_EQ(std::count(Log().begin(), Log().end(), "gm.Reset"), 1);
    EXPECT_FALSE(manager->ReturningToLauncher());
}

TEST_F(LoginManagerTest, LogoutNotificationByReason) {
    // Reasons 1, 2 and 3 explain themselves with a box and go back only after OK. The others,
    // including unknown ones such as 7 and -1, have no hint and return at once.
    const std::vector<std::pair<int, std::optional<int>>> rows = {
        {0, std::nullopt}, {1, 15}, {2, 11}, {3, 32}, {4, std::nullopt}, {7, std::nullopt}, {-1, std::nullopt}};
    for (const auto& [reason, hint] : rows) {
        SCOPED_TRACE(reason);
        // Each row needs a live session, so that there is a wait and a game entry to close.
        LoginToTheEnd();
        Log().clear();
        boxes.clear();
        manager->OnLogout(reason);
        ASSERT_GE(Log().size(), 3u);
        EXPECT_EQ(Log()[0], "wait.Close") << "the wait closes before the socket, so no re-login follows";
        EXPECT_EQ(Log()[1], "enter.Close");
        if (hint) {
            EXPECT_EQ(Log()[2], "box " + std::to_string(*hint) + " ok");
            EXPECT_FALSE(manager->ReturningToLauncher());
            boxes.back().ok();
        } else {
            EXPECT_EQ(Log()[2], "sdk.LogoutDoNotNeedRep");
        }
        EXPECT_TRUE(manager->ReturningToLauncher());
        // The return must be finished before the next row logs in with the same manager.
        Frames(4);
        EXPECT_FALSE(manager->ReturningToLauncher());
    }
}

TEST_F(LoginManagerTest, ScriptAskedBoxes) {
    // These requests work without a login: each only opens a box, and nothing happens until a
    // button is pressed.
    manager->ForceLogOut();
    manager->SwitchAccount();
    manager->ExitGame();
    EXPECT_EQ(Log(), (Calls{"box 45 ok", "box 12 okcancel", "box 13 okcancel"}));
    Log().clear();
    for (Box& box : boxes) box.ok();
    // The forced logout and the account switch end in the same SDK call. Leaving through this box
    // quits the application directly, whereas the back key goes through the SDK's exit.
    EXPECT_EQ(Log(), (Calls{"sdk.Logout", "sdk.Logout", "app.Quit"}));
    Log().clear();
    boxes[1].cancel ? boxes[1].cancel() : void();
    EXPECT_TRUE(Log().empty());
}

TEST_F(LoginManagerTest, InGameAndBackKey) {
    // Answers any scene name with a document that has no roots, so scenes can be loaded and told
    // apart by name without asset files.
    const int source = engine::SceneManager::AddSceneSource([](std::string_view name) -> std::optional<engine::SceneDocument> {
        engine::SceneDocument doc{std::string(name), "Scenes/" + std::string(name) + ".scene.json", -1, {}};
        doc.document = nlohmann::json::parse(R"({"roots": []})");
        return doc;
    });
    // One frame with the key down and one with it up, so that the next press counts as a new one.
    auto press = [] {
        engine::Input::PressKey(engine::KeyCode::Escape);
        Frames(1);
        engine::Input::ReleaseKey(engine::KeyCode::Escape);
        Frames(1);
    };
    engine::SceneManager::LoadScene("Scenes_Login");
    EXPECT_FALSE(manager->IsInGame());
    press();
    EXPECT_EQ(std::count(Log().begin(), Log().end(), "sdk.ExitGame"), 0) << "no login panel yet";

    manager->ShowLoginPanel();
    EXPECT_EQ(std::count(Log().begin(), Log().end(), "gm.Init"), 1);
    // The panel's creation is reported by hand, first as a failed load and then as a real object,
    // without waiting for the panel manager.
    manager->OnLoginPanelCreated(nullptr);
    EXPECT_FALSE(manager->LoginReached()) << "a template that did not load reaches no login screen";
    manager->OnLoginPanelCreated(engine::GameObject::Create("Panel"));
    EXPECT_FALSE(manager->IsInGame()) << "still on the login scene";
    press();
    EXPECT_EQ(std::count(Log().begin(), Log().end(), "sdk.ExitGame"), 1);

    engine::SceneManager::LoadScene("Loading");
    press();
    // The count stays at 1 from the earlier press: the loading scene swallows the key although the
    // login screen had been reached.
    EXPECT_EQ(std::count(Log().begin(), Log().end(), "sdk.ExitGame"), 1) << "not while loading";
    engine::SceneManager::LoadScene("Town");
    EXPECT_TRUE(manager->IsInGame());
    manager->JumpToCheckUpdate();
    // False as soon as the return begins, before the scenes have changed; the frames that follow
    // carry out the change.
    EXPECT_FALSE(manager->IsInGame());
    Frames(4);
    EXPECT_TRUE(engine::SceneManager::GetSceneByName("Scenes_Launcher").isLoaded());
    EXPECT_FALSE(engine::SceneManager::GetSceneByName("Town").isLoaded());
    // The source is registered with the static SceneManager and would otherwise answer scene
    // requests of later tests.
    engine::SceneManager::RemoveSceneSource(source);
}

TEST_F(LoginManagerTest, ThirdPayCheck) {
    devserver::HttpTestServer server;
    std::string reply;
    // The handler reads reply by reference, so each row below changes the answer without a new
    // route.
    server.Route("POST", "/pay", [&](const devserver::HttpTestServer::Request&) {
        return devserver::HttpTestServer::Reply{200, reply, "application/json", {}};
    });
    // The address key is left out on purpose, so the first check takes the path that turns the
    // switch off at once.
    config = {{"app_id", "A1"}, {"channel_id", "C7"}};
    // No address: nothing is sent.
    manager->CheckIsSupportThirdPay("u1");
    EXPECT_EQ(thirdPay, std::optional<bool>(false));
    EXPECT_EQ(server.Count("", "/pay"), 0);

    config["extra_params"] = server.Url("pay");
    // The number and its text both count. The string "1e5" does not, since the integer parse stops
    // after the 1; a body that is no JSON or lacks the code also turns the switch off.
    const std::vector<std::pair<std::string, bool>> rows = {
        {R"({"code": 100000})", true}, {R"({"code": "100000"})", true}, {R"({"code": 100001})", false},
        {R"({"code": "1e5"})", false}, {"not json", false},          {R"({"other": 1})", false},
    };
    for (const auto& [body, expected] : rows) {
        SCOPED_TRACE(body);
        reply = body;
        // Emptied so that the loop waits for this row's answer and does not accept the previous
        // one.
        thirdPay.reset();
        manager->CheckIsSupportThirdPay("u1");
        // The server answers in real time, so frames alternate with short sleeps. With 500 rounds
        // of 2 ms, a reply that does not come fails the test after about a second instead of
        // hanging it.
        for (int i = 0; i < 500 && !thirdPay; ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_EQ(thirdPay, std::optional<bool>(expected));
    }
    const auto requests = server.Log();
    ASSERT_FALSE(requests.empty());
    // The three fields come from different places: the user id from the argument, the other two
    // from the platform configuration.
    EXPECT_NE(requests.back().body.find("userId=u1"), std::string::npos);
    EXPECT_NE(requests.back().body.find("appId=A1"), std::string::npos);
    EXPECT_NE(requests.back().body.find("channelId=C7"), std::string::npos);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "get thirdpay exception:"));
}

// The device as the SDK front end reaches it: one journal line per call; a logout says whether
// its completion is to count as the user's.
struct JournalBridge : sdktest::RecordingBridge {
    // The front end's flag is read at the moment of the device call, so the line shows what was
    // set before the logout went out.
    void Logout() override { Log().push_back(SDKManager::logoutDoNotNeedRep ? "device.Logout (no reply)" : "device.Logout"); }
    void ExitGame() override { Log().push_back("device.ExitGame"); }
};

TEST_F(LoginManagerTest, SdkCallsReachTheSdkFrontEnd) {
    SDKManager::ResetClassState();
    // Puts the real SDK calls back over the recorders from SetUp; the other seams stay recorded.
    InstallSdkSeams(LoginManager::Seams());
    SDKManager::SetBridge(std::make_shared<JournalBridge>());
    // The platform configuration is shared class state, so its content is saved as text here and
    // put back at the end.
    const std::string platform = SDKManager::platformConfig().DataToString();

    // The scripts' logout and account switch: the user's logout.
    manager->ForceLogOut();
    boxes.back().ok();
    manager->SwitchAccount();
    boxes.back().ok();
    EXPECT_EQ(Log(), (Calls{"box 45 ok", "device.Logout", "box 12 okcancel", "device.Logout"}));
    // Back to the update check: a logout whose completion is not the user's, before the reset.
    Log().clear();
    manager->JumpToCheckUpdate();
    // The rest of the return also writes lines, so only the first two are compared.
    ASSERT_GE(Log().size(), 2u);
    EXPECT_EQ(Log()[0], "device.Logout (no reply)");
    EXPECT_EQ(Log()[1], "waiting.Closed");
    // Lets the return finish, so that the login screen reached next is not reset by it.
    Frames(4);
    // The back key hands the exit to the device.
    manager->OnLoginPanelCreated(engine::GameObject::Create("Panel"));
    Log().clear();
    log.Clear();
    engine::Input::PressKey(engine::KeyCode::Escape);
    Frames(1);
    engine::Input::ReleaseKey(engine::KeyCode::Escape);
    EXPECT_EQ(Log(), (Calls{"device.ExitGame"}));

    // The payment check reads the platform configuration and sets the front end's switch.
    SDKManager::SetSupportThirdPay(true);
    manager->CheckIsSupportThirdPay("u1");
    // The switch was turned on just before, so reading false proves that the check wrote it.
    EXPECT_FALSE(SDKManager::SupportThirdPay()) << "no address configured";
    devserver::HttpTestServer server;
    std::string form;
    server.Route("POST", "/pay", [&](const devserver::HttpTestServer::Request& request) {
        form = request.body;
        return devserver::HttpTestServer::Reply{200, R"({"code": 100000})", "application/json", {}};
    });
    SDKManager::platformConfig().SetData("app_id", "A9");
    SDKManager::platformConfig().SetData("extra_params", server.Url("pay"));
    manager->CheckIsSupportThirdPay("u2");
    for (int i = 0; i < 500 && !SDKManager::SupportThirdPay(); ++i) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(SDKManager::SupportThirdPay());
    EXPECT_NE(form.find("appId=A9"), std::string::npos) << form;
    // The fields are kept in a sorted map, so channelId is followed by userId; the ampersand right
    // after the equals sign shows an empty value and not a missing field.
    EXPECT_NE(form.find("channelId=&"), std::string::npos) << "a missing key is empty: " << form;

    // Restores what this test changed in the SDK's shared state, so that other tests start from
    // the same configuration.
    SDKManager::platformConfig().StringToData(platform);
    SDKManager::ResetClassState();
}

TEST_F(LoginManagerTest, RequestsOnTheWireAndNothingSecretInTheLog) {
    // Time moves only as the test advances it, which keeps the connection's timing under its
    // control.
    auto clock = std::make_shared<base::FakeClock>(base::DateTime(2024, 6, 1));
    base::ScopedClock scoped{clock};
    // The peer gets the client's own cipher key, so it can read the packets it receives.
    devserver::LoopbackPeer peer{Net::CipherKey()};
    Net* net = Net::Instance();
    auto done = std::make_shared<bool>(false);
    // Everything the routine needs is passed as a parameter and so copied into its frame; captures
    // would live in the lambda object, which may be gone when the routine resumes. The shared flag
    // likewise outlives either side.
    auto open = [](Net* n, int port, std::shared_ptr<bool> flag) -> engine::Routine {
        co_await n->Open("127.0.0.1", port);
        *flag = true;
    };
    net->StartCoroutine(open(net, peer.port(), done));
    // Each round gives 10 ms of fake time and sleeps 1 ms of real time for the socket, so the
    // limit is 20 seconds on the fake clock.
    for (int i = 0; i < 2000 && !*done; ++i) {
        clock->Advance(base::TimeSpan::FromMilliseconds(10));
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(net->Connected());

    Client::State().zone = 12;
    engine::PlayerPrefs::SetInt("LastServer", 4);
    // Only server 4, the one stored as last, is reported as state 2, so the login-only mode below
    // shows that the stored id was the one looked up.
    LoginManager::Seams().serverState = [](int id) { return id == 4 ? 2 : 1; };  // BURST
    manager->Account = "ann";
    manager->Password = "pw-7f3kq";
    manager->LoginVerifyReq();
    auto token = std::make_shared<Packet::Token>();
    token->set_signature("SIG-91xz");
    token->set_accid(7);
    // Adds a field the message type does not know, as a newer server might. It must survive being
    // stored and sent back.
    token->GetReflection()->MutableUnknownFields(token.get())->AddVarint(9, 1);
    manager->OnLoginVerifyRep(true, token);
    manager->GameVerifyReq(true);
    // Sends the logout request before closing the connection, which makes it the third packet.
    manager->UnLogin();
    ASSERT_TRUE(peer.WaitForPackets(3));
    const auto packets = peer.Packets();
    EXPECT_EQ(packets[0].id, Packet::LOGIN_REQ);
    Packet::LoginReq req;
    ASSERT_TRUE(req.ParseFromArray(packets[0].body.data(), static_cast<int>(packets[0].body.size())));
    EXPECT_EQ(req.zone(), 12);
    EXPECT_EQ(req.account(), "ann");
    EXPECT_EQ(req.password(), "pw-7f3kq");
    EXPECT_EQ(req.mode(), Packet::LoginReq::MODE_LOGIN_ONLY) << "the last server is bursting";
    EXPECT_EQ(packets[1].id, Packet::TOKEN_LOGIN_REQ);
    Packet::TokenLoginReq tokenReq;
    // The expected bytes are built from the original token, and the bodies are compared as raw
    // bytes because parsed fields alone would not reveal a lost unknown field.
    tokenReq.mutable_token()->CopyFrom(*token);
    tokenReq.set_isfirst(true);
    EXPECT_EQ(std::string(packets[1].body.begin(), packets[1].body.end()), tokenReq.SerializeAsString())
        << "the token goes back byte for byte, its unknown field included";
    EXPECT_EQ(packets[2].id, Packet::LOGOUT_REQ);
    // The close takes effect when the transport next runs, hence the extra frames.
    Frames(2);
    EXPECT_FALSE(net->Connected()) << "UnLogin closes the socket; the transport sees it at a later frame";
    // Goes through everything logged during the test, requests and replies included, for both the
    // password and the token's signature.
    for (const auto& entry : log.entries()) {
        EXPECT_EQ(entry.message.find("pw-7f3kq"), std::string::npos) << entry.message;
        EXPECT_EQ(entry.message.find("SIG-91xz"), std::string::npos) << entry.message;
    }
    // Net is a shared instance, so it is left closed for whatever uses it next.
    net->Close();
}

}  // namespace
