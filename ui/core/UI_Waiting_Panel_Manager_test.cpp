// The waiting overlay on a panel from built bundles: request counts of the two kinds, the silent
// switches, the blocker before the delayed reveal, and what the scripts are told.
#include "ui/core/UI_Waiting_Panel_Manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <variant>

#include "core/Facade.h"
#include "core/ManagerName.h"
#include "core/testing/TestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "resources/PanelManager.h"
#include "ui/core/testing/TestSupport.h"

namespace {

using resources::testing::Bytes;
using W = UI_Waiting_Panel_Manager;
using F = FloatType;


// Runs the real manager on a panel loaded from a freshly built bundle. Tests call the manager,
// step frames, then compare Look() for what is on screen and Events() for what the scripts were
// told.
class WaitingTest : public uitest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The panel's template in a bundle the bundle tool builds, as the package ships it.
        BuildBundles({{"bundles.json", Bytes(R"({"bundles": [{"name": "ui/ui_waiting.orbit3d", "folder": "UI"}]})")},
                      {"UI/UI_NetConnecting_Panel.prefab.json", Bytes(uitest::kWaitingOverlayTemplate)}});
        // The first call builds the UI root, so it is there before a test asks for the panel.
        UIManager::GetInst();
        // Records the scripts' global events as "true"/"false".
        auto host = std::make_shared<coretest::AnsweringHost>(
            [this](const std::string& name, const AppFramework::LuaArgs& args) -> std::optional<std::vector<AppFramework::LuaValue>> {
                // The argument count is tested before std::get touches the list. A visibility
                // event whose second argument is not a bool would make std::get throw rather than
                // be recorded wrongly.
                if (name == "EventManager.OnGlobalEvent" && args.size() == 2 &&
                    std::get<std::string>(args[0]) == W::kVisibleEvent) {
                    events_.push_back(std::get<bool>(args[1]) ? "true" : "false");
                }
                // Every call gets the same empty answer, the recorded ones included, so the host
                // only listens.
                return std::nullopt;
            });
        AppFacade::Instance().AddManager(ManagerName::Lua, std::shared_ptr<AppFramework::IScriptHost>(host),
                                         typeid(AppFramework::IScriptHost));
        Frames(1);
    }
    void TearDown() override {
        // GetInstance() would create a manager where a test left none, hence the test for
        // existence first.
        if (W::IsExist()) W::GetInstance()->ClosedUI();
        // The host's callback holds a pointer to this fixture, so it is taken out before the
        // fixture is destroyed.
        AppFacade::Instance().RemoveManager(ManagerName::Lua);
        // The time scale is global; a test that leaves it at 0 would stall the delays of the tests
        // after it.
        engine::Time::SetTimeScale(1.0f);
        UiFixture::TearDown();
    }
    // Creates the manager if needed and gives the load at most ten frames. It returns the manager
    // even when the panel is still not loaded, which is why tests that depend on the load assert
    // PanelLoaded() themselves.
    std::shared_ptr<W> Loaded() {
        auto w = W::GetInstance();
        for (int i = 0; i < 10 && !w->PanelLoaded(); ++i) Frames(1);
        return w;
    }
    // A null path asks about the panel itself; any other path must name an existing descendant.
    // activeSelf() reads the object's own flag and takes no account of its parents.
    bool Active(const char* path) {
        engine::GameObject* panel = W::GetInstance()->Panel();
        if (path == nullptr) return panel->activeSelf();
        return panel->transform()->Find(path)->gameObject()->activeSelf();
    }
    // "-" hidden, "B" blocker only, "V" revealed with the text line, "v" revealed without it.
    std::string Look() {
        // The panel is tested first because its children keep their own flags while it is hidden:
        // an active Image_BG under a hidden panel still reads "-". "?" means an active panel with
        // neither part active, a look no test expects.
        if (!Active(nullptr)) return "-";
        if (!Active("Image_BG")) return Active("Button_Recover") ? "B" : "?";
        return Active("Image_BG/Image/Text") ? "V" : "v";
    }
    std::vector<std::string>& Events() { return events_; }

    std::vector<std::string> events_;
};

TEST_F(WaitingTest, LoadingHidesThePanelAndRequestsBeforeItAreIgnored) {
    auto w = W::GetInstance();
    w->ShowUI(F::NETCONNECTING);
    w->ShowUI(F::NORMALWAITTING, 0.0f);
    EXPECT_EQ(w->NetConnectingCount() + w->PlainWaitCount(), 0) << "not counted before the panel is there";
    Loaded();
    ASSERT_TRUE(w->PanelLoaded());
    EXPECT_EQ(Look(), "-");
    EXPECT_FALSE(Active("Image_BG"));
    EXPECT_FALSE(Active("Button_Recover"));
    EXPECT_EQ(w->_netConnectingState, W::NetConnectingState::NONE);

    // Closed and asked again: a new manager, a new panel, and nothing counted until it is loaded.
    w->ClosedUI();
    EXPECT_FALSE(W::IsExist());
    // The local pointer keeps the closed manager alive, so its last state can still be read. It
    // also makes the later comparison with the new manager sound, as the old address cannot be
    // reused meanwhile.
    EXPECT_EQ(w->_netConnectingState, W::NetConnectingState::HIDE);
    EXPECT_TRUE(Events().empty()) << "closing tells the scripts nothing";
    Frames(1);
    EXPECT_EQ(AppFramework::PanelManager::OpenPanel(W::kPanelName), nullptr) << "the panel is gone";
    auto again = Loaded();
    EXPECT_NE(again, w);
    ASSERT_TRUE(again->PanelLoaded());
    EXPECT_NE(again->Panel(), nullptr) << "a new panel";
    again->ShowUI(F::NETCONNECTING, 0.0f);
    // Exactly 1: neither the two early requests nor anything from the closed manager is carried
    // over.
    EXPECT_EQ(again->NetConnectingCount(), 1);
}

