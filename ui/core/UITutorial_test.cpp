// The guide's pieces on a real canvas under the UI root: the target search on the frame loop, the
// proxy and hole, the mask's ray-cast filter through the event system, the arrow and forwarding.
#include <gtest/gtest.h>

#include "engine/assets/SceneLoading.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/VertexHelper.h"
#include "lua/LuaState.h"
#include "resources/scenes/SceneSchedulerNative.h"
#include "ui/core/UITutorial.h"
#include "ui/core/testing/TestSupport.h"

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

// Fixture that builds a small guide panel by hand: a stretched panel with mask, proxy, block and
// arrow children, plus a TutorialHelper wired to them. Lua globals act as the recorders: the
// helper's callbacks write to them, and the tests read them back through Num and Str.
class GuideTest : public uitest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The manager is fetched and given one frame before GUIRoot is used as the parent of the
        // panel.
        UIManager::GetInst();
        Frames(1);
        // The search reports both outcomes through one function: onFind counts a nil argument as a
        // time-out and any other argument as a delivery.
        L.DoString("found = 'none'; timeouts = 0; events = 0; clicks = 0\n"
                   "function onFind(go) if go == nil then timeouts = timeouts + 1 else found = 'got' end end\n"
                   "function onEvent() events = events + 1 end\n"
                   "function onClick() clicks = clicks + 1 end");
        panel = Ui("Guide", UIManager::GUIRoot());
        // Anchors at the parent's corners with a zero size delta make the rectangle equal to the
        // parent's. Panel and mask are both stretched this way, so hole coordinates and proxy
        // positions share one centre.
        panel->SetAnchorMin({0.0f, 0.0f});
        panel->SetAnchorMax({1.0f, 1.0f});
        panel->SetSizeDelta({0.0f, 0.0f});
        RectTransform* maskRt = Ui("Mask", panel->gameObject());
        maskRt->SetAnchorMin({0.0f, 0.0f});
        maskRt->SetAnchorMax({1.0f, 1.0f});
        maskRt->SetSizeDelta({0.0f, 0.0f});
        helper = panel->gameObject()->AddComponent<TutorialHelper>();
        helper->m_hollowMask = maskRt->gameObject()->AddComponent<HollowOutMask>();
        // The forwarder sits on the mask's own object, so a click that the mask's object takes
        // also reaches the forwarder's handler.
        helper->m_forward = maskRt->gameObject()->AddComponent<EventForward>();
        helper->m_transProxy = Ui("Proxy", panel->gameObject());
        helper->m_transBlock = Ui("Block", panel->gameObject());
        helper->m_arrowParent = Ui("Arrow", panel->gameObject());
        // AnyClickAction stays empty here; the test that needs it assigns it between a press and
        // its release.
        helper->FindAction = Fn("onFind");
        helper->EventAction = Fn("onEvent");
    }
    // Wraps a Lua global as a LuaFunction. The pop leaves the Lua stack as it was, so the helper
    // can be called any number of times.
    lua::LuaFunction Fn(const char* name) {
        lua_getglobal(L.L(), name);
        lua::LuaFunction f(L.L(), -1);
        lua_pop(L.L(), 1);
        return f;
    }
    // lua_tonumber yields 0 for a value that is not a number, so an undefined global also reads as
    // 0 and a misspelt name would satisfy a check against zero.
    double Num(const char* name) {
        lua_getglobal(L.L(), name);
        const double v = lua_tonumber(L.L(), -1);
        lua_pop(L.L(), 1);
        return v;
    }
    std::string Str(const char* name) {
        lua_getglobal(L.L(), name);
        // The text is copied into a std::string before the pop, because Lua guarantees the pointer
        // only while the value is on the stack. Nil or a table gives an empty string; a number
        // would be converted to text.
        std::string v = lua_isstring(L.L(), -1) ? lua_tostring(L.L(), -1) : "";
        lua_pop(L.L(), 1);
        return v;
    }
    RectTransform* Ui(const char* name, GameObject* parent, Vector2 size = {100.0f, 100.0f}, Vector2 pos = {}) {
        return uitest::MakeRect(name, parent, size, pos);
    }
    HollowOutMask* mask() { return helper->m_hollowMask.get(); }

    lua::LuaState L;
    RectTransform* panel = nullptr;
    TutorialHelper* helper = nullptr;
};

