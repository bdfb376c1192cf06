/*
 * Builds small UI objects, steps the runtime so that Awake and Start run, and then calls the
 * handlers directly with made-up event data. No input system takes part, so the results depend
 * only on the components and on the time stepped. Expected states are chosen to differ from the
 * starting ones, which shows that the component made the change.
 */
#include "runtime/tweens/PointerTweens.h"

#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"
#include "engine/ui/EventData.h"
#include "runtime/tweens/ValueTweens.h"

namespace uTools {
namespace {

using engine::GameObject;
using engine::Vector3;

// Ten frames at the default step make 0.5 s. The first frame after a component is added also runs
// its Start.
void Frames(int n, float dt = 0.05f) {
    for (int i = 0; i < n; ++i) engine::Runtime::Instance().Step(dt);
}

TEST(PlayTweenTest, ReversePlaysOnlyItsGroup) {
    GameObject* go = GameObject::Create<engine::RectTransform>("b");
    auto* mine = uTweenFloat::Begin(go, 0, 1, 1, 0);
    auto* other = go->AddComponent<uTweenFloat>();
    other->tweenGroup = 3;
    // Disabled beforehand, so that a Play which ignored the group would show up as the tween being
    // enabled again.
    other->SetEnabled(false);
    auto* play = go->AddComponent<uPlayTween>();
    play->playDirection = Direction::Reverse;
    play->trigger = Trigger::OnPointerDown;
    // These frames also run uPlayTween::Start, so both tweens have to be on the object before
    // this.
    Frames(10);  // mine runs forward half way
    const float before = mine->tweenFactor();
    engine::PointerEventData data;
    play->OnPointerClick(data);  // not the trigger
    EXPECT_EQ(mine->direction(), Direction::Forward);
    play->OnPointerDown(data);
    EXPECT_EQ(mine->direction(), Direction::Reverse);
    // No frame lies between the event and this check, so Play itself must already have moved the
    // factor back.
    EXPECT_LT(mine->tweenFactor(), before);
    EXPECT_FALSE(other->enabled());
}

// The rest scale of 0.5 differs from the default of one, which proves that it was read from the
// object. One frame covers 0.05 s of the 0.2 s tween, so the scale is caught on its way to 1.1.
// The last ten frames outlast the tween, and it must land exactly on the rest scale.
TEST(ButtonScaleTest, EnterDownUpEndsAtRest) {
    GameObject* go = GameObject::Create<engine::RectTransform>("btn");
    go->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
    auto* bs = go->AddComponent<uButtonScale>();
    Frames(1);
    engine::PointerEventData data;
    bs->OnPointerEnter(data);
    Frames(1);
    const float mid = go->transform()->localScale().x;
    EXPECT_GT(mid, 0.5f);
    EXPECT_LT(mid, 1.1f);
    bs->OnPointerDown(data);
    EXPECT_FLOAT_EQ(go->GetComponent<uTweenScale>()->from().x, mid);  // from where it is now
    bs->OnPointerUp(data);
    Frames(10);
    EXPECT_EQ(go->transform()->localScale(), Vector3(0.5f, 0.5f, 0.5f));
}

// With three colours, 0.25 lies halfway between red and green, hence (0.5, 0.5, 0). The values 1
// and 0 must hit the end colours without reading past the list.
TEST(SliderColorsTest, RampAndMissingSlider) {
    GameObject* go = GameObject::Create<engine::RectTransform>("s");
    auto* slider = go->AddComponent<engine::Slider>();
    auto* img = go->AddComponent<engine::Image>();
    auto* sc = go->AddComponent<uSliderColors>();
    sc->target = img;
    sc->colors = {engine::Color::red(), engine::Color::green(), engine::Color::blue()};
    Frames(1);
    struct Case { float v; engine::Color c; };
    for (const Case c : {Case{0.25f, {0.5f, 0.5f, 0, 1}}, Case{1.0f, engine::Color::blue()}, Case{0.0f, engine::Color::red()}}) {
        slider->SetValue(c.v);
        EXPECT_NEAR(img->color().r, c.c.r, 1e-5f);
        EXPECT_NEAR(img->color().g, c.c.g, 1e-5f);
        EXPECT_NEAR(img->color().b, c.c.b, 1e-5f);
    }
    // Has to exist before the frame below, because the error is logged from Start.
    engine::LogCapture logs;
    GameObject::Create<engine::RectTransform>("lone")->AddComponent<uSliderColors>();
    Frames(1);
    EXPECT_TRUE(logs.Contains(engine::LogType::Error, " 'uSliderColors' can't find 'Slider'."));
}

// The objects begin in the opposite state, a shown and b hidden, so the first checks hold only if
// Start applied the toggle's off state. After SetIsOn(true) no frame is stepped: the listener must
// switch both lists at once.
TEST(ToggleActiveObjectsTest, StartsFromTheToggleState) {
    GameObject* go = GameObject::Create<engine::RectTransform>("t");
    auto* toggle = go->AddComponent<engine::Toggle>();
    toggle->SetIsOn(false);
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    b->SetActive(false);
    auto* tao = go->AddComponent<ToggleActiveObjects>();
    tao->actives = {a};
    tao->inactives = {b};
    Frames(1);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_TRUE(b->activeSelf());
    toggle->SetIsOn(true);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
}

// No frame is stepped, so the first OnDrag has to find the target itself. The second shows that
// deltas add to the current position.
TEST(DragObjectTest, MovesByThePointerDelta) {
    GameObject* go = GameObject::Create<engine::RectTransform>("d");
    auto* drag = go->AddComponent<uDragObject>();
    engine::PointerEventData data;
    data.delta = {3, -2};
    drag->OnDrag(data);
    drag->OnDrag(data);
    EXPECT_EQ(go->transform()->localPosition(), Vector3(6, -4, 0));
}

}  // namespace
}  // namespace uTools
