#pragma once

#include <deque>
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

// A key press as the input field sees it. keyCode uses the engine's key numbers (Backspace 8,
// Tab 9, Return 13, Escape 27, Delete 127, KeypadEnter 271, Up 273, Down 274, Right 275,
// Left 276, Home 278, End 279); `character` is the typed UTF-16 unit, 0 for none.
struct KeyEvent {
    int keyCode = 0;
    char16_t character = 0;
    bool shift = false;
    bool control = false;
    bool alt = false;
    bool command = false;  // the macOS command key
    // A command event ("SelectAll", "Copy" ...) rather than a key-down when not empty.
    std::string commandName{};
};

// An editable text. Positions (caret, selection, character limit) count UTF-16 units. Text is
// typed through ProcessEvent/AppendText while focused; headless, tests and the runner inject it
// with InjectText/InjectKey, which the field consumes in its update while selected.
class InputField : public Selectable, public IUpdateSelectedHandler, public IPointerClickHandler, public ISubmitHandler {
public:
    enum class ContentType {
        Standard = 0, Autocorrected = 1, IntegerNumber = 2, DecimalNumber = 3, Alphanumeric = 4, Name = 5,
        EmailAddress = 6, Password = 7, Pin = 8, Custom = 9
    };
    enum class LineType { SingleLine = 0, MultiLineSubmit = 1, MultiLineNewline = 2 };
    enum class CharacterValidation { None = 0, Integer = 1, Decimal = 2, Alphanumeric = 3, Name = 4, EmailAddress = 5 };
    enum class EditState { Continue = 0, Finish = 1 };
    // (text so far as UTF-8, insertion index in UTF-16 units, added unit) → the unit to insert,
    // or 0 to refuse it.
    using OnValidateInput = std::function<char16_t(const std::string& text, int charIndex, char16_t addedChar)>;
    using SubmitEvent = UIEvent<std::string>;
    using OnChangeEvent = UIEvent<std::string>;

    InputField() = default;

    const std::string& text() const { return text_; }
    // Applies the character limit and the content type's validation; raises onValueChanged when
    // the text changes.
    void SetText(const std::string& value) { SetTextInternal(value, true); }
    void SetTextWithoutNotify(const std::string& value) { SetTextInternal(value, false); }
    int characterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int n);
    ContentType contentType() const { return contentType_; }
    void SetContentType(ContentType t);
    LineType lineType() const { return lineType_; }
    void SetLineType(LineType t) { lineType_ = t; }
    CharacterValidation characterValidation() const { return characterValidation_; }
    void SetCharacterValidation(CharacterValidation v) { characterValidation_ = v; }
    bool multiLine() const { return lineType_ != LineType::SingleLine; }
    bool readOnly() const { return readOnly_; }
    void SetReadOnly(bool v) { readOnly_ = v; }
    char16_t asteriskChar() const { return asteriskChar_; }
    void SetAsteriskChar(char16_t c) { asteriskChar_ = c; UpdateLabel(); }
    Text* textComponent() const { return textComponent_.get(); }
    void SetTextComponent(Text* t) { textComponent_ = t; UpdateLabel(); }
    Graphic* placeholder() const { return placeholder_.get(); }
    void SetPlaceholder(Graphic* g) { placeholder_ = g; UpdateLabel(); }

    OnChangeEvent& onValueChanged() { return onValueChanged_; }
    SubmitEvent& onEndEdit() { return onEndEdit_; }
    SubmitEvent& onSubmit() { return onSubmit_; }
    OnValidateInput& onValidateInput() { return onValidateInput_; }
    void SetOnValidateInput(OnValidateInput fn) { onValidateInput_ = std::move(fn); }

    int caretPosition() const { return caretFocus_; }
    void SetCaretPosition(int pos);
    int selectionAnchorPosition() const { return caretAnchor_; }
    void SetSelectionAnchorPosition(int pos);
    int selectionFocusPosition() const { return caretFocus_; }
    void SetSelectionFocusPosition(int pos);
    bool isFocused() const { return focused_; }
    bool wasCanceled() const { return wasCanceled_; }

    void ActivateInputField();
    void DeactivateInputField();
    void ForceLabelUpdate() { UpdateLabel(); }

    // Typing while focused: each unit goes through Append.
    void AppendText(const std::string& input);
    // One key press; Finish ends the edit (submit or cancel).
    virtual EditState KeyPressed(const KeyEvent& e);
    void ProcessEvent(const KeyEvent& e);
    // Queued for the next update while selected.
    void InjectText(const std::string& input);
    void InjectKey(const KeyEvent& e);
    void InjectCommand(const std::string& name);

    // One clipboard for the process, as the system's would be.
    static const std::string& clipboard();
    static void SetClipboard(std::string text);
    // The input method's text being composed (not yet committed); "" when none.
    static const std::string& compositionString();
    static void SetCompositionString(std::string text);

    void OnUpdateSelected(BaseEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;
    void OnDisable() override;

protected:
    // The unit to insert at `pos` of `text`, or 0: the content type's rules.
    char16_t Validate(const std::u16string& text, int pos, char16_t ch) const;
    virtual void Append(char16_t input);
    void Insert(char16_t c);
    void Backspace();
    void ForwardSpace();
    void DeleteSelection();
    void SendOnValueChangedAndUpdateLabel();
    void UpdateLabel();
    std::u16string& text16() { return text16_; }
    bool hasSelection() const { return caretAnchor_ != caretFocus_; }
    // The oldest queued event, or false when none is queued.
    bool TakePendingEvent(KeyEvent& out);
    bool focused() const { return focused_; }

private:
    void SetTextInternal(const std::string& value, bool sendCallback);
    void ClampPositions();

    std::string text_;
    std::u16string text16_;
    int characterLimit_ = 0;
    ContentType contentType_ = ContentType::Standard;
    LineType lineType_ = LineType::SingleLine;
    CharacterValidation characterValidation_ = CharacterValidation::None;
    bool readOnly_ = false;
    char16_t asteriskChar_ = u'*';
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
    OnChangeEvent onValueChanged_;
    SubmitEvent onEndEdit_;
    SubmitEvent onSubmit_;
    OnValidateInput onValidateInput_;
    int caretAnchor_ = 0;
    int caretFocus_ = 0;
    bool focused_ = false;
    bool wasCanceled_ = false;
    std::string originalText_;
    std::deque<KeyEvent> pending_;
};

}  // namespace engine
