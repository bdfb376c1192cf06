// The UI core as the scripts see it: UITools' static members and its two captures, the write-only
// EnableUIEvent, the fade manager shared with LuaHelper, and the popup's integer complete type.
#include <gtest/gtest.h>

#include "bindings/LuaBinder.h"
#include "engine/core/GameObject.h"
#include "host/GameManager.h"
#include "host/testing/TestSupport.h"
#include "ui/core/UIManager.h"
#include "ui/core/UI_FadeInOut_Manager.h"
#include "ui/core/UI_MessageInfo_Update.h"
#include "ui/core/UiInstall.h"

using namespace AppFramework;

namespace {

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
        if (UI_FadeInOut_Manager::IsExist()) UI_FadeInOut_Manager::GetInst()->CloseUI();
        LuaHostTest::TearDown();
    }
};

TEST_F(UiApiTest, UIToolsIsStaticButForTheCameraCaptureAndEnableUIEventIsWriteOnly) {
    EXPECT_EQ(Missing("UITools", {"SetButtonGray", "SetButtonSpriteState", "SetGrayImageGo", "SetGrayImageType",
                                  "SetImageSpriteGo", "SetImageSprite", "SetImageSpriteWithCallback", "LoadSpriteAsync",
                                  "CaptureScreen", "GetObjByFindChild", "GetComponentByFindChild",
                                  "GetComponentInChildren", "SetImagesColorInChildren", "SetRectSize", "HideAllUI"}),
              "");
    UIManager::GetInst();
    lua->DoString("UITools.EnableUIEvent = false");
    EXPECT_FALSE(UIManager::UIEventSystem()->enabled());
    lua->DoString("UITools.EnableUIEvent = true");
    EXPECT_TRUE(UIManager::UIEventSystem()->enabled());
    EXPECT_EQ(Eval("UITools.EnableUIEvent"), "nil") << "write-only: reads give nothing";
    lua->DoString("UITools.IsPassedEvent = true");
    EXPECT_EQ(Eval("UITools.IsPassedEvent"), "true");

    // The two captures by argument count.
    lua->DoString(R"(
        shot = UITools.CaptureScreen({x = 0, y = 0, width = 100.9, height = 50.2})
        local go = OrbitEngine.GameObject.New('Cam')
        local cam = go:AddComponent(typeof(OrbitEngine.Camera))
        local tools = go:AddComponent(typeof(UITools))
        camShot = tools:CaptureScreen(cam, {x = 0, y = 0, width = 8, height = 4}))");
    EXPECT_EQ(Eval("shot.width .. 'x' .. shot.height"), "100x50");
    EXPECT_EQ(Eval("camShot.width .. 'x' .. camShot.height"), "8x4");
    EXPECT_EQ(Eval("select(2, pcall(UITools.CaptureScreen, {x = 0, y = 0, width = 0.5, height = 4})) ~= nil"), "true");

    // Finding by path from the scripts.
    engine::GameObject* parent = engine::GameObject::Create("Parent");
    engine::GameObject::Create("Kid")->transform()->SetParent(parent->transform(), false);
    EXPECT_EQ(Eval("UITools.GetObjByFindChild(OrbitEngine.GameObject.Find('Parent'), 'Kid', false).name"), "Kid");
    EXPECT_FALSE(parent->transform()->Find("Kid")->gameObject()->activeSelf());
}

TEST_F(UiApiTest, TheFadeManagerIsOnePlainObjectForLuaHelperAndItsOwnTable) {
    EXPECT_EQ(Eval("UI_FadeInOut_Manager.IsExist()"), "false");
    EXPECT_EQ(Eval("AppFramework.LuaHelper.GetFadeInOutControl() == UI_FadeInOut_Manager.GetInst()"), "true");
    EXPECT_EQ(Eval("UI_FadeInOut_Manager.IsExist()"), "true");
    EXPECT_EQ(Eval("UI_FadeInOut_Manager.GetInst().PrefabName"), "UI_FadeInOut_Panel");
    EXPECT_EQ(Eval("pcall(function() UI_FadeInOut_Manager.GetInst().PrefabName = 'x' end)"), "false");
    lua->DoString("UI_FadeInOut_Manager.GetInst():FadeIn(2, function() end, nil)");
    EXPECT_FLOAT_EQ(UI_FadeInOut_Manager::GetInst()->PendingFadeIn(), 2.0f) << "waits for its panel";
    lua->DoString("UI_FadeInOut_Manager.GetInst():CloseUI()");
    EXPECT_FALSE(UI_FadeInOut_Manager::IsExist());
    EXPECT_EQ(Eval("UI_FadeInOut_Manager.New().PrefabName"), "UI_FadeInOut_Panel");
    EXPECT_FALSE(UI_FadeInOut_Manager::IsExist()) << "the constructor makes no instance";
}

TEST_F(UiApiTest, ThePopupsCompleteTypeCrossesAsAnInteger) {
    auto* popup = engine::GameObject::Create("Popup")->AddComponent<UI_MessageInfo_Update>();
    engine::Ref<engine::GameObject> popupObj(popup->gameObject());
    lua->DoString("popup = OrbitEngine.GameObject.Find('Popup'):GetComponent(typeof(UI_MessageInfo_Update))");
    EXPECT_EQ(Eval("popup.m_CompleteType"), "0");
    lua->DoString("popup.m_CompleteType = 2");
    EXPECT_EQ(popup->m_CompleteType, CompleteEventTypeEnum::Destory);
    lua->DoString("popup:SetMessageButton(1, function() end); popup:FinishEvent()");
    coretest::Frames(1);
    EXPECT_EQ(popupObj.get(), nullptr);
}

}  // namespace
