// The server messages' login handlers on the real login manager behind the core's login seam:
// replies reach the waiting step's events, the token and the refusal codes land in the manager,
// readiness, queue places and logout notifications reach the game entry and the session end.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "login/LoginInstall.h"
#include "login/LoginManager.h"
#include "login/testing/TestSupport.h"
#include "messages/testing/TestSupport.h"
#include "net/proto/Login.pb.h"

#include <algorithm>

namespace {

// The list is static, so it outlives each fixture and is shared by every test in the process.
// SetUp empties it, which keeps one test's steps out of the next one's expectations.
std::vector<std::string>& Steps() {
    static std::vector<std::string> steps;
    return steps;
}

struct LoginHandlersOnManager : messagestest::MessagesTest {
    void SetUp() override {
        MessagesTest::SetUp();
        // Installing comes before the seam overrides because it writes some of the same Seams()
        // object, and before the manager is created because it also registers the component type.
        login::InstallLogin(services());
        LoginManager::Seams().gameEnter = [] { return std::unique_ptr<IGameEnterStep>(std::make_unique<logintest::RecordingGameEnter>(Steps())); };
        LoginManager::Seams().showBox = [this](int hint, bool, std::function<void()>, std::function<void()>) {
            hints.push_back(hint);
        };
        LoginManager::Seams().resetGameManager = [] { return engine::Routine(); };
        // The handlers reach a manager through LoginManager::Instance(), so the expectations on
        // this pointer rely on it being that instance.
        manager = engine::GameObject::Create("LoginManager")->AddComponent<LoginManager>();
        manager->LoginVerifiedHandler.Subscribe([this](bool v) { verdicts.push_back(std::string("login ") + (v ? "true" : "false")); });
        manager->GameVerifiedHandler.Subscribe([this](bool v) { verdicts.push_back(std::string("game ") + (v ? "true" : "false")); });
        Steps().clear();
    }
    LoginManager* manager = nullptr;
    std::vector<std::string> verdicts;
    std::vector<int> hints;
};

// Token: signature "s", accid 7, expiry 99, accname "ann", and an unknown field 9 (varint 1).
const char* kTokenHex = "0A 01 73 10 07 28 63 32 03 61 6E 6E 48 01";

TEST_F(LoginHandlersOnManager, LoginRepliesKeepTheTokenOrTheRefusalCode) {
    // Bytes 12 0E open field 2 with length 14, exactly the size of kTokenHex. Fields 3, 4 and 5
    // follow as the strings "un", "tk" and "id". Changing the token means changing the length byte
    // too.
    Receive(4, std::string("12 0E ") + kTokenHex + " 1A 02 75 6E 22 02 74 6B 2A 02 69 64");
    EXPECT_EQ(manager->Accid(), 7u);
    EXPECT_EQ(services().login->ErrorCodeVerify(), 0);
    // A refusal after a success must also drop the held token, so Accid() throws instead of still
    // giving 7.
    Receive(4, "08 02");
    EXPECT_THROW(manager->Accid(), std::logic_error);
    EXPECT_EQ(manager->errorcode_verify, LoginManager::VERIFY_ERROR_LOGIN_PASSWORD);
    Receive(6, "08 03");
    EXPECT_EQ(manager->errorcode_verify, LoginManager::VERIFY_ERROR_GAME_OVERLOAD);
    // An empty body leaves the code at its default of 0, which counts as success and adds the
    // final "game true".
    Receive(6, "");
    EXPECT_EQ(verdicts, (std::vector<std::string>{"login true", "login false", "game false", "game true"}));
    for (const auto& entry : log.entries()) {
        EXPECT_EQ(entry.message.find("tk"), std::string::npos) << "the SDK user token is never logged";
    }
}

TEST_F(LoginHandlersOnManager, ReadinessQueueAndLogoutReachTheSession) {
    Receive(20, "");
    // Hex 19 is 25, the queue place expected in "Queue 25".
    Receive(22, "08 19");
    EXPECT_EQ(Steps(), (std::vector<std::string>{"Ready", "Queue 25"}));
    ASSERT_NE(manager->GameEnter(), nullptr);
    // Reason 1 closes the game entry, releases it and shows hint 15, unlike the empty body in the
    // next test, which reads as reason 0.
    Receive(16, "08 01");
    EXPECT_EQ(Steps().back(), "Close");
    EXPECT_EQ(manager->GameEnter(), nullptr);
    EXPECT_EQ(hints, (std::vector<int>{15}));
}

TEST_F(LoginHandlersOnManager, AnActiveLogoutReturnsAtOnceAndTellsThePlayerOnceTheConnectionIsClosed) {
    Receive(20, "");
    // Dropping the calls made so far means the searches below can only find those caused by the
    // logout.
    Calls().clear();
    Receive(16, "");
    EXPECT_TRUE(hints.empty()) << "no box for an active logout";
    EXPECT_TRUE(manager->ReturningToLauncher());
    const auto logout = std::find(Calls().begin(), Calls().end(), "Player.OnLogout");
    const auto release = std::find(Calls().begin(), Calls().end(), "Player.OnRelease");
    // Both entries must exist before their positions are compared: a missing release would sit at
    // end() and still pass the order check.
    ASSERT_NE(logout, Calls().end());
    ASSERT_NE(release, Calls().end());
    EXPECT_LT(logout, release);
}

}  // namespace
