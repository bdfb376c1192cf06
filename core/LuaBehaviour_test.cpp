#include "core/LuaBehaviour.h"

#include <gtest/gtest.h>

#include "core/ClickControls.h"
#include "core/DelayLuaFun.h"
#include "core/LuaHostTestSupport.h"
#include "engine/core/Time.h"

using namespace AppFramework;

namespace {

class DelayLuaFunTest : public coretest::LuaHostTest {
protected:
    void SetUp() override {
        LuaHostTest::SetUp();
        Script("Main.lua", "calls = 0 function Main() end function Count() calls = calls + 1 end");
        lua->InitStart();
    }
    float Now() { return engine::Time::time(); }
};

TEST_F(DelayLuaFunTest, TheWindowIsOpenAtStartAndLastsIntervalSeconds) {
    coretest::Frames(1, 0.05f);
    EXPECT_FALSE(DelayLuaFun::IsInCountDown()) << "not armed before the first guarded action";
    DelayLuaFun::SetNow();
    coretest::Frames(2, 0.05f);
    EXPECT_TRUE(DelayLuaFun::IsInCountDown());
    coretest::Frames(2, 0.05f);
    EXPECT_FALSE(DelayLuaFun::IsInCountDown());
    DelayLuaFun::SetNow();
    DelayLuaFun::ClearTime();
    EXPECT_FALSE(DelayLuaFun::IsInCountDown());
}

TEST_F(DelayLuaFunTest, HoldersInvokeThroughTheWindows) {
    coretest::Frames(1, 0.05f);
    DelayLuaFun* free = DelayLuaFun::Get();
    free->Func = Function("Count");
    free->EnableDelay = false;
    DelayLuaFun* guarded = DelayLuaFun::Get();
    guarded->Func = Function("Count");
    free->Invoke({});
    free->Invoke({});
    guarded->Invoke({});  // the free holder's calls armed the shared window
    EXPECT_EQ(Eval("calls"), "2");
    coretest::Frames(5, 0.05f);
    guarded->Invoke({});
    EXPECT_EQ(Eval("calls"), "3");

    // Toggles use their own window, strictly greater than the interval.
    EXPECT_TRUE(guarded->InvokeToggle({}));
    EXPECT_FALSE(guarded->InvokeToggle({}));
    coretest::Frames(4, 0.05f);  // exactly 0.2 s later
    EXPECT_FALSE(guarded->InvokeToggle({}));
    coretest::Frames(1, 0.05f);
    EXPECT_TRUE(guarded->InvokeToggle({}));
    EXPECT_EQ(Eval("calls"), "5");
}

TEST_F(DelayLuaFunTest, ReleaseResetsTheHolderAndCannotHappenTwice) {
    lua::LuaFunction count = Function("Count");
    DelayLuaFun* h = DelayLuaFun::Get();
    h->Func = count;
    h->EnableDelay = false;
    h->lastToggleTime = 7.0f;
    EXPECT_EQ(count.RefCount(), 2);
    h->Release();
    h->Release();
    EXPECT_EQ(count.RefCount(), 1);
    EXPECT_EQ(DelayLuaFun::pool().countInactive(), 1);
    DelayLuaFun* a = DelayLuaFun::Get();
    DelayLuaFun* b = DelayLuaFun::Get();
    EXPECT_NE(a, b) << "a holder is handed out once";
    EXPECT_EQ(a, h);
    EXPECT_TRUE(a->EnableDelay);
    EXPECT_FALSE(a->Func);
    EXPECT_EQ(a->lastToggleTime, 7.0f);
}

TEST_F(DelayLuaFunTest, AnErrorReachesTheCallerAndRecordsNoTime) {
    lua->DoString("function Fail() error('tap failed') end");
    DelayLuaFun* h = DelayLuaFun::Get();
    h->Func = Function("Fail");
    EXPECT_THROW(h->Invoke({}), lua::LuaException);
    EXPECT_FALSE(DelayLuaFun::IsInCountDown());
}

class LuaBehaviourTest : public coretest::LuaHostTest {
protected:
    void SetUp() override {
        LuaHostTest::SetUp();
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
            function OnUp(go, data) note('up', data and data.id) end
            function OnPress(go, data) note('press', data and data.id) end
            me = { id = 'me' }
            payload = { id = 'data' }
        )");
        lua->InitStart();
        panel = engine::GameObject::Create("Panel");
        behaviour = panel->AddComponent<LuaBehaviour>();
        button = Control("Button");
        button->AddComponent<StandInButton>();
    }
    engine::GameObject* Control(const char* name) {
        auto* go = engine::GameObject::Create(name);
        go->transform()->SetParent(panel->transform());
        return go;
    }
    std::string Log() { return Eval("table.concat(log, ';')"); }
    void ClearLog() { lua->DoString("log = {}"); }
    void Click(engine::GameObject* go) { go->GetComponent<StandInButton>()->Click(); }

