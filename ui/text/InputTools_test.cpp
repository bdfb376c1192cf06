// The caret recorder and the character limit on the engine's input field: snapping out of
// tokens, following a script insert, emoji insertion at the caret, and the cut at end of edit.
#include <gtest/gtest.h>

#include "core/Facade.h"
#include "core/ManagerName.h"
#include "core/testing/TestSupport.h"
#include "engine/ui/InputField.h"
#include "ui/text/CaretPosRecorder.h"
#include "ui/text/EmojiTokens.h"
#include "ui/text/UICharLimit.h"
#include "ui/text/testing/TestSupport.h"

namespace {

TEST(EmojiTokens, ACaretInsideATokenSnapsToItsNearerEdge) {
    struct Case {
        const char* text;
        int caret;
        int snapped;  // -1: stays
    };
    const Case cases[] = {
        {"x[ab]", 2, 1},   // between "[" and a: before the "["
        {"x[ab]", 3, 5},   // between a and b: a tie goes past the "]"
        {"x[ab]", 4, 5},   // between b and "]"
        {"[a][b]", 3, -1}, // between two tokens: both distances are 2
        {"x[ab]", 0, -1},
        {"x[ab]", 5, -1},
        {"[abcd]", 3, -1}, // too far from both brackets
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " @" + std::to_string(c.caret));
        const auto got = uitext::SnapOutOfToken(c.caret, std::u16string(c.text, c.text + std::strlen(c.text)));
        EXPECT_EQ(got.value_or(-1), c.snapped);
    }
}

class InputToolsTest : public texttest::TextFixture {
protected:
    void SetUp() override {
        TextFixture::SetUp();
        auto* go = engine::GameObject::Create<engine::RectTransform>("Input");
        field = go->AddComponent<engine::InputField>();
    }
    engine::InputField* field = nullptr;
};

TEST_F(InputToolsTest, TheRecorderSnapsFollowsScriptInsertsAndInsertsAtTheCaret) {
    auto* recorder = field->gameObject()->AddComponent<CaretPosRecorder>();
    field->SetText("x[ab]");
    field->ActivateInputField();
    field->SetCaretPosition(3);
    Frames(1);
    EXPECT_EQ(field->caretPosition(), 5);
    EXPECT_EQ(recorder->caretPosition, 5);

    // The keyboard closes; a script inserts [7] at the recorded caret; the caret follows it.
    field->DeactivateInputField();
    recorder->caretPosition = 1;
    field->SetText(recorder->GetEmojiString(field->text(), "[7]"));
    EXPECT_EQ(field->text(), "x[7][ab]");
    Frames(1);
    EXPECT_EQ(recorder->caretPosition, 4);
    EXPECT_EQ(field->caretPosition(), 4);

    // A caret outside the text is clamped instead of giving "" (which would wipe the text).
    recorder->caretPosition = 99;
    EXPECT_EQ(recorder->GetEmojiString("ab", "[1]"), "ab[1]");
    recorder->caretPosition = -3;
    EXPECT_EQ(recorder->GetEmojiString("ab", "[1]"), "[1]ab");
    recorder->caretPosition = 1;
    EXPECT_EQ(recorder->GetEmojiString("a\xF0\x9F\x98\x80", "[1]"), "a[1]\xF0\x9F\x98\x80") << "counts UTF-16 units";

    field->SetText("");
    Frames(1);
    EXPECT_EQ(recorder->caretPosition, 0);
}

TEST_F(InputToolsTest, TheRecorderTakesTheFiltersFirstResultAsText) {
    // The scripts' text filter: a number for two of the texts, the text itself otherwise.
    auto filter = [](const std::string& name, const AppFramework::LuaArgs& args) -> std::optional<std::vector<AppFramework::LuaValue>> {
        if (name != "Str.DeleteInvalidChar" || args.size() != 1) return std::nullopt;
        const std::string text = std::get<std::string>(args[0]);
        if (text == "12x") return std::vector<AppFramework::LuaValue>{12.0};
        if (text == "1.5x") return std::vector<AppFramework::LuaValue>{1.5};
        return std::vector<AppFramework::LuaValue>{text};
    };
    AppFacade::Instance().AddManager(ManagerName::Lua, std::make_shared<coretest::AnsweringHost>(filter),
                                     typeid(AppFramework::IScriptHost));
    field->gameObject()->AddComponent<CaretPosRecorder>();
    Frames(1);
    for (const auto& [typed, kept] : {std::pair{"12x", "12"}, {"1.5x", "1.5"}, {"ab", "ab"}}) {
        field->SetText(typed);
        EXPECT_EQ(field->text(), kept) << typed;
    }
    AppFacade::Instance().RemoveManager(ManagerName::Lua);
}

TEST_F(InputToolsTest, TheLimitCutsAtEndOfEditAndNeverSplitsASurrogatePair) {
    auto* limit = field->gameObject()->AddComponent<UICharLimit>();
    limit->Reset();  // as added in the editor: the field of the same object
    limit->SetEnabled(false);
    limit->SetEnabled(true);
    limit->SetCharLimit(10);
    EXPECT_EQ(field->characterLimit(), 10) << "the field's own limit is raised";
    limit->SetCharLimit(4);
    EXPECT_EQ(field->characterLimit(), 10) << "and never lowered";
    limit->CharLimit = 10;

    struct Case {
        std::string text;
        std::string kept;
    };
    field->SetCharacterLimit(0);
    const Case cases[] = {
        {"abcdefghijkl", "abcdefghij"},
        {"abcdefghi\xF0\x9F\x98\x80x", "abcdefghi"},  // the pair at units 9-10 is not split
        {"short", "short"},
    };
    for (const auto& c : cases) {
        field->SetText(c.text);
        field->onEndEdit().Invoke(field->text());
        EXPECT_EQ(field->text(), c.kept);
    }
    limit->CharLimit = 0;
    field->SetText("abcdefghijkl");
    field->onEndEdit().Invoke(field->text());
    EXPECT_EQ(field->text(), "abcdefghijkl") << "0: nothing is cut";
    EXPECT_EQ(field->onEndEdit().GetListenerCount(), 1) << "one listener whatever the enables";
}

}  // namespace
