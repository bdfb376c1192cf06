/*
 * Checks how taps, toggles, long presses and slider moves travel from the engine's UI to Lua
 * functions. The first fixture works on the pooled call holders and their time windows without any
 * UI. The second builds a panel with real controls, injects touches and reads back a Lua table in
 * which the handlers note what they received. Reference counts taken beside the log show when a
 * handler has been let go. Time passes only through the frame helper, so frame counts stand for
 * seconds throughout.
 */
#include "core/LuaBehaviour.h"

#include <gtest/gtest.h>

#include "core/DelayLuaFun.h"
#include "host/testing/TestSupport.h"
#include "engine/app/EngineSetup.h"
#include "engine/app/Input.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputModule.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/testing/TestSupport.h"

using namespace AppFramework;

namespace {

class DelayLuaFunTest : public coretest::LuaHostTest {
protected:
    void SetUp() override {
        LuaHostTest::SetUp();
        // Count raises a Lua global, so a test can tell from its value whether a call ran or was
        // swallowed by a window.
        Script("Main.lua", "calls = 0 function Main() end function Count() calls = calls + 1 end");
        lua->InitStart();
    }
    float Now() { return engine::Time::time(); }
};

// With the last action at time 0, 0.1 s is still inside the window and 0.2 s is already outside,
// so the end is exclusive. After SetNow at 0.2 s the same holds for 0.3 s and 0.4 s.
TEST_F(DelayLuaFunTest, TheWindowCoversTheGamesStartAndLastsIntervalSeconds) {
    // The last guarded action counts as at game time 0, also after a clear.
    coretest::Frames(2, 0.05f);
    DelayLuaFun::ClearTime();
    EXPECT_TRUE(DelayLuaFun::IsInCountDown()) << "0.1 s into the game";
    coretest::Frames(2, 0.05f);
    EXPECT_FALSE(DelayLuaFun::IsInCountDown()) << "0.2 s into the game";
    DelayLuaFun::SetNow();
    coretest::Frames(2, 0.05f);
    EXPECT_TRUE(DelayLuaFun::IsInCountDown());
    coretest::Frames(2, 0.05f);
    EXPECT_FALSE(DelayLuaFun::IsInCountDown());
    DelayLuaFun::SetNow();
    // The clear puts the last action back to time 0. At 0.4 s that lies more than the interval in
    // the past, so the window just armed is gone.
    DelayLuaFun::ClearTime();
    EXPECT_FALSE(DelayLuaFun::IsInCountDown()) << "later in the game a clear ends the window at once";
}

TEST_F(DelayLuaFunTest, HoldersInvokeThroughTheWindows) {
    coretest::Frames(1, 0.05f);
    DelayLuaFun* free = DelayLuaFun::Get();
    free->Func = Function("Count");
    // Without the delay a holder ignores the window but still arms it, which is what blocks the
    // guarded holder below.
    free->EnableDelay = false;
    DelayLuaFun* guarded = DelayLuaFun::Get();
    guarded->Func = Function("Count");
    free->Invoke({});
    free->Invoke({});
    guarded->Invoke({});  // the free holder's calls armed the shared window
    EXPECT_EQ(Eval("calls"), "2");
    // Five frames of 0.05 s make 0.25 s, enough to leave the 0.2 s window.
    coretest::Frames(5, 0.05f);
    guarded->Invoke({});
    EXPECT_EQ(Eval("calls"), "3");

    // Toggles use their own window, strictly greater than the interval.
    EXPECT_TRUE(guarded->InvokeToggle({}));
    // The return value tells whether the call ran. The first toggle passes although Invoke has
    // just armed the tap window, so the two windows do not block each other.
    EXPECT_FALSE(guarded->InvokeToggle({}));
    coretest::Frames(4, 0.05f);  // exactly 0.2 s later
    EXPECT_FALSE(guarded->InvokeToggle({}));
    coretest::Frames(1, 0.05f);
    EXPECT_TRUE(guarded->InvokeToggle({}));
    // Three calls through Invoke plus the two accepted toggles.
    EXPECT_EQ(Eval("calls"), "5");
}

// The pool hands holders back last in, first out. After h and then other are released, Get returns
// other, then h, then a holder that is neither, because the refused third release added nothing.
TEST_F(DelayLuaFunTest, ReleaseResetsTheHolderAndCannotHappenTwice) {
    lua::LuaFunction count = Function("Count");
    DelayLuaFun* h = DelayLuaFun::Get();
    h->Func = count;
    h->EnableDelay = false;
    h->lastToggleTime = 7.0f;
    // One reference is the test's own and one is the holder's; Release must give back the second,
    // which brings the count down to 1.
    EXPECT_EQ(count.RefCount(), 2);
    DelayLuaFun* other = DelayLuaFun::Get();
    h->Release();
    other->Release();
    h->Release();
    EXPECT_EQ(log.Count(engine::LogType::Error), 1u) << "the second release is refused with the pool's line";
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Trying to destroy object that is already released to pool"));
    EXPECT_EQ(count.RefCount(), 1);
    EXPECT_EQ(DelayLuaFun::pool().countInactive(), 2);
    DelayLuaFun* b = DelayLuaFun::Get();
    DelayLuaFun* a = DelayLuaFun::Get();
    DelayLuaFun* c = DelayLuaFun::Get();
    EXPECT_EQ(b, other);
    EXPECT_NE(c, h) << "a holder is handed out once";
    EXPECT_EQ(a, h);
    EXPECT_TRUE(a->EnableDelay);
    EXPECT_FALSE(a->Func);
    // Release resets Func and EnableDelay but leaves the toggle time as it was, so a reused holder
    // still carries its old value.
    EXPECT_EQ(a->lastToggleTime, 7.0f);
}

TEST_F(DelayLuaFunTest, AnErrorReachesTheCallerAndRecordsNoTime) {
    lua->DoString("function Fail() error('tap failed') end");
    coretest::Frames(1, DelayLuaFun::Interval);  // past the window of the game's start
    DelayLuaFun* h = DelayLuaFun::Get();
    h->Func = Function("Fail");
    // The time is recorded only after a call that returns. A throwing handler leaves the window
    // unarmed, and the next tap is not blocked.
    EXPECT_THROW(h->Invoke({}), lua::LuaException);
    EXPECT_FALSE(DelayLuaFun::IsInCountDown());
}

// A panel under an overlay canvas with real controls, tapped through device touches and the UI's
// event system, as the runner feeds them.
class LuaBehaviourTest : public coretest::LuaHostTest {
protected:
    void SetUp() override {
        LuaHostTest::SetUp();
        engine::SetUpEngine();
        // note joins its arguments with commas, and ipairs stops at the first nil, so a handler
        // without data writes just \"long\" instead of \"long,data\". OnTap and OnOther log
        // select('#', ...), the number of arguments, which reveals whether self and data were
        // passed along with the object.
        Script("Main.lua", R"(
            log = {}
            function note(...) local parts = {} for i, v in ipairs({...}) do parts[i] = tostring(v) end
                               table.insert(log, table.concat(parts, ',')) end
            function Main() end
            Panel = { Awake = function(go) note('Awake', go ~= nil) end, Start = function() note('Start') end,
                      OnDestroy = function() note('OnDestroy') end }
            Audio = { PressButtonSound = function() note('sound') end }
            function OnTap(...) note('tap', select('#', ...)) end
            function OnOther(...) note('other', select('#', ...)) end
            function OnToggle(self, go, isOn) note('toggle', self.id, isOn) end
            function OnValue(go, v) note('value', v) end
            function OnLong(go, data) note('long', data and data.id) end
            function OnDown(go, data) note('down', data and data.id) end
            function OnUp(go, data) note('up', data and data.id) end
            function OnPress(go, data) note('press', data and data.id) end
            function Fail() error('handler failed') end
            me = { id = 'me' }
            payload = { id = 'data' }
        )");
        lua->InitStart();
        engine::Canvas* canvas = engine::uitest::MakeOverlayCanvas();
        // The raycaster finds the control under a touch, and the event system with its input
        // module turns the touch into clicks; the injected touches need all three.
        canvas->gameObject()->AddComponent<engine::GraphicRaycaster>();
        engine::GameObject* es = engine::GameObject::Create("EventSystem");
        es->AddComponent<engine::EventSystem>();
        es->AddComponent<engine::StandaloneInputModule>();
        // The object's name selects the Lua table Panel defined above, so renaming it would cut
        // off the life events.
        panel = engine::uitest::MakeRect("Panel", canvas->transform(), {0, 0}, {1, 1}, {0, 0})->gameObject();
        behaviour = panel->AddComponent<LuaBehaviour>();
        button = Control<engine::Button>("Button", {200, 200})->gameObject();
        coretest::Frames(1);
        coretest::Frames(1, DelayLuaFun::Interval);  // the game's first 0.2 s are inside the tap window
        // Saved before the clear, since Awake and Start have run before a test body begins. The
        // tests then see only their own entries.
        startLog = Log();
        ClearLog();
    }
    // A 100 x 100 control centred on `at` (screen pixels).
    template <class C>
    C* Control(const char* name, engine::Vector2 at) {
        // Anchored to the parent's corner, so that the anchored position can serve as the position
        // in pixels.
        auto* rt = engine::uitest::MakeRect(name, panel->transform(), {0, 0}, {0, 0}, {100, 100}, at);
        // Gives the raycaster a graphic to hit; without one a touch would pass through the
        // control.
        rt->gameObject()->AddComponent<engine::Image>();
        return rt->gameObject()->AddComponent<C>();
    }
    // Holds for objects built by Control, whose corner anchors make the anchored position a screen
    // position.
    static engine::Vector2 Centre(engine::GameObject* go) {
        auto* rt = static_cast<engine::RectTransform*>(go->transform());
        return rt->anchoredPosition();
    }
    // The injected touch is handled in the frame that follows, so the call returns with the press
    // already delivered.
    void Press(engine::Vector2 at) {
        engine::Input::InjectTouch(0, engine::TouchPhase::Began, at);
        coretest::Frames(1);
    }
    void Release(engine::Vector2 at) {
        engine::Input::InjectTouch(0, engine::TouchPhase::Ended, at);
        coretest::Frames(1);
    }
    // A finger down and up on the control: two frames.
    void Tap(engine::GameObject* go) {
        Press(Centre(go));
        Release(Centre(go));
    }
    // Entries come back in call order, separated by semicolons, so one string comparison checks
    // both content and order.
    std::string Log() { return Eval("table.concat(log, ';')"); }
    void ClearLog() { lua->DoString("log = {}"); }
    AppFramework::StandInAudio& audio() { return coretest::StandIn<StandInAudio>(services().audio); }

