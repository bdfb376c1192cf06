// The information popup and the logo panel on the engine's animation and text, the logo from the
// shipped built-in template.
#include <gtest/gtest.h>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "lua/LuaState.h"
#include "resources/PanelManager.h"
#include "ui/core/UI_Logo_Panel.h"
#include "ui/core/UI_MessageInfo_Update.h"
#include "ui/core/testing/TestSupport.h"

namespace {

using engine::GameObject;

// Runs the message popup and the logo panel frame by frame and observes what a player or script
// would see: active flags, texts and completion calls. The popup is assembled by hand with a
// half-second clip and a Lua callback that counts its calls, so each complete type can be told by
// how often it fires and what becomes of the object. The logo panel is instead created through
// PanelManager, with its type and texts supplied by hooks. Those hooks must be in place before the
// panel opens, and each panel is closed before the next is opened.
class PopupTest : public uitest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        root = GameObject::Create<engine::RectTransform>("Popup");
        auto child = [&](const char* name) {
            GameObject* go = GameObject::Create<engine::RectTransform>(name);
            go->transform()->SetParent(root->transform(), false);
            return go;
        };
        // The fixture holds the shared pointer because the animation is handed just the raw one;
        // the clip has to outlive the popup's use of it.
        clip = engine::AnimationClip::Create("pop", 0.5f, engine::AnimationWrapMode::Once);
        auto* ani = root->AddComponent<engine::Animation>();
        ani->SetClip(clip.get());
        // Without this, activating the object could start the clip by itself, and a playing
        // animation would no longer show that SetMessageInfoText started it.
        ani->SetPlayAutomatically(false);
        view = root->AddComponent<UI_MessageInfo_Update>();
        view->m_ani = ani;
        view->m_Text = child("Text")->AddComponent<engine::Text>();
        view->m_Image_BG = child("BG")->AddComponent<engine::Image>();
        view->m_ImageIcon = child("Icon")->AddComponent<engine::Image>();
        view->m_ImageHead = child("Head")->AddComponent<engine::Image>();
        // Starting hidden makes the later active flag the work of SetMessageInfoText.
        root->SetActive(false);
        L.DoString("done = 0; function onDone() done = done + 1 end");
        lua_getglobal(L.L(), "onDone");
        // The Lua function is wrapped from the top of the stack, then the stack entry is popped.
        // The wrapper still has to work afterwards, as the counts in the tests show.
        view->SetCompleteFunc(lua::LuaFunction(L.L(), -1));
        lua_pop(L.L(), 1);
    }
    // Reads the counter kept in the Lua global and pops it again, so repeated calls leave the
    // stack level.
    int Done() {
        lua_getglobal(L.L(), "done");
        const int n = static_cast<int>(lua_tonumber(L.L(), -1));
        lua_pop(L.L(), 1);
        return n;
    }

    lua::LuaState L;
    std::shared_ptr<engine::AnimationClip> clip;
    GameObject* root = nullptr;
    UI_MessageInfo_Update* view = nullptr;
};

TEST_F(PopupTest, ShowsPlaysAndEndsByItsCompleteType) {
    // Moved away from the origin so that the zero below proves that showing a message recentres
    // the background.
    view->m_Image_BG.get()->transform()->SetLocalPosition({5.0f, 5.0f, 0.0f});
    view->m_CompleteType = CompleteEventTypeEnum::Hide;
    view->SetMessageInfoText("hello");
    EXPECT_TRUE(root->activeSelf());
    EXPECT_EQ(view->m_Text.get()->text(), "hello");
    EXPECT_EQ(view->m_Image_BG.get()->transform()->localPosition(), engine::Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_TRUE(view->m_ani.get()->isPlaying());
    // 20 frames stay inside the 0.5 s clip, so nothing has completed; the 30 after them carry it
    // past the end.
    Frames(20);
    EXPECT_EQ(Done(), 0);
    Frames(30);
    EXPECT_FALSE(root->activeSelf());
    EXPECT_EQ(Done(), 1);
    Frames(5);
    EXPECT_EQ(Done(), 1) << "once per showing";

    view->m_CompleteType = CompleteEventTypeEnum::None;
    view->SetMessageInfoText("again");
    Frames(40);
    // The count is sampled here because None has already fired on several frames since the clip
    // ended; just the growth over the next 3 frames is fixed.
    const int afterEnd = Done();
    Frames(3);
    EXPECT_EQ(Done(), afterEnd + 3) << "None: every frame while the animation is not playing";

    // The reference turns null when the object is destroyed, whereas the raw root pointer would be
    // left dangling and could not be tested.
    engine::Ref<GameObject> popup(root);
    view->m_CompleteType = CompleteEventTypeEnum::Destory;
    view->SetMessageInfoText("bye");
    // Taken after the new showing starts, so the calls left over from None are not counted.
    const int before = Done();
    Frames(40);
    EXPECT_EQ(popup.get(), nullptr);
    EXPECT_EQ(Done(), before + 1);
}

TEST_F(PopupTest, IconsBelowOneHideAndTheHeadAlwaysUsesTheIconTable) {
    std::vector<std::pair<int, int>> asked;
    // Records each lookup and answers with no row, so the test sees which type and id were asked
    // for without needing any icon asset.
    ResourceHooks::getUIConfig = [&](int type, int id) -> std::optional<ResourceHooks::UIConfigRow> {
        asked.emplace_back(type, id);
        return std::nullopt;
    };
    Init();
    view->SetMessageInfoIcon(2, 7);
    EXPECT_TRUE(view->m_ImageIcon.get()->gameObject()->activeSelf());
    // Id 0 hides the icon without a lookup, which is why (2, 0) is absent from the recorded list.
    view->SetMessageInfoIcon(2, 0);
    EXPECT_FALSE(view->m_ImageIcon.get()->gameObject()->activeSelf());
    view->SetMessageHeadIcon(9);
    view->SetMessageTaskIcon(1, 4);  // no task image in this template: skipped
    // The head passes just the id 9, and the type 1 beside it is chosen by the popup itself.
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{2, 7}, {1, 9}}));
    // The hook refers to the local list, so it has to be removed before that list goes out of
    // scope.
    ResourceHooks::Reset();
}

