/*
 * Checks the easing function against fixed numbers, first with a table that samples the kinds at
 * the start, middle and end of a unit range, then at points where exact equality or a particular
 * branch matters. The table uses a small tolerance, while the second test mostly demands bit-equal
 * floats, so reordering arithmetic in a formula can break it even when the curve looks the same.
 */
#include "runtime/tweens/EaseManager.h"

#include <gtest/gtest.h>

#include <cmath>

namespace uTools {
namespace {

// Expected values of start 0, end 1 at t = 0, 0.5 and 1, worked out by hand from the formulas.
struct EaseRow {
    EaseType type;
    float at0, atHalf, at1;
};

TEST(EaseManagerTest, AllKindsAtZeroHalfAndOne) {
    // These are 2 to the power -10 and -11, the gaps the exponential kinds leave at their ends.
    // The in-out kind halves the gap because each half covers only half the distance.
    const float in2 = 0.0009765625f, in11 = 0.00048828125f;
    const EaseRow rows[] = {
        {EaseType::none, 0, 0.5f, 1},
        {EaseType::easeInQuad, 0, 0.25f, 1},
        {EaseType::easeOutQuad, 0, 0.75f, 1},
        {EaseType::easeInOutQuad, 0, 0.5f, 1},
        {EaseType::easeInCubic, 0, 0.125f, 1},
        {EaseType::easeOutCubic, 0, 0.875f, 1},
        {EaseType::easeInOutCubic, 0, 0.5f, 1},
        {EaseType::easeInQuart, 0, 0.0625f, 1},
        {EaseType::easeOutQuart, 0, 0.9375f, 1},
        {EaseType::easeInOutQuart, 0, 0.5f, 1},
        {EaseType::easeInQuint, 0, 0.03125f, 1},
        {EaseType::easeOutQuint, 0, 0.96875f, 1},
        {EaseType::easeInOutQuint, 0, 0.5f, 1},
        {EaseType::easeInSine, 0, 0.2928932f, 1},
        {EaseType::easeOutSine, 0, 0.7071068f, 1},
        {EaseType::easeInOutSine, 0, 0.5f, 1},
        {EaseType::easeInExpo, in2, 0.03125f, 1},
        {EaseType::easeOutExpo, 0, 0.96875f, 1 - in2},
        {EaseType::easeInOutExpo, in11, 0.5f, 1 - in11},
        {EaseType::easeInCirc, 0, 0.1339746f, 1},
        {EaseType::easeOutCirc, 0, 0.8660254f, 1},
        {EaseType::easeInOutCirc, 0, 0.5f, 1},
        {EaseType::linear, 0, 0.5f, 1},
        {EaseType::spring, 0, 1.0510158f, 1},
        {EaseType::easeInBounce, 0, 0.234375f, 1},
        {EaseType::easeOutBounce, 0, 0.765625f, 1},
        {EaseType::easeInOutBounce, 0, 0.5f, 1},
        {EaseType::easeInBack, 0, -0.0876975f, 1},
        {EaseType::easeOutBack, 0, 1.0876975f, 1},
        {EaseType::easeInOutBack, 0, 0.5f, 1},
        {EaseType::easeInElastic, 0, -0.015625f, 1},
        {EaseType::easeOutElastic, 0, 1.015625f, 1},
        {EaseType::easeInOutElastic, 0, 0.5f, 1},
        {EaseType::punch, 0, 0.5f, 1},
    };
    // Ties the table to the declared count, so raising the count without adding a row fails here.
    // A kind listed twice in place of another would still pass.
    ASSERT_EQ(std::size(rows), static_cast<std::size_t>(kEaseTypeCount));
    for (const auto& r : rows) {
        // Adds the numeric kind to a failure message, since the three checks below look alike for
        // each row.
        SCOPED_TRACE(static_cast<int>(r.type));
        EXPECT_NEAR(EaseManager::EasingFromType(0, 1, 0.0f, r.type), r.at0, 2e-6f);
        EXPECT_NEAR(EaseManager::EasingFromType(0, 1, 0.5f, r.type), r.atHalf, 2e-6f);
        EXPECT_NEAR(EaseManager::EasingFromType(0, 1, 1.0f, r.type), r.at1, 2e-6f);
    }
}

TEST(EaseManagerTest, ExactEndsAndSpecialPoints) {
    for (EaseType t : {EaseType::easeInElastic, EaseType::easeOutElastic, EaseType::easeInOutElastic,
                       EaseType::linear, EaseType::spring}) {
        // Equality holds because the elastic kinds return their ends early, while linear and
        // spring reach a factor of exactly 0 or 1.
        EXPECT_EQ(EaseManager::EasingFromType(2, 5, 0.0f, t), 2.0f);
        EXPECT_EQ(EaseManager::EasingFromType(2, 5, 1.0f, t), 5.0f);
    }
    EXPECT_EQ(EaseManager::EasingFromType(0, 1, 1.5f, EaseType::linear), 1.0f);       // clamped
    EXPECT_EQ(EaseManager::EasingFromType(0, 1, 1.5f, EaseType::easeInQuad), 2.25f);  // not clamped
    // Falls to linear: 2 + (6 - 2) * 0.5 = 4.
    EXPECT_EQ(EaseManager::EasingFromType(2, 6, 0.5f, EaseType::punch), 4.0f);
    EXPECT_EQ(EaseManager::EasingFromType(0, 1, 0.5f, static_cast<EaseType>(99)), 0.5f);
    // The third bounce threshold is compared in double precision.
    const float t = 0.90909094f;
    // This t lies just above 2.5 / 2.75, so the last bounce arm applies. The expected value
    // repeats that arm's operations in the same order to match it exactly.
    const float w = t - 0.95454544f;
    EXPECT_EQ(EaseManager::EasingFromType(0, 1, t, EaseType::easeOutBounce), 7.5625f * w * w + 0.984375f);
    // In-out elastic uses the 0.3 period: at the middle it gives half the way.
    EXPECT_NEAR(EaseManager::EasingFromType(1, 3, 0.5f, EaseType::easeInOutElastic), 2.0f, 1e-6f);
}

}  // namespace
}  // namespace uTools