    engine::GameObject* panel = nullptr;
    engine::GameObject* button = nullptr;
    LuaBehaviour* behaviour = nullptr;
    std::string startLog;
};

TEST_F(LuaBehaviourTest, LifeEventsReachTheTableNamedAfterTheObject) {
    EXPECT_EQ(startLog, "Awake,true;Start");
    // Destroy takes effect within the next frame, so OnDestroy is noted only after that frame has
    // run.
    engine::Object::Destroy(panel);
    coretest::Frames(1);
    EXPECT_EQ(Log(), "OnDestroy");
}

TEST_F(LuaBehaviourTest, GuardedTapsPlayTheSoundFirstAndRunOncePerWindow) {
    int observed = 0;
    // Counts only calls that name this button; the later call for the other control leaves it at
    // 1.
    behaviour->AfterTrigger = [&](engine::GameObject* go) { observed += go == button; };
    behaviour->AddClick(button, Function("OnTap"), std::nullopt, std::nullopt, true);
    Tap(button);
    Tap(button);  // two frames later: inside the 0.2 s window
    auto* other = Control<engine::Button>("Other", {500, 200})->gameObject();
    // A control with its own sound id plays it through the audio service and not through the Lua
    // function, so its tap leaves no \"sound\" entry in the log.
    other->AddComponent<StandInSoundID>()->soundID = 33;
    behaviour->AddClick(other, Function("OnOther"), Table("me"), Table("payload"), true);
    Tap(other);  // another control, same process-wide window
    EXPECT_EQ(Log(), "sound;tap,1");
    EXPECT_EQ(observed, 1);
    // Twelve frames at 1/60 s are 0.2 s, which together with the taps since the first one is past
    // the window.
    coretest::Frames(12);
    Tap(other);
    // The three arguments are self, the object and the data; the plain handler above got the
    // object alone.
    EXPECT_EQ(Log(), "sound;tap,1;other,3");
    EXPECT_EQ(audio().played, std::vector<int>{33});

    // Binding the same button again replaces the guarded handler. With the guard off both quick
    // taps run, and the listener count stays at one.
    behaviour->AddClick(button, Function("OnTap"), std::nullopt, std::nullopt, false);
    ClearLog();
    Tap(button);
    Tap(button);
    EXPECT_EQ(Log(), "sound;tap,1;sound;tap,1");
    EXPECT_EQ(button->GetComponent<engine::Button>()->onClick().GetListenerCount(), 1);
}

TEST_F(LuaBehaviourTest, ASecondHandlerReplacesTheFirstAndAReleasedOneIsIgnored) {
    lua::LuaFunction first = Function("OnTap");
    behaviour->AddClick(button, first, std::nullopt, std::nullopt, false);
    // One reference belongs to the test and one to the binding, so a count of 1 means that the
    // behaviour has let go.
    EXPECT_EQ(first.RefCount(), 2);
    behaviour->AddClick(button, Function("OnOther"), std::nullopt, std::nullopt, false);
    EXPECT_EQ(first.RefCount(), 1) << "the replaced function is released";
    lua::LuaFunction released = Function("OnTap");
    released.Release();
    // A function that is already released must not displace the current handler, so the tap still
    // reaches OnOther.
    behaviour->AddClick(button, released, std::nullopt, std::nullopt, false);
    ClearLog();
    Tap(button);
    EXPECT_EQ(Log(), "sound;other,1");

    behaviour->RemoveClick(button);
    EXPECT_EQ(button->GetComponent<engine::Button>()->onClick().GetListenerCount(), 0);
    EXPECT_EQ(behaviour->ClickCount(), 0u);
    Tap(button);
    // The same text as before: the tap after RemoveClick has added nothing.
    EXPECT_EQ(Log(), "sound;other,1");
}

TEST_F(LuaBehaviourTest, AFailingHandlerSkipsTheObserverAndLeavesTheOthers) {
    int observed = 0;
    behaviour->AfterTrigger = [&](engine::GameObject*) { ++observed; };
    behaviour->AddClick(button, Function("Fail"), std::nullopt, std::nullopt, false);
    // The Lua error ends up in the log as an exception and does not leave the frame. AfterTrigger
    // comes after the handler, so it is not reached.
    Tap(button);
    EXPECT_EQ(observed, 0);
    EXPECT_GE(log.Count(engine::LogType::Exception), 1u);
    // The button still works after the failure: a new handler runs and the observer is called for
    // the first time.
    behaviour->AddClick(button, Function("OnTap"), std::nullopt, std::nullopt, false);
    Tap(button);
    EXPECT_EQ(observed, 1);
}

TEST_F(LuaBehaviourTest, TogglesSoundAfterTheCallAndKeepTheirOwnWindow) {
    auto* toggle = Control<engine::Toggle>("Toggle", {500, 200});
    behaviour->AddClick(toggle->gameObject(), Function("OnToggle"), Table("me"), std::nullopt, true);
    ClearLog();
    Tap(toggle->gameObject());
    Tap(toggle->gameObject());  // within the holder's own window: the call and the sound are skipped
    // The sound follows the call here, while a click plays it first.
    EXPECT_EQ(Log(), "toggle,me,true;sound");
    // The window blocks the handler, not the control. The skipped second tap has still switched
    // the toggle off, which is why the third reports true again.
    EXPECT_FALSE(toggle->isOn());
    coretest::Frames(12);
    Tap(toggle->gameObject());
    EXPECT_EQ(Log(), "toggle,me,true;sound;toggle,me,true;sound");
}

TEST_F(LuaBehaviourTest, NonRepeatingLongPressTapsHoldsAndTakesTheButtonsListeners) {
    behaviour->AddClick(button, Function("OnTap"), std::nullopt, std::nullopt, false);
    LuaBehaviour::LongClick longClick;  // (go, delay, long, click, up, data)
    longClick.delay = 0.5f;
    longClick.longFn = Function("OnLong");
    longClick.clickFn = Function("OnPress");
    longClick.upFn = Function("OnUp");
    longClick.withUp = true;
    longClick.data = Table("payload");
    // Takes over the button: the click handler bound above is detached, so a tap can no longer run
    // both.
    behaviour->AddLongClick(button, longClick);
    EXPECT_EQ(button->GetComponent<engine::Button>()->onClick().GetListenerCount(), 0);
    ClearLog();
    Tap(button);
    EXPECT_EQ(Log(), "press,data;up,data") << "a short tap is a press; no button click, no sound";

    coretest::Frames(15);
    ClearLog();
    Press(Centre(button));
    // Press has already run one frame, so 28 frames or about 0.47 s have passed and the long press
    // is not yet due.
    coretest::Frames(27);  // just short of the 0.5 s delay
    EXPECT_EQ(Log(), "");
    // Brings the hold to about 1 s, twice the delay, and still one long press is noted because no
    // interval is set.
    coretest::Frames(33);
    Release(Centre(button));
    EXPECT_EQ(Log(), "long,data;up,data") << "one long press, then no press on release";
}

TEST_F(LuaBehaviourTest, RepeatingLongPressFiresEveryIntervalAndNeverClicks) {
    LuaBehaviour::LongClick longClick;  // (go, delay, interval, long, click, up, data)
    longClick.delay = 0.5f;
    // Setting an interval makes the press repeat, as the trigger's IsRepeat shows. In this form
    // clickFn is not called, even for a short tap.
    longClick.interval = 0.2f;
    longClick.longFn = Function("OnLong");
    longClick.clickFn = Function("OnPress");
    longClick.upFn = Function("OnUp");
    longClick.withUp = true;
    behaviour->AddLongClick(button, longClick);
    auto* trigger = button->GetComponent<StandInLongPressTrigger>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->IsRepeat);
    EXPECT_EQ(trigger->TimeInterval, 0.2f);
    ClearLog();
    Tap(button);
    EXPECT_EQ(Log(), "up") << "released before the delay: up, never click";