TEST_F(WaitingTest, AShortWaitShowsOnlyTheBlockerAndTheRevealComesAfterTheDelay) {
    auto w = Loaded();
    w->ShowUI(F::NETCONNECTING);
    EXPECT_EQ(Look(), "B") << "the blocker at once";
    EXPECT_EQ(w->_netConnectingState, W::NetConnectingState::SHOW);
    Frames(20);  // a third of a second
    w->HideUI(F::NETCONNECTING);
    // A full second, twice the default delay, so a reveal that had survived HideUI would have
    // shown by now and added a "true".
    Frames(60);
    EXPECT_EQ(Look(), "-");
    EXPECT_EQ(Events(), std::vector<std::string>{"false"}) << "told false once, never true";
    EXPECT_EQ(w->_netConnectingState, W::NetConnectingState::HIDE);

    w->ShowUI(F::NETCONNECTING);
    // At 60 frames a second, 25 frames are about 0.42 s, just short of the half-second delay; the
    // 10 that follow bring it to about 0.58 s, just past it.
    Frames(25);
    EXPECT_EQ(Look(), "B");
    Frames(10);
    EXPECT_EQ(Look(), "V") << "revealed with the text line after half a second";
    // The list adds up over the whole test: "false" is from the first hide and "true" from this
    // reveal.
    EXPECT_EQ(Events(), (std::vector<std::string>{"false", "true"}));

    // A zero delay reveals at the next step, not inside the call; a time scale of 0 holds it.
    w->HideUI(F::NETCONNECTING);
    w->ShowUI(F::NORMALWAITTING, 0.0f);
    EXPECT_EQ(Look(), "B");
    Frames(1);
    EXPECT_EQ(Look(), "v") << "the plain kind without the text line";
    w->HideUI(F::NORMALWAITTING);
    engine::Time::SetTimeScale(0.0f);
    w->ShowUI(F::NETCONNECTING);
    // Two seconds' worth of frames, four times the default delay, yet only the blocker shows: the
    // delay counts scaled time.
    Frames(120);
    EXPECT_EQ(Look(), "B");
}

TEST_F(WaitingTest, ARevealOnAnOverlayMissingAPartLogsAfterTheNotificationAndShowsNothing) {
    auto* overlay = engine::GameObject::Create("Overlay");
    auto* bg = engine::GameObject::Create("Image_BG");
    bg->transform()->SetParent(overlay->transform(), false);
    // Switched off by hand, so the last check can tell a reveal that stopped early from one that
    // got as far as the background.
    bg->SetActive(false);
    // The component is driven directly, without the manager, on an object that has neither
    // Button_Recover nor the Image/Text line.
    overlay->AddComponent<FloatDelayCtrl>()->StartTimeCounter(0.0f, false);
    Frames(2);
    EXPECT_EQ(Events(), std::vector<std::string>{"true"});
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "[FloatDelayCtrl]"));
    EXPECT_FALSE(bg->activeSelf()) << "the routine ended before showing anything";
}

// Each row: a script of calls, then the look and the two counts once the default delay has passed.
struct CountCase {
    const char* name;
    std::function<void(W&)> calls;
    const char* look;
    // Signed on purpose: one row expects the plain count to reach -1.
    int net, plain;
};

