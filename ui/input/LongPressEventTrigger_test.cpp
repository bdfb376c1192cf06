// The long press trigger on a real element, pressed by injected touches over real frames, its
// events heard by Lua listeners.
#include "ui/input/LongPressEventTrigger.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/LogCapture.h"
#include "engine/core/Time.h"
#include "ui/input/testing/ControlsLuaFixture.h"
#include "ui/input/ControlsInstall.h"
#include "core/testing/CoreStandIns.h"
#include "core/CoreServices.h"

namespace {

using engine::Vector2;

// Takes the drags of the pointer, as a scroll view around the element does.
class DragSink : public engine::Behaviour, public engine::IBeginDragHandler, public engine::IDragHandler {
public:
    void OnBeginDrag(engine::PointerEventData&) override {}
    void OnDrag(engine::PointerEventData&) override {}
};

class LongPressTest : public inputtest::ControlsLuaTest {
protected:
    void SetUp() override {
        ControlsLuaTest::SetUp();
        engine::RectTransform* scroller = Element("Scroller", {300, 300}, {600, 600}, false);
        scroller->gameObject()->AddComponent<DragSink>();
        trigger = Element("Hold", {}, {200, 200}, true, scroller)->gameObject()->AddComponent<LongPressEventTrigger>();
        lua->DoString(R"(
            got = ''
            hold = OrbitEngine.GameObject.Find('Hold'):GetComponent(typeof(LongPressEventTrigger))
            for _, name in ipairs({'OnDown', 'OnPress', 'OnLongPress', 'OnUp'}) do
                hold[name]:AddListener(function()
                    got = got .. (got == '' and '' or ' ') .. name
                    if name == 'OnLongPress' then times[#times + 1] = OrbitEngine.Time.time end
                end)
            end
            times = {})");
    }
    LongPressEventTrigger* trigger = nullptr;
};

TEST_F(LongPressTest, ShortAndLongPressesInSingleAndRepeatMode) {
    struct Case {
        const char* what;
        bool repeat;
        int heldFrames;   // at 60 frames a second
        Vector2 moveTo;   // (0, 0): no move
        const char* events;
        int longPresses;
    };
    const Case cases[] = {
        {"a tap", false, 10, {}, "OnDown OnPress OnUp", 0},
        {"a 1.5 s hold", false, 90, {}, "OnDown OnLongPress OnUp", 1},
        {"a press that turns into a drag", false, 10, {300, 250}, "OnDown OnUp", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lua->DoString("got = ''; times = {}");
        trigger->IsRepeat = c.repeat;
        Down({300, 300});
        if (c.moveTo.x != 0.0f) Move(c.moveTo);
        coretest::Frames(c.heldFrames);
        Up(c.moveTo.x != 0.0f ? c.moveTo : Vector2{300, 300});
        EXPECT_EQ(Eval("got"), c.events);
    }
}

TEST_F(LongPressTest, RepeatModeRaisesAfterTheDelayThenAboutEveryInterval) {
    trigger->IsRepeat = true;
    Down({300, 300});
    const float pressed = engine::Time::time();
    coretest::Frames(90);
    Up({300, 300});
    lua->DoString(R"(
        gaps = ''
        for i = 2, #times do gaps = gaps .. (times[i] - times[i - 1] > 0.1 and times[i] - times[i - 1] < 0.12 and 'ok' or 'bad') end)");
    EXPECT_NEAR(std::stof(Eval("times[1]")) - pressed, 1.0f, 1.5f / 60.0f);
    EXPECT_EQ(Eval("#times"), "5") << "at about 1.0, 1.12, 1.23, 1.35 and 1.47 s";
    EXPECT_EQ(Eval("gaps"), "okokokok");
    EXPECT_EQ(Eval("got:sub(-4)"), "OnUp") << "and no OnPress";
    EXPECT_EQ(Eval("got:find('OnPress ') == nil"), "true");
}

TEST_F(LongPressTest, SlidingOffEndsThePressWithoutALongPress) {
    Down({300, 300});
    Move({300, 500});  // off the element
    coretest::Frames(90);
    EXPECT_EQ(Eval("#times"), "0");
    EXPECT_EQ(Eval("got:find('OnPress ') == nil and got:find('OnLongPress') == nil"), "true");
}

// A raising listener ends the handler; the error is logged as an exception and the next press
// is handled as usual.
TEST_F(LongPressTest, ARaisingListenerIsLoggedAndTheNextPressWorks) {
    engine::LogCapture log;
    lua->DoString("bad = function() error('listener failed') end; hold.OnDown:AddListener(bad)");
    Down({300, 300});
    Up({300, 300});
    EXPECT_TRUE(log.Contains(engine::LogType::Exception, "listener failed"));
    lua->DoString("hold.OnDown:RemoveListener(bad); got = ''");
    Down({300, 300});
    coretest::Frames(70);
    Up({300, 300});
    EXPECT_EQ(Eval("got"), "OnDown OnLongPress OnUp");
}

// A long-press listener that raises is stamped as fired all the same: one error per press, not
// one every frame of the hold; and a raising press listener leaves no hold behind.
TEST_F(LongPressTest, ARaisingLongPressOrPressListenerFiresOnce) {
    engine::LogCapture log;
    lua->DoString("hold.OnLongPress:AddListener(function() error('long failed') end)");
    Down({300, 300});
    coretest::Frames(90);
    Up({300, 300});
    EXPECT_EQ(log.Count(engine::LogType::Exception), 1u);

    lua->DoString("hold.OnPress:AddListener(function() error('press failed') end); times = {}");
    Down({300, 300});
    Up({300, 300});
    coretest::Frames(90);
    EXPECT_EQ(Eval("#times"), "0") << "released: no long press later";
}

TEST_F(LongPressTest, TheWrapperExposesItsMembers) {
    EXPECT_EQ(Missing("LongPressEventTrigger", {"OnPointerDown", "OnPointerUp", "OnPointerExit", "__eq", "__tostring"}), "");
    EXPECT_EQ(Eval("string.format('%.2f %.2f %s', hold.TimeInterval, hold.TimeDelay, tostring(hold.IsRepeat))"),
              "0.10 1.00 false");
    EXPECT_EQ(Eval(inputtest::UnwritableExpr("hold", {"TimeInterval", "TimeDelay", "IsRepeat"})), "");
    EXPECT_EQ(Missing("hold", {"OnLongPress", "OnPress", "OnUp", "OnDown"}), "") << "the events";
}

TEST_F(LongPressTest, AssigningAnEventReplacesTheTriggersListenersAndNilClearsThem) {
    lua->DoString(R"(
        local swapped = OrbitEngine.Events.UIEvent.New()
        swapped:AddListener(function() got = got .. 'swapped' end)
        hold.OnDown = swapped
        hold.OnUp = nil)");
    EXPECT_EQ(trigger->OnDown.GetListenerCount(), 1);
    EXPECT_EQ(trigger->OnUp.GetListenerCount(), 0);
    trigger->OnDown.Invoke();
    trigger->OnUp.Invoke();
    EXPECT_EQ(Eval("got"), "swapped") << "the old OnDown and OnUp listeners are gone";
    EXPECT_EQ(Eval("hold.OnPress:GetListenerCount()"), "1") << "the others keep theirs";
}

// The core's long-press seam, as the Lua behaviour's long clicks use it, on the real trigger.
TEST_F(LongPressTest, TheCoresSeamSetsUpTheTriggerAndItsListeners) {
    auto& services = AppFramework::CoreServices::Get();
    ui::InstallLongPress(services);
    AppFramework::ILongPressControls& seam = *services.longPress;
    engine::GameObject* other = Element("Other", {100, 100}, {50, 50}, true)->gameObject();
    EXPECT_FALSE(seam.Has(other));
    seam.SetUp(other, 0.5f, true, 0.2f);
    auto* made = other->GetComponent<LongPressEventTrigger>();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(seam.Has(other));
    EXPECT_FLOAT_EQ(made->TimeDelay, 0.5f);
    EXPECT_TRUE(made->IsRepeat);
    EXPECT_FLOAT_EQ(made->TimeInterval, 0.2f);

    std::string got;
    seam.AddListener(trigger->gameObject(), AppFramework::LongPressEvent::Down, [&] { got += "down "; });
    seam.AddListener(trigger->gameObject(), AppFramework::LongPressEvent::Press, [&] { got += "press "; });
    Down({300, 300});
    coretest::Frames(10);
    Up({300, 300});
    EXPECT_EQ(got, "down press ");
    seam.RemoveAllListeners(trigger->gameObject());
    lua->DoString("got = ''");
    got.clear();
    Down({300, 300});
    coretest::Frames(10);
    Up({300, 300});
    EXPECT_EQ(got, "");
    EXPECT_EQ(Eval("got"), "") << "the Lua listeners went too";
    AppFramework::ResetToStandIns();
}

}  // namespace