    ClearLog();
    Press(Centre(button));
    // With the press frame the hold lasts about 1.02 s, so it fires at 0.5, 0.7 and 0.9 s; the
    // next would be due at 1.1 s. No data is set, so the entries carry no id.
    coretest::Frames(60);  // 0.5 s to the first firing, then one every 0.2 s
    Release(Centre(button));
    EXPECT_EQ(Log(), "long;long;long;up");
}

TEST_F(LuaBehaviourTest, DownAndUpFormsWithoutData) {
    LuaBehaviour::LongClick longClick;  // (go, delay, long, click, down, up, enableDelay)
    longClick.delay = 1.0f;
    longClick.longFn = Function("OnLong");
    longClick.downFn = Function("OnDown");
    longClick.upFn = Function("OnUp");
    // Down and up have to be switched on besides having a function. The tap is far shorter than
    // the 1 s delay, so nothing is noted between the two.
    longClick.withDown = longClick.withUp = true;
    behaviour->AddLongClick(button, longClick);
    ClearLog();
    Tap(button);
    EXPECT_EQ(Log(), "down;up");
}

TEST_F(LuaBehaviourTest, SliderChangesReachOneListenerWithTheValue) {
    auto* slider = Control<engine::Slider>("Slider", {500, 200});
    // The fill stretches over the whole slider, so its full width of 100 pixels serves as the
    // track.
    auto* fill = engine::uitest::MakeRect("Fill", slider->transform(), {0, 0}, {1, 1}, {0, 0});
    slider->SetFillRect(fill);
    behaviour->AddValueChange(slider->gameObject(), Function("OnValue"));
    // Binding again replaces the first listener and its stored function, otherwise one move would
    // be reported twice.
    behaviour->AddValueChange(slider->gameObject(), Function("OnValue"));
    EXPECT_EQ(slider->onValueChanged().GetListenerCount(), 1);
    EXPECT_EQ(behaviour->FunctionCount(), 1u);
    ClearLog();
    // The slider is centred on 500 and 100 wide, so it runs from 450 to 550, and 475 gives 25 /
    // 100 = 0.25.
    Press({475, 200});  // a quarter of the way along
    Release({475, 200});
    EXPECT_EQ(Log(), "sound;value,0.25");
    behaviour->RemoveValueChange(slider->gameObject());
    EXPECT_EQ(slider->onValueChanged().GetListenerCount(), 0);
    EXPECT_EQ(behaviour->FunctionCount(), 0u);
}

