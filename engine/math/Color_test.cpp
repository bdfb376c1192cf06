#include "engine/math/Color.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace engine {
namespace {

TEST(ColorConvert, Color32RoundsClampedChannelsHalfToEven) {
    struct Case { float in; int out; };
    // 0.5 * 255 = 127.5 rounds to the even 128; 2.5 / 255 * 255 lands on 2.5 -> 2.
    for (Case c : std::vector<Case>{{0.0f, 0}, {1.0f, 255}, {0.5f, 128}, {1.5f / 255.0f, 2},
                                    {2.5f / 255.0f, 2}, {0.2f, 51}, {0.999f, 255},
                                    {-0.3f, 0}, {7.0f, 255}, {std::nanf(""), 0}}) {
        EXPECT_EQ(Color32(Color(c.in, 0, 0, 1)).r, c.out) << c.in;
    }
    Color back = Color32(51, 102, 255, 0);
    EXPECT_FLOAT_EQ(back.r, 0.2f);
    EXPECT_FLOAT_EQ(back.g, 0.4f);
    EXPECT_EQ(Color32(Color::white()), Color32(255, 255, 255, 255));
    EXPECT_EQ(Color32::Lerp(Color32(0, 0, 0, 0), Color32(255, 255, 255, 255), 0.5f),
              Color32(127, 127, 127, 127));  // truncates
    EXPECT_EQ(Color32::LerpUnclamped(Color32(200, 0, 0, 0), Color32(255, 0, 0, 0), 3.0f).r, 255);
}

TEST(ColorConvert, HtmlStrings) {
    struct Case { std::string text; bool ok; Color32 color; };
    for (const Case& c : std::vector<Case>{
             {"#FF8000", true, {255, 128, 0, 255}},
             {"#ff800080", true, {255, 128, 0, 128}},
             {"#F80", true, {255, 136, 0, 255}},
             {"#F808", true, {255, 136, 0, 136}},
             {"red", true, {255, 0, 0, 255}},
             {"Teal", true, {0, 128, 128, 255}},
             {"FF8000", false, {}},
             {"#FF80", true, {255, 255, 136, 0}},
             {"#FF800", false, {}},
             {"#GG0000", false, {}},
             {"", false, {}},
             {"notacolor", false, {}},
         }) {
        Color parsed = Color::magenta();
        EXPECT_EQ(ColorUtility::TryParseHtmlString(c.text, parsed), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(Color32(parsed), c.color) << c.text;
        } else {
            EXPECT_EQ(parsed, Color::magenta()) << c.text;  // untouched on failure
        }
    }
    EXPECT_EQ(ColorUtility::ToHtmlStringRGB(Color(1, 0.5f, 0)), "FF8000");
    EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(Color(0, 0, 1, 0.2f)), "0000FF33");
}

TEST(ColorConvert, HsvBothWays) {
    struct Case { Color rgb; float h, s, v; };
    for (const Case& c : std::vector<Case>{{Color::red(), 0, 1, 1},
                                           {Color::green(), 1.0f / 3, 1, 1},
                                           {Color::blue(), 2.0f / 3, 1, 1},
                                           {Color(1, 0, 0.5f), 11.0f / 12, 1, 1},
                                           {Color(0.25f, 0.5f, 0.5f), 0.5f, 0.5f, 0.5f},
                                           {Color::gray(), 0, 0, 0.5f}}) {
        float h, s, v;
        Color::RGBToHSV(c.rgb, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-5f) << c.rgb.ToString();
        EXPECT_NEAR(s, c.s, 1e-5f) << c.rgb.ToString();
        EXPECT_NEAR(v, c.v, 1e-5f) << c.rgb.ToString();
        EXPECT_EQ(Color::HSVToRGB(c.h, c.s, c.v), c.rgb) << c.rgb.ToString();
    }
    EXPECT_EQ(Color::HSVToRGB(0, 0, 2.0f, false), Color::white());
}

TEST(ColorArithmetic, LerpGrayscaleAndText) {
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 4.0f), Color::white());
    EXPECT_EQ(Color::red() * 0.5f + Color::blue() * Color(1, 1, 0.5f, 1), Color(0.5f, 0, 0.5f, 1.5f));
    EXPECT_FLOAT_EQ(Color::yellow().grayscale(), 0.299f + 0.587f * 0.921568632f + 0.114f * 0.0156862754f);
    EXPECT_EQ(Color32(Color::yellow()), Color32(255, 235, 4, 255));
    EXPECT_EQ(Color(1, 0.5f, 0.25f, 1).ToString(), "RGBA(1.000, 0.500, 0.250, 1.000)");
    EXPECT_EQ(Color32(1, 2, 3, 4).ToString(), "RGBA(1, 2, 3, 4)");
}

}  // namespace
}  // namespace engine