// Runs the search against a goal that appears at a chosen frame or not at all. The two rows with a
// 0.5 s wait, still pending after 20 frames and delivered by 40, need a frame step of roughly
// 0.0125 to 0.025 s, so changing the fixture's step can break them.
TEST_F(GuideTest, SearchDeliversTimesOutAndWaits) {
    struct Case {
        int appearAfter;  // frames until the target exists; -1 never
        float waitTime;
        float timeout;
        int framesRun;
        const char* found;
        int timeouts;
    } cases[] = {
        {0, 0.0f, 1.0f, 3, "got", 0},       // found at once, delivered without a wait
        {0, -1.0f, 1.0f, 3, "got", 0},      // a negative wait is none too
        {-1, 0.0f, 0.05f, 20, "none", 1},    // two tries of 0.025 s use the time-out up
        {-1, 0.0f, 0.0f, 60, "none", 0},     // no time-out: waits for ever
        {10, 0.0f, -1.0f, 20, "got", 0},
        {0, 0.5f, 1.0f, 20, "none", 0},      // the wait of 0.5 s has not passed yet
        {0, 0.5f, 1.0f, 40, "got", 0},
    };
    for (const Case& c : cases) {
        L.DoString("found = 'none'; timeouts = 0");
        GameObject* goal = nullptr;
        helper->FindGameObject("Goal", c.waitTime, c.timeout, false);
        for (int f = 0; f < c.framesRun; ++f) {
            // Even with appearAfter 0 the goal is created after the search was requested, just
            // before the first frame runs. With -1 the comparison never matches and goal stays
            // null.
            if (f == c.appearAfter) goal = GameObject::Create("Goal");
            Frames(1);
        }
        EXPECT_EQ(Str("found"), c.found) << c.appearAfter << " " << c.waitTime << " " << c.timeout << " " << c.framesRun;
        EXPECT_EQ(Num("timeouts"), c.timeouts);
        // Some rows end with their search unfinished: the one without a time-out and the one still
        // inside its 0.5 s wait. Left running, they could write into the next row's counters.
        helper->StopAllCoroutines();
        // Immediate destruction keeps this row's goal from being found by name in the next one.
        if (goal != nullptr) GameObject::DestroyImmediate(goal);
    }
    EXPECT_EQ(helper->targetPath(), "Goal");

    // An inactive object found is waited for; a cleared FindAction delivers nothing.
    L.DoString("found = 'none'");
    GameObject* sleeping = GameObject::Create("Sleeper");
    helper->FindGameObject("Sleeper", 0.0f, 0.0f, true);
    Frames(3);
    EXPECT_EQ(Str("found"), "got") << "ignoreActive takes it as it is";
    L.DoString("found = 'none'");
    // The 0.2 s wait leaves room to clear FindAction after two frames, before any delivery is due.
    // The 30 frames that follow outlast the wait, so an unchanged result means the empty callback
    // was respected.
    helper->FindGameObject("Sleeper", 0.2f, 0.0f, false);
    Frames(2);
    helper->FindAction = {};
    Frames(30);
    EXPECT_EQ(Str("found"), "none");
    GameObject::DestroyImmediate(sleeping);
}