class LogoTest : public uitest::UiFixture {
protected:
    UI_Logo_Panel* Open() {
        UIManager::GetInst();
        UI_Logo_Panel* logo = nullptr;
        // The callback writes to a local of Open, so it must have run by the time Open returns.
        AppFramework::PanelManager::CreatePanel(UI_Logo_Panel::kPrefabPath, [&](GameObject* panel) {
            logo = panel->GetComponent<UI_Logo_Panel>();
        }, true);
        EXPECT_EQ(UI_Logo_Panel::GetInst(), nullptr) << "none before its start";
        // The panel registers itself as the instance in its start, which this frame runs.
        Frames(1);
        return logo;
    }
    static std::string Text(engine::Text* t) { return t ? t->text() : "<none>"; }
};

TEST_F(LogoTest, LayoutsByLogoType) {
    struct Row {
        int type;
        bool node1, node2, small;
        std::string smallText, info1, info11, info2;
    };
    // The template's own texts: "Small print", "Health notice", "Health notice 2".
    const std::vector<Row> rows = {
        {0, true, false, true, "Logo", "H1", "H2", "Health notice"},
        {1, false, false, false, "Small print", "Health notice", "Health notice 2", "Health notice"},
        {2, false, true, true, "Logo", "Health notice", "Health notice 2", "H1"},
        {3, false, true, false, "Logo", "Health notice", "Health notice 2", "H1"},
        {5, true, false, true, "Logo", "Health notice", "Health notice 2", "Health notice"},
        {-1, true, false, true, "Logo", "Health notice", "Health notice 2", "Health notice"},
    };
    // Type 0 shows node 1 and fills both its health texts. Type 1 hides everything and leaves the
    // template's texts. Types 2 and 3 show node 2 with the first health text, and 3 also hides the
    // small print although its text is set. Other values, here 5 and -1, take type 0's layout but
    // keep the template's health texts.
    for (const Row& r : rows) {
        UiHooks::logoType = [&] { return r.type; };
        UiHooks::logoText = [] { return std::string("Logo"); };
        UiHooks::logoHealthText1 = [] { return std::string("H1"); };
        UiHooks::logoHealthText2 = [] { return std::string("H2"); };
        UI_Logo_Panel* logo = Open();
        ASSERT_NE(logo, nullptr);
        EXPECT_EQ(UI_Logo_Panel::GetInst(), logo);
        EXPECT_EQ(logo->m_NodeType1.get()->activeSelf(), r.node1) << r.type;
        EXPECT_EQ(logo->m_NodeType2.get()->activeSelf(), r.node2) << r.type;
        EXPECT_EQ(logo->m_TextInfoB.get()->gameObject()->activeSelf(), r.small) << r.type;
        EXPECT_EQ(Text(logo->m_TextInfoB.get()), r.smallText) << r.type;
        EXPECT_EQ(Text(logo->Type1Info()), r.info1) << r.type;
        EXPECT_EQ(Text(logo->Type1Info1()), r.info11) << r.type;
        EXPECT_EQ(Text(logo->Type2Info()), r.info2) << r.type;
        EXPECT_TRUE(log.Contains(engine::LogType::Log, "UI_Logo_Panel,LogoType:" + std::to_string(r.type) + ",LogoText:Logo"));
        logo->CloseUI();
        // The frame lets the closing take effect, so that the next Open again finds no instance.
        Frames(1);
        EXPECT_EQ(UI_Logo_Panel::GetInst(), nullptr);
    }
}

TEST_F(LogoTest, UnsetTextsKeepTheTemplatesAndBlackBackgroundKeepsThePanel) {
    // Either value counts as unset. Each text is judged separately: the first health text keeps
    // the template's while the second still becomes "H2".
    for (const char* unset : {"", "0"}) {
        UiHooks::logoType = [] { return 0; };
        UiHooks::logoText = [&] { return std::string(unset); };
        UiHooks::logoHealthText1 = [&] { return std::string(unset); };
        UiHooks::logoHealthText2 = [] { return std::string("H2"); };
        UI_Logo_Panel* logo = Open();
        EXPECT_EQ(Text(logo->m_TextInfoB.get()), "Small print");
        EXPECT_EQ(Text(logo->Type1Info()), "Health notice");
        EXPECT_EQ(Text(logo->Type1Info1()), "H2");
        // Hides all the content but leaves the panel alive, so the instance remains until CloseUI.
        logo->ShowBlackBG();
        EXPECT_FALSE(logo->m_NodeType1.get()->activeSelf());
        EXPECT_FALSE(logo->m_NodeType2.get()->activeSelf());
        EXPECT_FALSE(logo->m_TextInfoB.get()->gameObject()->activeSelf());
        EXPECT_EQ(UI_Logo_Panel::GetInst(), logo);
        logo->CloseUI();
        Frames(1);
    }
}

}  // namespace
