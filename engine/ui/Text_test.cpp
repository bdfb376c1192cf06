#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include "engine/ui/TextGenerator.h"
#include "engine/ui/testing/TestSupport.h"

namespace engine {
namespace {

TextGenerationSettings Settings(Vector2 extents, int fontSize = 20) {
    TextGenerationSettings s;
    s.fontSize = fontSize;
    s.generationExtents = extents;
    s.pivot = {0, 1};  // rectangle from (0, 0) rightwards and downwards
    return s;
}

TEST(TextGeneratorTest, PreferredSizesCountUtf16Units) {
    struct Case {
        const char* name;
        std::string text;
        bool richText;
        float width;
        float height;
    };
    const Case cases[] = {
        {"ascii", "hello", true, 50, 20},
        {"two lines, longest wins", "ab\nabcd", true, 40, 40},
        {"CJK is one unit each", "\xE4\xBD\xA0\xE5\xA5\xBD", true, 20, 20},
        {"surrogate pair is two units", "a\xF0\x9F\x98\x80", true, 30, 20},
        {"tags take no width", "<b>ab</b><color=#ff0000>c</color>", true, 30, 20},
        {"tags are text without rich text", "<b>a</b>", false, 80, 20},
        {"size tag scales its units", "a<size=40>b</size>", true, 30, 40},
        {"quad takes size times width", "a<quad name=x size=30 width=2 />", true, 70, 30},
        {"empty text keeps one line", "", true, 0, 20},
    };
    TextGenerator gen;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextGenerationSettings s = Settings({0, 0});
        s.richText = c.richText;
        EXPECT_FLOAT_EQ(gen.GetPreferredWidth(c.text, s), c.width);
        EXPECT_FLOAT_EQ(gen.GetPreferredHeight(c.text, s), c.height);
    }
}

TEST(TextGeneratorTest, GreedyWrapAtSpacesAndInsideLongWords) {
    TextGenerator gen;
    // 10 px per unit: "aaa bbb ccc" in 75 px → "aaa bbb" (70) / "ccc".
    ASSERT_TRUE(gen.Populate("aaa bbb ccc", Settings({75, 0})));
    ASSERT_EQ(gen.lineCount(), 2);
    EXPECT_EQ(gen.lines()[1].startCharIdx, 8);
    // A word longer than the line breaks between units.
    gen.Populate("abcdefgh", Settings({30, 0}));
    ASSERT_EQ(gen.lineCount(), 3);
    EXPECT_EQ(gen.lines()[1].startCharIdx, 3);
    EXPECT_EQ(gen.lines()[2].startCharIdx, 6);
    // Line spacing: 3 lines of 20 with spacing 1.5 → 20 + 2 × 30.
    TextGenerationSettings s = Settings({30, 0});
    s.lineSpacing = 1.5f;
    EXPECT_FLOAT_EQ(gen.GetPreferredHeight("abcdefgh", s), 80.0f);
}

TEST(TextGeneratorTest, FourVerticesPerUnitPlusEndOfText) {
    TextGenerator gen;
    gen.Populate("<b>a</b>\nb", Settings({200, 100}));
    const int units = 10;
    EXPECT_EQ(gen.vertexCount(), 4 * (units + 1));
    EXPECT_EQ(gen.characterCount(), units + 1);
    EXPECT_EQ(gen.characterCountVisible(), units);
    EXPECT_EQ(gen.lineCount(), 2);
    // 'a' (unit 3): top-left, top-right, bottom-right, bottom-left of a 10-wide cell from (0, 0)
    // down to the line's bottom (-20) less the descent (20 / 8).
    const auto& v = gen.verts();
    EXPECT_EQ(v[12].position, Vector3(0, 0, 0));
    EXPECT_EQ(v[13].position, Vector3(10, 0, 0));
    EXPECT_EQ(v[14].position, Vector3(10, -17.5f, 0));
    EXPECT_EQ(v[15].position, Vector3(0, -17.5f, 0));
    EXPECT_LT(v[36].position.y, v[15].position.y) << "'b' tops its line below the first line's quads";
    // Markup units are zero-width quads at the cursor; 'b' starts the second line.
    EXPECT_EQ(v[0].position.x, v[1].position.x);
    EXPECT_EQ(v[36].position, Vector3(0, -20, 0));
}

TEST(TextGeneratorTest, TruncateAlignmentAndBestFit) {
    TextGenerator gen;
    TextGenerationSettings s = Settings({30, 50});
    gen.Populate("abcdefgh", s);  // three lines of 20; only two fit in 50
    EXPECT_EQ(gen.lineCount(), 2);
    EXPECT_EQ(gen.characterCountVisible(), 6);
    EXPECT_EQ(gen.vertexCount(), 24);  // no end-of-text quad: the last line is cut
    s.verticalOverflow = VerticalWrapMode::Overflow;
    gen.Populate("abcdefgh", s);
    EXPECT_EQ(gen.lineCount(), 3);

    TextGenerationSettings centred = Settings({100, 100});
    centred.textAnchor = TextAnchor::MiddleCenter;
    gen.Populate("ab", centred);
    EXPECT_EQ(gen.verts()[0].position, Vector3(40, -40, 0));

    TextGenerationSettings fit = Settings({100, 20});
    fit.resizeTextForBestFit = true;
    fit.resizeTextMinSize = 4;
    fit.resizeTextMaxSize = 40;
    gen.Populate("abcdefghij", fit);  // ten units on one line of 100 px: size 20
    EXPECT_EQ(gen.fontSizeUsedForBestFit(), 20);
}

TEST(TextGeneratorTest, OutOfRangeMarkupSizesGiveLineHeightsInRange) {
    // A chat line's size tag may hold any number; the line height in pixels stays an int.
    struct Case {
        const char* name;
        std::string text;
        int height;
    };
    const Case cases[] = {
        {"3.3e30", "<size=3333333333333333333333333333333>a</size>", 2147483647},
        {"beyond float: infinity", "<size=" + std::string(60, '9') + ">a</size>", 2147483647},
        {"negative or not a number: the line keeps its font size", "<size=-3333333333333333333333333333333>a</size>", 20},
        {"not a number", "<size=nan>a</size>", 20},
        {"ordinary", "<size=31.6>a</size>", 32},
    };
    TextGenerator gen;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextGenerationSettings s = Settings({0, 0});
        s.verticalOverflow = VerticalWrapMode::Overflow;
        s.horizontalOverflow = HorizontalWrapMode::Overflow;
        ASSERT_TRUE(gen.Populate(c.text, s));
        ASSERT_GE(gen.lineCount(), 1);
        EXPECT_EQ(gen.lines()[0].height, c.height);
    }
}

