// The runner's presses and typed texts on real engine controls, and its progress sink on the
// engine log.
#include "apps/orbit-client/RunnerActions.h"
#include "apps/orbit-client/RunnerProgress.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/app/EngineSetup.h"
#include "engine/app/Input.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/testing/TestSupport.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/InputModule.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/testing/TestSupport.h"

using namespace runner;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

using K = RunnerAction::Kind;

class RunnerActionsTest : public engine::EngineTest {
protected:
    engine::GameObject* Child(engine::GameObject* parent, const char* name) {
        auto* go = engine::GameObject::Create(name);
        if (parent != nullptr) go->transform()->SetParent(parent->transform());
        return go;
    }
    engine::LogCapture log;
    std::vector<std::string> reports;
};

TEST_F(RunnerActionsTest, EachWaitsInTurnForItsControlToBeActiveAndInteractable) {
    auto* form = Child(nullptr, "Form");
    auto* account = Child(form, "Account")->AddComponent<engine::InputField>();
    account->SetText("remembered");
    std::vector<std::string> edits;
    account->onEndEdit().AddListener([&](const std::string& text) { edits.push_back(text); });
    auto* ok = Child(form, "Ok")->AddComponent<engine::Button>();
    int presses = 0;
    ok->onClick().AddListener([&] { ++presses; });
    form->SetActive(false);

    ActionDriver driver({{K::Type, "Form/Account", "ann\xC3\xA9"}, {K::Press, "Form/Ok", ""}});
    driver.report = [&](const std::string& line) { reports.push_back(line); };
    driver.Tick();
    EXPECT_EQ(driver.Waiting(), "--type Form/Account=...") << "the form is hidden; the text is never shown";
    form->SetActive(true);
    ok->SetInteractable(false);
    driver.Tick();
    EXPECT_EQ(account->text(), "ann\xC3\xA9") << "the typed text replaces the remembered one";
    EXPECT_THAT(edits, ElementsAre("ann\xC3\xA9")) << "the edit ended, as leaving the field ends it";
    driver.Tick();
    EXPECT_EQ(presses, 0) << "a button that cannot be pressed is waited for";
    ok->SetInteractable(true);
    driver.Tick();
    driver.Tick();
    EXPECT_EQ(presses, 1) << "pressed once";
    EXPECT_TRUE(driver.done());
    EXPECT_EQ(driver.Waiting(), "");
    EXPECT_THAT(reports, ElementsAre("typed 4 characters into Form/Account", "pressed Form/Ok"));
}

TEST_F(RunnerActionsTest, AnObjectThatCannotTakeTheActionIsAnError) {
    Child(nullptr, "Label");
    ActionDriver driver({{K::Press, "Label", ""}, {K::Type, "Label", "x"}});
    driver.Tick();
    driver.Tick();
    EXPECT_TRUE(driver.done());
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "orbit-client: --press Label: the object takes no click"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "orbit-client: --type Label: the object is no input field"));
}

// Each frame as the runner has it: the driver acts at the frame's start, the touches it injects
// are seen from the next frame on. Returns what the finger showed that frame.
std::string TouchFrame(ActionDriver& driver) {
    driver.Tick();
    engine::Runtime::Instance().Step(1.0f / 60.0f);
    if (engine::Input::touchCount() == 0) return "none";
    const engine::Touch t = engine::Input::GetTouch(0);
    const char* phases[] = {"began", "moved", "stationary", "ended", "canceled"};
    return std::string(phases[static_cast<int>(t.phase)]) + " " + std::to_string(static_cast<int>(t.position.x)) + "," +
           std::to_string(static_cast<int>(t.position.y));
}

