// The emoji-aware field's keys through the selected-object update: deletion around tokens, the
// settled Delete, read-only and lone-"]" rules, clipboard keys, word moves, Home/End, Return and
// Escape, and the "SelectAll" command.
#include "ui/text/ReInputField.h"

#include <gtest/gtest.h>

#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"
#include "ui/text/testing/TestSupport.h"

namespace {

using engine::KeyEvent;

class ReInputFieldTest : public texttest::TextFixture {
protected:
    void SetUp() override {
        TextFixture::SetUp();
        field = engine::GameObject::Create<engine::RectTransform>("Input")->AddComponent<ReInputField>();
    }
    // Text and caret (and select end when >= 0), then the keys, handled in one update.
    void Run(const std::string& text, int caret, std::vector<KeyEvent> keys, int selectEnd = -1) {
        field->SetText(text);
        field->ActivateInputField();
        field->SetCaretPosition(caret);
        if (selectEnd >= 0) field->SetSelectionFocusPosition(selectEnd);
        for (const auto& k : keys) field->InjectKey(k);
        engine::BaseEventData data(UIManager::UIEventSystem());
        field->OnUpdateSelected(data);
    }
    static KeyEvent Key(int code, bool ctrl = false, bool shift = false) {
        KeyEvent e;
        e.keyCode = code;
        e.control = ctrl;
        e.shift = shift;
        return e;
    }
    ReInputField* field = nullptr;
};

TEST_F(ReInputFieldTest, DeletionKeepsTokensWhole) {
    struct Case {
        const char* text;
        int caret;
        int selectEnd;
        int key;
        const char* after;
        int caretAfter;
    };
    const Case cases[] = {
        {"ab[12]", 6, -1, 8, "ab", 2},
        {"[12]abc]", 8, -1, 8, "", 0},      // back to the first "["
        {"x[ab]y", 3, -1, 8, "xy", 1},      // inside the token
        {"[a][b]", 3, -1, 8, "[b]", 0},     // "]" before the caret: the token [a]
        {"hello", 5, 2, 8, "he", 2},        // a selection goes unchanged
        {"ab]", 3, -1, 8, "ab", 2},         // a lone "]" goes alone
        {"abc", 0, -1, 8, "abc", 0},
        // Delete removes forward: the unit after the caret, or the token it starts or sits in.
        {"abc", 1, -1, 127, "ac", 1},
        {"a[12]b", 1, -1, 127, "ab", 1},
        {"x[ab]y", 3, -1, 127, "xy", 1},
        {"abc", 3, -1, 127, "abc", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " key " + std::to_string(c.key) + " @" + std::to_string(c.caret));
        Run(c.text, c.caret, {Key(c.key)}, c.selectEnd);
        EXPECT_EQ(field->text(), c.after);
        EXPECT_EQ(field->caretPosition(), c.caretAfter);
    }
    field->SetReadOnly(true);
    Run("ab[12]", 6, {Key(8), Key(127)});
    EXPECT_EQ(field->text(), "ab[12]") << "a read-only field refuses the deletion keys";
}

TEST_F(ReInputFieldTest, ClipboardKeysAndTheSelectAllCommand) {
    engine::InputField::SetClipboard("zz");
    Run("hello", 5, {Key(120, true)});
    EXPECT_EQ(engine::InputField::clipboard(), "") << "cut with nothing selected";
    EXPECT_EQ(field->text(), "hello");
    Run("hello", 1, {Key(99, true)}, 4);
    EXPECT_EQ(engine::InputField::clipboard(), "ell");
    Run("hello", 1, {Key(120, true)}, 4);
    EXPECT_EQ(field->text(), "ho");
    Run("ho", 1, {Key(118, true)});
    EXPECT_EQ(field->text(), "hello");
    Run("abc", 1, {Key(97, true)});
    EXPECT_EQ(field->selectionAnchorPosition(), 0);
    EXPECT_EQ(field->selectionFocusPosition(), 3);
    // Without ctrl (or with shift too) the letters are typed.
    Run("", 0, {KeyEvent{97, u'a'}, KeyEvent{99, u'c', true, true}});
    EXPECT_EQ(field->text(), "ac");
    field->SetText("abc");
    field->ActivateInputField();
    field->SetCaretPosition(2);
    field->InjectCommand("SelectAll");
    engine::BaseEventData data(UIManager::UIEventSystem());
    field->OnUpdateSelected(data);
    EXPECT_EQ(field->selectionFocusPosition(), 3);
    EXPECT_EQ(field->selectionAnchorPosition(), 0);
    field->SetContentType(engine::InputField::ContentType::Password);
    Run("secret", 0, {Key(99, true)}, 6);
    EXPECT_EQ(engine::InputField::clipboard(), "") << "nothing leaves a password field";
}

TEST_F(ReInputFieldTest, CaretMovesAndEndingTheEdit) {
    struct Case {
        const char* text;
        int caret;
        int selectEnd;
        KeyEvent key;
        int anchor, focus;
    };
    const Case cases[] = {
        {"one two,three", 13, -1, Key(276, true), 8, 8},   // previous word start: after ","
        {"one two,three", 0, -1, Key(275, true), 4, 4},    // next word start: after " "
        {"hello world", 11, -1, Key(276, true, true), 11, 6},  // ctrl with shift still moves by words
        {"hello world", 0, -1, Key(275, true, true), 0, 6},
        {"one two", 7, -1, Key(276), 6, 6},
        {"one two", 2, 5, Key(276), 2, 2},                  // a selection collapses to its start
        {"one two", 2, 5, Key(275), 5, 5},
        {"one two", 3, -1, Key(275, false, true), 3, 4},   // shift moves the select end only
        {"one two", 3, -1, Key(278, false, true), 3, 0},
        {"one two", 3, -1, Key(279), 7, 7},
        {"one two", 3, -1, Key(273), 0, 0},                 // single line: up to 0, down to the end
        {"one two", 3, -1, Key(274), 7, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " key " + std::to_string(c.key.keyCode));
        Run(c.text, c.caret, {c.key}, c.selectEnd);
        EXPECT_EQ(field->selectionAnchorPosition(), c.anchor);
        EXPECT_EQ(field->selectionFocusPosition(), c.focus);
    }
    // Multi-line: Up and Down keep the caret's x on the laid-out lines.
    auto* label = Place<engine::Text>(200, 100, "Label");
    field->SetTextComponent(label);
    field->SetLineType(engine::InputField::LineType::MultiLineNewline);
    field->SetText("ab\ncd");
    label->mesh();
    Run("ab\ncd", 4, {Key(273)});
    EXPECT_EQ(field->caretPosition(), 1) << "up from d to b";
    Run("ab\ncd", 1, {Key(274)});
    EXPECT_EQ(field->caretPosition(), 4) << "down from b to d";
    Run("ab\ncd", 1, {Key(273)});
    EXPECT_EQ(field->caretPosition(), 0) << "up from the first line";
    field->SetLineType(engine::InputField::LineType::SingleLine);
    field->SetTextComponent(nullptr);

    std::vector<std::string> ended;
    field->onEndEdit().AddListener([&](std::string t) { ended.push_back(t); });
    Run("typed", 5, {Key(27), Key(8)});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(field->text(), "typed") << "Escape keeps the text; nothing after it is taken";
    Run("line", 4, {KeyEvent{13, u'\r'}});
    EXPECT_FALSE(field->isFocused()) << "Return ends a single-line edit";
    field->SetLineType(engine::InputField::LineType::MultiLineNewline);
    Run("line", 4, {KeyEvent{13, u'\r'}, KeyEvent{0, 3}});
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(field->text(), "line\n\n") << "CR and ETX become line feeds";
    EXPECT_EQ(ended, (std::vector<std::string>{"typed", "line"}));
    field->onEndEdit().RemoveAllListeners();  // the teardown ends the edit after `ended` is gone
}

}  // namespace
