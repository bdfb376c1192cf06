/*
 * Edits a line or block of text from queued key events and reports changes to listeners. The text
 * is held twice: text16_ is what edits and caret indices work on, text_ is its UTF-8 form for
 * listeners and the label, and the two must be updated together. Injected events wait in pending_
 * until OnUpdateSelected drains them through ProcessEvent and KeyPressed, which works only between
 * activation and deactivation. Typed characters pass through Append, while whole strings are
 * filtered by SetTextInternal.
 */
#include "engine/ui/InputField.h"

#include <algorithm>

#include "base/Utf.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"

namespace engine {

namespace {
constexpr int kBackspace = 8;
constexpr int kReturn = 13;
constexpr int kEscape = 27;
constexpr int kDelete = 127;
constexpr int kKeypadEnter = 271;
constexpr int kRight = 275;
constexpr int kLeft = 276;
constexpr int kHome = 278;
constexpr int kEnd = 279;

// ASCII only, so an accented letter fails Alphanumeric, while Name accepts what base::IsLetter
// does.
bool IsAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool IsAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

InputField::CharacterValidation ValidationFor(InputField::ContentType t, InputField::CharacterValidation current) {
    using CT = InputField::ContentType;
    using CV = InputField::CharacterValidation;
    switch (t) {
        case CT::IntegerNumber:
        case CT::Pin: return CV::Integer;
        case CT::DecimalNumber: return CV::Decimal;
        case CT::Alphanumeric: return CV::Alphanumeric;
        case CT::Name: return CV::Name;
        case CT::EmailAddress: return CV::EmailAddress;
        // Custom keeps the rule in force, so going from IntegerNumber to Custom still filters
        // integers; types not listed here drop it.
        case CT::Custom: return current;
        default: return CV::None;
    }
}
}  // namespace

void InputField::SetCharacterLimit(int n) {
    // Zero means no limit, and negative values count as zero. The current text is then run through
    // the filter again so that it is cut at once.
    characterLimit_ = std::max(0, n);
    SetTextInternal(text_, true);
}

void InputField::SetContentType(ContentType t) {
    contentType_ = t;
    characterValidation_ = ValidationFor(t, characterValidation_);
    if (t == ContentType::IntegerNumber || t == ContentType::DecimalNumber || t == ContentType::Pin) lineType_ = LineType::SingleLine;
    // Applies the new rule to the existing text: "ab12" becomes "12" under IntegerNumber.
    SetTextInternal(text_, true);
}

void InputField::SetCaretPosition(int pos) {
    caretAnchor_ = caretFocus_ = pos;
    ClampPositions();
}

void InputField::SetSelectionAnchorPosition(int pos) {
    caretAnchor_ = pos;
    ClampPositions();
}

void InputField::SetSelectionFocusPosition(int pos) {
    caretFocus_ = pos;
    ClampPositions();
}

// Keeps both positions within 0..size in UTF-16 units. Insert and the erasing methods use them as
// offsets without further checks, so each change of text16_ or of a position from outside must end
// here.
void InputField::ClampPositions() {
    const int n = static_cast<int>(text16_.size());
    caretAnchor_ = std::clamp(caretAnchor_, 0, n);
    caretFocus_ = std::clamp(caretFocus_, 0, n);
}

void InputField::SetTextInternal(const std::string& value, bool sendCallback) {
    // Callers pass text_ itself, so the value is converted before text_ is overwritten.
    const std::u16string in = base::Utf8ToUtf16(value);
    std::u16string built;
    if (characterValidation_ == CharacterValidation::None) {
        built = in;
    } else {
        for (char16_t c : in) {
            // Each character is checked against what has been kept so far, not against the input.
            // Under Integer, "1-2" keeps 1, refuses the minus at position 1 and keeps 2, giving
            // "12".
            const char16_t v = Validate(built, static_cast<int>(built.size()), c);
            if (v != 0) built.push_back(v);
        }
    }
    // The limit counts UTF-16 units, so a character outside the basic plane uses two. It is above
    // zero here, so the cut text is not empty and back() is valid.
    if (characterLimit_ > 0 && static_cast<int>(built.size()) > characterLimit_) {
        built.resize(static_cast<std::size_t>(characterLimit_));
        // Never keep half of a surrogate pair: it would turn into a replacement character.
        if (base::IsHighSurrogate(built.back())) built.pop_back();
    }
    const std::string out = base::Utf16ToUtf8(built);
    // No callback when nothing changed, but the label is still refreshed because a new content
    // type can change the masking.
    if (out == text_ && built == text16_) {
        UpdateLabel();
        return;
    }
    text16_ = built;
    text_ = out;
    // Done before the callback, so listeners see positions that fit the new text. The label comes
    // last and therefore shows any change a listener makes.
    ClampPositions();
    if (sendCallback) onValueChanged_.Invoke(text_);
    UpdateLabel();
}

// Returns the character to insert, possibly in another case, or 0 to refuse it. `pos` is where it
// would go in `text`.
char16_t InputField::Validate(const std::u16string& text, int pos, char16_t ch) const {
    switch (characterValidation_) {
        case CharacterValidation::None:
            return ch;
        case CharacterValidation::Integer:
        case CharacterValidation::Decimal: {
            if (IsAsciiDigit(ch)) return ch;
            const bool negativeAlready = !text.empty() && text[0] == u'-';
            if (ch == u'-' && pos == 0 && !negativeAlready) return ch;
            // One separator in total, either kind: after "1.5" both a point and a comma are
            // refused.
            if (characterValidation_ == CharacterValidation::Decimal && (ch == u'.' || ch == u',') &&
                text.find(u'.') == std::u16string::npos && text.find(u',') == std::u16string::npos) {
                return ch;
            }
            return 0;
        }
        case CharacterValidation::Alphanumeric:
            return IsAsciiLetter(ch) || IsAsciiDigit(ch) ? ch : 0;
        case CharacterValidation::Name: {
            // At the start the previous character counts as a space, so the first letter becomes
            // upper case: "jOHN o'neil" turns into "John O'neil", as the letter after the
            // apostrophe does not follow a space.
            const char16_t prev = pos > 0 && pos <= static_cast<int>(text.size()) ? text[static_cast<std::size_t>(pos - 1)] : u' ';
            if (base::IsLetter(ch)) {
                // Words start upper case, continue lower case.
                return prev == u' ' ? base::ToUpperInvariant(ch) : base::ToLowerInvariant(ch);
            }
            if (ch == u'\'' && prev != u' ' && prev != u'\'') return ch;
            if (ch == u' ' && pos > 0 && prev != u' ' && prev != u'\'') return ch;
            return 0;
        }
        case CharacterValidation::EmailAddress: {
            if (IsAsciiLetter(ch) || IsAsciiDigit(ch)) return ch;
            if (ch == u'@') return text.find(u'@') == std::u16string::npos ? ch : 0;
            static const std::u16string kAllowed = u"!#$%&'*+-/=?^_`{|}~.";
            if (kAllowed.find(ch) != std::u16string::npos) return ch;
            return 0;
        }
    }
    return ch;
}

void InputField::Append(char16_t input) {
    if (readOnly_) return;
    if ((input == u'\n' || input == u'\r') && lineType_ != LineType::MultiLineNewline) return;
    // A custom validator replaces the built-in rule entirely; from either one, 0 means refused.
    if (onValidateInput_) {
        input = onValidateInput_(text_, caretFocus_, input);
    } else if (characterValidation_ != CharacterValidation::None) {
        input = Validate(text16_, caretFocus_, input);
    }
    if (input == 0) return;
    Insert(input);
}

void InputField::Insert(char16_t c) {
    if (readOnly_) return;
    // The selection goes first so that a full field can still be typed over: with a limit of 5 and
    // two of five units selected, three remain and the new one fits.
    DeleteSelection();
    if (characterLimit_ > 0 && static_cast<int>(text16_.size()) >= characterLimit_) return;
    text16_.insert(text16_.begin() + caretFocus_, c);
    caretAnchor_ = caretFocus_ = caretFocus_ + 1;
    SendOnValueChangedAndUpdateLabel();
}

void InputField::DeleteSelection() {
    if (!hasSelection()) return;
    const int from = std::min(caretAnchor_, caretFocus_);
    const int to = std::max(caretAnchor_, caretFocus_);
    text16_.erase(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
    // Both ends move to the start of the gap: anchor 5 and focus 2 remove units 2 to 4 and leave
    // the caret at 2. Callers must refresh text_ and notify, as this method does neither.
    caretAnchor_ = caretFocus_ = from;
}

void InputField::Backspace() {
    if (readOnly_) return;
    if (hasSelection()) {
        DeleteSelection();
    } else if (caretFocus_ > 0) {
        text16_.erase(static_cast<std::size_t>(caretFocus_ - 1), 1);
        caretAnchor_ = caretFocus_ = caretFocus_ - 1;
    } else {
        // At the start of the text nothing changes, so listeners are not called.
        return;
    }
    SendOnValueChangedAndUpdateLabel();
}

void InputField::ForwardSpace() {
    if (readOnly_) return;
    if (hasSelection()) {
        DeleteSelection();
    } else if (caretFocus_ < static_cast<int>(text16_.size())) {
        // The caret stays in place, since the removed unit lies after it.
        text16_.erase(static_cast<std::size_t>(caretFocus_), 1);
    } else {
        return;
    }
    SendOnValueChangedAndUpdateLabel();
}

void InputField::SendOnValueChangedAndUpdateLabel() {
    // Must come before the callback and the label update, which both read text_.
    text_ = base::Utf16ToUtf8(text16_);
    onValueChanged_.Invoke(text_);
    UpdateLabel();
}

void InputField::UpdateLabel() {
    if (Text* label = textComponent_.get()) {
        if (contentType_ == ContentType::Password || contentType_ == ContentType::Pin) {
            // One mask character per UTF-16 unit, so the label has as many units as the real text.
            label->SetText(base::Utf16ToUtf8(std::u16string(text16_.size(), asteriskChar_)));
        } else {
            label->SetText(text_);
        }
    }
    if (Graphic* p = placeholder_.get()) p->SetEnabled(text16_.empty());
}

void InputField::AppendText(const std::string& input) {
    for (char16_t c : base::Utf8ToUtf16(input)) {
        // Drops characters below the space except tab and line breaks. The rest go one by one
        // through Append, so validation and limit apply and listeners are called for each accepted
        // character.
        if (c >= u' ' || c == u'\t' || c == u'\n' || c == u'\r') Append(c);
    }
}

InputField::EditState InputField::KeyPressed(const KeyEvent& e) {
    const int n = static_cast<int>(text16_.size());
    if (e.control && (e.character == u'a' || e.character == u'A')) {
        caretAnchor_ = 0;
        caretFocus_ = n;
        return EditState::Continue;
    }
    switch (e.keyCode) {
        case kBackspace: Backspace(); return EditState::Continue;
        case kDelete: ForwardSpace(); return EditState::Continue;
        case kHome:
            caretFocus_ = 0;
            // With shift the anchor stays, so the selection grows from it; without shift both ends
            // meet and the selection is gone. The other movement keys follow the same rule.
            if (!e.shift) caretAnchor_ = 0;
            return EditState::Continue;
        case kEnd:
            caretFocus_ = n;
            if (!e.shift) caretAnchor_ = n;
            return EditState::Continue;
        case kLeft:
            if (hasSelection() && !e.shift) {
                // Without shift, an arrow key on a selection moves to its edge and no further:
                // anchor 2 and focus 5 give 2 for left and 5 for right.
                caretAnchor_ = caretFocus_ = std::min(caretAnchor_, caretFocus_);
            } else {
                caretFocus_ = std::max(0, caretFocus_ - 1);
                if (!e.shift) caretAnchor_ = caretFocus_;
            }
            return EditState::Continue;
        case kRight:
            if (hasSelection() && !e.shift) {
                caretAnchor_ = caretFocus_ = std::max(caretAnchor_, caretFocus_);
            } else {
                caretFocus_ = std::min(n, caretFocus_ + 1);
                if (!e.shift) caretAnchor_ = caretFocus_;
            }
            return EditState::Continue;
        case kReturn:
        case kKeypadEnter:
            if (lineType_ != LineType::MultiLineNewline) return EditState::Finish;
            Append(u'\n');
            return EditState::Continue;
        case kEscape:
            // Read by ProcessEvent to choose between restoring the old text and submitting.
            wasCanceled_ = true;
            return EditState::Finish;
        default:
            break;
    }
    if (e.character != 0) Append(e.character);
    return EditState::Continue;
}

void InputField::ProcessEvent(const KeyEvent& e) {
    if (!focused_ || !e.commandName.empty()) return;
    if (KeyPressed(e) == EditState::Finish) {
        if (wasCanceled_) {
            // Restored before deactivation, so onEndEdit receives the original text. On the other
            // branch onSubmit runs before onEndEdit.
            SetTextInternal(originalText_, true);
        } else {
            onSubmit_.Invoke(text_);
        }
        DeactivateInputField();
    }
}

void InputField::InjectText(const std::string& input) {
    // Key code 0 matches no key case, so each unit reaches Append as typed text; even a line break
    // does not submit the field.
    for (char16_t c : base::Utf8ToUtf16(input)) pending_.push_back(KeyEvent{0, c, false, false});
}

void InputField::InjectKey(const KeyEvent& e) { pending_.push_back(e); }

void InputField::InjectCommand(const std::string& name) {
    KeyEvent e;
    e.commandName = name;
    pending_.push_back(e);
}

bool InputField::TakePendingEvent(KeyEvent& out) {
    if (pending_.empty()) return false;
    out = pending_.front();
    pending_.pop_front();
    return true;
}

namespace {
// A single string shared by all fields, created on first use.
std::string& ClipboardText() {
    static std::string text;
    return text;
}
std::string& Composition() {
    static std::string text;
    return text;
}
}  // namespace

const std::string& InputField::clipboard() { return ClipboardText(); }
void InputField::SetClipboard(std::string text) { ClipboardText() = std::move(text); }
const std::string& InputField::compositionString() { return Composition(); }
void InputField::SetCompositionString(std::string text) { Composition() = std::move(text); }

void InputField::ActivateInputField() {
    // Returning when already focused matters because select, click and submit all lead here: a
    // second run would replace originalText_ with half-edited text and move the caret.
    if (!IsActive() || !IsInteractable() || focused_) return;
    focused_ = true;
    wasCanceled_ = false;
    originalText_ = text_;
    caretAnchor_ = caretFocus_ = static_cast<int>(text16_.size());
}

void InputField::DeactivateInputField() {
    // Submit, cancel, deselect and disable can follow one another, and this check makes onEndEdit
    // run once per activation.
    if (!focused_) return;
    focused_ = false;
    // Events left in the queue are dropped so that they are not typed into the next edit.
    pending_.clear();
    onEndEdit_.Invoke(text_);
}

void InputField::OnUpdateSelected(BaseEventData& eventData) {
    if (!focused_) return;
    while (!pending_.empty() && focused_) {
        // Copied and removed before processing, because ProcessEvent may deactivate the field and
        // clear the queue. The loop tests focused_ again for the same reason.
        const KeyEvent e = pending_.front();
        pending_.pop_front();
        ProcessEvent(e);
    }
    eventData.Use();
}

void InputField::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    ActivateInputField();
}

void InputField::OnSubmit(BaseEventData&) { ActivateInputField(); }

void InputField::OnSelect(BaseEventData& eventData) {
    Selectable::OnSelect(eventData);
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& eventData) {
    DeactivateInputField();
    Selectable::OnDeselect(eventData);
}

void InputField::OnDisable() {
    // Ends a running edit before the base class handles the disable, so listeners still get
    // onEndEdit.
    DeactivateInputField();
    Selectable::OnDisable();
}


}  // namespace engine
