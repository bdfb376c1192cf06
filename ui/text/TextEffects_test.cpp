// Shrinking text and the gradient on the real generator and mesh-effect hook.
#include <gtest/gtest.h>

#include "ui/text/Gradient.h"
#include "ui/text/ShrinkText.h"
#include "ui/text/testing/TestSupport.h"

namespace {

using engine::Color32;

class TextEffectsTest : public texttest::TextFixture {};

TEST_F(TextEffectsTest, ShrinkTextTriesSizesDownwardUntilEveryCharacterShows) {
    struct Case {
        const char* text;
        bool bestFit;
        int generations;
        int lines;
    };
    // 70 × 20: ten units of 7 on one line fit at size 14 and no larger (two lines of 15 do not).
    const Case cases[] = {
        {"abcdefghij", true, 7, 1},  // 20 down to 14
        // Never fits: down to 10 (14 units a line, two lines shown), drawn at 10.
        {"abcdefghijklmnopqrstuvwxyzabcdefghijklmn", true, 11, 2},
        {"abc", true, 1, 1},  // fits at 20 already
        {"abcdefghij", false, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto* t = Place<ShrinkText>(70, 20);
        t->SetResizeTextForBestFit(c.bestFit);
        t->SetResizeTextMinSize(10);
        t->SetResizeTextMaxSize(20);
        t->SetText(c.text);
        t->mesh();
        EXPECT_EQ(t->lastGenerationCount(), c.generations);
        EXPECT_EQ(t->VisibleLines(), c.lines);
        engine::Object::DestroyImmediate(t->gameObject());
    }
    auto* t = Place<ShrinkText>(200, 100);
    EXPECT_EQ(t->VisibleLines(), 0) << "before the first build";
    t->SetText("a\nb\nc");
    t->mesh();
    EXPECT_EQ(t->VisibleLines(), 3);
}

class GradientTest : public texttest::TextFixture {
protected:
    void SetUp() override {
        TextFixture::SetUp();
        text = Place<engine::Text>(200, 100);
        gradient = text->gameObject()->AddComponent<uitext::Gradient>();
        gradient->vertex1 = engine::Color(1, 0, 0, 1);
        gradient->vertex2 = engine::Color(0, 0, 1, 1);
        Frames(1);  // the gradient starts and caches the graphic
    }
    std::vector<Color32> Colors() {
        text->SetVerticesDirty();
        std::vector<Color32> out;
        for (const auto& v : text->mesh().vertices()) out.push_back(v.color);
        return out;
    }
    engine::Text* text = nullptr;
    uitext::Gradient* gradient = nullptr;
};

TEST_F(GradientTest, LocalModeColoursEachQuadByCorner) {
    const Color32 red{255, 0, 0, 255}, blue{0, 0, 255, 255}, mix{128, 0, 128, 255};
    struct Case {
        uitext::GradientDir dir;
        std::vector<Color32> corners;  // top-left, top-right, bottom-right, bottom-left
    };
    const Case cases[] = {
        {uitext::GradientDir::Vertical, {red, red, blue, blue}},
        {uitext::GradientDir::Horizontal, {red, blue, blue, red}},
        {uitext::GradientDir::DiagonalLeftToRight, {red, mix, blue, mix}},
        {uitext::GradientDir::DiagonalRightToLeft, {mix, red, mix, blue}},
    };
    gradient->gradientMode = uitext::GradientMode::Local;
    text->SetText("ab");
    for (const auto& c : cases) {
        gradient->gradientDir = c.dir;
        const auto colors = Colors();
        ASSERT_EQ(colors.size(), 8u);
        for (int i = 0; i < 8; ++i) EXPECT_EQ(colors[i], c.corners[i % 4]) << static_cast<int>(c.dir) << " vertex " << i;
    }

    // A character coloured by a tag keeps its colour unless every colour is overwritten.
    gradient->gradientDir = uitext::GradientDir::Vertical;
    text->SetText("<color=#00ff00>g</color>");
    const Color32 green{0, 255, 0, 255};
    auto colors = Colors();
    EXPECT_EQ(colors[15 * 4], green) << "the g (after the 15-unit tag) keeps its colour";
    gradient->overwriteAllColor = true;
    colors = Colors();
    EXPECT_EQ(colors[15 * 4], (Color32{0, 0, 0, 255}));
}

TEST_F(GradientTest, GlobalModeSpansTheStreamAndResetsDiagonals) {
    // Three lines: the stream runs from the top of line 1 (50) to the last quad's top-left, the
    // top of line 3 (22).
    text->SetText("a\nb\nc");
    gradient->gradientDir = uitext::GradientDir::DiagonalRightToLeft;
    auto colors = Colors();
    EXPECT_EQ(gradient->gradientDir, uitext::GradientDir::Vertical);
    EXPECT_EQ(colors.front(), (Color32{255, 0, 0, 255})) << "the top takes vertex1";
    EXPECT_EQ(colors[4 * 2], (Color32{128, 0, 128, 255})) << "the top of line 2 (36) is half way";
    EXPECT_EQ(colors[4 * 4 + 3], (Color32{0, 0, 255, 255})) << "below the last entry: vertex2";

    // One line: no range; vertex1 rather than a division by zero.
    text->SetText("ab");
    colors = Colors();
    for (const auto& c : colors) EXPECT_EQ(c, (Color32{255, 0, 0, 255}));
}

TEST_F(GradientTest, BeforeItStartsTheColoursStay) {
    auto* other = Place<engine::Text>(100, 100, "Other");
    auto* g = other->gameObject()->AddComponent<uitext::Gradient>();
    g->vertex1 = engine::Color(1, 0, 0, 1);
    other->SetText("x");
    for (const auto& v : other->mesh().vertices()) EXPECT_EQ(v.color, (Color32{255, 255, 255, 255}));
}

}  // namespace