// A real scene switch holds the scheduler's loading flag until the scripts' check says ready: the
// search neither delivers nor counts its time-out meanwhile.
TEST_F(GuideTest, SearchPausesWhileASceneSwitchLoads) {
    // Two scenes with one differently named root each, so that both rows below switch to a scene
    // of their own and the last root can be looked up afterwards.
    engine::SceneLoading::SetBuildScenes({{"Town", {}, {{"name", "Town"}, {"roots", {{{"name", "Hall"}}}}}},
                                          {"Field", {}, {{"name", "Field"}, {"roots", {{{"name", "Meadow"}}}}}}});
    GameObject::Create("SceneScheduler")->AddComponent<SceneSchedulerNative>();
    SceneSchedulerNative::AddScene(1, "Town");
    SceneSchedulerNative::SetMainScene(1, "Town");
    SceneSchedulerNative::AddScene(2, "Field");
    SceneSchedulerNative::SetMainScene(2, "Field");
    SceneSchedulerNative::SetNeedLoading(false, false);
    L.DoString("ready = false; function check() return ready end");
    // The goal exists before the first switch and is destroyed by hand at the end, so the test
    // relies on it outliving both switches.
    GameObject* goal = GameObject::Create("Goal");

    struct Case {
        int alias;
        const char* path;
        float timeout;
        const char* found;
        int timeouts;
    } cases[] = {
        {1, "Goal", 1.0f, "got", 0},      // there all along: delivered once the switch is done
        {2, "Missing", 0.05f, "none", 1},  // two tries' worth of time-out, spent only after the switch
    };
    for (const Case& c : cases) {
        L.DoString("found = 'none'; timeouts = 0; ready = false");
        SceneSchedulerNative::Goto(c.alias, {}, {}, Fn("check"), 0.0f);
        helper->FindGameObject(c.path, 0.0f, c.timeout, false);
        // Thirty frames are far more than the two tries that would use up a time-out of 0.05 s, so
        // a count still at zero shows that the time-out stands still. The assertion on the loading
        // flag stops the test at once if the switch is not being held, since the checks after it
        // would then prove nothing.
        for (int f = 0; f < 30; ++f) {
            Frames(1);
            ASSERT_TRUE(SceneSchedulerNative::IsInLoading()) << c.path << " frame " << f;
            EXPECT_EQ(Str("found"), "none") << c.path << " delivered while loading, frame " << f;
            EXPECT_EQ(Num("timeouts"), 0) << c.path << " counted while loading, frame " << f;
        }
        L.DoString("ready = true");
        bool deliveredWhileLoading = false;
        for (int f = 0; f < 20; ++f) {
            Frames(1);
            // The frame on which loading ends is not fixed, so the flag is sampled after each
            // frame. A result that is already in while the flag is still up counts as an early
            // delivery.
            if (SceneSchedulerNative::IsInLoading() && (Str("found") != "none" || Num("timeouts") != 0)) {
                deliveredWhileLoading = true;
            }
        }
        // The switch has to be finished by now, as the next row starts another one on the same
        // scheduler.
        EXPECT_FALSE(SceneSchedulerNative::IsBusy()) << c.path;
        EXPECT_FALSE(deliveredWhileLoading) << c.path;
        EXPECT_EQ(Str("found"), c.found) << c.path;
        EXPECT_EQ(Num("timeouts"), c.timeouts) << c.path;
        helper->StopAllCoroutines();
    }
    EXPECT_NE(engine::GameObject::Find("Meadow"), nullptr) << "the switch really loaded the scene";
    GameObject::DestroyImmediate(goal);
}

TEST_F(GuideTest, HoleFollowsTheProxyAndTheFilterLetsClicksThroughOnlyWhenAsked) {
    RectTransform* button = Ui("Target", panel->gameObject(), {200.0f, 100.0f}, {300.0f, -100.0f});
    int clicked = 0;
    button->gameObject()->AddComponent<engine::Image>();
    button->gameObject()->AddComponent<engine::Button>()->onClick().AddListener([&] { ++clicked; });
    // Later siblings are drawn on top and hit first, so the button can get a click only when the
    // mask's ray-cast filter declines the point.
    button->SetAsFirstSibling();  // under the mask
    mask()->transform()->SetAsLastSibling();

    helper->SetTarget(button, true);
    EXPECT_TRUE(helper->sameRoot());
    RectTransform* proxy = helper->m_transProxy.get();
    EXPECT_EQ(proxy->localPosition(), Vector3(300.0f, -100.0f, 0.0f));
    EXPECT_EQ(proxy->sizeDelta(), Vector2(200.0f, 100.0f));
    // The hole is the proxy's rectangle about its centre: 300 - 200/2 = 200 and -100 - 100/2 =
    // -150 for the lower corner, 400 and -50 for the upper one.
    EXPECT_EQ(mask()->innerMin(), Vector2(200.0f, -150.0f));
    EXPECT_EQ(mask()->innerMax(), Vector2(400.0f, -50.0f));
    const engine::VertexHelper& mesh = mask()->mesh();
    // Four outer and four inner corners form a frame around the hole; 24 indices are eight
    // triangles, two for each side of the frame.
    EXPECT_EQ(mesh.currentVertCount(), 8);
    EXPECT_EQ(static_cast<int>(mesh.indices().size()), 24);

    uitest::Click(button->gameObject(), [&](int n) { Frames(n); });
    EXPECT_EQ(clicked, 1) << "inside the hole the click reaches the button";
    // The flag is switched on the mask directly, without a new SetTarget, so the hole stays where
    // it is and only the event filtering changes.
    mask()->IsHollowEvent = false;
    uitest::Click(button->gameObject(), [&](int n) { Frames(n); });
    EXPECT_EQ(clicked, 1) << "without hollow events the mask takes it";

    // The hole follows the proxy when it moves; a zero scale closes it.
    proxy->SetLocalPosition({0.0f, 0.0f, 0.0f});
    // One frame lets the mask's Update notice the moved proxy. The proxy was moved by hand while
    // the helper still has its target, so many more frames would let the repeating refresh fit it
    // to the button again.
    Frames(1);
    EXPECT_EQ(mask()->innerMin(), Vector2(-100.0f, -50.0f));
    proxy->SetLocalScale({0.0f, 0.0f, 0.0f});
    Frames(1);
    // A zero scale shrinks the 200 by 100 rectangle to its centre, which is now the origin, so
    // both corners meet there.
    EXPECT_EQ(mask()->innerMax(), Vector2(0.0f, 0.0f));
    EXPECT_EQ(mask()->mesh().currentVertCount(), 4) << "no hole: the whole screen is covered";

    // An empty target keeps the previous one; ReleaseFollow forgets it.
    helper->SetTarget(nullptr, false);
    EXPECT_EQ(helper->currentTarget(), button);
    helper->ReleaseFollow();
    EXPECT_EQ(helper->currentTarget(), nullptr);
    proxy->SetLocalScale({1.0f, 1.0f, 1.0f});
    // The button moves away after the release. Had the helper kept its target, the refresh would
    // carry the proxy to (-200, 0) within these frames.
    button->SetAnchoredPosition({-200.0f, 0.0f});
    Frames(70);
    EXPECT_EQ(proxy->localPosition(), Vector3(0.0f, 0.0f, 0.0f)) << "the repeating refresh has no target";
}

