/*
 * Carries out what the panel controls do when the engine starts them, updates them or reports a
 * click, and tells the component registry how templates fill their fields. A tab's selection goes
 * through TabNavigator, which darkens the old tab before it lights the new one. That selection and
 * the two server ids are static, so they are shared across panels and outlast the objects that set
 * them. RegisterWidgetComponents ties type and field names to members, and the strings there must
 * match what templates contain.
 */
#include "ui/core/UIWidgets.h"

#include <charconv>

#include "base/Format.h"
#include "core/LuaValue.h"
#include "core/Util.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIRegistration.h"
#include "fx/AudioManager.h"
#include "fx/AudioServices.h"
#include "resources/PanelManager.h"

namespace {

// The whole name as a decimal 32-bit number.
std::optional<std::int32_t> ParseDecimal(const std::string& text) {
    // from_chars takes a minus sign but no plus sign or leading space, and reports overflow in ec.
    // So "-4" gives -4, while "+4", " 4" and "2147483648" give nothing.
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Success alone is not enough, because from_chars stops at the first character it cannot use:
    // "12x" yields 12 with ptr on the x, and only the comparison with end refuses it.
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

using engine::ComponentRegistry;

// One sprite of every extra image's state, in entry order. Templates name sprites as assets only in
// a field of their own, so each of the three states has its list beside the list of images;
// whichever field comes first makes the entries.
template <engine::Ref<engine::Sprite> engine::SpriteState::*Member>
void OtherSpriteList(ComponentRegistry::Builder<SpriteButton>& b, const char* name) {
    b.Property(
        name,
        [](const SpriteButton& button) {
            // One element goes out per entry, empty sprites included, so that position i means the
            // same entry in this list and in the list of images.
            std::vector<engine::Ref<engine::Sprite>> out;
            for (const ButtonState& e : button._otherSprites) out.push_back(e.State.*Member);
            return out;
        },
        [](SpriteButton& button, const std::vector<engine::Ref<engine::Sprite>>& sprites) {
            // The list only grows here. With two entries made by the images, a list of one sprite
            // changes entry 0 and leaves entry 1 as it was; shrinking would drop images that
            // another field had already set.
            if (button._otherSprites.size() < sprites.size()) button._otherSprites.resize(sprites.size());
            for (std::size_t i = 0; i < sprites.size(); ++i) button._otherSprites[i].State.*Member = sprites[i];
        });
}

}  // namespace

// ---- tabs

void TabItem::Tint(const engine::Color& c) {
    if (auto* image = GetComponent<engine::Image>()) image->SetColor(c);
}

// The navigator's Start lights the first tab over this tint. The page is not touched here, so it
// keeps the active state it was made with.
void TabItem::Awake() { Tint(NormalColor); }

// Does not record the selection. Calling it past TabNavigator::SetSelect would leave the earlier
// tab lit and its page open.
void TabItem::BeSelect() {
    Tint(SelectedColor);
    if (engine::GameObject* page = TabPage.get()) page->SetActive(true);
}

void TabItem::DeSelect() {
    Tint(NormalColor);
    if (engine::GameObject* page = TabPage.get()) page->SetActive(false);
}

// Goes through the navigator and not straight to BeSelect, so that the tab selected before is
// darkened and its page closed.
void TabItem::OnSelect(engine::BaseEventData&) { TabNavigator::SetSelect(gameObject()); }

namespace {
TabItem* TabOf(engine::GameObject* obj) { return obj != nullptr ? obj->GetComponent<TabItem>() : nullptr; }
}  // namespace

void TabNavigator::Start() {
    // The slot is written directly, without SetSelect. The tab it held before is not deselected,
    // and the first tab is lit even if the slot already held it.
    CurrentSelect = FirstSelect;
    // Tabs without a TabItem are skipped rather than trusted.
    if (TabItem* first = TabOf(FirstSelect.get())) first->BeSelect();
    // The index is the position in _Selectable, with skipped entries counted: for a tab, a bare
    // toggle and another tab, the last one gets 2.
    for (std::size_t i = 0; i < _Selectable.size(); ++i) {
        engine::Selectable* s = _Selectable[i].get();
        if (TabItem* tab = TabOf(s != nullptr ? s->gameObject() : nullptr)) tab->index = static_cast<std::int32_t>(i);
    }
}

void TabNavigator::SetSelect(engine::GameObject* obj) {
    // Selecting the current tab again must not close and reopen its page.
    if (obj == CurrentSelect.get()) return;
    // The old tab goes first, so if both tabs name the same page, the later activation wins and
    // the page stays open.
    DeSelectObject(CurrentSelect.get());
    CurrentSelect = obj;
    // An object without a TabItem, or null, still takes the slot; the old tab is then dark and no
    // new one is lit.
    if (TabItem* tab = TabOf(obj)) tab->BeSelect();
}

// Leaves CurrentSelect alone; moving the slot is SetSelect's part.
void TabNavigator::DeSelectObject(engine::GameObject* obj) {
    if (TabItem* tab = TabOf(obj)) tab->DeSelect();
}

// ---- drop-down

engine::Dropdown* DropDownHelper::Control() {
    // Found on first use and not in Start, because scripts may add options before Start has run.
    // While no dropdown is there, each call looks again.
    if (m_Dropdown.get() == nullptr) m_Dropdown = GetComponent<engine::Dropdown>();
    return m_Dropdown.get();
}

void DropDownHelper::Start() {
    engine::Dropdown* dropdown = Control();
    if (dropdown == nullptr) return;
    engine::Ref<DropDownHelper> self(this);
    // The function is read when a pick arrives, so scripts may set or replace OnOptionsChanged
    // after Start. The index goes out as a double, the form of a Lua number.
    dropdown->onValueChanged().AddListener([self](int index) {
        DropDownHelper* helper = self.get();
        if (helper != nullptr && helper->OnOptionsChanged) {
            AppFramework::CallLuaFunction(helper->OnOptionsChanged, {static_cast<double>(index)});
        }
    });
}

// The pending list is kept after it is applied, and applying appends all of it. With A and B
// applied, adding C with apply leaves A, B, A, B, C in the dropdown. clearFirst empties only the
// pending list, not the options already shown.
void DropDownHelper::AddOption(const std::string& text, bool clearFirst, bool apply) {
    if (clearFirst && !PendingOptions.empty()) PendingOptions.clear();
    PendingOptions.push_back(text);
    if (!apply) return;
    if (engine::Dropdown* dropdown = Control()) dropdown->AddOptions(PendingOptions);
}

std::int32_t DropDownHelper::GetDropDownValue() {
    engine::Dropdown* dropdown = Control();
    // Without a dropdown the answer is 0, which is also the index of the first option.
    return dropdown != nullptr ? dropdown->value() : 0;
}

// After Start, a change made here reaches OnOptionsChanged just as a user's pick does.
void DropDownHelper::SetValue(std::int32_t index) {
    if (engine::Dropdown* dropdown = Control()) dropdown->SetValue(index);
}

// ---- item slot

void UI_Item_Container::Start() {
    // Background to the front of the child list and mark to its end, whatever the slot held
    // before: a slot with one child ends as background, child, mark. The scale is set after the
    // new parent, so it ends at 1 whatever the move did to it.
    if (engine::GameObject* bottom = BottomImage.get()) {
        bottom->SetName(BottomImageName);
        bottom->transform()->SetParent(transform(), true);
        bottom->transform()->SetAsFirstSibling();
        bottom->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    }
    if (engine::GameObject* mark = TopMarkImage.get()) {
        // ShowMark searches for this name under the slot, so the mark must be renamed and moved
        // here before it can be shown.
        mark->SetName(TopMarkName);
        mark->SetActive(false);
        mark->transform()->SetParent(transform(), true);
        mark->transform()->SetAsLastSibling();
        mark->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    }
}

void UI_Item_Container::setContent(engine::GameObject* templ) {
    // Keeps the template, not the copy placed in the slot. Null clears this reference and leaves
    // the slot's children as they are.
    contentObject = templ;
    if (templ == nullptr) return;
    engine::GameObject* copy = engine::Object::Instantiate(templ);
    copy->SetName(contentName);
    copy->transform()->SetParent(transform(), true);
    // Just above the background, and the index at which changeContent looks for the content.
    copy->transform()->SetSiblingIndex(1);
    copy->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
}

void UI_Item_Container::changeContent(engine::GameObject* source) {
    // With fewer than two children there is nothing at index 1 to change.
    if (source == nullptr || transform()->childCount() < 2) return;
    auto* from = source->GetComponent<engine::Image>();
    auto* to = transform()->GetChild(1)->gameObject()->GetComponent<engine::Image>();
    if (from != nullptr && to != nullptr) to->SetSprite(from->sprite());
}

// Looks the mark up by its current name on each call and does not use TopMarkImage, so changing
// TopMarkName after Start makes the mark unreachable.
void UI_Item_Container::ShowMark(bool show) {
    // A slot whose template lacks the mark has nothing to show.
    if (engine::Transform* mark = transform()->Find(TopMarkName)) mark->gameObject()->SetActive(show);
}

void UI_Item_Container::onChoosed() { ShowMark(true); }
void UI_Item_Container::unChoosed() { ShowMark(false); }

// ---- server list

void UILoginServerOption::Awake() {
    // The string is what a click has to carry to reach the method, so it must match the one in the
    // panel's template.
    RegisterMessage("OnServerOptionToggleClick", std::function<void()>([this] { OnServerOptionToggleClick(); }));
}

void UIServerItem::Awake() {
    RegisterMessage("OnToggleServerItemClick", std::function<void()>([this] { OnToggleServerItemClick(); }));
}

void UILoginServerOption::OnServerOptionToggleClick() {
    auto* toggle = GetComponent<engine::Toggle>();
    // A toggle that is off neither plays the sound nor replaces the stored group.
    if (toggle == nullptr || !toggle->isOn()) return;
    // Played before the name is read, so a toggle named "s12" is heard but leaves the id alone. A
    // missing audio manager costs only the sound.
    if (AudioManager* audio = FindAudioManager()) audio->Play(AppFramework::SoundType::SE, 201);
    if (const auto id = ParseDecimal(gameObject()->name())) serverOptionId = *id;
}

// Asks for no toggle state and plays nothing; the name alone decides.
void UIServerItem::OnToggleServerItemClick() {
    // A name that is not decimal keeps the last id rather than inventing one.
    if (const auto id = ParseDecimal(gameObject()->name())) serverItemId = *id;
}

// ---- world text

void UI_WorldText_Update::Start() {
    // Looked up once. If no such object exists at this moment, m_UICamera stays empty and
    // LateUpdate leaves the label where it is.
    if (engine::GameObject* cam = engine::GameObject::Find("UICamera")) m_UICamera = cam->GetComponent<engine::Camera>();
}

void UI_WorldText_Update::LateUpdate() {
    engine::GameObject* followed = target.get();
    engine::Camera* uiCamera = m_UICamera.get();
    engine::Camera* mainCamera = engine::Camera::main();
    if (followed == nullptr || uiCamera == nullptr || mainCamera == nullptr) return;
    // The main camera turns the target's place into a screen point, and the UI camera turns that
    // point, depth included, back into its own world. The offset is added last, so it counts in
    // world units and not pixels.
    const engine::Vector3 screen = mainCamera->WorldToScreenPoint(followed->transform()->position());
    transform()->SetPosition(uiCamera->ScreenToWorldPoint(screen) + offset);
}

// ---- Lua-driven panel

void UI_Loading_Update::Update() { AppFramework::Util::CallMethod(gameObject()->name(), "Update"); }
// The table is found by the object's name at the time of the call, so renaming the object sends
// its calls to another table.
void UI_Loading_Update::OnDisable() { AppFramework::Util::CallMethod(gameObject()->name(), "Close"); }

// ---- hider

void DisableGo::Start() {
    // Done once: an object activated again later stays visible.
    for (const auto& ref : m_Objects) {
        if (engine::GameObject* go = ref.get()) go->SetActive(false);
    }
}

// ---- readout

void UI_TestFull_Panel::Update() {
    engine::Text* desc = Text_Desc.get();
    engine::Button* close = Button_Close.get();
    if (desc == nullptr || close == nullptr) return;
    const engine::Vector3 p = close->transform()->position();
    const engine::Vector3 lp = close->transform()->localPosition();
    const engine::Vector2 ap = close->rectTransform()->anchoredPosition();
    // The camera comes from PanelManager, not from this component's UI_Camera field. Without one
    // the readout is still written, with size 0.
    engine::Camera* cam = AppFramework::PanelManager::UICamera();
    const float size = cam != nullptr ? cam->orthographicSize() : 0.0f;
    desc->SetText(base::Format("name[{0}]\np[{1},{2},{3}]\nlp[{4},{5},{6}]\nap[{7},{8}]\nsize[{9}]",
                               close->gameObject()->name(), p.x, p.y, p.z, lp.x, lp.y, lp.z, ap.x, ap.y, size));
}

// ---- state-following button

void SpriteButton::DoStateTransition(SelectionState state, bool instant) {
    // The base call handles the button's own graphic. The extra images follow the state even when
    // the button's transition is None.
    engine::Button::DoStateTransition(state, instant);
    for (ButtonState& entry : _otherSprites) {
        engine::Image* image = entry.Image.get();
        if (image == nullptr) continue;
        switch (state) {
            // A state without a sprite passes null, which shows the image's own sprite, as in the
            // normal state.
            case SelectionState::Highlighted: image->SetOverrideSprite(entry.State.highlightedSprite.get()); break;
            case SelectionState::Pressed: image->SetOverrideSprite(entry.State.pressedSprite.get()); break;
            case SelectionState::Disabled: image->SetOverrideSprite(entry.State.disabledSprite.get()); break;
            default: image->SetOverrideSprite(nullptr); break;
        }
    }
}

namespace ui {

void RegisterWidgetComponents() {
    ComponentRegistry::Register<TabItem>("TabItem")
        .Field("NormalColor", &TabItem::NormalColor)
        .Field("SelectedColor", &TabItem::SelectedColor)
        .Field("index", &TabItem::index)
        .Field("TabPage", &TabItem::TabPage);
    ComponentRegistry::Register<TabNavigator>("TabNavigator")
        .Field("_Selectable", &TabNavigator::_Selectable)
        .Field("FirstSelect", &TabNavigator::FirstSelect);
    ComponentRegistry::Register<DropDownHelper>("DropDownHelper").Field("PendingOptions", &DropDownHelper::PendingOptions);
    ComponentRegistry::Register<UI_Item_Container>("UI_Item_Container")
        .Field("BottomImage", &UI_Item_Container::BottomImage)
        .Field("TopMarkImage", &UI_Item_Container::TopMarkImage)
        .Field("BottomImageName", &UI_Item_Container::BottomImageName)
        .Field("TopMarkName", &UI_Item_Container::TopMarkName)
        .Field("contentName", &UI_Item_Container::contentName);
    ComponentRegistry::Register<UILoginServerOption>("UILoginServerOption");
    ComponentRegistry::Register<UIServerItem>("UIServerItem");
    ComponentRegistry::Register<UI_WorldText_Update>("UI_WorldText_Update")
        .Field("target", &UI_WorldText_Update::target)
        .Field("offset", &UI_WorldText_Update::offset);
    ComponentRegistry::Register<UI_Loading_Update>("UI_Loading_Update");
    ComponentRegistry::Register<DisableGo>("DisableGo").Field("m_Objects", &DisableGo::m_Objects);
    ComponentRegistry::Register<HighLightHelper>("HighLightHelper").Field("highlight_obj", &HighLightHelper::highlight_obj);
    ComponentRegistry::Register<BackPackItemSaleSelect>("BackPackItemSaleSelect");
    ComponentRegistry::Register<UI_TestFull_Panel>("UI_TestFull_Panel")
        .Field("Text_Desc", &UI_TestFull_Panel::Text_Desc)
        .Field("Button_Close", &UI_TestFull_Panel::Button_Close)
        .Field("Text_Close", &UI_TestFull_Panel::Text_Close)
        .Field("UI_Camera", &UI_TestFull_Panel::UI_Camera)
        .Field("Text_Change", &UI_TestFull_Panel::Text_Change);
    // The engine button's settings, then the extra images.
    engine::RegisterUIComponents();
    // Naming engine::Button as the base lets a template set the button's own fields, such as
    // transition and targetGraphic, on a SpriteButton.
    auto button = ComponentRegistry::Register<SpriteButton, engine::Button>("SpriteButton");
    button.Property(
            "_otherSprites",
            [](const SpriteButton& b) {
                std::vector<engine::Ref<engine::Image>> images;
                for (const ButtonState& e : b._otherSprites) images.push_back(e.Image);
                return images;
            },
            [](SpriteButton& b, const std::vector<engine::Ref<engine::Image>>& images) {
                // Grows but never shrinks, like the sprite lists, because those may have made the
                // entries first.
                if (b._otherSprites.size() < images.size()) b._otherSprites.resize(images.size());
                for (std::size_t i = 0; i < images.size(); ++i) b._otherSprites[i].Image = images[i];
            });
    // The dotted strings are whole field names, not paths. The second element of
    // "_otherSprites.pressedSprite" becomes the pressed sprite of entry 1.
    OtherSpriteList<&engine::SpriteState::highlightedSprite>(button, "_otherSprites.highlightedSprite");
    OtherSpriteList<&engine::SpriteState::pressedSprite>(button, "_otherSprites.pressedSprite");
    OtherSpriteList<&engine::SpriteState::disabledSprite>(button, "_otherSprites.disabledSprite");
}

}  // namespace ui