TEST_F(RunnerActionsTest, TapsAndDragsAreFingersOnTheObjectsScreenPoints) {
    // A UI object on an overlay canvas is touched at its rectangle's centre, a scene object where
    // the main camera shows it.
    auto* canvas = engine::GameObject::Create<engine::RectTransform>("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto* list = engine::GameObject::Create<engine::RectTransform>("List");
    list->transform()->SetParent(canvas->transform());
    auto* rect = static_cast<engine::RectTransform*>(list->transform());
    rect->SetSizeDelta({100, 60});
    rect->SetPosition({300, 200, 0});
    auto* camera = Child(nullptr, "Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<engine::Camera>();
    camera->transform()->SetPosition({0, 0, -10});
    auto* spot = Child(nullptr, "Spot");
    spot->SetActive(false);

    ActionDriver driver({{K::Drag, "Canvas/List", "", 0, 50}, {K::Drag, "Canvas/List", "", 0, -50}, {K::Tap, "Spot", ""}});
    driver.report = [&](const std::string& line) { reports.push_back(line); };
    std::vector<std::string> frames;
    for (int i = 0; i < 13; ++i) frames.push_back(TouchFrame(driver));
    EXPECT_THAT(frames, ElementsAre("none", "began 300,200", "moved 300,205", "moved 300,210", "moved 300,215", "moved 300,220",
                                    "moved 300,225", "moved 300,230", "moved 300,235", "moved 300,240", "moved 300,245",
                                    "moved 300,250", "ended 300,250"))
        << "a frame after the object is found, ten frames of moves, then the finger lifts where it stopped";
    EXPECT_EQ(TouchFrame(driver), "began 300,200") << "touches may repeat on one object, shown all along";
    for (int i = 0; i < 11; ++i) TouchFrame(driver);
    EXPECT_EQ(TouchFrame(driver), "none");
    EXPECT_EQ(driver.Waiting(), "--tap Spot") << "an inactive object is waited for";
    spot->SetActive(true);
    EXPECT_EQ(TouchFrame(driver), "none") << "the frame that first shows the object runs before the touch";
    camera->transform()->SetPosition({2, 1, -10});  // that frame moved the camera
    const engine::Vector3 centre = camera->GetComponent<engine::Camera>()->WorldToScreenPoint({0, 0, 0});
    const std::string at = std::to_string(static_cast<int>(centre.x)) + "," + std::to_string(static_cast<int>(centre.y));
    EXPECT_EQ(TouchFrame(driver), "began " + at);
    EXPECT_EQ(TouchFrame(driver), "ended " + at);
    EXPECT_TRUE(driver.done());
    EXPECT_THAT(reports, ElementsAre("dragged Canvas/List", "dragged Canvas/List", "tapped Spot"));
    engine::Input::ResetInputAxes();
}

// Through the event system, as a player's finger: a scroll view follows a drag only from where it
// passed the drag threshold, and still moves by the whole distance asked, on either axis.
TEST_F(RunnerActionsTest, ADragMovesAScrollViewByTheWholeDistance) {
    engine::SetUpEngine();  // the device's touches reach the event system
    engine::Canvas* canvas = engine::uitest::MakePointerCanvas(600, 600);
    engine::RectTransform* view = engine::uitest::MakeRect("View", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200});
    view->gameObject()->AddComponent<engine::Image>();
    engine::RectTransform* content =
        engine::uitest::MakeRect("Content", view, {0.5f, 1}, {0.5f, 1}, {2000, 2000}, {0, 0}, {0.5f, 1});
    auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->SetContent(content);
    scroll->SetMovementType(engine::ScrollRect::MovementType::Unrestricted);
    scroll->SetInertia(false);
    ActionDriver driver({{K::Drag, "Canvas/View", "", 0, 280}, {K::Drag, "Canvas/View", "", -90, 0}});
    for (int i = 0; i < 40 && !driver.done(); ++i) TouchFrame(driver);
    for (int i = 0; i < 3; ++i) TouchFrame(driver);
    EXPECT_TRUE(driver.done());
    EXPECT_NEAR(content->anchoredPosition().y, 280.0f, 1e-3f);
    EXPECT_NEAR(content->anchoredPosition().x, -90.0f, 1e-3f);
    engine::PointerInput::SetProvider(nullptr);
    engine::Input::ResetInputAxes();
}

TEST(RunnerProgress, StagesOnlyMoveOnTillTheRoadBeginsAgainAndAFailureShowsTheLastLines) {
    engine::LogCapture quiet;
    std::vector<std::string> out;
    {
        LoggedErrors errors;
        Progress progress({{"first", "one begins"}, {"second", "two begins"}, {"third", "three begins"}},
                          [&](const std::string& line) { out.push_back(line); }, 3);
        EXPECT_EQ(progress.stage(), "start");
        engine::Debug::Log("step: one begins now");
        engine::Debug::Log("three begins");  // the second's line never came
        engine::Debug::Log("two begins late");
        progress.Download(0.0f);
        progress.Download(0.15f);
        progress.Download(0.19f);
        progress.Download(1.0f);
        EXPECT_EQ(progress.stage(), "third");
        // The first stage's line past it: the road walked again after a return to the launcher.
        engine::Debug::Log("one begins again");
        engine::Debug::Log("two begins");
        EXPECT_EQ(progress.stage(), "second (round 2)");
        engine::Debug::LogError("the first to break");
        engine::Debug::LogError("the second");
        progress.ReportFailure("it broke", progress.Missing(), errors);
    }
    engine::Debug::Log("after the sink is gone");
    EXPECT_THAT(out, ElementsAre("stage: first", "stage: third", "download 10%", "download 100%", "stage: first (round 2)",
                                 "stage: second (round 2)", "failed at stage second (round 2): it broke",
                                 "the first error logged: the first to break", "the last 3 log lines:", "  two begins",
                                 "  the first to break", "  the second"));
}

// On the launch road's own stages: the login's stage follows the road taken in each round, the
// entry is the system's call, and what the game has not done is named for the stage the road is
// in: the privacy flag at the scripts, a needed function the scripts lack, a role never created,
// a template or table not found since the stage began.
TEST(RunnerProgress, TheLoginNamesItsRoadTheEntryIsACallAndTheGamesGapsAreNamed) {
    engine::LogCapture quiet;
    std::vector<std::string> out;
    bool privacy = false;
    Progress progress(LaunchRoadStages(), [&](const std::string& line) { out.push_back(line); }, 5,
                      {.privacyOk = [&] { return privacy; }});
    engine::Debug::Log("Register lua type cost time 3 ms");
    const std::string privacyLine =
        "IsPrivacyOk is still false (the login screen waits for AppFramework.GameManager.IsPrivacyOk to be true)";
    EXPECT_THAT(progress.Missing(), ElementsAre(privacyLine));
    privacy = true;
    EXPECT_THAT(progress.Missing(), ElementsAre());
    engine::Debug::Log("SDKManager.hasReceiveRelogin:False");
    engine::Debug::LogError("[LoadPrefabAsync]no this prefab:ui_loginqueue_panel");
    engine::Debug::LogError("LoadUIConfigByName error,[client/ABFileConfigHead] Can't find !");
    progress.NotFound("the table", "quest/Quests");  // a load that logs nothing says so itself
    progress.NotFound("the table", "quest/Quests");
    EXPECT_THAT(progress.Missing(), ElementsAre("the template ui_loginqueue_panel was asked for and not found",
                                                "the table client/ABFileConfigHead was asked for and not found",
                                                "the table quest/Quests was asked for and not found"));
    engine::Debug::Log("登录开始");
    EXPECT_THAT(progress.Missing(), ElementsAre()) << "a new stage begun";
    progress.Called("EnterGame.Enter", "false", false);
    EXPECT_THAT(progress.Missing(), ElementsAre(HasSubstr("no EnterGame.Enter (the game entry calls")));
    EXPECT_EQ(progress.stage(), "account form login");

    engine::Debug::Log("===> LogoManager start");
    engine::Debug::Log("Account:undefined");
    engine::Debug::Log("登录开始");
    progress.Called("EnterGame.Enter", "false", true);
    EXPECT_THAT(progress.Missing(), ElementsAre(HasSubstr("no role created (EnterGame.Enter(false) said")))
        << "a new round forgot the first's missing function";
    engine::Debug::Log("创建角色Ann...");
    EXPECT_THAT(progress.Missing(), ElementsAre());
    progress.Called("Player.OnLogin", "", false);
    EXPECT_THAT(progress.Missing(), ElementsAre()) << "optional calls are no gap";
    progress.Called("EnterGame.Enter", "true", true);
    EXPECT_THAT(out, ElementsAre("stage: scripts", "stage: login screen", "stage: account form login", "stage: logo (round 2)",
                                 "stage: device SDK login (round 2)", "stage: game entry (round 2)"));
}

// What a failed run names of the errors, on either road: the first logged, and the first a script
// raised as its file, line and message (its traceback stays on the log).
TEST(RunnerProgress, TheFirstErrorAndTheFirstScriptErrorAreNamed) {
    engine::LogCapture quiet;
    struct Case {
        std::vector<std::string> errors;
        std::vector<std::string> report;
    };
    const Case cases[] = {
        {{}, {}},
        {{"Unable to open AssetBundle file x",
          "UpdateBeat handler failed: Quest/Foo.lua:12: attempt to call a nil value\nstack traceback:\n\tQuest/Foo.lua:12: "
          "in function <Quest/Foo.lua:10>",
          "Base/Bar.lua:3: a later one"},
         {"the first error logged: Unable to open AssetBundle file x",
          "script error: Quest/Foo.lua:12: attempt to call a nil value"}},
        {{"...Quest/Foo.lua:7: bad argument #1 to 'format'\nstack traceback:"},
         {"script error: ...Quest/Foo.lua:7: bad argument #1 to 'format'"}},
        {{"cannot open Main.lua: No such file or directory", "[string \"chunk\"]:1: no file's place", "x.lua:y: no line"},
         {"the first error logged: cannot open Main.lua: No such file or directory"}},
    };
    for (const Case& c : cases) {
        LoggedErrors errors;
        engine::Debug::LogWarning("Quest/Warn.lua:1: a warning is no error");
        for (const std::string& e : c.errors) engine::Debug::LogError(e);
        EXPECT_EQ(errors.count(), static_cast<int>(c.errors.size()));
        EXPECT_EQ(errors.Report(), c.report) << (c.errors.empty() ? "" : c.errors.front());
    }
}

// A second press of a path waits for the object to be shown anew, as a second login panel is.
TEST_F(RunnerActionsTest, ASecondPressOfAPathWaitsForANewObject) {
    int presses = 0;
    auto make = [&] {
        auto* ok = Child(nullptr, "Ok")->AddComponent<engine::Button>();
        ok->onClick().AddListener([&] { ++presses; });
        return ok;
    };
    auto* first = make();
    ActionDriver driver({{K::Press, "Ok", ""}, {K::Press, "Ok", ""}});
    for (int i = 0; i < 3; ++i) driver.Tick();
    EXPECT_EQ(presses, 1) << "the same button is not pressed twice";
    EXPECT_EQ(driver.Waiting(), "--press Ok");
    engine::Object::DestroyImmediate(first->gameObject());
    make();
    driver.Tick();
    EXPECT_EQ(presses, 2);
    EXPECT_TRUE(driver.done());
}

// The bar is sampled once a second: a download that ends between two samples still reaches 100%
// from the patch list's line and the bundle system's finish line; a list with nothing to fetch
// shows no download.
TEST(RunnerProgress, ADownloadThatFinishesReachesAHundredPercent) {
    engine::LogCapture quiet;
    std::vector<std::string> out;
    Progress progress({}, [&](const std::string& line) { out.push_back(line); });
    engine::Debug::Log("----------------------CheckPatchABFileDiff List:addNum[0],updateNum[0]----------------------");
    engine::Debug::Log("[BundleLoad]Initialize finish.");
    EXPECT_THAT(out, ElementsAre());
    engine::Debug::Log("----------------------CheckPatchABFileDiff List:addNum[12],updateNum[1]----------------------");
    progress.Download(0.4f);
    progress.Download(0.6f);
    progress.Download(0.0f);  // the manager's reset before its preload
    engine::Debug::Log("[BundleLoad]Initialize finish.");
    engine::Debug::Log("[BundleLoad]Initialize finish.");
    EXPECT_THAT(out, ElementsAre("download 40%", "download 60%", "download 100%"));
}

}  // namespace