// A target outside the guide's root is fitted through the screen: the main camera sees it, the UI
// camera maps it into the panel. Both cameras here map one unit to one pixel about the screen's
// centre, so the proxy lands where the target stands.
TEST_F(GuideTest, AWorldTargetIsFittedThroughTheMainCameraAndFollowedByPositionOnly) {
    // Without a parent the target shares no root with the panel, which selects the fitting through
    // the cameras.
    RectTransform* world = Ui("World", nullptr, {200.0f, 100.0f});
    world->SetPosition({300.0f, -100.0f, 0.0f});
    // An arbitrary non-zero position, so that any write to the block by SetTarget would show.
    helper->m_transBlock.get()->SetLocalPosition({5.0f, 6.0f, 0.0f});
    helper->SetTarget(world, false);
    EXPECT_FALSE(helper->sameRoot());
    EXPECT_EQ(helper->m_transProxy.get()->localPosition(), Vector3(0.0f, 0.0f, 0.0f)) << "no main camera: nothing";

    GameObject* eye = GameObject::Create("Eye");
    eye->SetTag("MainCamera");
    auto* cam = eye->AddComponent<engine::Camera>();
    cam->SetOrthographic(true);
    // The orthographic size is half the visible height, so the camera shows 750 units from top to
    // bottom.
    cam->SetOrthographicSize(375.0f);
    eye->transform()->SetPosition({0.0f, 0.0f, -10.0f});
    // The call is repeated because the first one, made without a main camera, left the proxy
    // unfitted.
    helper->SetTarget(world, false);
    RectTransform* proxy = helper->m_transProxy.get();
    EXPECT_NEAR((proxy->localPosition() - Vector3(300.0f, -100.0f, 0.0f)).magnitude(), 0.0f, 0.01f);
    EXPECT_NEAR((proxy->sizeDelta() - Vector2(200.0f, 100.0f)).magnitude(), 0.0f, 0.01f);
    EXPECT_NEAR((mask()->innerMin() - Vector2(200.0f, -150.0f)).magnitude(), 0.0f, 0.01f) << "the hole over the proxy";
    EXPECT_EQ(helper->m_transBlock.get()->localPosition(), Vector3(5.0f, 6.0f, 0.0f)) << "the block stays";

    // While following only the position is refitted.
    helper->ArrowFollow(ElementSide::Top);
    world->SetPosition({-100.0f, 50.0f, 0.0f});
    world->SetSizeDelta({50.0f, 50.0f});
    Frames(1);
    EXPECT_NEAR((proxy->localPosition() - Vector3(-100.0f, 50.0f, 0.0f)).magnitude(), 0.0f, 0.01f);
    EXPECT_NEAR((proxy->sizeDelta() - Vector2(200.0f, 100.0f)).magnitude(), 0.0f, 0.01f);
    // The target's new y of 50, plus half of the proxy's old height of 100, plus the gap of 25,
    // gives 125. With the target's new height of 50 it would be 100, so this also shows that the
    // size was not refitted.
    EXPECT_NEAR(helper->m_arrowParent.get()->localPosition().y, 50.0f + 50.0f + 25.0f, 0.01f);
    Frames(70);  // the repeating full refresh takes the new size too
    EXPECT_NEAR((proxy->sizeDelta() - Vector2(50.0f, 50.0f)).magnitude(), 0.0f, 0.01f);
}

