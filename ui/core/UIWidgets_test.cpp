// The small widgets on real controls: tabs, the drop-down's pending list, the item slot, the
// server-list recorders with the registered audio manager, the world text and the state button.
#include <gtest/gtest.h>

#include "core/Facade.h"
#include "engine/assets/testing/TestSupport.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "fx/AudioManager.h"
#include "lua/LuaState.h"
#include "ui/core/UIWidgets.h"
#include "ui/core/testing/TestSupport.h"

namespace {

using engine::GameObject;

class WidgetTest : public uitest::UiFixture {
protected:
    // Parenting with false keeps the local placement, so a fresh child of a panel at x 100 also
    // sits at x 100 in the world.
    GameObject* Ui(const char* name, GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create<engine::RectTransform>(name);
        if (parent != nullptr) go->transform()->SetParent(parent->transform(), false);
        return go;
    }
    // Copies out just the texts, so a whole list can be compared at once, order and repeats
    // included.
    std::vector<std::string> Options(engine::Dropdown* d) {
        std::vector<std::string> out;
        for (const auto& o : d->options()) out.push_back(o.text);
        return out;
    }
};

// Follows one selection from the navigator's Start through a repeated pick, a switch, an object
// that is no tab, and back.
TEST_F(WidgetTest, TabsShareOneSelectionAndSwitchPagesInOrder) {
    const engine::Color normal{0.1f, 0.1f, 0.1f, 1.0f};
    const engine::Color selected{1.0f, 0.0f, 0.0f, 1.0f};
    // Built as a template and instantiated, so the navigator's creation sees its fields.
    GameObject* templ = Ui("Nav");
    for (const char* name : {"A", "B"}) {
        GameObject* tab = Ui(name, templ);
        tab->AddComponent<engine::Image>();
        auto* item = tab->AddComponent<TabItem>();
        item->NormalColor = normal;
        item->SelectedColor = selected;
        item->TabPage = Ui("Page", tab);
        tab->AddComponent<engine::Toggle>();
    }
    Ui("Bare", templ)->AddComponent<engine::Toggle>();  // no TabItem: skipped, not trusted
    auto* plan = templ->AddComponent<TabNavigator>();
    // Points into the template. The copy made below must point at its own first child instead,
    // which the check of CurrentSelect confirms.
    plan->FirstSelect = templ->transform()->GetChild(0)->gameObject();
    // The bare toggle is in the list too, so the navigator meets an entry without a TabItem while
    // it numbers the tabs.
    for (int i = 0; i < 3; ++i) {
        plan->_Selectable.emplace_back(templ->transform()->GetChild(i)->gameObject()->GetComponent<engine::Toggle>());
    }
    GameObject* nav = engine::Object::Instantiate(templ);
    std::vector<TabItem*> tabs{nav->transform()->GetChild(0)->gameObject()->GetComponent<TabItem>(),
                               nav->transform()->GetChild(1)->gameObject()->GetComponent<TabItem>()};
    GameObject* bare = nav->transform()->GetChild(2)->gameObject();
    // One frame lets Start run, which lights the first tab and hands out the indices.
    Frames(1);
    auto color = [](TabItem* t) { return t->GetComponent<engine::Image>()->color(); };
    EXPECT_EQ(TabNavigator::CurrentSelect.get(), tabs[0]->gameObject());
    EXPECT_EQ(color(tabs[0]), selected);
    EXPECT_EQ(color(tabs[1]), normal);
    EXPECT_EQ(tabs[1]->index, 1);

    // The second page is still open, since Start closes no pages. Closing it by hand shows that
    // the repeated selection leaves it closed and that OnSelect later opens it.
    tabs[1]->TabPage.get()->SetActive(false);
    TabNavigator::SetSelect(tabs[0]->gameObject());
    EXPECT_EQ(color(tabs[0]), selected) << "the selected tab again: nothing changes";
    EXPECT_FALSE(tabs[1]->TabPage.get()->activeSelf());

    // OnSelect ignores its event data, so an empty one will do.
    engine::BaseEventData data(nullptr);
    tabs[1]->OnSelect(data);
    EXPECT_EQ(color(tabs[0]), normal);
    EXPECT_FALSE(tabs[0]->TabPage.get()->activeSelf());
    EXPECT_EQ(color(tabs[1]), selected);
    EXPECT_TRUE(tabs[1]->TabPage.get()->activeSelf());

    // The bare toggle takes the slot although it cannot be lit; the second tab must still go dark.
    TabNavigator::SetSelect(bare);
    EXPECT_EQ(TabNavigator::CurrentSelect.get(), bare);
    EXPECT_EQ(color(tabs[1]), normal);
    // Coming back from an object without a TabItem, there is nothing to darken and the first tab
    // is lit again.
    TabNavigator::SetSelect(tabs[0]->gameObject());
    EXPECT_EQ(color(tabs[0]), selected);
}

// Checks the difference between the pending list and the dropdown's own options, then that a
// change of value reaches Lua.
TEST_F(WidgetTest, DropDownKeepsItsPendingListAndReportsPicks) {
    lua::LuaState L;
    GameObject* go = Ui("Drop");
    auto* dropdown = go->AddComponent<engine::Dropdown>();
    auto* helper = go->AddComponent<DropDownHelper>();
    // Clearing an empty list is allowed. Nothing reaches the dropdown until the next call applies
    // both texts.
    helper->AddOption("A", true, false);
    helper->AddOption("B", false, true);
    EXPECT_EQ(Options(dropdown), (std::vector<std::string>{"A", "B"}));
    // The pending list is now A, B, C, and all of it is appended behind the A and B already shown.
    helper->AddOption("C", false, true);
    EXPECT_EQ(Options(dropdown), (std::vector<std::string>{"A", "B", "A", "B", "C"}));
    // Clearing drops A, B and C from the pending list only: the five options in the dropdown stay,
    // and X becomes the sixth.
    helper->AddOption("X", true, true);
    EXPECT_EQ(Options(dropdown), (std::vector<std::string>{"A", "B", "A", "B", "C", "X"}));
    EXPECT_EQ(helper->PendingOptions, std::vector<std::string>{"X"});

    // AddOption worked before this frame because the helper finds its dropdown on demand; the
    // listener is added only now, in Start.
    Frames(1);
    helper->SetValue(2) ;  // no function yet: nothing to call
    EXPECT_EQ(helper->GetDropDownValue(), 2);
    // No pick has the index -1, so any other value shows that the function ran.
    L.DoString("picked = -1; function onPick(i) picked = i end");
    lua_getglobal(L.L(), "onPick");
    // Taken from the top of the Lua stack; the pop that follows restores the stack, so the helper
    // has to keep the function by itself.
    helper->OnOptionsChanged = lua::LuaFunction(L.L(), -1);
    lua_pop(L.L(), 1);
    // The value moves from 2 to 4, a real change. The function was set after Start, so this also
    // shows that the listener reads it at the time of the pick.
    helper->SetValue(4);
    lua_getglobal(L.L(), "picked");
    EXPECT_EQ(lua_tonumber(L.L(), -1), 4.0);
    lua_pop(L.L(), 1);

    auto* lonely = Ui("Lonely")->AddComponent<DropDownHelper>();
    lonely->AddOption("A", false, true);  // no dropdown: the list is kept, nothing else happens
    EXPECT_EQ(lonely->GetDropDownValue(), 0);
    lonely->SetValue(3);
}

// Traces the child order through Start and setContent, then the swap of the picture and the mark.
TEST_F(WidgetTest, ItemSlotOrdersItsChildrenAndToleratesAMissingMark) {
    GameObject* slot = Ui("Slot");
    // Background and mark begin under another parent with other names, so Start has to both move
    // and rename them.
    GameObject* loose = Ui("Loose");
    GameObject* bottom = Ui("bg", loose);
    GameObject* mark = Ui("m", loose);
    // A child already in the slot: after Start the order is Panel, Other, mark, which puts the
    // mark at index 2.
    Ui("Other", slot);
    auto* container = slot->AddComponent<UI_Item_Container>();
    container->BottomImage = bottom;
    container->TopMarkImage = mark;
    Frames(1);
    EXPECT_EQ(slot->transform()->GetChild(0)->gameObject(), bottom);
    EXPECT_EQ(bottom->name(), "Panel");
    EXPECT_EQ(slot->transform()->GetChild(2)->gameObject(), mark);
    EXPECT_EQ(mark->name(), "mark");
    EXPECT_FALSE(mark->activeSelf());

    GameObject* templ = Ui("Icon");
    templ->AddComponent<engine::Image>();
    // The copy goes in at index 1 and pushes Other to 2 and the mark to 3, so the mark is still
    // last.
    container->setContent(templ);
    GameObject* copy = slot->transform()->GetChild(1)->gameObject();
    EXPECT_EQ(copy->name(), "content");
    EXPECT_EQ(container->contentObject.get(), templ);

    auto texture = engine::Texture2D::Create(4, 4);
    auto sprite = engine::Sprite::Create(texture.get(), {0.0f, 0.0f, 4.0f, 4.0f}, {0.5f, 0.5f});
    GameObject* source = Ui("Source");
    source->AddComponent<engine::Image>()->SetSprite(sprite.get());
    container->changeContent(source);
    EXPECT_EQ(copy->GetComponent<engine::Image>()->sprite(), sprite.get());
    // A source without an Image must leave the earlier sprite in place, not clear it.
    container->changeContent(Ui("NoImage"));
    EXPECT_EQ(copy->GetComponent<engine::Image>()->sprite(), sprite.get());

    container->onChoosed();
    EXPECT_TRUE(mark->activeSelf());
    container->unChoosed();
    EXPECT_FALSE(mark->activeSelf());
    // The mark keeps its old name, so the search fails and it stays hidden as unChoosed left it.
    container->TopMarkName = "absent";
    container->onChoosed();  // no such child: nothing
    EXPECT_FALSE(mark->activeSelf());
}

// The object's name is the input here: which names become an id, and which clicks are heard.
TEST_F(WidgetTest, ServerRecordersParseDecimalNamesAndPlayTheirSound) {
    auto* audio = GameObject::Create("AudioMgr")->AddComponent<AudioManager>();
    std::vector<std::string> loaded;
    // Each sound asks this loader for its clip, so the length of the list counts the sounds
    // played.
    audio->clipLoader = [&](const std::string& path) {
        loaded.push_back(path);
        return engine::AudioClip::Create(path, 44100, 1, 44100);
    };
    // The id has to be 201, the one the server option plays; with another id the counts below
    // would not rise.
    ASSERT_TRUE(audio->LoadConfig(R"({"id":[201],"path":["click"],"volume":[1],"loop":[false]})"));
    // Any manager under this name goes first, so that the widget finds the one whose loader is
    // counted.
    AppFacade::Instance().RemoveManager("AudioMgr");
    AppFacade::Instance().AddManager("AudioMgr", audio);

    // A value none of the names would give, so the first case shows that a toggle that is off
    // stores nothing.
    UILoginServerOption::serverOptionId = 7;
    // Both numbers carry over from case to case. After "3" with the toggle on they are 1 and 3;
    // "s12" adds a sound and keeps 3, and so does "12x"; "-4" ends at 4 sounds and id -4.
    struct Case {
        const char* name;
        bool on;
        int sounds;
        int id;
    } cases[] = {{"3", false, 0, 7}, {"3", true, 1, 3}, {"s12", true, 2, 3}, {"12x", true, 3, 3}, {"-4", true, 4, -4}};
    for (const Case& c : cases) {
        GameObject* go = Ui(c.name);
        // Set without notice, so that only the direct call below can play or store anything.
        go->AddComponent<engine::Toggle>()->SetIsOnWithoutNotify(c.on);
        go->AddComponent<UILoginServerOption>()->OnServerOptionToggleClick();
        EXPECT_EQ(static_cast<int>(loaded.size()), c.sounds) << c.name;
        EXPECT_EQ(UILoginServerOption::serverOptionId, c.id) << c.name;
    }

    UIServerItem::serverItemId = 0;
    // Only the first name is a number. The word and the empty name that follow must both leave
    // 1001 standing.
    for (const char* name : {"1001", "name", ""}) {
        GameObject* go = Ui(name);
        go->AddComponent<engine::Toggle>();
        go->AddComponent<UIServerItem>()->OnToggleServerItemClick();
        EXPECT_EQ(UIServerItem::serverItemId, 1001) << name;
    }
    // The four sounds come from the four server options that were on.
    EXPECT_EQ(loaded.size(), 4u) << "the server item plays nothing";
}

TEST_F(WidgetTest, WorldTextSitsAtTheUiCameraCentreWithItsOffset) {
    GameObject* mainCam = GameObject::Create("Main");
    auto* cam = mainCam->AddComponent<engine::Camera>();
    // The tag is how Camera::main finds this camera.
    mainCam->SetTag("MainCamera");
    GameObject* uiCamObj = GameObject::Create("UICamera");
    auto* uiCam = uiCamObj->AddComponent<engine::Camera>();
    uiCam->SetOrthographic(true);
    // Away from the main camera, so a label placed with the wrong camera would miss x 100.
    uiCamObj->transform()->SetPosition({100.0f, 0.0f, 0.0f});
    GameObject* target = GameObject::Create("Target");
    // Straight ahead of the main camera, so it falls in the middle of the screen whatever the
    // window size or field of view.
    target->transform()->SetPosition({0.0f, 0.0f, 10.0f});
    (void)cam;

    GameObject* label = Ui("Label");
    auto* text = label->AddComponent<UI_WorldText_Update>();
    text->target = target;
    text->offset = {1.0f, 2.0f, 0.0f};
    // Start looks for the UI camera just once, so the camera has to exist before this frame.
    Frames(1);
    const engine::Vector3 p = label->transform()->position();
    // The screen's middle lies at the UI camera's x of 100, and the offset adds 1 to x and 2 to y.
    EXPECT_NEAR(p.x, 101.0f, 1e-3f);
    EXPECT_NEAR(p.y, 2.0f, 1e-3f);

    // Both cameras exist, so the missing target alone keeps this label in place.
    auto* orphan = Ui("Orphan")->AddComponent<UI_WorldText_Update>();
    orphan->transform()->SetPosition({5.0f, 5.0f, 5.0f});
    Frames(1);  // no target: stays
    EXPECT_EQ(orphan->transform()->position(), engine::Vector3(5.0f, 5.0f, 5.0f));
}

TEST_F(WidgetTest, LoadingPanelForwardsFramesAndHiderAndSpriteButton) {
    GameObject* hidden = Ui("Hidden");
    GameObject* host = Ui("Hider");
    host->AddComponent<DisableGo>()->m_Objects.emplace_back(hidden);
    // An empty list is valid and must get through Start without effect.
    Ui("EmptyHider")->AddComponent<DisableGo>();
    Frames(1);
    EXPECT_FALSE(hidden->activeSelf());

    auto texture = engine::Texture2D::Create(4, 4);
    // Separate sprites for the three states and the image itself, so comparing pointers tells
    // which one is shown.
    auto hi = engine::Sprite::Create(texture.get(), {0.0f, 0.0f, 4.0f, 4.0f}, {0.5f, 0.5f});
    auto down = engine::Sprite::Create(texture.get(), {0.0f, 0.0f, 2.0f, 2.0f}, {0.5f, 0.5f});
    auto off = engine::Sprite::Create(texture.get(), {0.0f, 0.0f, 1.0f, 1.0f}, {0.5f, 0.5f});
    auto own = engine::Sprite::Create(texture.get(), {0.0f, 0.0f, 3.0f, 3.0f}, {0.5f, 0.5f});
    GameObject* buttonObj = Ui("Button");
    // Built while inactive, so the extra images are in place before the button is enabled.
    buttonObj->SetActive(false);
    auto* button = buttonObj->AddComponent<SpriteButton>();
    // The button's own graphic does not change with this setting; the extra image must follow all
    // the same.
    button->SetTransition(engine::Selectable::Transition::None);
    auto* extra = Ui("Extra", buttonObj)->AddComponent<engine::Image>();
    extra->SetSprite(own.get());
    engine::SpriteState state;
    state.highlightedSprite = hi.get();
    state.pressedSprite = down.get();
    state.disabledSprite = off.get();
    // An entry without an image has to be skipped without ending the loop, or the second entry
    // would never change.
    button->_otherSprites.push_back({nullptr, state});
    button->_otherSprites.push_back({extra, state});
    buttonObj->SetActive(true);
    button->SetInteractable(false);
    EXPECT_EQ(extra->overrideSprite(), off.get());
    button->SetInteractable(true);
    // With the override gone, overrideSprite gives the image's own sprite.
    EXPECT_EQ(extra->overrideSprite(), own.get()) << "normal: the image's own sprite again";
}

// A template from a built bundle sets the button's own fields and the extra images with their
// sprites (assets of the bundle); a copy keeps them; the real pointer drives the states.
TEST_F(WidgetTest, SpriteButtonFromATemplateFollowsThePointer) {
    // Bundle files are given as bytes, so the JSON text is copied into a byte vector.
    const auto text = [](std::string_view t) { return std::vector<std::uint8_t>(t.begin(), t.end()); };
    // The four lists line up by position. Entry 0 has no image and no pressed sprite; entry 1 has
    // the child with id 5 and the sprites hi, down and off. The child takes no raycasts, so it
    // does not come between the pointer and the button.
    AssetBundleModule& loader = BuildBundles({
        {"bundles.json", text(R"({"bundles": [{"name": "buttons.orbit3d", "folder": "Buttons"}]})")},
        {"Buttons/hi.png", engine::testing::Png(4, 4)},
        {"Buttons/down.png", engine::testing::Png(2, 2)},
        {"Buttons/off.png", engine::testing::Png(1, 1)},
        {"Buttons/SpriteBtn.prefab.json", text(R"({"name": "SpriteBtn", "layer": 5,
            "transform": {"type": "RectTransform", "sizeDelta": [200, 100]},
            "components": [{"type": "Image", "id": 2},
                           {"type": "SpriteButton", "transition": 0, "targetGraphic": {"ref": 2},
                            "_otherSprites": [null, {"ref": 5}],
                            "_otherSprites.highlightedSprite": [{"asset": "hi"}, {"asset": "hi"}],
                            "_otherSprites.pressedSprite": [null, {"asset": "down"}],
                            "_otherSprites.disabledSprite": [{"asset": "off"}, {"asset": "off"}]}],
            "children": [{"name": "Extra", "id": 5, "layer": 5, "transform": {"type": "RectTransform"},
                          "components": [{"type": "Image", "raycastTarget": false}]}]})")},
    });
    UIManager::GetInst();
    Frames(1);
    std::shared_ptr<GameObject> held;
    loader.LoadPrefabAsync("SpriteBtn", [&](const Asset& a) { held = std::dynamic_pointer_cast<GameObject>(a); }, "");
    // Loading ends in a later frame. The limit of 20 makes a failed load end in the assertion
    // below, not in an endless wait.
    for (int i = 0; i < 20 && held == nullptr; ++i) Frames(1);
    GameObject* templ = held.get();
    ASSERT_NE(templ, nullptr);
    auto* loaded = templ->GetComponent<SpriteButton>();
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->_otherSprites.size(), 2u);
    // The transition field belongs to the engine's button; reading it here shows that SpriteButton
    // takes those settings too.
    EXPECT_EQ(loaded->transition(), engine::Selectable::Transition::None);
    EXPECT_EQ(loaded->targetGraphic(), templ->GetComponent<engine::Image>());
    // The null in the list still makes an entry, otherwise the child's image would slip to
    // position 0.
    EXPECT_EQ(loaded->_otherSprites[0].Image.get(), nullptr);
    ASSERT_NE(loaded->_otherSprites[1].State.pressedSprite.get(), nullptr) << "the bundle's sprite";
    EXPECT_EQ(loaded->_otherSprites[1].State.pressedSprite.get()->name(), "down");