    engine::GameObject* panel = nullptr;
    engine::GameObject* button = nullptr;
    LuaBehaviour* behaviour = nullptr;
};

TEST_F(LuaBehaviourTest, LifeEventsReachTheTableNamedAfterTheObject) {
    coretest::Frames(1);
    EXPECT_EQ(Log(), "Awake,true;Start");
    engine::Object::Destroy(panel);
    coretest::Frames(1);
    EXPECT_EQ(Log(), "Awake,true;Start;OnDestroy");
}

TEST_F(LuaBehaviourTest, GuardedClicksPlayTheSoundFirstAndRunOncePerWindow) {
    coretest::Frames(1, 0.05f);
    ClearLog();
    int observed = 0;
    behaviour->AfterTrigger = [&](engine::GameObject* go) { observed += go == button; };
    behaviour->AddClick(button, Function("OnTap"), std::nullopt, std::nullopt, true);
    Click(button);
    coretest::Frames(2, 0.05f);
    Click(button);  // 0.1 s later: inside the window
    auto* other = Control("Other");
    other->AddComponent<StandInButton>();
    other->AddComponent<StandInSoundID>()->soundID = 33;
    behaviour->AddClick(other, Function("OnOther"), Table("me"), Table("payload"), true);
    Click(other);  // another control, same process-wide window
    EXPECT_EQ(Log(), "sound;tap,1");
    EXPECT_EQ(observed, 1);
    coretest::Frames(4, 0.05f);
    Click(other);
    EXPECT_EQ(Log(), "sound;tap,1;other,3");
    EXPECT_EQ(dynamic_cast<StandInAudio&>(*services().audio).played, std::vector<int>{33});

    behaviour->AddClick(button, Function("OnTap"), std::nullopt, std::nullopt, false);
    ClearLog();
    Click(button);
    Click(button);
    EXPECT_EQ(Log(), "sound;tap,1;sound;tap,1");
}

TEST_F(LuaBehaviourTest, ASecondHandlerReplacesTheFirstAndAReleasedOneIsIgnored) {
    lua::LuaFunction first = Function("OnTap");
    behaviour->AddClick(button, first, std::nullopt, std::nullopt, false);
    EXPECT_EQ(first.RefCount(), 2);
    behaviour->AddClick(button, Function("OnOther"), std::nullopt, std::nullopt, false);
    EXPECT_EQ(first.RefCount(), 1) << "the replaced function is released";
    lua::LuaFunction released = Function("OnTap");
    released.Release();
    behaviour->AddClick(button, released, std::nullopt, std::nullopt, false);
    ClearLog();
    Click(button);
    EXPECT_EQ(Log(), "sound;other,1");
}

TEST_F(LuaBehaviourTest, TogglesSoundAfterTheCall) {
    auto* toggle = Control("Toggle")->AddComponent<StandInToggle>();
    behaviour->AddClick(toggle->gameObject(), Function("OnToggle"), Table("me"), std::nullopt, true);
    ClearLog();
    toggle->SetIsOn(true);
    toggle->SetIsOn(false);  // within the holder's own window
    EXPECT_EQ(Log(), "toggle,me,true;sound");
}

