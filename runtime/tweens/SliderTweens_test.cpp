/*
 * Samples the slider and scroll bar tweens at fixed factors and reads the widget back, without
 * stepping any frames. Covers rolling over at 1, the mirrored slider and the error for a missing
 * component.
 */
#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"
#include "engine/ui/RectTransform.h"
#include "runtime/tweens/ValueTweens.h"

namespace uTools {
namespace {

using engine::GameObject;

GameObject* UiObject() { return GameObject::Create<engine::RectTransform>("ui"); }

// Mixing 0.2 and 0.6 at 0.5 would give 0.4; the expected 0.5 shows that the factor is written
// directly. With carry, a full 1 rolls over to 0.
TEST(SliderTweensTest, SliderFollowsTheFactorAndCarries) {
    auto* slider = UiObject()->AddComponent<engine::Slider>();
    auto* tw = uTweenSlider::Begin(slider, 0.2f, 0.6f, 1, 0);
    tw->Sample(0.5f, false);
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);  // from and to take no part
    tw->NeedCarry = true;
    tw->Sample(1.0f, true);
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);

    auto* ext = uTweenSliderExt::Begin(UiObject()->AddComponent<engine::Slider>(), 0, 1, 1, 0);
    // Mirrored as from + to - x: with the range 0..1, 0 becomes 1 and 0.75 becomes 0.25.
    ext->transpose = true;
    ext->Sample(0.0f, false);
    EXPECT_FLOAT_EQ(ext->cacheSlider()->value(), 1.0f);
    ext->Sample(0.75f, false);
    EXPECT_FLOAT_EQ(ext->cacheSlider()->value(), 0.25f);
}

TEST(SliderTweensTest, ScrollbarSizeAndMissingComponentsAreLogged) {
    auto* bar = UiObject()->AddComponent<engine::Scrollbar>();
    auto* tw = uTweenScrollbar::Begin(bar, 0, 1, 1, 0);
    for (bool carry : {false, true}) {
        tw->NeedCarry = carry;
        tw->Sample(1.0f, false);
        EXPECT_FLOAT_EQ(bar->size(), carry ? 0.0f : 1.0f);
    }
    engine::LogCapture logs;
    // Uses the base Begin because the class's own takes its object from a slider, and this object
    // has none.
    auto* orphan = uTweener::Begin<uTweenSliderExt>(UiObject(), 1.0f);
    orphan->Sample(0.5f, false);
    EXPECT_TRUE(logs.Contains(engine::LogType::Error, "'uTweenSliderExt' can't find 'Slider'"));
}

}  // namespace
}  // namespace uTools
