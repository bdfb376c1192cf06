// The fade on a panel from built bundles: requests before and after the panel arrives, the shared
// callbacks of waiting requests, input blocking, and closing at every stage.
#include "ui/core/UI_FadeInOut_Manager.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/ui/Image.h"
#include "lua/LuaState.h"
#include "resources/PanelManager.h"
#include "resources/bundles/AssetBundleModule.h"
#include "ui/core/testing/TestSupport.h"

namespace {

using resources::testing::Bytes;

// The smallest panel that works: the view on the root and one Image below it. The reference 2
// matches the Image's id 2 and fills m_Image_Black through the field registered under that name.
constexpr const char* kFadePanel = R"({"name": "UI_FadeInOut_Panel", "transform": {"type": "RectTransform"},
  "components": [{"type": "UI_FadeInOut_Update", "m_Image_Black": {"ref": 2}}],
  "children": [{"name": "Black", "transform": {"type": "RectTransform"}, "components": [{"type": "Image", "id": 2}]}]})";

// Every test starts with the fade panel packed in a bundle but not yet asked for, so the first
// GetInst in a test starts a real load that takes some frames.
class FadeTest : public uitest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Package({{"ui_fadeinout_panel.orbit3d", "", {}, {{"UI_FadeInOut_Panel.prefab.json", Bytes(kFadePanel), ""}}}});
        Init().TemplateDict = {{"ui_fadeinout_panel", "ui_fadeinout_panel.orbit3d"}};
        UIManager::GetInst();
        Frames(1);
    }
    void TearDown() override {
        // IsExist is asked first because GetInst would otherwise make a manager and start a load
        // only to close it.
        if (UI_FadeInOut_Manager::IsExist()) UI_FadeInOut_Manager::GetInst()->CloseUI();
        UiFixture::TearDown();
    }
    // Runs frames until the panel is there (a bundle load takes a few).
    UI_FadeInOut_Update* Arrive() {
        // Gives up after ten frames and then returns null, which is why callers assert on the
        // result. Going through GetInst also makes the manager when there is none.
        for (int i = 0; i < 10 && !UI_FadeInOut_Manager::GetInst()->View(); ++i) Frames(1);
        return UI_FadeInOut_Manager::GetInst()->View();
    }
    // Works only once the panel has arrived, as View() is used here without a check.
    engine::Image* Black() { return UI_FadeInOut_Manager::GetInst()->View()->m_Image_Black.get(); }
    // A Lua function that counts its calls in the global `name`.
    lua::LuaFunction Counter(const std::string& name) {
        // For the name "F" this runs "F = 0; function f_F() F = F + 1 end", so asking for a
        // counter again sets its count back to zero.
        L.DoString(name + " = 0; function f_" + name + "() " + name + " = " + name + " + 1 end");
        lua_getglobal(L.L(), ("f_" + name).c_str());
        lua::LuaFunction fn(L.L(), -1);
        // Takes the function pushed by lua_getglobal off again, leaving the stack as it was.
        lua_pop(L.L(), 1);
        return fn;
    }
    // A global that was never set reads as 0, because lua_tonumber gives 0 for nil.
    int Count(const std::string& name) {
        lua_getglobal(L.L(), name.c_str());
        const int n = static_cast<int>(lua_tonumber(L.L(), -1));
        lua_pop(L.L(), 1);
        return n;
    }

    // A member of the fixture, so it outlives TearDown: the manager closed there can still release
    // its Lua reference.
    lua::LuaState L;
};

TEST_F(FadeTest, AFadeWithThePanelPresentTweensBlocksInputAndCallsBackOnce) {
    ASSERT_NE(Arrive(), nullptr);
    std::vector<std::string> order;
    lua::LuaFunction fn = Counter("F");
    // The action records the Lua count at the moment it runs, so "A:1" shows that the Lua function
    // had been called before it.
    UI_FadeInOut_Manager::GetInst()->FadeIn(1.0f, fn, [&] { order.push_back("A:" + std::to_string(Count("F"))); });
    Frames(1);
    EXPECT_TRUE(Black()->raycastTarget()) << "input blocked while the fade runs";
    Frames(30);
    // With frames of 1/60 second, 31 frames are about 0.52 of this one-second fade, well inside
    // the bounds; the 40 that follow carry it past the end.
    EXPECT_GT(Black()->color().a, 0.3f);
    EXPECT_LT(Black()->color().a, 0.7f);
    Frames(40);
    EXPECT_NEAR(Black()->color().a, 1.0f, 1e-5f);
    EXPECT_FALSE(Black()->raycastTarget());
    EXPECT_EQ(Count("F"), 1);
    EXPECT_EQ(order, std::vector<std::string>{"A:1"}) << "the Lua function first, then the action";
    // Another 60 frames would show a timer that repeats.
    Frames(60);
    EXPECT_EQ(Count("F"), 1);

    int a = 0;
    UI_FadeInOut_Manager::GetInst()->FadeOut(0.5f, lua::LuaFunction(), [&] { ++a; });
    Frames(40);
    EXPECT_NEAR(Black()->color().a, 0.0f, 1e-5f);
    EXPECT_EQ(a, 1);

    // A fade of no length leaves input free at once.
    UI_FadeInOut_Manager::GetInst()->FadeIn(0.0f, lua::LuaFunction(), [&] { ++a; });
    EXPECT_FALSE(Black()->raycastTarget());
    EXPECT_NEAR(Black()->color().a, 1.0f, 1e-5f);
    // The image is checked right after the request, but the action only after a frame, since the
    // view's timer runs it.
    Frames(1);
    EXPECT_EQ(a, 2);
}

