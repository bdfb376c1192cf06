/*
 * Checks what the value tweens write by starting one with Begin, calling Sample with a chosen
 * factor and reading the result back. Sampling by hand keeps the clock out of the results; the
 * engine's Runtime is stepped just where Start or the finish notification matters. A table covers
 * the plain cases, and the other tests take overshoot, zero duration, the canvas group, word
 * length and missing targets.
 */
#include "runtime/tweens/ValueTweens.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"

namespace uTools {
namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

// The transform made here is a RectTransform, which the static casts in the rows rely on and
// without which uTweenPosition writes nothing.
GameObject* UiObject(const char* name) { return GameObject::Create<RectTransform>(name); }

// One row per value tween: start it on a fresh object, sample a factor, read back what it wrote.
struct Row {
    const char* name;
    float factor;
    // Adds the components the tween needs before starting it, and returns the base type so that
    // one loop serves every row.
    std::function<uTweener*(GameObject*)> begin;
    // Reads the component that was written; the float and vector3 rows read the tween itself,
    // since their value stays there.
    std::function<float(GameObject*)> read;
    // No row sets an easing, so this is from + (to - from) * factor: the layout row gives 0 + 40 *
    // 0.5 = 20.
    float expected;
};

TEST(ValueTweensTest, EachClassWritesItsProperty) {
    // In the vector3, anchored position and rect size rows the axes end on different numbers, so a
    // mixed-up axis fails: anchored x would be 5 where y is 10.
    const std::vector<Row> rows = {
        {"alpha on graphics", 0.25f,
         [](GameObject* go) { go->AddComponent<engine::Image>(); return uTweenAlpha::Begin(go, 1, 0, 1, 0); },
         [](GameObject* go) { return go->GetComponent<engine::Image>()->color().a; }, 0.75f},
        {"float", 0.5f, [](GameObject* go) { return uTweenFloat::Begin(go, 2, 4, 1, 0); },
         [](GameObject* go) { return go->GetComponent<uTweenFloat>()->value(); }, 3.0f},
        {"colour", 0.5f,
         [](GameObject* go) {
             go->AddComponent<engine::Image>();
             return uTweenColor::Begin(go, engine::Color::black(), engine::Color::white(), 1, 0);
         },
         [](GameObject* go) { return go->GetComponent<engine::Image>()->color().g; }, 0.5f},
        {"vector3", 0.5f, [](GameObject* go) { return uTweenVector3::Begin(go, {0, 0, 0}, {2, 4, 6}, 1, 0); },
         [](GameObject* go) { return go->GetComponent<uTweenVector3>()->value().z; }, 3.0f},
        {"anchored position", 0.5f, [](GameObject* go) { return uTweenPosition::Begin(go, {0, 0, 5}, {10, 20, 5}, 1, 0); },
         [](GameObject* go) { return static_cast<RectTransform*>(go->transform())->anchoredPosition().y; }, 10.0f},
        {"local position", 0.5f, [](GameObject* go) { return uTweenLocalPosition::Begin(go, {0, 0, 0}, {0, 8, 0}, 1, 0); },
         [](GameObject* go) { return go->transform()->localPosition().y; }, 4.0f},
        {"world position", 1.0f, [](GameObject* go) { return uTweenWorldPosition::Begin(go, {0, 0, 0}, {0, 0, 9}, 1, 0); },
         [](GameObject* go) { return go->transform()->position().z; }, 9.0f},
        {"rotation", 0.5f, [](GameObject* go) { return uTweenRotation::Begin(go, {0, 0, 0}, {0, 0, 90}, 1, 0); },
         [](GameObject* go) { return go->transform()->localEulerAngles().z; }, 45.0f},
        {"scale", 0.5f, [](GameObject* go) { return uTweenScale::Begin(go, {1, 1, 1}, {3, 3, 3}, 1, 0); },
         [](GameObject* go) { return go->transform()->localScale().x; }, 2.0f},
        {"rect size", 0.5f,
         [](GameObject* go) { return uTweenRect::Begin(static_cast<RectTransform*>(go->transform()), {0, 0}, {100, 50}, 1, 0); },
         [](GameObject* go) { return static_cast<RectTransform*>(go->transform())->sizeDelta().y; }, 25.0f},
        {"image fill", 0.5f,
         [](GameObject* go) {
             auto* img = go->AddComponent<engine::Image>();
             // Set before the tween is sampled, so this row does not cause the image type warning.
             img->SetType(engine::Image::Type::Filled);
             return uTweenImage::Begin(img, 0, 0.5f, 1, 0);
         },
         [](GameObject* go) { return go->GetComponent<engine::Image>()->fillAmount(); }, 0.25f},
        {"layout element", 0.5f,
         [](GameObject* go) {
             go->AddComponent<engine::LayoutElement>();
             auto* tw = uTweenLayoutElement::Begin(go, 0, 40, 1, 0);
             // Chosen before the sample; with the default PreferredHeight the minimum width would
             // not be written.
             tw->tweenType = uTweenLayoutElement::Element::MinWidth;
             return tw;
         },
         [](GameObject* go) { return go->GetComponent<engine::LayoutElement>()->minWidth(); }, 20.0f},
        {"text number", 0.25f,
         [](GameObject* go) { return uTweenText::Begin(go->AddComponent<engine::Text>(), 0, 10, 1, 0); },
         [](GameObject* go) { return std::stof(go->GetComponent<engine::Text>()->text()); }, 2.0f},  // 2.5 to even
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        GameObject* go = UiObject(r.name);
        uTweener* tw = r.begin(go);
        // Leaves the whole test on a null tween, so the rows after it are not run either.
        ASSERT_NE(tw, nullptr);
        // Goes straight to easing and writing, so neither the delay nor elapsed time plays a part.
        tw->Sample(r.factor, false);
        EXPECT_NEAR(r.read(go), r.expected, 1e-4f);
    }
}

// easeOutBack runs past 1 before it settles, so at 0.8 the blend lies beyond its end point; alpha
// is written like that, while a colour channel has to stay in range.
TEST(ValueTweensTest, AlphaOvershootsWhileColourStaysInRange) {
    GameObject* go = UiObject("a");
    auto* img = go->AddComponent<engine::Image>();
    auto* alpha = uTweenAlpha::Begin(go, 0, 1, 1, 0);
    alpha->SetMethod(EaseType::easeOutBack);
    alpha->Sample(0.8f, false);
    EXPECT_GT(img->color().a, 1.0f);
    auto* colour = uTweenColor::Begin(go, engine::Color::black(), engine::Color::white(), 1, 0);
    colour->SetMethod(EaseType::easeOutBack);
    colour->Sample(0.8f, false);
    EXPECT_LE(img->color().r, 1.0f);
}

TEST(ValueTweensTest, ZeroDurationJumpsToTheEndWithoutNotifications) {
    GameObject* go = UiObject("a");
    auto* img = go->AddComponent<engine::Image>();
    int finishes = 0;
    auto* tw = uTweenAlpha::Begin(go, 1, 0, 0, 0);
    // Added after Begin has already jumped to the end, so only the step below could call it. The
    // disabled tween has left the Update list and takes no step.
    tw->AddOnFinished(uTweener::Callback::From([&] { ++finishes; }));
    // Read before any step, so the end value must have come from Begin itself.
    EXPECT_EQ(img->color().a, 0.0f);
    EXPECT_FALSE(tw->enabled());
    engine::Runtime::Instance().Step(0.016f);
    EXPECT_EQ(finishes, 0);
}

TEST(ValueTweensTest, CanvasGroupTakesTheAlphaAfterStart) {
    GameObject* go = UiObject("g");
    auto* group = go->AddComponent<engine::CanvasGroup>();
    auto* tw = uTweenAlpha::Begin(go, 1, 0, 1, 0);
    // Gives the component its Start, after which the tween writes to the group.
    engine::Runtime::Instance().Step(0.016f);
    // The step has moved the tween's own factor, but Sample uses the one it is given, so the
    // result is exactly half.
    tw->Sample(0.5f, false);
    EXPECT_FLOAT_EQ(group->alpha(), 0.5f);
}

TEST(ValueTweensTest, TextWordClampsItsCount) {
    GameObject* go = UiObject("t");
    auto* text = go->AddComponent<engine::Text>();
    auto* tw = uTweenTextWord::Begin(text, 0, 5, 1, 0);
    tw->ShowWord = "hello";
    tw->Sample(0.5f, false);
    EXPECT_EQ(text->text(), "hel");  // 2.5 rounded up
    // At factor 0 the count is -3 and must give an empty text; at factor 1 it is 9, more than the
    // five letters, and must give the whole word.
    tw->SetFrom(-3);
    tw->SetTo(9);
    tw->Sample(0.0f, false);
    EXPECT_EQ(text->text(), "");
    tw->Sample(1.0f, false);
    EXPECT_EQ(text->text(), "hello");
}

TEST(ValueTweensTest, MissingTargetsWriteNothingAndImageTypeIsChecked) {
    engine::LogCapture logs;
    // Made without UiObject, so it has no RectTransform for the tween to find.
    GameObject* plain = GameObject::Create("plain");
    auto* pos = uTweenPosition::Begin(plain, {0, 0, 0}, {5, 5, 0}, 1, 0);
    pos->Sample(1.0f, false);
    EXPECT_EQ(pos->cachedRectTransform(), nullptr);
    // A tween with a target would have reached {5, 5, 0} at factor 1.
    EXPECT_EQ(plain->transform()->position(), Vector3::zero());

    GameObject* go = UiObject("img");
    auto* img = go->AddComponent<engine::Image>();
    // The image type is left as created, so the warning is due, but the fill is still written as 0
    // + 1 * 0.5.
    uTweenImage::Begin(img, 0, 1, 1, 0)->Sample(0.5f, false);
    EXPECT_TRUE(logs.Contains(engine::LogType::Warning, "[uTweenImage] To use tween the image type must be [Image.Type.Filled]"));
    EXPECT_FLOAT_EQ(img->fillAmount(), 0.5f);
}

}  // namespace
}  // namespace uTools