// The template parts are the panel's to provide; a helper without any of them does nothing.
TEST_F(GuideTest, AHelperWithoutItsPartsDoesNothing) {
    auto* bare = Ui("Bare", UIManager::GUIRoot())->gameObject()->AddComponent<TutorialHelper>();
    RectTransform* target = Ui("Target", UIManager::GUIRoot());
    bare->SetTarget(target, true);
    bare->ArrowFollow(ElementSide::Left);
    EXPECT_FALSE(bare->following());
    bare->SetTarget(target, true);
    bare->ForwardEvent(target->gameObject());
    // The frames let Update and any repeating refresh run with the parts missing too, not just the
    // direct calls.
    Frames(70);
    bare->ReleaseFollow();
    EXPECT_EQ(bare->currentTarget(), nullptr);
}

// Checks the arrow against half-size plus gap. For a 100 by 60 target at (10, 20) and the default
// gap of (35, 25), the right side is 10 + 50 + 35 = 95 and the top 20 + 30 + 25 = 75; left and
// bottom subtract instead, giving -75 and -35. Corner sides combine both axes, the others keep the
// target's centre on the free axis.
TEST_F(GuideTest, ArrowStandsOnEverySideAndFollows) {
    RectTransform* target = Ui("Target", panel->gameObject(), {100.0f, 60.0f}, {10.0f, 20.0f});
    helper->SetTarget(target, false);
    struct Case {
        ElementSide side;
        Vector2 pos;
    } cases[] = {
        {ElementSide::Top, {10.0f, 75.0f}},        {ElementSide::RightTop, {95.0f, 75.0f}},
        {ElementSide::Right, {95.0f, 20.0f}},      {ElementSide::RightBottom, {95.0f, -35.0f}},
        {ElementSide::Bottom, {10.0f, -35.0f}},    {ElementSide::LeftBottom, {-75.0f, -35.0f}},
        {ElementSide::Left, {-75.0f, 20.0f}},      {ElementSide::LeftTop, {-75.0f, 75.0f}},
    };
    for (const Case& c : cases) {
        helper->ArrowFollow(c.side);
        const Vector3 p = helper->m_arrowParent.get()->localPosition();
        EXPECT_NEAR(p.x, c.pos.x, 0.01f) << static_cast<int>(c.side);
        EXPECT_NEAR(p.y, c.pos.y, 0.01f) << static_cast<int>(c.side);
    }
    helper->ArrowFollow(ElementSide::Right);
    // Moving the target without another ArrowFollow call shows that the helper follows by itself:
    // 110 + 50 + 35 = 195 after one frame.
    target->SetAnchoredPosition({110.0f, 20.0f});
    Frames(1);
    EXPECT_NEAR((helper->m_arrowParent.get()->localPosition() - Vector3(195.0f, 20.0f, 0.0f)).magnitude(), 0.0f, 0.01f);

    helper->m_transProxy = nullptr;
    // Without a proxy there is nothing to stand beside, so ArrowFollow ends the following and puts
    // the arrow's parent back at the origin.
    helper->ArrowFollow(ElementSide::Top);
    EXPECT_FALSE(helper->following());
    EXPECT_EQ(helper->m_arrowParent.get()->localPosition(), Vector3(0.0f, 0.0f, 0.0f));
}

