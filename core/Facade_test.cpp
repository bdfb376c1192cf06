/*
 * Drives the message facade, its controller and the manager registry through their public calls.
 * Test commands and views append to one shared trace, and tests compare that trace with the order
 * they expect. Views are registered on the controller directly, while commands are registered and
 * sent through AppFacade::Instance(), so the tests also show that both work on the same state. The
 * base set-up runs before the trace is emptied, and the emptying is needed because the trace is
 * static and outlives a test.
 */
#include "core/Facade.h"

#include <gtest/gtest.h>

#include "core/AppView.h"
#include "core/testing/TestSupport.h"
#include "core/TimerManager.h"

namespace {

// The tests never hold the command object behind CommandOf<RecordingCommand>(), so recorders
// report through this static rather than through a member.
std::vector<std::string>& Trace() {
    static std::vector<std::string> t;
    return t;
}

struct RecordingCommand : ControllerCommand {
    void Execute(const IMessage& m) override { Trace().push_back("command:" + m.Name()); }
};

struct RecordingView : IView {
    explicit RecordingView(std::string n) : name(std::move(n)) {}
    void OnMessage(const IMessage& m) override { Trace().push_back(name + ":" + m.Name()); }
    std::string name;
};

class FacadeTest : public coretest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        Trace().clear();
    }
    // Bound when the fixture is constructed, before SetUp runs, so it relies on Instance() naming
    // the same object for the whole test.
    Controller& controller = Controller::Instance();
};

TEST_F(FacadeTest, CommandWinsOverListeningViewsUntilRemoved) {
    RecordingView v("v");
    controller.RegisterViewCommand(&v, {"X"});
    AppFacade::Instance().RegisterCommand("X", CommandOf<RecordingCommand>());
    // While the command is registered the view is not told: this send adds only "command:X". After
    // the removal the same name reaches the view as "v:X", and a name without any listener adds
    // nothing.
    AppFacade::Instance().SendMessageCommand("X");
    AppFacade::Instance().RemoveCommand("X");
    AppFacade::Instance().SendMessageCommand("X");
    AppFacade::Instance().SendMessageCommand("nobody listens");
    EXPECT_EQ(Trace(), (std::vector<std::string>{"command:X", "v:X"}));
}

TEST_F(FacadeTest, ViewListsKeepDuplicatesOnlyFromTheFirstRegistration) {
    RecordingView first("first"), second("second");
    controller.RegisterViewCommand(&first, {"A", "A"});
    // A repeated registration adds only names the view does not list yet: {A, A} given {A, B}
    // gains just B.
    controller.RegisterViewCommand(&first, {"A", "B"});
    EXPECT_EQ(controller.ViewNames(&first), (std::vector<std::string>{"A", "A", "B"}));
    // One removal takes out one occurrence, so {A, A, B} becomes {A, B} and the view still listens
    // to A.
    controller.RemoveViewCommand(&first, {"A"});
    EXPECT_EQ(controller.ViewNames(&first), (std::vector<std::string>{"A", "B"}));

    controller.RegisterViewCommand(&second, {"A"});
    controller.ExecuteCommand(Message("A"));
    // Notified once per message, in the order of first registration.
    EXPECT_EQ(Trace(), (std::vector<std::string>{"first:A", "second:A"}));
}

TEST_F(FacadeTest, AViewThatGoesAwayIsNoLongerReachable) {
    auto* gone = new RecordingView("gone");
    RecordingView stays("stays");
    controller.RegisterViewCommand(gone, {"A"});
    controller.RegisterViewCommand(&stays, {"A"});
    // The view is deleted without RemoveViewCommand, so the checks below hold only if destruction
    // itself drops the registration.
    delete gone;
    EXPECT_FALSE(controller.HasView(gone));
    controller.ExecuteCommand(Message("A"));
    EXPECT_EQ(Trace(), (std::vector<std::string>{"stays:A"}));

    // A destroyed view component leaves at once, before its memory is released.
    auto* go = engine::GameObject::Create("GlobalGenerator");
    auto* view = go->AddComponent<AppView>();
    // AddComponent alone must have registered the view; without this check the final HasView test
    // could pass for a view that was never known.
    ASSERT_TRUE(controller.HasView(view));
    engine::Object::DestroyImmediate(go);
    EXPECT_FALSE(controller.HasView(view));
}