    GameObject* go = engine::Object::Instantiate(templ, UIManager::GUIRoot()->transform(), false);
    auto* button = go->GetComponent<SpriteButton>();
    ASSERT_EQ(button->_otherSprites.size(), 2u);
    engine::Image* extra = go->transform()->GetChild(0)->gameObject()->GetComponent<engine::Image>();
    EXPECT_EQ(button->_otherSprites[1].Image.get(), extra) << "the copy points at its own child";
    // Unlike the child image, the sprite is an asset, so template and copy share it.
    EXPECT_EQ(button->_otherSprites[1].State.highlightedSprite.get(), loaded->_otherSprites[1].State.highlightedSprite.get());

    // The camera gives the button's place on screen, so the pointer lands on it whatever the
    // window size.
    const engine::Vector3 centre = UIManager::UICamera()->WorldToScreenPoint(go->transform()->position());
    engine::Input::InjectMouse({centre.x, centre.y});
    Frames(1);
    EXPECT_EQ(extra->overrideSprite(), loaded->_otherSprites[1].State.highlightedSprite.get()) << "highlighted";
    engine::Input::PressMouseButton(0);
    Frames(1);
    EXPECT_EQ(extra->overrideSprite(), loaded->_otherSprites[1].State.pressedSprite.get()) << "pressed";
    engine::Input::ReleaseMouseButton(0);
    // Released and moved off the button, since a pointer still over it would keep the highlight.
    engine::Input::InjectMouse({1.0f, 1.0f});
    Frames(2);
    // This image has no sprite of its own, so with the override cleared the result is null.
    EXPECT_EQ(extra->overrideSprite(), nullptr) << "normal: no override";
    button->SetInteractable(false);
    EXPECT_EQ(extra->overrideSprite(), loaded->_otherSprites[1].State.disabledSprite.get()) << "disabled";
}

