/*
 * Drives the UI controls through their setters and checks the stored values together with their
 * effect on meshes, anchors and events. Apart from the last test, which works on a bare object,
 * each test builds an overlay canvas, puts rects under it, adds a control and reads the results
 * back without stepping a frame. Recorded event lists show which changes notify listeners and
 * which stay silent. The closing tests copy a slider with its child and extend a button's state
 * transition in a subclass.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/MeshEffects.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/testing/TestSupport.h"

namespace engine {
namespace {

TEST(ImageTest, FillAmountClampsAndFilledMeshesFollowIt) {
    Canvas* canvas = uitest::MakeOverlayCanvas();
    RectTransform* rt = uitest::MakeRect("img", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 40});
    auto* image = rt->gameObject()->AddComponent<Image>();
    for (auto [in, out] : {std::pair{-0.5f, 0.0f}, {0.25f, 0.25f}, {7.0f, 1.0f}}) {
        image->SetFillAmount(in);
        EXPECT_FLOAT_EQ(image->fillAmount(), out);
    }
    auto tex = Texture2D::Create(64, 64);
    // The sprite covers the full width but half the height of the texture, so a horizontal fill of
    // 0.25 ends at u = 0.25.
    auto sprite = Sprite::Create(tex.get(), {0, 0, 64, 32}, {0.5f, 0.5f});
    image->SetSprite(sprite.get());
    image->SetType(Image::Type::Filled);
    image->SetFillMethod(Image::FillMethod::Horizontal);
    image->SetFillAmount(0.25f);
    const auto& v = image->mesh().vertices();
    ASSERT_EQ(v.size(), 4u);
    // The rect is 100 wide around a central pivot, so it runs from -50 to 50; a quarter filled
    // from the left ends at -50 + 25 = -25.
    EXPECT_FLOAT_EQ(v[0].position.x, -50.0f);
    EXPECT_FLOAT_EQ(v[2].position.x, -25.0f);
    EXPECT_FLOAT_EQ(v[2].uv0.x, 0.25f);
    image->SetFillOrigin(1);  // from the right
    // The same quarter filled from the right starts at 50 - 25 = 25. The mesh is fetched again
    // because the origin has changed since the last read.
    EXPECT_FLOAT_EQ(image->mesh().vertices()[0].position.x, 25.0f);

    // A quarter of a radial fill from the top, clockwise: a fan from the centre over the top-right.
    image->SetFillMethod(Image::FillMethod::Radial360);
    image->SetFillOrigin(2);
    // The pivot is the centre, so the top-right quarter is where x and y are both at least 0; the
    // small tolerance absorbs rounding in the radial cut.
    for (const auto& vert : image->mesh().vertices()) {
        EXPECT_GE(vert.position.x, -1e-4f);
        EXPECT_GE(vert.position.y, -1e-4f);
    }
    image->SetFillAmount(0.0f);
    EXPECT_EQ(image->mesh().currentVertCount(), 0);

    image->SetType(Image::Type::Simple);
    // Both anchors sit on one point, so sizeDelta is the size itself and takes the sprite's 64x32.
    image->SetNativeSize();
    EXPECT_EQ(rt->sizeDelta(), Vector2(64, 32));
    EXPECT_FLOAT_EQ(image->preferredWidth(), 64.0f);
}

TEST(MeshEffectTest, ShadowAndOutlineCopyTheMeshBeforeTheOriginal) {
    Canvas* canvas = uitest::MakeOverlayCanvas();
    RectTransform* rt = uitest::MakeRect("img", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10});
    auto* image = rt->gameObject()->AddComponent<Image>();
    auto* shadow = rt->gameObject()->AddComponent<Shadow>();
    const auto& v = image->mesh().vertices();
    ASSERT_EQ(v.size(), 12u);  // 6 shadow + 6 original (triangle stream)
    // The default shadow offset is one unit right and one down. Vertices 0 and 6 are the same
    // corner in the copy and in the original, so their difference is exactly that offset.
    EXPECT_FLOAT_EQ(v[0].position.x - v[6].position.x, 1.0f);
    EXPECT_FLOAT_EQ(v[0].position.y - v[6].position.y, -1.0f);
    EXPECT_EQ(v[0].color.a, 128);  // half of the opaque graphic
    // With the shadow disabled, only the outline adds geometry: four copies and the original, 5 *
    // 6 = 30 vertices. An active shadow would change that count.
    shadow->SetEnabled(false);
    rt->gameObject()->AddComponent<Outline>();
    EXPECT_EQ(image->mesh().currentVertCount(), 30);
}

TEST(SliderTest, ClampWholeNumbersEventsAndVisuals) {
    Canvas* canvas = uitest::MakeOverlayCanvas();
    RectTransform* rt = uitest::MakeRect("slider", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 20});
    RectTransform* area = uitest::MakeRect("fillArea", rt, {0, 0}, {1, 1}, {0, 0});
    RectTransform* fill = uitest::MakeRect("fill", area, {0, 0}, {1, 1}, {0, 0});
    auto* slider = rt->gameObject()->AddComponent<Slider>();
    slider->SetFillRect(fill);
    std::vector<float> events;
    // The listener is added before the range is set, so the exact list below also proves that
    // changing the range raises no event while the value stays at 0.
    slider->onValueChanged().AddListener([&](float v) { events.push_back(v); });
    slider->SetMinValue(0);
    slider->SetMaxValue(10);
    slider->SetValue(2.6f);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.26f);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.26f);
    // Switching to whole numbers rounds the current 2.6 to 3 at once, and that change notifies
    // like any other.
    slider->SetWholeNumbers(true);
    EXPECT_FLOAT_EQ(slider->value(), 3.0f);
    slider->SetValue(42);
    EXPECT_FLOAT_EQ(slider->value(), 10.0f);
    slider->SetValue(10);  // unchanged: no event
    slider->SetValueWithoutNotify(1);
    EXPECT_EQ(events, (std::vector<float>{2.6f, 3.0f, 10.0f}));
    slider->SetDirection(Slider::Direction::RightToLeft);
    // The silent change to 1 still counts here: its normalized value is 0.1, and from right to
    // left the fill spans 1 - 0.1 = 0.9 up to 1.
    EXPECT_FLOAT_EQ(fill->anchorMin().x, 0.9f);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 1.0f);
}

TEST(ScrollbarTest, StepsSizeAndHandleAnchors) {
    Canvas* canvas = uitest::MakeOverlayCanvas();
    RectTransform* rt = uitest::MakeRect("bar", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {20, 200});
    RectTransform* area = uitest::MakeRect("area", rt, {0, 0}, {1, 1}, {0, 0});
    RectTransform* handle = uitest::MakeRect("handle", area, {0, 0}, {1, 1}, {0, 0});
    auto* bar = rt->gameObject()->AddComponent<Scrollbar>();
    bar->SetHandleRect(handle);
    bar->SetDirection(Scrollbar::Direction::BottomToTop);
    bar->SetSize(1.5f);
    EXPECT_FLOAT_EQ(bar->size(), 1.0f);
    bar->SetSize(0.25f);
    bar->SetValue(0.5f);
    // The handle takes 0.25 of the track and leaves 0.75 to travel. At value 0.5 it starts at 0.75
    // * 0.5 = 0.375 and ends at 0.375 + 0.25 = 0.625.
    EXPECT_FLOAT_EQ(handle->anchorMin().y, 0.375f);
    EXPECT_FLOAT_EQ(handle->anchorMax().y, 0.625f);
    bar->SetNumberOfSteps(5);
    bar->SetValue(0.3f);
    // Five steps allow 0, 0.25, 0.5, 0.75 and 1, and 0.3 snaps to the nearest, 0.25.
    EXPECT_FLOAT_EQ(bar->value(), 0.25f);
    bar->SetNumberOfSteps(99);
    // The number of steps is capped at 11.
    EXPECT_EQ(bar->numberOfSteps(), 11);
}

TEST(ToggleGroupTest, OneOnAtATimeUnlessSwitchOffIsAllowed) {
    Canvas* canvas = uitest::MakeOverlayCanvas();
    auto* group = uitest::MakeRect("group", canvas->transform())->gameObject()->AddComponent<ToggleGroup>();
    Toggle* t[3];
    for (int i = 0; i < 3; ++i) {
        t[i] = uitest::MakeRect("t" + std::to_string(i), canvas->transform())->gameObject()->AddComponent<Toggle>();
        t[i]->SetGroup(group);
    }
    std::vector<bool> events;
    // Only the first toggle is watched. It gets true when set and false when the group turns it
    // off in favour of the second, so being switched off by the group notifies too.
    t[0]->onValueChanged().AddListener([&](bool on) { events.push_back(on); });
    t[0]->SetIsOn(true);
    t[1]->SetIsOn(true);
    EXPECT_FALSE(t[0]->isOn());
    EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{t[1]});
    t[1]->SetIsOn(false);  // the last one on stays on
    EXPECT_TRUE(t[1]->isOn());
    // From here on the group may be left with no toggle on, so the same call that was refused
    // above now works.
    group->SetAllowSwitchOff(true);
    t[1]->SetIsOn(false);
    EXPECT_FALSE(group->AnyTogglesOn());
    t[2]->SetIsOn(true);
    group->SetAllTogglesOff();
    EXPECT_FALSE(t[2]->isOn());
    EXPECT_EQ(events, (std::vector<bool>{true, false}));
}

TEST(InputFieldTest, LimitValidationCaretAndEndEdit) {
    Canvas* canvas = uitest::MakeOverlayCanvas();
    auto* field = uitest::MakeRect("field", canvas->transform())->gameObject()->AddComponent<InputField>();
    std::vector<std::string> changes, ends;
    field->onValueChanged().AddListener([&](std::string s) { changes.push_back(s); });
    field->onEndEdit().AddListener([&](std::string s) { ends.push_back(s); });
    field->SetCharacterLimit(4);
    // The limit counts UTF-16 units, 1 + 2 + 1 = 4, not bytes or visible characters, so "yz" is
    // cut off.
    field->SetText("a\xF0\x9F\x98\x80xyz");  // a surrogate pair counts two units: "a😀x"
    EXPECT_EQ(field->text(), "a\xF0\x9F\x98\x80x");
    field->SetCharacterLimit(2);  // the pair does not fit: it goes whole
    EXPECT_EQ(field->text(), "a");
    field->SetCharacterLimit(4);
    field->SetText("a\xF0\x9F\x98\x80x");

    field->ActivateInputField();
    EXPECT_TRUE(field->isFocused());
    // Activation puts the caret at the end, and its position is counted in the same units as the
    // limit.
    EXPECT_EQ(field->caretPosition(), 4);
    // Each event holds a key code and a typed character, with 0 for the one that is absent.
    // Backspace frees one unit, 'q' fills it again, and 'r' finds the field full.
    field->ProcessEvent({8, 0});  // backspace
    field->ProcessEvent({0, u'q'});
    field->ProcessEvent({0, u'r'});  // over the limit
    EXPECT_EQ(field->text(), "a\xF0\x9F\x98\x80q");
    field->SetOnValidateInput([](const std::string&, int, char16_t c) { return c == u'!' ? char16_t{0} : c; });
    field->ProcessEvent({278, 0});  // home
    field->ProcessEvent({127, 0});  // delete
    // After the delete the text holds three of four units, so there is room for '!'. It is missing
    // because the validator returned 0, which drops a character.
    field->ProcessEvent({0, u'!'});
    EXPECT_EQ(field->text(), "\xF0\x9F\x98\x80q");
    field->ProcessEvent({13, 0});  // return ends a single-line edit
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, std::vector<std::string>{"\xF0\x9F\x98\x80q"});

    field->SetOnValidateInput(nullptr);
    // A limit of 0 means no limit. With the validator removed, the content type does the
    // filtering: letters go, and a minus is kept only at the start.
    field->SetCharacterLimit(0);
    field->SetContentType(InputField::ContentType::IntegerNumber);
    field->SetText("-12a-3");
    EXPECT_EQ(field->text(), "-123");
    field->ActivateInputField();
    field->ProcessEvent({0, u'x'});
    field->ProcessEvent({27, 0});  // escape restores the text
    EXPECT_EQ(field->text(), "-123");
    EXPECT_TRUE(field->wasCanceled());
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// References inside the copied hierarchy must point at the copy's own objects. If the copy kept
// the original's fill rect, moving one slider would change the other's picture.
TEST(UIRegistrationTest, InstantiateCopiesFieldsAndRetargetsReferencesIntoTheCopy) {
    Canvas* canvas = uitest::MakeOverlayCanvas();
    RectTransform* rt = uitest::MakeRect("slider", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 20});
    RectTransform* fill = uitest::MakeRect("fill", rt, {0, 0}, {1, 1}, {0, 0});
    auto* slider = rt->gameObject()->AddComponent<Slider>();
    slider->SetFillRect(fill);
    slider->SetMaxValue(4);
    slider->SetWholeNumbers(true);
    slider->SetValue(3);

    GameObject* copy = Object::Instantiate(rt->gameObject(), canvas->transform());
    auto* copied = copy->GetComponent<Slider>();
    ASSERT_NE(copied, nullptr);
    EXPECT_FLOAT_EQ(copied->value(), 3.0f);
    EXPECT_TRUE(copied->wholeNumbers());
    EXPECT_EQ(copied->fillRect(), copy->transform()->Find("fill"));
    // The value 3 of 4 gives 0.75, and the copied fill shows it.
    EXPECT_FLOAT_EQ(copied->fillRect()->anchorMax().x, 0.75f);
    EXPECT_EQ(static_cast<RectTransform*>(copy->transform())->sizeDelta(), Vector2(200, 20));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A control that also shows its state on a part of its own, through the state hook.
class StatefulButton : public Button {
public:
    std::vector<SelectionState> shown;

protected:
    // The base runs first, so the sprite swap is already applied when the state is recorded.
    // Without that call the button would record states but no longer change its graphic.
    void DoStateTransition(SelectionState state, bool instant) override {
        Button::DoStateTransition(state, instant);
        shown.push_back(state);
    }
};

TEST(SelectableTest, SubclassesExtendTheStateTransition) {
    GameObject* go = GameObject::Create<RectTransform>("Stateful");
    auto* image = go->AddComponent<Image>();
    auto* button = go->AddComponent<StatefulButton>();
    button->SetTransition(Selectable::Transition::SpriteSwap);
    button->SetTargetGraphic(image);
    auto texture = Texture2D::Create(2, 2);
    auto sprite = Sprite::Create(texture.get(), {0, 0, 2, 2}, {0.5f, 0.5f});
    SpriteState states;
    states.disabledSprite = sprite.get();
    button->SetSpriteState(states);
    // The setup calls above may already have run transitions, so the record is emptied to leave
    // only what follows.
    button->shown.clear();
    button->SetInteractable(false);
    ASSERT_FALSE(button->shown.empty());
    EXPECT_EQ(button->shown.back(), Selectable::SelectionState::Disabled);
    EXPECT_EQ(image->overrideSprite(), sprite.get()) << "the base transition still runs";
    button->SetInteractable(true);
    EXPECT_EQ(button->shown.back(), Selectable::SelectionState::Normal);
    go->SetActive(false);
    // The count is taken after deactivation, so a transition caused by deactivating itself would
    // not be mistaken for one from SetInteractable.
    const std::size_t before = button->shown.size();
    button->SetInteractable(false);
    EXPECT_EQ(button->shown.size(), before) << "not while inactive";
    Object::DestroyImmediate(go);
}

}  // namespace
}  // namespace engine