TEST_F(FacadeTest, AppViewShowsUpdateNotificationsAndListsEachNameOnce) {
    auto* view = engine::GameObject::Create("GlobalGenerator")->AddComponent<AppView>();
    // Names already listed are skipped, so the list stays at four entries instead of growing to
    // eight.
    view->Awake();  // the creation step a second time
    EXPECT_EQ(controller.ViewNames(view),
              (std::vector<std::string>{"UpdateMessage", "UpdateExtract", "UpdateDownload", "UpdateProgress"}));
    // The body of a listed message becomes the status text; "Other" is not in the view's list, so
    // its body leaves the text as it was.
    AppFacade::Instance().SendMessageCommand(NotiConst::UPDATE_PROGRESS, std::string("1.50 kb/s"));
    EXPECT_EQ(view->statusText, "1.50 kb/s");
    AppFacade::Instance().SendMessageCommand("Other", std::string("ignored"));
    EXPECT_EQ(view->statusText, "1.50 kb/s");
}

TEST_F(FacadeTest, MessageText) {
    // An absent body or type is printed as the word null, not as an empty field.
    EXPECT_EQ(Message("N").ToString(), "Notification Name: N\nBody:null\nType:null");
    EXPECT_EQ(Message("N", std::string("b"), std::string("t")).ToString(), "Notification Name: N\nBody:b\nType:t");
}

TEST_F(FacadeTest, StartUpCommandIsRegisteredUntilStartUpRuns) {
    EXPECT_TRUE(AppFacade::Instance().HasCommand("StartUp"));
    engine::GameObject::Create("GameManager");
    AppFacade::Instance().StartUp();
    EXPECT_FALSE(AppFacade::Instance().HasCommand("StartUp"));
}

TEST_F(FacadeTest, ManagerRegistry) {
    AppFacade& facade = AppFacade::Instance();
    auto a = std::make_shared<int>(1), b = std::make_shared<int>(2);
    facade.AddManager("M", a, typeid(int));
    // The first registration under a name wins: the second add leaves a in place, as the next
    // lookup shows.
    facade.AddManager("M", b, typeid(int));
    EXPECT_EQ(facade.GetManager<int>("M"), a.get());
    // A wrong type throws while an unknown name gives null, so callers can tell the two cases
    // apart.
    EXPECT_THROW(facade.GetManager<double>("M"), InvalidCastError);
    EXPECT_EQ(facade.GetManager<int>("missing"), nullptr);
    facade.RemoveManager("M");
    EXPECT_EQ(facade.GetManager<int>("M"), nullptr);
    // Has no expectation of its own: the test passes if removing an unknown name does nothing
    // harmful.
    facade.RemoveManager("never registered");
}

TEST_F(FacadeTest, AddManagerAdoptsAnExistingComponentUnderTheRoot) {
    auto* root = engine::GameObject::Create("GameManager");
    auto* own = engine::GameObject::Create("_Timer");
    // The component sits on an object called "_Timer" while the registry key is "TimeManager", so
    // that name cannot be what matches them.
    auto* existing = own->AddComponent<AppFramework::TimerManager>();
    AppFacade& facade = AppFacade::Instance();
    EXPECT_EQ(facade.AddManager<AppFramework::TimerManager>("TimeManager"), existing);
    // Adoption moves the component's whole object under the root, and a repeated add returns the
    // same component without creating a second one.
    EXPECT_EQ(own->transform()->parent(), root->transform());
    EXPECT_EQ(facade.AddManager<AppFramework::TimerManager>("TimeManager"), existing);
    EXPECT_EQ(engine::Object::FindObjectsOfType<AppFramework::TimerManager>().size(), 1u);

    facade.RemoveManager("TimeManager");
    // The result is checked one frame later, which leaves room for deferred destruction. Only the
    // component goes; its object must survive, as it is still queried here.
    coretest::Frames(1);
    EXPECT_EQ(own->GetComponent<AppFramework::TimerManager>(), nullptr);
}

}  // namespace
