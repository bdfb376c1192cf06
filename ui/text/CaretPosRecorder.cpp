/*
 * Keeps a record of the field's caret and text length, both in UTF-16 units, which GetEmojiString
 * uses to split a text at the caret. Start hooks the change event to FilterText, which puts the
 * text through a script function and writes the answer back. Update refreshes the record and moves
 * the field's own caret when needed.
 */
#include "ui/text/CaretPosRecorder.h"

#include <algorithm>

#include "base/Number.h"
#include "base/Utf.h"
#include "core/Util.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "ui/text/EmojiTokens.h"

engine::InputField* CaretPosRecorder::Field() {
    if (!inputField) inputField = GetComponent<engine::InputField>();
    return inputField.get();
}

std::string CaretPosRecorder::GetEmojiString(const std::string& text, const std::string& emoji) const {
    const std::u16string t = base::Utf8ToUtf16(text);
    // Out of range would otherwise give "", which the scripts write over the user's text.
    const std::size_t c = static_cast<std::size_t>(std::clamp(caretPosition, 0, static_cast<int>(t.size())));
    return base::Utf16ToUtf8(t.substr(0, c)) + emoji + base::Utf16ToUtf8(t.substr(c));
}

void CaretPosRecorder::Start() {
    if (auto* f = Field()) f->onValueChanged().AddListener([this](std::string text) { FilterText(text); });
}

void CaretPosRecorder::FilterText(const std::string& text) {
    engine::InputField* f = Field();
    if (f == nullptr) return;
    // SetText below can raise the change event again and re-enter this method, so the depth
    // counter ends a filter whose answers keep changing.
    if (filterDepth_ >= kMaxFilterDepth) {
        engine::Debug::LogWarning("Str.DeleteInvalidChar never settles; the text is kept as it stands", this);
        return;
    }
    auto result = AppFramework::Util::CallMethod("Str", "DeleteInvalidChar", {text});
    if (!result || result->empty()) return;
    // The filter's first result as text: a string, or a number in its usual text form.
    std::string filtered;
    if (const auto* s = std::get_if<std::string>(&result->front())) filtered = *s;
    else if (const auto* d = std::get_if<double>(&result->front())) filtered = base::ToString(*d);
    else if (const auto* i = std::get_if<std::int64_t>(&result->front())) filtered = std::to_string(*i);
    else return;
    ++filterDepth_;
    f->SetText(filtered);
    --filterDepth_;
}

void CaretPosRecorder::Update() {
    engine::InputField* f = Field();
    if (f == nullptr) return;
    const std::u16string t = base::Utf8ToUtf16(f->text());
    textLength = static_cast<int>(t.size());
    // With both values back at zero, the next text set while the field is closed counts wholly as
    // growth and the caret lands at its end.
    if (textLength < 1) {
        caretPosition = 0;
        focusedLength = 0;
    }
    if (f->isFocused()) {
        focusedLength = textLength;
        caretPosition = f->caretPosition();
        if (auto snapped = uitext::SnapOutOfToken(caretPosition, t)) f->SetCaretPosition(*snapped);
        caretPosition = f->caretPosition();
    }
    // While focused the two lengths are equal, so this runs only for a closed field: a caret at 3
    // in a text grown from 3 to 5 units moves to 5.
    if (textLength > focusedLength) {
        caretPosition += textLength - focusedLength;
        f->SetCaretPosition(caretPosition);
        focusedLength = textLength;
    }
}
