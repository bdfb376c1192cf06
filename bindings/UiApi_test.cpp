// The UI core as the scripts see it: UITools' static members and its two captures, the write-only
// EnableUIEvent, the fade manager shared with LuaHelper, and the popup's integer complete type.
#include <gtest/gtest.h>

#include "bindings/LuaBinder.h"
#include "bindings/testing/TestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "host/GameManager.h"
#include "host/testing/TestSupport.h"
#include "ui/core/UIManager.h"
#include "ui/core/UI_FadeInOut_Manager.h"
#include "ui/core/UIWidgets.h"
#include "ui/core/UI_MaskScreenSwitch_Update.h"
#include "ui/core/UI_MessageInfo_Update.h"
#include "ui/core/UI_Waiting_Panel_Manager.h"
#include "ui/core/UiInstall.h"

using namespace AppFramework;

namespace {

// Unlike a full UI setup, this fixture does not start the engine's input or set a resolution; a
// test that needs the pointer does so itself.
class UiApiTest : public coretest::LuaHostTest {
protected:
    void SetUp() override {
        LuaHostTest::SetUp();
        ui::RegisterUiComponents();
        services().binder = &LuaBinder::Bind;
        AppFacade::Instance().AddManager<GameManager>(ManagerName::Game);
        lua->InitStart();
    }
    void TearDown() override {
        // Both managers are static instances that would outlive a test, even one that stopped
        // halfway. IsExist is asked first because a lookup can create the instance, and they are
        // closed while the script host is still up.
        if (UI_FadeInOut_Manager::IsExist()) UI_FadeInOut_Manager::GetInst()->CloseUI();
        if (UI_Waiting_Panel_Manager::IsExist()) UI_Waiting_Panel_Manager::GetInstance()->ClosedUI();
        LuaHostTest::TearDown();
    }
};

TEST_F(UiApiTest, UIToolsIsStaticButForTheCameraCaptureAndEnableUIEventIsWriteOnly) {
    EXPECT_EQ(Missing("UITools", {"SetButtonGray", "SetButtonSpriteState", "SetGrayImageGo", "SetGrayImageType",
                                  "SetImageSpriteGo", "SetImageSprite", "SetImageSpriteWithCallback", "LoadSpriteAsync",
                                  "CaptureScreen", "GetObjByFindChild", "GetComponentByFindChild",
                                  "GetComponentInChildren", "SetImagesColorInChildren", "SetRectSize", "HideAllUI"}),
              "");
    // The event system belongs to the UI root, so the root has to be made before the switch below
    // has something to act on.
    UIManager::GetInst();
    lua->DoString("UITools.EnableUIEvent = false");
    EXPECT_FALSE(UIManager::UIEventSystem()->enabled());
    lua->DoString("UITools.EnableUIEvent = true");
    EXPECT_TRUE(UIManager::UIEventSystem()->enabled());
    // The getter raises an error, which pcall returns as its second value; select(2, ...) picks
    // that message out so its text can be searched.
    EXPECT_NE(Eval("select(2, pcall(function() return UITools.EnableUIEvent end))").find("is write-only"),
              std::string::npos);
    // This flag, in contrast, can be read back.
    lua->DoString("UITools.IsPassedEvent = true");
    EXPECT_EQ(Eval("UITools.IsPassedEvent"), "true");

    // The two captures by argument count.
    lua->DoString(R"(
        shot = UITools.CaptureScreen({x = 0, y = 0, width = 100.9, height = 50.2})
        local go = OrbitEngine.GameObject.New('Cam')
        local cam = go:AddComponent(typeof(OrbitEngine.Camera))
        local tools = go:AddComponent(typeof(UITools))
        camShot = tools:CaptureScreen(cam, {x = 0, y = 0, width = 8, height = 4}))");
    // Fractions of a pixel are cut off, not rounded: 100.9 gives 100 and 50.2 gives 50.
    EXPECT_EQ(Eval("shot.width .. 'x' .. shot.height"), "100x50");
    // The colon call passes the component itself ahead of the camera and the rectangle, which is
    // how this form ends up with more arguments than the static one.
    EXPECT_EQ(Eval("camShot.width .. 'x' .. camShot.height"), "8x4");
    EXPECT_EQ(Eval("select(2, pcall(UITools.CaptureScreen, {x = 0, y = 0, width = 0.5, height = 4})) ~= nil"), "true");

    // Finding by path from the scripts.
    engine::GameObject* parent = engine::GameObject::Create("Parent");
    engine::GameObject::Create("Kid")->transform()->SetParent(parent->transform(), false);
    // The last argument is the active state given to the child that was found: false here, so the
    // next check expects it switched off. Transform::Find still reaches it, as it does not skip
    // inactive children.
    EXPECT_EQ(Eval("UITools.GetObjByFindChild(OrbitEngine.GameObject.Find('Parent'), 'Kid', false).name"), "Kid");
    EXPECT_FALSE(parent->transform()->Find("Kid")->gameObject()->activeSelf());
}

TEST_F(UiApiTest, TheFadeManagerIsOnePlainObjectForLuaHelperAndItsOwnTable) {
    // Asking whether the manager exists must not create it, so this check has to come before the
    // first lookup.
    EXPECT_EQ(Eval("UI_FadeInOut_Manager.IsExist()"), "false");
    // Both routes must lead to the same object; if each made its own, a fade started through one
    // would be unknown to the other.
    EXPECT_EQ(Eval("AppFramework.LuaHelper.GetFadeInOutControl() == UI_FadeInOut_Manager.GetInst()"), "true");
    EXPECT_EQ(Eval("UI_FadeInOut_Manager.IsExist()"), "true");
    EXPECT_EQ(Eval("UI_FadeInOut_Manager.GetInst().PrefabName"), "UI_FadeInOut_Panel");
    // The name can be read but not assigned, so the write raises an error and pcall reports false.
    EXPECT_EQ(Eval("pcall(function() UI_FadeInOut_Manager.GetInst().PrefabName = 'x' end)"), "false");
    // No bundle loader knows its panel here: the fade ends at once rather than waiting forever.
    lua->DoString("faded = false; UI_FadeInOut_Manager.GetInst():FadeIn(2, function() faded = true end, nil)");
    // No frame has run since FadeIn, so the callback must have been called before FadeIn returned.
    EXPECT_EQ(Eval("faded"), "true");
    // A value of -1 means that no fade is left waiting for its panel.
    EXPECT_FLOAT_EQ(UI_FadeInOut_Manager::GetInst()->PendingFadeIn(), -1.0f);
    lua->DoString("UI_FadeInOut_Manager.GetInst():CloseUI()");
    // Closing also gives up the shared instance, which lets the next check start from none.
    EXPECT_FALSE(UI_FadeInOut_Manager::IsExist());
    EXPECT_EQ(Eval("UI_FadeInOut_Manager.New().PrefabName"), "UI_FadeInOut_Panel");
    EXPECT_FALSE(UI_FadeInOut_Manager::IsExist()) << "the constructor makes no instance";
}

TEST_F(UiApiTest, TheWaitingOverlayIsOnePlainObjectForLuaHelperAndItsOwnTable) {
    // The whole member list is compared, so an added binding fails here just as a removed one
    // does. Sorted puts the expected names in order, so they can be written in any sequence.
    EXPECT_EQ(Eval(bindingstest::OwnMembers("UI_Waiting_Panel_Manager")),
              bindingstest::Sorted("GetInstance:f ShowImageBG:f SetSilentMode:f SetForceSilentMode:f ShowUI:f HideUI:f "
                                   "CheckAndHideFloatUI:f ClosedUI:f New:f __tostring:f _netConnectingState:rw"));
    // The enumeration's values are read-only; ToInt is the binding layer's way back to a number.
    EXPECT_EQ(Eval(bindingstest::OwnMembers("FloatType")),
              "IntToEnum:f NETCONNECTING:rs NORMALWAITTING:rs ToInt:f __tostring:f");
    EXPECT_EQ(Eval("FloatType.NETCONNECTING:ToInt() .. ' ' .. FloatType.NORMALWAITTING:ToInt() .. ' ' .. "
                   "tostring(FloatType.IntToEnum(1) == FloatType.NORMALWAITTING)"),
              "0 1 true");
    // As with the fade manager, the helper and the class's own table must hand out one object.
    EXPECT_EQ(Eval("AppFramework.LuaHelper.GetNetConnectingControl() == UI_Waiting_Panel_Manager.GetInstance()"), "true");
    EXPECT_EQ(Eval("UI_Waiting_Panel_Manager.GetInstance()._netConnectingState"), "0");
    // No panel in this package: both forms of ShowUI are taken and count nothing.
    lua->DoString("local w = UI_Waiting_Panel_Manager.GetInstance() w:ShowUI(FloatType.NETCONNECTING) "
                  "w:ShowUI(FloatType.NORMALWAITTING, 0) w:HideUI(FloatType.NORMALWAITTING) w:SetSilentMode(true)");
    auto w = UI_Waiting_Panel_Manager::GetInstance();
    // The NETCONNECTING call above would have raised this count had there been a panel to show.
    EXPECT_EQ(w->NetConnectingCount(), 0);
    EXPECT_TRUE(w->SilentMode());
    EXPECT_EQ(Eval("tostring(UI_Waiting_Panel_Manager.GetInstance():ShowImageBG())"), "false");
    EXPECT_EQ(Eval("pcall(function() UI_Waiting_Panel_Manager.GetInstance():ShowUI(0) end)"), "false")
        << "the kind is an enumeration value, not its number";
    // The state crosses as a plain integer, unlike the FloatType argument just above: 3 written by
    // the script reads as CLOSED in C++.
    lua->DoString("UI_Waiting_Panel_Manager.GetInstance()._netConnectingState = 3");
    EXPECT_EQ(w->_netConnectingState, UI_Waiting_Panel_Manager::NetConnectingState::CLOSED);
    lua->DoString("UI_Waiting_Panel_Manager.GetInstance():ClosedUI()");
    EXPECT_FALSE(UI_Waiting_Panel_Manager::IsExist());
}

TEST_F(UiApiTest, ThePopupsCompleteTypeCrossesAsAnInteger) {
    auto* popup = engine::GameObject::Create("Popup")->AddComponent<UI_MessageInfo_Update>();
    // Taken while the object is alive. The reference turns null once the object is destroyed,
    // whereas the raw popup pointer would dangle.
    engine::Ref<engine::GameObject> popupObj(popup->gameObject());
    lua->DoString("popup = OrbitEngine.GameObject.Find('Popup'):GetComponent(typeof(UI_MessageInfo_Update))");
    EXPECT_EQ(Eval("popup.m_CompleteType"), "0");
    // The script writes 2 and C++ sees Destory, the choice that makes FinishEvent remove the
    // popup's object.
    lua->DoString("popup.m_CompleteType = 2");
    EXPECT_EQ(popup->m_CompleteType, CompleteEventTypeEnum::Destory);
    lua->DoString("popup:SetMessageButton(1, function() end); popup:FinishEvent()");
    // Destruction takes effect as the frame runs, so the reference is checked only after one has
    // passed. popup must not be used from here on.
    coretest::Frames(1);
    EXPECT_EQ(popupObj.get(), nullptr);
}

// The Lua-driven panel calls "Update" of the table named like its object every frame and "Close"
// once per disable; without such a table the calls do nothing. The holder keeps what the scripts
// store; the mask switch's Step before a material is a script error.
TEST_F(UiApiTest, TheLoadingPanelCallsItsTableTheHolderKeepsAnObjectAndStepNeedsAMaterial) {
    // Plain counters in the table record how often each function is called, so a double call shows
    // up as well as a missing one.
    lua->DoString("LoadingPanel = {updates = 0, closes = 0}\n"
                  "function LoadingPanel.Update() LoadingPanel.updates = LoadingPanel.updates + 1 end\n"
                  "function LoadingPanel.Close() LoadingPanel.closes = LoadingPanel.closes + 1 end");
    engine::GameObject* panel = engine::GameObject::Create("LoadingPanel");
    auto* loading = panel->AddComponent<UI_Loading_Update>();
    engine::GameObject* orphan = engine::GameObject::Create("NoTable");
    orphan->AddComponent<UI_Loading_Update>();
    // Capturing starts before the first frame so that it covers both the updates and the final
    // disable of the panel without a table.
    engine::LogCapture log;
    coretest::Frames(3);
    loading->SetEnabled(false);
    coretest::Frames(2);
    loading->SetEnabled(true);
    coretest::Frames(1);
    panel->SetActive(false);
    orphan->SetActive(false);
    // Three frames give 3 updates, the disable 1 close, the two frames while disabled nothing, the
    // frame after enabling a 4th update, and deactivating the object the 2nd close.
    EXPECT_EQ(Eval("LoadingPanel.updates .. ',' .. LoadingPanel.closes"), "4,2");
    EXPECT_EQ(log.Count(engine::LogType::Error), 0u) << "a panel without its table is quiet";

    // holder and mask are globals because the checks below use them from separate chunks.
    lua->DoString(R"(
        holder = OrbitEngine.GameObject.New('Holder'):AddComponent(typeof(HighLightHelper))
        holder.highlight_obj = OrbitEngine.GameObject.New('Lamp')
        mask = OrbitEngine.GameObject.New('Mask'):AddComponent(typeof(UI_MaskScreenSwitch_Update)))");
    EXPECT_EQ(Eval("holder.highlight_obj.name"), "Lamp");
    // Step is read like a field, yet the read runs code that can fail, so it is wrapped in a
    // function for pcall to catch the error.
    EXPECT_EQ(Eval("pcall(function() return mask.Step end)"), "false");
    EXPECT_EQ(Eval("pcall(function() mask:MakeTextureTransparent() end)"), "false");
    EXPECT_EQ(Eval("mask.m_tex == nil"), "true") << "no change";
}

}  // namespace

