// The colour tags follow the text's alpha, rewritten once per change through the text's
// dirty-vertices callback.
#include "ui/text/TextAlphaAdapter.h"

#include <gtest/gtest.h>

#include "ui/text/testing/TestSupport.h"

namespace {

class TextAlphaAdapterTest : public texttest::TextFixture {
protected:
    // The rich-text flag is set before the adapter is added, and one frame passes so that its
    // Start has run before a test touches the text or the colour.
    engine::Text* Make(bool rich = true) {
        auto* text = Place<engine::Text>(200, 100);
        text->SetSupportRichText(rich);
        text->gameObject()->AddComponent<TextAlphaAdapter>();
        Frames(1);  // starts
        return text;
    }
};

TEST_F(TextAlphaAdapterTest, TagsTakeTheTextsAlphaAsTwoLowerCaseDigits) {
    struct Case {
        const char* text;
        float alpha;
        const char* after;
    };
    // Alpha is cut, not rounded, to a byte: 0.5 × 255 = 127.5 gives 7f, and 0.05 × 255 = 12.75
    // gives 0c. Values outside 0 to 1 end at 00 or ff. The prefix matches in upper or lower case
    // and needs no angle bracket, and the digits that stay keep their own case.
    const Case cases[] = {
        {"<color=#ff0000>a</color>", 0.5f, "<color=#ff00007f>a</color>"},
        {"<color=#ff0000>a</color>", 1.0f, "<color=#ff0000ff>a</color>"},
        {"<color=#ff0000>a</color>", 0.0f, "<color=#ff000000>a</color>"},
        {"<color=#ff0000>a</color>", 0.05f, "<color=#ff00000c>a</color>"},
        {"<color=#ff000080>a</color>", 1.0f, "<color=#ff0000ff>a</color>"},   // old alpha replaced
        {"<color=#ff00008>a</color>", 1.0f, "<color=#ff000ff>a</color>"},    // seven digits lose two
        {"<COLOR=#FF0000>a</color>", 0.5f, "<COLOR=#FF00007f>a</color>"},
        {"<color=#00ff00>x</color><color=#00ff00>y</color>", 0.5f,
         "<color=#00ff007f>x</color><color=#00ff007f>y</color>"},
        {"plain color=#123456 text", 1.0f, "plain color=#123456ff text"},
        {"no tags", 0.5f, "no tags"},
        {"<color=#ff0000>a</color>", -0.05f, "<color=#ff000000>a</color>"},  // a fade that overshoots
        {"<color=#ff0000>a</color>", -1.0f, "<color=#ff000000>a</color>"},
        {"<color=#ff0000>a</color>", 1.5f, "<color=#ff0000ff>a</color>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto* text = Make();
        // Set ahead of the text, so the rewrite set off by SetText already works with this case's
        // alpha.
        text->SetColor(engine::Color(1, 1, 1, c.alpha));
        text->SetText(c.text);
        EXPECT_EQ(text->text(), c.after);
        engine::Object::DestroyImmediate(text->gameObject());
    }
}

TEST_F(TextAlphaAdapterTest, AColourChangeRewritesAgainAndPlainTextIsLeftAlone) {
    auto* text = Make();
    text->SetText("<color=#ff0000>a</color>");
    EXPECT_EQ(text->text(), "<color=#ff0000ff>a</color>");
    // The text holds eight digits after the first rewrite, so this one has to swap ff for 7f;
    // appending would give ff7f.
    text->SetColor(engine::Color(1, 1, 1, 0.5f));
    EXPECT_EQ(text->text(), "<color=#ff00007f>a</color>") << "a fade rewrites the alpha digits";

    auto* plain = Make(false);
    plain->SetText("<color=#ff0000>a</color>");
    // Switching the adapter off and on runs OnEnable as well, so both the text change and the
    // enabling have to leave the tag alone.
    plain->GetComponent<TextAlphaAdapter>()->SetEnabled(false);
    plain->GetComponent<TextAlphaAdapter>()->SetEnabled(true);
    EXPECT_EQ(plain->text(), "<color=#ff0000>a</color>") << "without rich text the adapter stays idle";
}

}  // namespace
