// The login manager as the scripts see it: its functions and variables, the callback fields
// holding script functions, and the two members that raise script errors.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "bindings/LuaBinder.h"
#include "bindings/testing/TestSupport.h"
#include "engine/core/GameObject.h"
#include "host/GameManager.h"
#include "host/testing/TestSupport.h"
#include "login/LoginManager.h"
#include "net/proto/Login.pb.h"

using namespace AppFramework;
using ::testing::HasSubstr;

namespace {

// A live LoginManager component stands behind LoginManager.Instance, so a test can act from the
// script and check the native fields, or the other way round.
class LoginApiTest : public coretest::LuaHostTest {
protected:
    // The type is registered before the component is added, and the component exists before
    // InitStart, so the scripts find an instance from their first chunk on.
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
        // The text becomes the body of a function run under pcall, so it has to be a statement: a
        // plain read is written as "local x = ...".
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
    // Accid has a getter but no setter. The wording of the error is left open; it is enough that
    // one is raised.
    EXPECT_THAT(ErrorOf("LoginManager.Instance.Accid = 3"), ::testing::Not(HasSubstr("(no error)")));
    auto token = std::make_shared<Packet::Token>();
    token->set_accid(99);
    // A successful verdict stores the token, and Accid is read from it afterwards. No listener is
    // set yet, so this call leaves no trace in the hits counted below.
    manager->OnLoginVerifyRep(true, token);
    EXPECT_EQ(Eval("tostring(LoginManager.Instance.Accid)"), "99");

    // A script listener on a verdict event is replaced, not added, by a second assignment.
    lua->DoString("hits = '' local m = LoginManager.Instance "
                  "m.LoginVerifiedHandler = function(v) hits = hits .. 'a' .. tostring(v) end "
                  "m.LoginVerifiedHandler = function(v) hits = hits .. 'b' .. tostring(v) end "
                  "m.LoginSuccessHandler = function() hits = hits .. 's' end");
    // A failed verdict comes without a token. Just the second listener runs, adding 'b' and
    // "false"; the success call adds 's', which gives "bfalses".
    manager->OnLoginVerifyRep(false, nullptr);
    manager->LoginSuccessHandler();
    EXPECT_EQ(Eval("hits"), "bfalses");
}

TEST_F(LoginApiTest, MembersHaveTheirKinds) {
    // The handlers count as read-write variables and not as functions, Accid has no w, and
    // Instance is the one member with s, reached on the class table.
    EXPECT_EQ(Eval(bindingstest::OwnMembers("LoginManager")),
              bindingstest::Sorted(
                  "ShowLoginPanel:f LoginVerifyReq:f GameVerifyReq:f Logout:f UnLogin:f Login:f Relogin:f "
                  "JumpToCheckUpdate:f CloseLogin:f SwitchAccount:f ExitGame:f IsInGame:f ForceLogOut:f "
                  "CheckIsSupportThirdPay:f TestHostException:f __eq:f __tostring:f LoginSuccessHandler:rw "
                  "GameReadyHandler:rw LoginVerifiedHandler:rw GameVerifiedHandler:rw Account:rw Password:rw Accid:r "
                  "errorcode_connect:rw errorcode_verify:rw Instance:rs"));
    // The base's name matches the one given for LoginManager in the registration table.
    EXPECT_EQ(Eval("rawget(rawget(LoginManager, '.base'), '.name')"), "Manager");
}

// Misuse raises the messages of the wrapper conventions.
TEST_F(LoginApiTest, MisuseRaisesTheConventionsMessages) {
    // The colon call passes the object itself as the first argument, so one written argument is
    // counted as two.
    EXPECT_THAT(ErrorOf("LoginManager.Instance:IsInGame(1)"), HasSubstr("no overload for method takes '2' arguments"));
    EXPECT_THAT(ErrorOf("LoginManager.Instance:GameVerifyReq('yes')"), HasSubstr("boolean expected, got string"));
    // The getter is taken straight from the '.get' table and called with nil, which skips the
    // normal lookup and reaches the getter's own check.
    EXPECT_THAT(ErrorOf("rawget(LoginManager, '.get').Account(nil)"), HasSubstr("attempt to index Account on a nil value"));
    lua->DoString("held = LoginManager.Instance");
    // The script's reference outlives the native object. DestroyImmediate removes the object at
    // once, so the next access already finds it gone and raises the same message as for nil, for
    // reads and writes alike.
    engine::Object::DestroyImmediate(manager->gameObject());
    EXPECT_THAT(ErrorOf("local a = held.Account"), HasSubstr("attempt to index Account on a nil value"));
    EXPECT_THAT(ErrorOf("held.Password = 'x'"), HasSubstr("attempt to index Password on a nil value"));
}

// The callback fields are delegate variables: a function or a delegate object goes in, a delegate
// comes out, and nil clears the field.
TEST_F(LoginApiTest, CallbackFieldsTakeFunctionsOrDelegates) {
    // The table after the first function is handed to it as its first parameter, so self.tag is
    // 's'. The two other fields show a typed delegate object and a bare function.
    lua->DoString("hits = '' local m = LoginManager.Instance "
                  "m.LoginSuccessHandler = System.Action(function(self) hits = hits .. self.tag end, {tag = 's'}) "
                  "m.GameVerifiedHandler = System.Action_bool(function(v) hits = hits .. 'g' .. tostring(v) end) "
                  "m.GameReadyHandler = function() hits = hits .. 'r' end");
    manager->LoginSuccessHandler();
    manager->OnGameVerifyRep(true);
    manager->GameReadyHandler();
    // The three calls add 's', then 'g' with "true", then 'r', which gives "sgtruer".
    EXPECT_EQ(Eval("hits"), "sgtruer");
    // A plain function is not what comes back: reading the field yields a delegate object.
    EXPECT_EQ(Eval("type(LoginManager.Instance.LoginSuccessHandler)"), "userdata");
    EXPECT_EQ(Eval("tostring(LoginManager.Instance.GameVerifiedHandler):match('^Action_bool') ~= nil"), "true");

    lua->DoString("local m = LoginManager.Instance m.LoginSuccessHandler = nil m.GameVerifiedHandler = nil");
    EXPECT_FALSE(manager->LoginSuccessHandler);
    // Reporting a verdict with no listener set must be harmless, so the manager has to cope with
    // an empty field.
    manager->OnGameVerifyRep(false);
    EXPECT_EQ(Eval("hits"), "sgtruer") << "the cleared listener is gone";
    EXPECT_EQ(Eval("LoginManager.Instance.LoginSuccessHandler"), "nil");
    // A number is neither a function, a delegate nor nil, so the assignment is refused with an
    // error.
    EXPECT_EQ(ErrorOf("LoginManager.Instance.GameReadyHandler = 5").find("(no error)"), std::string::npos);
}

}  // namespace
