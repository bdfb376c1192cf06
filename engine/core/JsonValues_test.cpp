/*
 * Checks both stored forms of a curve, the plain key list and the object with wrap modes, and that
 * malformed input throws.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/JsonValues.h"

namespace engine {
namespace {

using nlohmann::json;

TEST(CurveJson, KeysAndWrapModesComeBackAndAClampingCurveStaysAPlainKeyList) {
    AnimationCurve clamped({Keyframe(0, 0, 0, 1), Keyframe(1, 2, 1, 0)});
    const json plain = clamped;
    // The curve writes floats and the text parses as integers; the JSON library compares them by
    // value.
    EXPECT_EQ(plain, json::parse("[[0, 0, 0, 1], [1, 2, 1, 0]]")) << "the tweens' stored form";
    EXPECT_EQ(plain.get<AnimationCurve>(), clamped);

    AnimationCurve looped({Keyframe(0, 1), Keyframe(0.5f, 3)});
    looped.SetPostWrapMode(WrapMode::PingPong);
    // One mode that does not clamp is enough to switch to the object form, which then writes both
    // modes.
    const json withModes = looped;
    EXPECT_EQ(withModes.at("preWrapMode"), 0);
    EXPECT_EQ(withModes.at("postWrapMode"), 2);
    EXPECT_EQ(withModes.get<AnimationCurve>(), looped);

    const auto partial = json::parse(R"({"keys": [[0, 1, 0, 0]], "postWrapMode": 1})").get<AnimationCurve>();
    EXPECT_EQ(partial.preWrapMode(), WrapMode::Clamp) << "a missing mode clamps";
    EXPECT_EQ(partial.postWrapMode(), WrapMode::Loop);
    EXPECT_EQ(json(AnimationCurve()), json::array());
}

TEST(CurveJson, MalformedCurvesAreRefused) {
    // In turn: a key with three numbers, a mode above PingPong (2), keys that are not an array, no
    // keys at all, and a bare number.
    for (const char* text : {R"([[0, 1, 0]])", R"({"keys": [], "preWrapMode": 3})", R"({"keys": 5})", R"({})", "7"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(json::parse(text).get<AnimationCurve>(), json::exception);
    }
}

}  // namespace
}  // namespace engine