TEST_F(LuaBehaviourTest, ClearClickDetachesListenersAndDestroyReleasesEverything) {
    // The test keeps a handle of its own to each function. A count of 1 therefore means that the
    // behaviour holds no reference any more.
    lua::LuaFunction tap = Function("OnTap"), value = Function("OnValue"), hold = Function("OnLong");
    auto* slider = Control<engine::Slider>("Slider", {500, 200});
    auto* held = engine::uitest::MakeRect("Held", panel->transform(), {0, 0}, {0, 0}, {100, 100}, {800, 200})->gameObject();
    LuaBehaviour::LongClick longClick;
    longClick.longFn = hold;
    behaviour->AddClick(button, tap, std::nullopt, std::nullopt, false);
    behaviour->AddValueChange(slider->gameObject(), value);
    behaviour->AddLongClick(held, std::move(longClick));
    behaviour->ClearClick();
    EXPECT_EQ(button->GetComponent<engine::Button>()->onClick().GetListenerCount(), 0);
    EXPECT_EQ(slider->onValueChanged().GetListenerCount(), 0);
    // The trigger component stays on the object; only its callbacks are removed.
    EXPECT_EQ(held->GetComponent<StandInLongPressTrigger>()->OnLongPress.Count(), 0u);
    EXPECT_EQ(tap.RefCount(), 1);
    EXPECT_EQ(hold.RefCount(), 1);
    ClearLog();
    Tap(button);
    EXPECT_EQ(Log(), "") << "no control calls into a released handler";

    // Bound once more so that destroying the panel has something to release, this time without a
    // ClearClick before it.
    behaviour->AddClick(button, tap, std::nullopt, std::nullopt, false);
    behaviour->AddValueChange(slider->gameObject(), value);
    behaviour->AfterTrigger = [](engine::GameObject*) {};
    engine::Object::Destroy(panel);
    coretest::Frames(1);
    EXPECT_EQ(Eval("log[#log]"), "OnDestroy");
    // The log was empty before the destroy, so this single entry shows that teardown called no
    // other handler.
    EXPECT_EQ(Eval("#log"), "1");
    EXPECT_EQ(tap.RefCount(), 1);
    EXPECT_EQ(value.RefCount(), 1);
}