TEST_F(GuideTest, ForwardedClickReportsOnceAndAnyClickNeedsItsOwnPress) {
    RectTransform* maskRt = mask()->rectTransform();
    maskRt->gameObject()->AddComponent<engine::Image>();  // the forwarder needs something to hit
    // The button has no graphic and is not placed on the canvas, so it can be clicked only through
    // the forwarder.
    GameObject* target = GameObject::Create("Far");
    int taken = 0;
    target->AddComponent<engine::Button>()->onClick().AddListener([&] { ++taken; });
    helper->ForwardEvent(nullptr);
    // A null target must not arm the success action, or a later click could report an event nobody
    // forwarded.
    EXPECT_FALSE(helper->m_forward.get()->SuccessAction);
    helper->ForwardEvent(target);
    Frames(20);  // the game's first 0.2 s are inside the click window
    uitest::ClickAt({100.0f, 100.0f}, [&](int n) { Frames(n); });
    EXPECT_EQ(taken, 1);
    EXPECT_EQ(Num("events"), 1);
    Frames(20);  // past the click interval
    uitest::ClickAt({100.0f, 100.0f}, [&](int n) { Frames(n); });
    // The target stays set after the first success, so clicks are still forwarded; only the report
    // to Lua is a one-time matter.
    EXPECT_EQ(taken, 2);
    EXPECT_EQ(Num("events"), 1) << "the success action disarmed itself";

    // Press and release get a frame each so that the helper's Update sees them separately. The
    // action is assigned between the two, which leaves a release whose press it never saw.
    engine::Input::PressMouseButton(0);
    Frames(1);
    helper->AnyClickAction = Fn("onClick");
    engine::Input::ReleaseMouseButton(0);
    Frames(1);
    EXPECT_EQ(Num("clicks"), 0) << "the press came before the action";
    engine::Input::PressMouseButton(0);
    Frames(1);
    engine::Input::ReleaseMouseButton(0);
    Frames(1);
    EXPECT_EQ(Num("clicks"), 1);
}

TEST_F(GuideTest, CopiesWaitsAndLookAt) {
    RectTransform* src = Ui("Src", panel->gameObject(), {10.0f, 10.0f}, {40.0f, 50.0f});
    // A scale other than one makes a lost scale visible in the copy.
    src->SetLocalScale({2.0f, 2.0f, 1.0f});
    GameObject* parent = Ui("Top", panel->gameObject())->gameObject();
    helper->CoypBatch({"Src", "Missing"}, parent->transform());
    // The unknown name is skipped without stopping the batch. The assertion also guards the
    // GetChild(0) that follows.
    ASSERT_EQ(parent->transform()->childCount(), 1);
    const engine::Transform* copy = parent->transform()->GetChild(0);
    EXPECT_EQ(copy->localScale(), Vector3(2.0f, 2.0f, 1.0f));
    EXPECT_NEAR((copy->position() - src->position()).magnitude(), 0.0f, 1e-4f);

    L.DoString("waited = 0; function onWait() waited = waited + 1 end");
    helper->Wait(0.1f, Fn("onWait"));
    Frames(3);
    EXPECT_EQ(Num("waited"), 0);
    Frames(10);
    EXPECT_EQ(Num("waited"), 1);

    GameObject* looker = GameObject::Create("Looker");
    auto* look = looker->AddComponent<TutorialLookAt>();
    GameObject* goal = GameObject::Create("Goal");
    goal->transform()->SetPosition({10.0f, 5.0f, 0.0f});
    // Neither an empty path nor a path that matches nothing may start the turning.
    look->LookAt("");
    look->LookAt("Nowhere");
    EXPECT_FALSE(look->looking());
    look->LookAt("Goal");
    Frames(1);
    // From the looker at the origin the goal lies 10 along x, 0 along z and 5 up. Flattened to the
    // ground that is a yaw of 90 degrees; if the height counted, x would show a pitch of about 27
    // degrees.
    const Vector3 e = looker->transform()->localEulerAngles();
    EXPECT_NEAR(e.x, 0.0f, 1e-3f);
    EXPECT_NEAR(e.y, 90.0f, 1e-3f) << "yaw only, whatever the height";
    EXPECT_NEAR(e.z, 0.0f, 1e-3f);
    look->StopLookAt();
    // Stopping also drops the target, so looking again takes a new LookAt call or a newly set
    // Target.
    EXPECT_EQ(look->Target.get(), nullptr);
    looker->transform()->SetLocalPosition({1.0f, 2.0f, 3.0f});
    look->ResetTransform();
    EXPECT_EQ(looker->transform()->localPosition(), Vector3(0.0f, 0.0f, 0.0f));
}

}  // namespace