// The debug readout's five lines about its close button, every frame; without its parts it stays quiet.
TEST_F(WidgetTest, TheReadoutDescribesItsButton) {
    GameObject* panel = Ui("Readout");
    // Away from the origin, so that world and local positions differ in the text.
    panel->transform()->SetPosition({100.0f, 0.0f, 0.0f});
    GameObject* close = Ui("Close", panel);
    auto* button = close->AddComponent<engine::Button>();
    // The panel's 100 plus 10.5 gives the world x of 110.5, while the local and anchored x stay
    // 10.5.
    static_cast<engine::RectTransform*>(close->transform())->SetAnchoredPosition({10.5f, -20.0f});
    auto* desc = Ui("Desc", panel)->AddComponent<engine::Text>();
    auto* readout = panel->AddComponent<UI_TestFull_Panel>();
    readout->Text_Desc = desc;
    readout->Button_Close = button;
    Frames(1);
    EXPECT_EQ(desc->text(), "name[Close]\np[110.5,-20,0]\nlp[10.5,-20,0]\nap[10.5,-20]\nsize[0]") << "no UI camera yet";
    // With neither text nor button, Update has to return before it reads a position.
    Ui("Quiet")->AddComponent<UI_TestFull_Panel>();
    Frames(1);
}

}  // namespace