TEST_F(LuaBehaviourTest, LongPressForms) {
    // A long-press registration takes the button's click listeners away.
    behaviour->AddClick(button, Function("OnTap"), std::nullopt, std::nullopt, false);
    LuaBehaviour::LongClick spec;
    spec.delay = 0.5f;
    spec.longFn = Function("OnLong");
    spec.clickFn = Function("OnPress");
    spec.upFn = Function("OnUp");
    spec.withUp = true;
    spec.data = Table("payload");
    behaviour->AddLongClick(button, spec);
    ClearLog();
    Click(button);
    auto* trigger = button->GetComponent<StandInLongPress>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(trigger->TimeDelay, 0.5f);
    EXPECT_FALSE(trigger->IsRepeat);
    trigger->OnPress.Raise();
    trigger->OnUp.Raise();
    trigger->OnLongPress.Raise();
    EXPECT_EQ(Log(), "press,data;up,data;long,data");

    LuaBehaviour::LongClick repeating;
    repeating.delay = 1.0f;
    repeating.interval = 0.2f;
    repeating.longFn = Function("OnLong");
    behaviour->AddLongClick(button, repeating);
    EXPECT_TRUE(trigger->IsRepeat);
    EXPECT_EQ(trigger->TimeInterval, 0.2f);
    EXPECT_EQ(trigger->OnUp.Count(), 0u);
}

TEST_F(LuaBehaviourTest, ValueChangesKeepOneListener) {
    auto* slider = Control("Slider")->AddComponent<StandInSlider>();
    behaviour->AddValueChange(slider->gameObject(), Function("OnValue"));
    behaviour->AddValueChange(slider->gameObject(), Function("OnValue"));
    EXPECT_EQ(slider->onValueChanged.Count(), 1u);
    EXPECT_EQ(behaviour->FunctionCount(), 1u);
    ClearLog();
    slider->SetValue(0.5f);
    EXPECT_EQ(Log(), "sound;value,0.5");
    behaviour->RemoveValueChange(slider->gameObject());
    EXPECT_EQ(slider->onValueChanged.Count(), 0u);
}

TEST_F(LuaBehaviourTest, ClearClickDetachesListenersAndDestroyReleasesEverything) {
    lua::LuaFunction tap = Function("OnTap"), value = Function("OnValue");
    auto* slider = Control("Slider")->AddComponent<StandInSlider>();
    behaviour->AddClick(button, tap, std::nullopt, std::nullopt, false);
    behaviour->AddValueChange(slider->gameObject(), value);
    behaviour->ClearClick();
    EXPECT_EQ(button->GetComponent<StandInButton>()->onClick.Count(), 0u);
    EXPECT_EQ(slider->onValueChanged.Count(), 0u);
    EXPECT_EQ(tap.RefCount(), 1);

    behaviour->AddClick(button, tap, std::nullopt, std::nullopt, false);
    behaviour->AddValueChange(slider->gameObject(), value);
    behaviour->AfterTrigger = [](engine::GameObject*) {};
    engine::Object::Destroy(panel);
    coretest::Frames(1);
    EXPECT_EQ(Printed("OnDestroy"), 0u);
    EXPECT_EQ(Eval("log[#log]"), "OnDestroy");
    EXPECT_EQ(tap.RefCount(), 1);
    EXPECT_EQ(value.RefCount(), 1);
}

TEST_F(LuaBehaviourTest, NativeClickHasNoWindowAndPlaysItsSound) {
    int clicks = 0;
    behaviour->AddClick(button, [&](engine::GameObject*) { ++clicks; });
    Click(button);
    Click(button);
    EXPECT_EQ(clicks, 2);
    // No "AudioMgr" manager is registered in this test, so no sound.
    EXPECT_TRUE(dynamic_cast<StandInAudio&>(*services().audio).played.empty());
}

TEST_F(LuaBehaviourTest, ReviewVariantsUseTheNormalTable) {
    resources().bundleModule = true;
    launch().reviewMode = true;
    auto* review = engine::GameObject::Create("Panel_Review")->AddComponent<LuaBehaviour>();
    EXPECT_EQ(review->GetLuaTableName(), "Panel");
    review->gameObject()->SetName("Renamed");
    EXPECT_EQ(review->GetLuaTableName(), "Panel");
}

}  // namespace