TEST_F(LuaBehaviourTest, NativeClickHasNoWindowAndPlaysItsSoundOnlyWithTheAudioManager) {
    int clicks = 0;
    // This overload takes a C++ function. Two taps in a row both count, where a guarded Lua
    // handler would have run once.
    behaviour->AddClick(button, [&](engine::GameObject*) { ++clicks; });
    Tap(button);
    Tap(button);
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(audio().played.empty()) << "no \"AudioMgr\" manager is registered";
    // The sound depends on some manager being registered under this name; the behaviour itself
    // fills the place here.
    AppFacade::Instance().AddManager("AudioMgr", behaviour);
    Tap(button);
    EXPECT_EQ(audio().played, std::vector<int>{201});
}

TEST_F(LuaBehaviourTest, ReviewVariantsUseTheNormalTable) {
    // Bundle mode and review mode are both on before the object is created, so its name is already
    // resolved under them and loses the _Review ending.
    resources().bundleModule = true;
    launch().reviewMode = true;
    auto* review = engine::GameObject::Create("Panel_Review")->AddComponent<LuaBehaviour>();
    EXPECT_EQ(review->GetLuaTableName(), "Panel");
    // The table name does not follow a later rename, so life events keep going to the table chosen
    // at first.
    review->gameObject()->SetName("Renamed");
    EXPECT_EQ(review->GetLuaTableName(), "Panel");
    // A build without a review suffix keeps the names whole.
    launch().reviewSuffix = "";
    EXPECT_EQ(engine::GameObject::Create("UI_Login_Panel")->AddComponent<LuaBehaviour>()->GetLuaTableName(), "UI_Login_Panel");
}

}  // namespace