TEST_F(FadeTest, WaitingRequestsRunOnArrivalAndShareOneCallbackPair) {
    int a1 = 0, a2 = 0;
    auto manager = UI_FadeInOut_Manager::GetInst();
    EXPECT_EQ(manager->PrefabName(), "UI_FadeInOut_Panel");
    manager->FadeIn(1.0f, Counter("F1"), [&] { ++a1; });
    // Replaces the callbacks stored by the fade-in but not its duration, so F2 and a2 end up
    // reporting the end of the fade-in.
    manager->FadeOut(1.0f, Counter("F2"), [&] { ++a2; });
    EXPECT_EQ(manager->View(), nullptr) << "the bundle panel comes later";
    ASSERT_NE(Arrive(), nullptr);
    Frames(2);
    // A fade-out would start at alpha 1 and still be near it after these few frames; a value below
    // 0.5 shows that the image is going from clear to black.
    EXPECT_GT(Black()->color().a, 0.0f) << "only the fade-in runs";
    EXPECT_LT(Black()->color().a, 0.5f);
    Frames(70);
    EXPECT_EQ(Count("F1"), 0);
    EXPECT_EQ(a1, 0);
    EXPECT_EQ(Count("F2"), 1);
    EXPECT_EQ(a2, 1);
    EXPECT_FLOAT_EQ(manager->PendingFadeIn(), -1.0f);
}

// A fade panel whose template cannot be found: the error names it and every fade ends at once,
// so whoever waits on a fade (a scene change) goes on.
TEST_F(FadeTest, WithoutItsTemplateTheErrorNamesThePanelAndFadesEndAtOnce) {
    // Without the entry made in SetUp the panel's name leads to no bundle, so the load fails.
    AssetBundleModule::GetInst()->TemplateDict.clear();
    engine::LogCapture log;
    int a = 0;
    auto manager = UI_FadeInOut_Manager::GetInst();
    manager->FadeIn(1.0f, Counter("F"), [&] { ++a; });
    // No frame has run since the request: the panel was already known to be missing, so the fade
    // ended inside the call.
    EXPECT_EQ(a, 1);
    EXPECT_EQ(Count("F"), 1);
    manager->FadeOut(1.0f, lua::LuaFunction(), [&] { ++a; });
    EXPECT_EQ(a, 2);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "the fade panel UI_FadeInOut_Panel cannot be found"));
    EXPECT_EQ(manager->View(), nullptr);
}

TEST_F(FadeTest, ACachedPanelStillArrivesLaterAndTheWaitingFadeInWins) {
    // This first round exists only to load the template, so that the second request finds it
    // cached.
    ASSERT_NE(Arrive(), nullptr);
    UI_FadeInOut_Manager::GetInst()->CloseUI();
    Frames(2);
    int a1 = 0, a2 = 0;
    auto manager = UI_FadeInOut_Manager::GetInst();  // the template is cached by now
    manager->FadeIn(1.0f, Counter("F1"), [&] { ++a1; });
    manager->FadeOut(1.0f, Counter("F2"), [&] { ++a2; });
    EXPECT_EQ(manager->View(), nullptr) << "the panel comes later, also from the cache";
    ASSERT_NE(Arrive(), nullptr);
    Frames(70);
    EXPECT_NEAR(Black()->color().a, 1.0f, 1e-5f) << "only the fade-in ran";
    EXPECT_EQ(Count("F1") + a1, 0);
    EXPECT_EQ(Count("F2"), 1);
    EXPECT_EQ(a2, 1);
}

TEST_F(FadeTest, CloseStopsTheCallbacksAndAPanelArrivingAfterCloseIsClosedToo) {
    ASSERT_NE(Arrive(), nullptr);
    int a = 0;
    UI_FadeInOut_Manager::GetInst()->FadeIn(1.0f, Counter("F"), [&] { ++a; });
    Frames(10);
    // Taken before closing, because the panel cannot be reached through the manager afterwards.
    // The Ref reads null once the panel is destroyed.
    engine::Ref<engine::GameObject> panel(UI_FadeInOut_Manager::GetInst()->View()->gameObject());
    UI_FadeInOut_Manager::GetInst()->CloseUI();
    EXPECT_FALSE(UI_FadeInOut_Manager::IsExist());
    // Long enough for the one-second fade to have ended, had its timer survived.
    Frames(80);
    EXPECT_EQ(panel.get(), nullptr);
    EXPECT_EQ(Count("F"), 0);
    EXPECT_EQ(a, 0);

    // Closed while its panel still loads: the late panel goes, and the next fade gets its own.
    UI_FadeInOut_Manager::GetInst();
    // No frame runs between the two calls, so the panel is still loading when its manager goes.
    UI_FadeInOut_Manager::GetInst()->CloseUI();
    Frames(10);
    // Null shows that the late panel was closed and not left open under its name.
    EXPECT_EQ(AppFramework::PanelManager::OpenPanel("UI_FadeInOut_Panel"), nullptr);
    UI_FadeInOut_Manager::GetInst()->FadeOut(2.0f, lua::LuaFunction(), [&] { ++a; });
    ASSERT_NE(Arrive(), nullptr) << "not refused as a duplicate";
    // At 1/60 second a frame this is about 2.17 seconds, just past the two-second fade.
    Frames(130);
    EXPECT_EQ(a, 1);
    EXPECT_TRUE(UI_FadeInOut_Manager::IsExist());
}

}  // namespace