TEST(TextTest, ComponentMeasuresInCanvasUnitsAndDropsTheEndQuad) {
    Canvas* canvas = uitest::MakeOverlayCanvas();
    canvas->SetScaleFactor(2.0f);
    RectTransform* rt = uitest::MakeRect("label", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {60, 100});
    auto* text = rt->gameObject()->AddComponent<Text>();
    text->SetFontSize(20);
    text->SetText("aaa bbb ccc");
    EXPECT_FLOAT_EQ(text->preferredWidth(), 110.0f);
    EXPECT_FLOAT_EQ(text->preferredHeight(), 60.0f);  // wrapped at 60: three lines
    const VertexHelper& mesh = text->mesh();
    EXPECT_EQ(mesh.currentVertCount(), 4 * 11);
    EXPECT_EQ(text->cachedTextGenerator().vertexCount(), 4 * 12);
    // Generated in pixels, drawn in units: the first cell is 10 units wide.
    EXPECT_FLOAT_EQ(mesh.vertices()[1].position.x - mesh.vertices()[0].position.x, 10.0f);
    // Dirty-vertices callbacks run on every mark, dirty already or not, until unregistered.
    int marks = 0;
    const Action<> onDirty([&] { ++marks; });
    text->RegisterDirtyVerticesCallback(onDirty);
    text->SetText("x");
    text->SetText("y");
    EXPECT_EQ(marks, 2);
    text->UnregisterDirtyVerticesCallback(onDirty);
    text->SetText("z");
    EXPECT_EQ(marks, 2);
    text->mesh();
    // A rebuilt font atlas makes the built mesh stale.
    EXPECT_FALSE(text->verticesDirty());
    text->FontTextureChanged();
    EXPECT_TRUE(text->verticesDirty());
    text->SetFont("");
    EXPECT_EQ(text->mesh().currentVertCount(), 0);
}

}  // namespace
}  // namespace engine
