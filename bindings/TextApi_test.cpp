// The text components as the scripts see them: a TextPic link function called by a real click,
// the members of the other wrappers, and the caret recorder's filter through Str.DeleteInvalidChar.
#include <gtest/gtest.h>

#include "bindings/LuaBinder.h"
#include "engine/app/EngineSetup.h"
#include "engine/app/Input.h"
#include "engine/app/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/render/Camera.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "host/GameManager.h"
#include "host/testing/TestSupport.h"
#include "ui/core/UIManager.h"
#include "ui/core/UiInstall.h"
#include "ui/text/CaretPosRecorder.h"
#include "ui/text/TextPic.h"

using namespace AppFramework;

namespace {

// Each test gets a fresh script host with the UI components and bindings registered, plus a 1334
// by 750 screen, so pointer positions can be worked out from the layout.
class TextApiTest : public coretest::LuaHostTest {
protected:
    void SetUp() override {
        LuaHostTest::SetUp();
        ui::RegisterUiComponents();
        engine::SetUpEngine();  // the pointer reaches the event system through the engine's input
        engine::Screen::SetResolution(1334, 750, true);
        services().binder = &LuaBinder::Bind;
        AppFacade::Instance().AddManager<GameManager>(ManagerName::Game);
        lua->InitStart();
    }
    void TearDown() override {
        LuaHostTest::TearDown();
        // UIManager is reached through static calls, so what one test builds would otherwise still
        // be there for the next.
        UIManager::ResetForTests();
    }
};

TEST_F(TextApiTest, ALinkFunctionSetFromLuaIsCalledByAClick) {
    // The canvas must exist before the text object can be parented to it.
    UIManager::GetInst();
    auto* go = engine::GameObject::Create<engine::RectTransform>("Notice");
    go->transform()->SetParent(UIManager::UICanvasObj()->transform(), false);
    static_cast<engine::RectTransform*>(go->transform())->SetSizeDelta({200, 100});
    auto* text = go->AddComponent<TextPic>();
    // The callback writes a global because a local would be gone once the chunk ends, and Eval
    // reads the result later.
    lua->DoString(R"(
        local t = OrbitEngine.GameObject.Find('Notice'):GetComponent(typeof(TextPic))
        t.text = 'go <a href=shop>shop</a>'
        t:SetVerticesDirty()
        t.luaFunction = function(name, box, world, centre)
            clicked = name .. ' ' .. box.x .. ',' .. box.y .. ' ' .. centre.x .. ',' .. centre.y
        end)");
    EXPECT_EQ(Missing("TextPic", {"SetVerticesDirty", "OnPointerClick"}), "");
    lua->DoString(R"(
        local t = OrbitEngine.GameObject.Find('Notice'):GetComponent(typeof(TextPic))
        sizes = t.preferredWidth .. 'x' .. t.preferredHeight
        hasEvent = t.onHrefClick ~= nil)");
    // Seven visible characters at 7 units each give 49; the tag itself adds no width.
    EXPECT_EQ(Eval("sizes"), "49x14") << "measured on the layout text 'go shop'";
    EXPECT_EQ(Eval("hasEvent"), "true");
    // Called for its effect, as the result is dropped: the link boxes read below come from laying
    // out the text.
    text->mesh();
    // An ASSERT, since links()[0] below would read past the end of an empty list.
    ASSERT_EQ(text->links().size(), 1u);
    ASSERT_TRUE(static_cast<bool>(text->luaFunction()));
    std::string raised;
    text->onHrefClick().AddListener([&](std::string target) { raised = target; });
    // The click point goes from the text's local space to world space and then through the UI
    // camera to screen pixels, which is what the injected mouse expects.
    const engine::Vector2 local = text->links()[0].boxes.at(0).center();
    const engine::Vector3 world = go->transform()->TransformPoint({local.x, local.y, 0});
    const engine::Vector3 screen = UIManager::UICamera()->WorldToScreenPoint(world);
    engine::Input::InjectMouse({screen.x, screen.y});
    // Move, press and release each get a frame of their own, so the event system sees them as
    // separate steps of one click.
    coretest::Frames(1);
    engine::Input::PressMouseButton(0);
    coretest::Frames(1);
    engine::Input::ReleaseMouseButton(0);
    coretest::Frames(1);
    // "shop" runs from unit 3 (x -79) for 28 units, 12.25 tall from 37.75.
    EXPECT_EQ(raised, "shop") << "the event first";
    // The box centre is -79 + 28 / 2 = -65 across and 37.75 + 12.25 / 2 = 43.875 up.
    EXPECT_EQ(Eval("clicked"), "shop -65,43.875 0,0");
}

TEST_F(TextApiTest, TheOtherWrappersExposeTheirMembers) {
    EXPECT_EQ(Missing("UICharLimit", {"SetCharLimit", "OnEnable"}), "");
    EXPECT_EQ(Missing("CaretPosRecorder", {"GetEmojiString"}), "");
    EXPECT_EQ(Missing("Gradient", {"ModifyMesh"}), "");
    EXPECT_EQ(Missing("UIImageText", {"SetSprite", "SetValue"}), "");
    // Results are joined into one string per component. With the caret at 1, '[1]' goes between
    // 'a' and 'b', and the trailing 1 shows that the call leaves the caret where it was. SetValue
    // is given a number and then a string, so both forms must be accepted.
    lua->DoString(R"(
        local go = OrbitEngine.GameObject.New('G')
        local g = go:AddComponent(typeof(Gradient))
        g.gradientDir = 3
        g.gradientMode = 1
        g.overwriteAllColor = true
        gradient = g.gradientDir .. g.gradientMode .. tostring(g.overwriteAllColor) .. g.vertex1.r .. g.vertex2.r
        local r = go:AddComponent(typeof(CaretPosRecorder))
        r.caretPosition = 1
        emoji = r:GetEmojiString('ab', '[1]') .. r.caretPosition
        local l = go:AddComponent(typeof(UICharLimit))
        l:SetCharLimit(5)
        limit = l.CharLimit
        local e = OrbitEngine.GameObject.New('E'):AddComponent(typeof(EmojiText))
        e.IsHandleHref = true
        e.HrefClickAction = function() end
        e.text = '[x]'
        emojiText = tostring(e.IsHandleHref) .. type(e.HrefClickAction) .. e.preferredWidth .. 'x' .. e.preferredHeight
        local s = OrbitEngine.GameObject.New('S'):AddComponent(typeof(ShrinkText))
        lines = s.VisibleLines
        local d = OrbitEngine.GameObject.New('D'):AddComponent(typeof(UIImageText))
        d:SetValue(12)
        d:SetValue('12')
        d:SetSprite(3)
        raw = tostring(d.RawImg))");
    EXPECT_EQ(Eval("raw"), "nil") << "no RawImg: the calls do nothing";
    EXPECT_EQ(Eval("gradient"), "31true10");
    EXPECT_EQ(Eval("emoji"), "a[1]b1");
    EXPECT_EQ(Eval("limit"), "5");
    // The three characters of '[x]' measure 3 * 7 = 21, as plain text would.
    EXPECT_EQ(Eval("emojiText"), "truefunction21x14");
    EXPECT_EQ(Eval("lines"), "0");
}

TEST_F(TextApiTest, TheFilterRunsOnEveryChangeAndStopsWhenItNeverSettles) {
    auto* go = engine::GameObject::Create<engine::RectTransform>("Input");
    auto* field = go->AddComponent<engine::InputField>();
    go->AddComponent<CaretPosRecorder>();
    coretest::Frames(1);  // the recorder starts and adds its filter
    // The extra parentheses keep only gsub's first result; without them the replacement count
    // would be returned too.
    lua->DoString("Str = {DeleteInvalidChar = function(s) return (s:gsub('#', '')) end}");
    field->SetText("a#b#");
    EXPECT_EQ(field->text(), "ab");

    // A filter that always changes the text: a few nested passes, a warning, no stack overflow.
    engine::LogCapture log;
    // Each pass makes the text longer, 'q' to 'qx' to 'qxx', so comparing old and new text never
    // ends the recursion. Only the depth limit does, and the count must match it exactly.
    lua->DoString("calls = 0; Str.DeleteInvalidChar = function(s) calls = calls + 1; return s .. 'x' end");
    field->SetText("q");
    EXPECT_EQ(Eval("calls"), std::to_string(CaretPosRecorder::kMaxFilterDepth));
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "Str.DeleteInvalidChar never settles"));
}

}  // namespace
