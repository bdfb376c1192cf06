// The emoji text on the real generator and a real emoji table: squares in place of known codes,
// the line pulled together (also across a wrapped code), plain text otherwise, links boxed from
// the drawn quads, and the raycast filter.
#include "ui/text/EmojiText.h"

#include <gtest/gtest.h>

#include "ui/text/TextLinks.h"
#include "ui/text/testing/TestSupport.h"

namespace {

using engine::Vector2;

class EmojiTextTest : public texttest::TextFixture {
protected:
    // Left edge (x of the first vertex) of every drawn quad.
    std::vector<float> Lefts() {
        std::vector<float> out;
        const auto& v = text->mesh().vertices();
        for (std::size_t i = 0; i + 3 < v.size(); i += 4) out.push_back(std::min(v[i].position.x, v[i + 3].position.x));
        return out;
    }
    EmojiText* text = nullptr;
};

TEST_F(EmojiTextTest, KnownCodesBecomeSquaresAndTheLinePullsTogether) {
    struct Case {
        const char* text;
        float width;
        bool rich;
        std::vector<float> lefts;  // of the drawn quads, in order
    };
    // Units are 7 wide and 14 tall; x starts at -width / 2.
    const Case cases[] = {
        // The square spans -86..-73.75 (as tall as a glyph, 12.25); "c" follows it instead of
        // the code's 49 units.
        {"ab[smile]cd", 200, true, {-100, -93, -86, -73.75f, -66.75f}},
        // "abcdefg[sm" / "ile]xy": the square stays on line 1; line 2 loses the wrapped "ile]".
        {"abcdefg[smile]xy", 70, true, {-35, -28, -21, -14, -7, 0, 7, 14, -35, -28}},
        // The second square follows the first at the pulled-together place.
        {"[smile][smile]z", 200, true, {-100, -87.75f, -75.5f}},
        {"[nope]", 200, true, {-100, -93, -86, -79, -72, -65}},
        {"[smile]", 200, false, {-100, -93, -86, -79, -72, -65, -58}},
        {"[sm ile]", 200, true, {-100, -93, -86, -79, -72, -65, -58, -51}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        text = Place<EmojiText>(c.width, 100);
        text->SetSupportRichText(c.rich);
        text->SetText(c.text);
        EXPECT_EQ(Lefts(), c.lefts);
        engine::Object::DestroyImmediate(text->gameObject());
    }
}

// Off the pixel grid: the rounding offset is not zero.
class OffGridEmojiText : public EmojiText {
protected:
    Vector2 RoundingOffset() const override { return {0.5f, 0.0f}; }
};

TEST_F(EmojiTextTest, ANonZeroRoundingOffsetDrawsCodesAsText) {
    auto* t = Place<OffGridEmojiText>(200, 100);
    text = t;
    t->SetText("[smile]x");
    EXPECT_EQ(Lefts(), (std::vector<float>{-99.5f, -92.5f, -85.5f, -78.5f, -71.5f, -64.5f, -57.5f, -50.5f}));
}

TEST_F(EmojiTextTest, TheSquareIsAsTallAsTheCodeAndSamplesTheAtlasInset) {
    text = Place<EmojiText>(200, 100);
    text->SetText("a[smile]");
    const auto& v = text->mesh().vertices();
    ASSERT_EQ(v.size(), 8u);
    // Bottom-left, bottom-right, top-right, top-left.
    EXPECT_EQ(v[4].position, (engine::Vector3{-93, 37.75f, 0}));
    EXPECT_EQ(v[5].position, (engine::Vector3{-80.75f, 37.75f, 0}));
    EXPECT_EQ(v[6].position, (engine::Vector3{-80.75f, 50, 0}));
    EXPECT_EQ(v[7].position, (engine::Vector3{-93, 50, 0}));
    const float h = 0.125f / 64.0f;
    EXPECT_EQ(v[4].uv1, (Vector2{0.5f + h, 0.25f + h}));
    EXPECT_EQ(v[6].uv1, (Vector2{0.625f - h, 0.375f - h}));
    EXPECT_EQ(v[0].uv1, (Vector2{0, 0})) << "characters keep no second coordinates";
}

TEST_F(EmojiTextTest, LinksAreOptionalAndBoxedFromTheDrawnQuads) {
    text = Place<EmojiText>(200, 100);
    text->SetText("<a href=L>go</a>");
    EXPECT_EQ(text->layoutText(), "<a href=L>go</a>") << "links off: the tag stays";
    EXPECT_FALSE(text->IsRaycastLocationValid({0, 0}, nullptr));

    text->IsHandleHref = true;
    text->SetText("[smile]<a href=L>go</a>");
    EXPECT_EQ(text->layoutText(), "[smile]go");
    EXPECT_TRUE(text->IsRaycastLocationValid({0, 0}, nullptr));
    text->mesh();
    ASSERT_EQ(text->links().size(), 1u);
    ASSERT_EQ(text->links()[0].boxes.size(), 1u);
    // "go" is drawn right after the square, at -87.75.
    EXPECT_EQ(text->links()[0].boxes[0], engine::Rect(-87.75f, 37.75f, 14, 12.25f));

    // An empty link gets one zero-size box where it stands: "c" after it is no link.
    text->SetText("ab<a href=x></a>cd");
    text->mesh();
    ASSERT_EQ(text->links().size(), 1u);
    ASSERT_EQ(text->links()[0].boxes.size(), 1u);
    EXPECT_EQ(text->links()[0].boxes[0].width, 0.0f);
    EXPECT_EQ(text->links()[0].boxes[0].height, 0.0f);
    const float cLeft = Lefts().at(2);
    EXPECT_EQ(uitext::FindLink(text->links(), {cLeft + 3.0f, 44.0f}, nullptr), nullptr);
}

}  // namespace
