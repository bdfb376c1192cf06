// The login manager as the scripts see it: its functions and variables, the callback fields
// holding script functions, and the two members that raise script errors.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "bindings/LuaBinder.h"
#include "engine/core/GameObject.h"
#include "host/GameManager.h"
#include "host/testing/TestSupport.h"
#include "login/LoginManager.h"
#include "net/proto/Login.pb.h"

using namespace AppFramework;
using ::testing::HasSubstr;

namespace {

class LoginApiTest : public coretest::LuaHostTest {
protected:
    void SetUp() override {
        LuaHostTest::SetUp();
        LoginManager::Register();
        services().binder = &LuaBinder::Bind;
        AppFacade::Instance().AddManager<GameManager>(ManagerName::Game);
        manager = engine::GameObject::Create("LoginManager")->AddComponent<LoginManager>();
        lua->InitStart();
    }
    // The error a statement raises in the script, or "(no error)".
    std::string ErrorOf(const std::string& statement) {
        return Eval("(function() local ok, e = pcall(function() " + statement +
                    " end) return ok and '(no error)' or tostring(e) end)()");
    }
    LoginManager* manager = nullptr;
};

TEST_F(LoginApiTest, VariablesCallbacksAndErrors) {
    lua->DoString("local m = LoginManager.Instance m.Account = 'ann' m.Password = 'pw' m.errorcode_verify = 5");
    EXPECT_EQ(manager->Account, "ann");
    EXPECT_EQ(manager->Password, "pw");
    EXPECT_EQ(manager->errorcode_verify, 5);
    EXPECT_EQ(Eval("tostring(LoginManager.Instance:IsInGame())"), "false");

    // Reading Accid without a token, and TestHostException, reach the script as errors.
    EXPECT_THAT(ErrorOf("local x = LoginManager.Instance.Accid"), HasSubstr("no token"));
    EXPECT_THAT(ErrorOf("LoginManager.Instance:TestHostException()"), HasSubstr("Object reference"));
    EXPECT_THAT(ErrorOf("LoginManager.Instance.Accid = 3"), ::testing::Not(HasSubstr("(no error)")));
    auto token = std::make_shared<Packet::Token>();
    token->set_accid(99);
    manager->OnLoginVerifyRep(true, token);
    EXPECT_EQ(Eval("tostring(LoginManager.Instance.Accid)"), "99");

    // A script listener on a verdict event is replaced, not added, by a second assignment.
    lua->DoString("hits = '' local m = LoginManager.Instance "
                  "m.LoginVerifiedHandler = function(v) hits = hits .. 'a' .. tostring(v) end "
                  "m.LoginVerifiedHandler = function(v) hits = hits .. 'b' .. tostring(v) end "
                  "m.LoginSuccessHandler = function() hits = hits .. 's' end");
    manager->OnLoginVerifyRep(false, nullptr);
    manager->LoginSuccessHandler();
    EXPECT_EQ(Eval("hits"), "bfalses");
    EXPECT_EQ(Eval("type(LoginManager.Instance.LoginSuccessHandler)"), "function");
}

}  // namespace