TEST_F(WaitingTest, RequestCountsAndSwitchesTable) {
    // Look and counts are checked separately because they can disagree. With silent mode switched
    // on again the look is "-" while the net count stays 1. A plain hide changes nothing when the
    // overlay is closed, but with a net request open it takes the plain count from 0 to -1 and the
    // net request keeps the overlay up.
    const CountCase cases[] = {
        {"two nets, one hide: stays", [](W& w) { w.ShowUI(F::NETCONNECTING); w.ShowUI(F::NETCONNECTING); w.HideUI(F::NETCONNECTING); },
         "V", 1, 0},
        {"two nets, two hides: hidden",
         [](W& w) { w.ShowUI(F::NETCONNECTING); w.ShowUI(F::NETCONNECTING); w.HideUI(F::NETCONNECTING); w.HideUI(F::NETCONNECTING); },
         "-", 0, 0},
        {"net and plain, net hidden: plain look", [](W& w) { w.ShowUI(F::NETCONNECTING); w.ShowUI(F::NORMALWAITTING); w.HideUI(F::NETCONNECTING); },
         "v", 0, 1},
        {"then the plain hide hides",
         [](W& w) { w.ShowUI(F::NETCONNECTING); w.ShowUI(F::NORMALWAITTING); w.HideUI(F::NETCONNECTING); w.HideUI(F::NORMALWAITTING); },
         "-", 0, 0},
        {"plain while net open: counted, net look", [](W& w) { w.ShowUI(F::NETCONNECTING); w.ShowUI(F::NORMALWAITTING); }, "V", 1, 1},
        {"plain hide with nothing open: 0", [](W& w) { w.HideUI(F::NORMALWAITTING); }, "-", 0, 0},
        {"plain hide with net open: -1", [](W& w) { w.ShowUI(F::NETCONNECTING); w.HideUI(F::NORMALWAITTING); }, "V", 1, -1},
        {"silent: blocker only, counted", [](W& w) { w.SetSilentMode(true); w.ShowUI(F::NETCONNECTING); }, "B", 1, 0},
        {"silent off while open: revealed", [](W& w) { w.SetSilentMode(true); w.ShowUI(F::NETCONNECTING); w.SetSilentMode(false); },
         "V", 1, 0},
        {"silent on again: hidden",
         [](W& w) { w.SetSilentMode(true); w.ShowUI(F::NETCONNECTING); w.SetSilentMode(false); w.SetSilentMode(true); }, "-", 1, 0},
        {"silent quiets the plain kind too", [](W& w) { w.SetSilentMode(true); w.ShowUI(F::NORMALWAITTING); }, "B", 0, 1},
        {"force-silent quiets the plain kind", [](W& w) { w.SetForceSilentMode(true); w.ShowUI(F::NORMALWAITTING); }, "B", 0, 1},
        {"force-silent off with nothing open: revealed", [](W& w) { w.SetForceSilentMode(true); w.SetForceSilentMode(false); },
         "V", 0, 0},
        {"check-and-hide leaves a request-less overlay",
         [](W& w) { w.SetForceSilentMode(true); w.SetForceSilentMode(false); w.CheckAndHideFloatUI(); }, "V", 0, 0},
        {"check-and-hide with requests: hidden, counts 0",
         [](W& w) { w.ShowUI(F::NETCONNECTING); w.ShowUI(F::NORMALWAITTING); w.CheckAndHideFloatUI(); }, "-", 0, 0},
        {"another kind: blocker, nothing counted", [](W& w) { w.ShowUI(static_cast<F>(7), 0.0f); }, "B", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto w = Loaded();
        c.calls(*w);
        // About two thirds of a second, so a row that reveals with the default half-second delay
        // has done so.
        Frames(40);
        EXPECT_EQ(Look(), c.look);
        EXPECT_EQ(w->NetConnectingCount(), c.net);
        EXPECT_EQ(w->PlainWaitCount(), c.plain);
        // Each row assumes both counts and both silent switches start clear, so the manager is
        // closed and the next Loaded() makes a new one.
        w->ClosedUI();
        Frames(1);
    }
}

TEST_F(WaitingTest, ATemplateWithoutItsBlockerNeverShows) {
    // The overlay's children are looked up by name; a panel missing one is never set up to show.
    auto w = Loaded();
    engine::GameObject* blocker = w->Panel()->transform()->Find("Button_Recover")->gameObject();
    // Destroyed at once rather than at the end of the frame, so the lookup in the very next call
    // already misses it.
    engine::Object::DestroyImmediate(blocker);
    w->ShowUI(F::NETCONNECTING, 0.0f);
    Frames(2);
    // The request is refused as a whole: it is not counted, and the panel stays hidden even though
    // its background is still there.
    EXPECT_EQ(w->NetConnectingCount(), 0);
    EXPECT_FALSE(w->Panel()->activeSelf());
    EXPECT_FALSE(w->ShowImageBG());
}

TEST_F(WaitingTest, TheCoresSeamsReachTheOverlayOnceItExists) {
    auto& services = AppFramework::CoreServices::Get();
    ui::InstallUi(services);
    services.login->ShowWaiting(0, 0.0f);
    services.ui->ShowWaiting(1);
    EXPECT_FALSE(W::IsExist()) << "requests before the overlay exists create nothing";

    services.login->CreateWaitingPanel();
    auto w = Loaded();
    // The seams pass plain integers: 0 lands in the net count and 1 in the plain count.
    services.login->ShowWaiting(0, 0.0f);
    services.ui->ShowWaiting(1);
    EXPECT_EQ(w->NetConnectingCount(), 1);
    EXPECT_EQ(w->PlainWaitCount(), 1);
    // One frame is enough because the first request had a zero delay; the second, with the default
    // delay, does not put the reveal off.
    Frames(1);
    EXPECT_EQ(Look(), "V");
    services.login->HideWaiting(0);
    services.ui->HideWaiting(1);
    // No frame is stepped here: the last hide takes the panel away inside the call.
    EXPECT_EQ(Look(), "-");
    services.login->SetForceSilentMode(true);
    services.login->SetSilentMode(true);
    EXPECT_TRUE(w->ForceSilentMode());
    EXPECT_TRUE(w->SilentMode());
}

}  // namespace