#include "engine/app/EngineSetup.h"
#include "engine/app/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/app/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "ui/core/TutorialNav.h"
#include "ui/core/UITutorial.h"

namespace {

// A guide panel as its template lays it out: the full-screen helper with its mask (carrying the
// forwarder), proxy, block and arrow parent, and a button under another top-level object... here
// under the same UI root, as a panel's control.
TEST_F(UiApiTest, AGuideScriptFindsItsTargetCutsTheHoleAndHearsTheForwardedClick) {
    EXPECT_EQ(Missing("TutorialHelper", {"Wait", "ForwardEvent", "SetTarget", "ArrowFollow", "ReleaseFollow",
                                         "CoypBatch", "FindGameObject"}),
              "");
    EXPECT_EQ(Missing("OrbitEngine.UI.HollowOutMask", {"SetTarget"}), "");
    // The constant is a float widened to Lua's double and printed with 14 digits. A double square
    // root of 2 would print 1.4142135623731 instead.
    EXPECT_EQ(Eval("OrbitEngine.UI.HollowOutMask.Sqrt2"), "1.4142135381699");
    EXPECT_EQ(Eval("ElementSide.LeftTop:ToInt()"), "7");

    // The fixture leaves this out, and the injected click further down would reach nothing without
    // it.
    engine::SetUpEngine();  // the pointer reaches the event system
    engine::Screen::SetResolution(1334, 750, true);
    UIManager::GetInst();
    coretest::Frames(1);
    // Makes a child that fills its parent: the anchors span the parent from corner to corner, and
    // a zero size delta adds nothing to that. The caller can then change the anchors to get a
    // fixed size, as Target does.
    auto ui = [](const char* name, engine::Transform* parent) {
        engine::GameObject* go = engine::GameObject::Create<engine::RectTransform>(name);
        go->transform()->SetParent(parent, false);
        auto* rt = static_cast<engine::RectTransform*>(go->transform());
        rt->SetAnchorMin({0.0f, 0.0f});
        rt->SetAnchorMax({1.0f, 1.0f});
        rt->SetSizeDelta({0.0f, 0.0f});
        return rt;
    };
    engine::RectTransform* panel = ui("Guide", UIManager::GUIRoot()->transform());
    engine::RectTransform* target = ui("Target", panel);
    // Both anchors at the parent's centre make the size delta the real size, 120 by 60, and the
    // position an offset from that centre.
    target->SetAnchorMin({0.5f, 0.5f});
    target->SetAnchorMax({0.5f, 0.5f});
    target->SetSizeDelta({120.0f, 60.0f});
    target->SetAnchoredPosition({200.0f, 100.0f});
    int clicked = 0;
    target->gameObject()->AddComponent<engine::Image>();
    target->gameObject()->AddComponent<engine::Button>()->onClick().AddListener([&] { ++clicked; });
    // Mask is added after Target under the same parent, so it lies on top and is hit first by the
    // pointer. Swapping the two would let the click reach the button directly and prove nothing
    // about forwarding.
    engine::RectTransform* maskRt = ui("Mask", panel);
    auto* helper = panel->gameObject()->AddComponent<::TutorialHelper>();
    // The helper's references are filled in by hand here, and before the script starts the search,
    // because the found callback uses them at once.
    helper->m_hollowMask = maskRt->gameObject()->AddComponent<HollowOutMask>();
    helper->m_forward = maskRt->gameObject()->AddComponent<EventForward>();
    helper->m_transProxy = ui("Proxy", panel);
    helper->m_transBlock = ui("Block", panel);
    helper->m_arrowParent = ui("Arrow", panel);
    // Hidden before the search starts, so that the search has to wait for it.
    target->gameObject()->SetActive(false);

    // Both callbacks are set before FindGameObject so that no result can be missed. Once the
    // target turns up, FindAction cuts the hole around it, places the arrow and sets where clicks
    // are forwarded.
    lua->DoString(R"(
        events = 0
        local guide = OrbitEngine.GameObject.Find('Guide'):GetComponent(typeof(TutorialHelper))
        guide.FindAction = function(go)
            found = go.name
            guide:SetTarget(go.transform, false)
            guide:ArrowFollow(ElementSide.Right)
            guide:ForwardEvent(go)
        end
        guide.EventAction = function() events = events + 1 end
        guide:FindGameObject('Guide/Target', 0, 2, false))");
    coretest::Frames(5);
    EXPECT_EQ(Eval("found"), "nil") << "inactive: still waiting";
    target->gameObject()->SetActive(true);
    coretest::Frames(5);
    EXPECT_EQ(Eval("found"), "Target");
    // The hole matches the target's rectangle measured from the panel's centre: 200 - 60 = 140 to
    // 200 + 60 = 260 across, and 100 - 30 = 70 to 100 + 30 = 130 up.
    EXPECT_EQ(helper->m_hollowMask.get()->innerMin(), engine::Vector2(140.0f, 70.0f));
    EXPECT_EQ(helper->m_hollowMask.get()->innerMax(), engine::Vector2(260.0f, 130.0f));

    // A real click over the target: without hollow events the mask takes it, and its forwarder
    // hands it to the target.
    coretest::Frames(15);  // past the shared click interval
    // The target's world position is its centre, as its pivot was left alone, so the pointer lands
    // well inside the hole.
    const engine::Vector3 at = UIManager::UICamera()->WorldToScreenPoint(target->position());
    engine::Input::InjectMouse({at.x, at.y});
    coretest::Frames(1);
    engine::Input::PressMouseButton(0);
    coretest::Frames(1);
    engine::Input::ReleaseMouseButton(0);
    coretest::Frames(1);
    // Exactly one: the forwarded click must arrive, and must not arrive twice. The script's
    // EventAction is told of it once as well.
    EXPECT_EQ(clicked, 1);
    EXPECT_EQ(Eval("events"), "1");

    // Only two arguments are passed besides the object, so the call must raise an error, whose
    // message is pcall's second result.
    EXPECT_NE(Eval("select(2, pcall(function() local d = OrbitEngine.GameObject.New('D'):AddComponent(typeof(DropDownHelper)); "
                   "d:AddOption('a', true) end))"),
              "nil")
        << "AddOption takes exactly three arguments";

    // TutorialNav: one read-only instance; SetTarget's form by its target's type.
    lua->DoString("nav = TutorialNav.Instance; same = rawequal(nav, TutorialNav.Instance) or nav == TutorialNav.Instance");
    EXPECT_EQ(Eval("same"), "true");
    EXPECT_NE(Eval("select(2, pcall(function() TutorialNav.Instance = nil end))"), "nil");
    // No object is called Nowhere; the call must still go through without a script error. The next
    // line takes the other form, with a transform as the target.
    lua->DoString("nav:SetTarget('Arrow', 'Nowhere')");
    lua->DoString("nav:SetTarget('Arrow', OrbitEngine.GameObject.Find('Guide').transform)");
    EXPECT_TRUE(TutorialNav::ExistingInstance()->gameObject()->activeSelf());
    // A number is neither a path nor a transform, so no form of SetTarget matches and the call is
    // refused.
    EXPECT_NE(Eval("select(2, pcall(function() nav:SetTarget('Arrow', 3, 4) end))"), "nil");
}

}  // namespace
