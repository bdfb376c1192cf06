/*
 * Turns queued key events into edits and caret moves on the base input field. OnUpdateSelected
 * drains the queue into ProcessKey, which acts on editing keys itself and passes the rest to
 * HandleCharacter as typed text. The methods share the base's selection anchor and focus, which
 * are equal when nothing is selected. Deletion builds on this: a Widen method first stretches the
 * empty selection over what should go, then the ordinary selection delete removes it. Positions
 * count UTF-16 units, not bytes or whole characters.
 */
#include "ui/text/ReInputField.h"

#include <algorithm>

#include "base/Utf.h"
#include "engine/app/Application.h"
#include "engine/ui/EventData.h"
#include "ui/text/EmojiTokens.h"

namespace {

constexpr int kBackspace = 8, kReturn = 13, kEscape = 27, kDelete = 127, kKeypadEnter = 271;
constexpr int kUp = 273, kDown = 274, kRight = 275, kLeft = 276, kHome = 278, kEnd = 279;
constexpr int kA = 97, kC = 99, kV = 118, kX = 120;

bool IsSeparator(char16_t c) {
    return std::find(std::begin(ReInputField::WordSeparators), std::end(ReInputField::WordSeparators), c) !=
           std::end(ReInputField::WordSeparators);
}

}  // namespace

bool ReInputField::UsesCommandKey() {
    const auto p = engine::Application::platform();
    return p == engine::RuntimePlatform::OSXEditor || p == engine::RuntimePlatform::OSXPlayer;
}

void ReInputField::OnUpdateSelected(engine::BaseEventData& eventData) {
    if (!focused()) return;
    bool handled = false;
    bool finished = false;
    // A command event never reaches ProcessKey. Once a key finishes the edit the loop stops, so
    // keys queued behind it are not applied: Escape followed by Backspace leaves the text whole.
    while (TakePendingEvent(processingEvent_)) {
        handled = true;
        if (!processingEvent_.commandName.empty()) {
            if (processingEvent_.commandName == "SelectAll") SelectAll();
            continue;
        }
        if (ProcessKey(processingEvent_) == EditState::Finish) {
            finished = true;
            DeactivateInputField();
            break;
        }
    }
    if (handled || finished) UpdateLabel();
    eventData.Use();
}

engine::InputField::EditState ReInputField::KeyPressed(const engine::KeyEvent& e) { return ProcessKey(e); }

engine::InputField::EditState ReInputField::ProcessKey(const engine::KeyEvent& e) {
    const int n = static_cast<int>(text16().size());
    const bool modifier = UsesCommandKey() ? e.command : e.control;
    // Shortcuts need the modifier alone. With shift or alt held as well, the letter cases break
    // out of the switch and the event's character is typed instead.
    const bool ctrlOnly = modifier && !e.shift && !e.alt;
    switch (e.keyCode) {
        case kBackspace:
            if (hasSelection() || caretPosition() > 0) DeleteAndNotify(false);
            return EditState::Continue;
        case kDelete:
            if (hasSelection() || caretPosition() < n) DeleteAndNotify(true);
            return EditState::Continue;
        case kReturn:
        case kKeypadEnter:
            // Only MultiLineNewline lets Return through to HandleCharacter, which stores it as a
            // line feed; other line types end the edit here.
            if (lineType() != LineType::MultiLineNewline) return EditState::Finish;
            break;
        // Escape ends the edit and keeps the text as typed.
        case kEscape: return EditState::Finish;
        case kA:
            if (ctrlOnly) {
                SelectAll();
                return EditState::Continue;
            }
            break;
        case kC:
            if (ctrlOnly) {
                SetClipboard(SelectedText());
                return EditState::Continue;
            }
            break;
        case kV:
            if (ctrlOnly) {
                AppendText(clipboard());
                return EditState::Continue;
            }
            break;
        case kX:
            if (ctrlOnly) {
                // The clipboard is set before the deletion, while the selection still exists. A
                // read-only field therefore still copies, and a cut with nothing selected leaves
                // the clipboard empty.
                SetClipboard(SelectedText());
                if (!readOnly()) {
                    DeleteSelection();
                    SendOnValueChangedAndUpdateLabel();
                }
                return EditState::Continue;
            }
            break;
        case kUp: MoveVertically(false, e.shift); return EditState::Continue;
        case kDown: MoveVertically(true, e.shift); return EditState::Continue;
        case kRight: MoveRight(e.shift, modifier); return EditState::Continue;
        case kLeft: MoveLeft(e.shift, modifier); return EditState::Continue;
        case kHome:
            SetSelectionFocusPosition(0);
            if (!e.shift) SetSelectionAnchorPosition(0);
            return EditState::Continue;
        case kEnd:
            SetSelectionFocusPosition(n);
            if (!e.shift) SetSelectionAnchorPosition(n);
            return EditState::Continue;
        default: break;
    }
    HandleCharacter(e.character);
    return EditState::Continue;
}

void ReInputField::HandleCharacter(char16_t c) {
    if (!multiLine() && (c == u'\t' || c == u'\n' || c == u'\r')) return;
    if (c == 3) c = u'\n';
    if (multiLine() && c == u'\r') c = u'\n';
    // Keys that carry no character end here; the label is refreshed only while an input method is
    // composing text.
    if (c == 0) {
        if (!compositionString().empty()) UpdateLabel();
        return;
    }
    // Tab and line feed skip the glyph check, which is about drawable characters. Without a label
    // to ask, anything from the space upwards is accepted except 0x7F.
    bool accepted = c == u'\t' || c == u'\n';
    if (!accepted && c != 0x7F) {
        const engine::Text* label = textComponent();
        accepted = label != nullptr ? label->HasGlyph(c) : c >= 0x20;
    }
    if (accepted) Append(c);
}

std::string ReInputField::SelectedText() {
    if (contentType() == ContentType::Password || !hasSelection()) return "";
    // The focus lies before the anchor after a leftward selection, so the ends are sorted first:
    // anchor 4 and focus 1 in "hello" give "ell".
    const int from = std::min(selectionAnchorPosition(), selectionFocusPosition());
    const int to = std::max(selectionAnchorPosition(), selectionFocusPosition());
    return base::Utf16ToUtf8(text16().substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from)));
}

void ReInputField::SelectAll() {
    SetSelectionAnchorPosition(0);
    SetSelectionFocusPosition(static_cast<int>(text16().size()));
}

void ReInputField::DeleteAndNotify(bool forward) {
    // A read-only field refuses the deletion keys.
    if (readOnly()) return;
    // An existing selection is deleted exactly as it stands; widening applies to a bare caret
    // only.
    if (!hasSelection()) {
        if (forward) WidenForward();
        else WidenToEmojiToken();
    }
    DeleteSelection();
    SendOnValueChangedAndUpdateLabel();
}

// Expects an empty selection, so the anchor is the caret. It only moves the selection ends;
// DeleteAndNotify does the removal.
void ReInputField::WidenToEmojiToken() {
    const std::u16string& t = text16();
    const int c = selectionAnchorPosition();
    if (c == 0 || c - 1 >= static_cast<int>(t.size())) return;
    if (t[static_cast<std::size_t>(c - 1)] == u']') {
        // Searches left for the nearest "[" and does not stop at another "]": in "[12]abc]" with
        // the caret at 8 it reaches index 0, so the whole text is selected.
        for (int L = 1; L <= c; ++L) {
            if (t[static_cast<std::size_t>(c - L)] == u'[') {
                SetSelectionFocusPosition(c - L);
                return;
            }
        }
        // No "[" before it: the "]" alone goes.
        SetSelectionFocusPosition(c - 1);
        return;
    }
    const uitext::TokenAround r = uitext::FindTokenAround(t, c);
    if (r.found()) {
        // The result holds distances from the caret, not indices. For "x[ab]y" at caret 3 both are
        // 1, so the anchor becomes 3 + 1 + 1 = 5 and the focus 3 - 1 - 1 = 1, which covers "[ab]".
        SetSelectionAnchorPosition(c + r.close + 1);
        SetSelectionFocusPosition(c - 1 - r.open);
    } else {
        SetSelectionFocusPosition(c - 1);
    }
}

// Delete removes forward: the token the caret starts or sits in, else the unit after it.
void ReInputField::WidenForward() {
    const std::u16string& t = text16();
    const int c = selectionAnchorPosition();
    const int n = static_cast<int>(t.size());
    if (c >= n) return;
    if (t[static_cast<std::size_t>(c)] == u'[') {
        const auto close = t.find(u']', static_cast<std::size_t>(c));
        const auto open = t.find(u'[', static_cast<std::size_t>(c + 1));
        // The "[" starts a token only if its "]" comes before any further "[". In "a[12]b" at
        // caret 1 the "]" is at 4, so the focus goes to 5.
        if (close != std::u16string::npos && (open == std::u16string::npos || close < open)) {
            SetSelectionFocusPosition(static_cast<int>(close) + 1);
            return;
        }
    }
    const uitext::TokenAround r = uitext::FindTokenAround(t, c);
    if (r.found()) {
        SetSelectionAnchorPosition(c - 1 - r.open);
        SetSelectionFocusPosition(c + r.close + 1);
    } else {
        SetSelectionFocusPosition(c + 1);
    }
}

int ReInputField::PreviousWordStart() const {
    const std::u16string& t = const_cast<ReInputField*>(this)->text16();
    // Starting two units back skips a separator directly left of the caret; otherwise a caret
    // already at a word start would stay put. In "one two,three", 13 leads to 8 (after the comma),
    // and 8 leads to 4.
    const int from = selectionFocusPosition() - 2;
    if (from < 0) return 0;
    for (int k = std::min(from, static_cast<int>(t.size()) - 1); k >= 0; --k) {
        if (IsSeparator(t[static_cast<std::size_t>(k)])) return k + 1;
    }
    return 0;
}

int ReInputField::NextWordStart() const {
    const std::u16string& t = const_cast<ReInputField*>(this)->text16();
    const int n = static_cast<int>(t.size());
    // The unit at the caret is not examined. From 0 in "one two,three" the space at 3 is found and
    // the result is 4, one past it; with no separator left the result is the text's end.
    const int from = selectionFocusPosition() + 1;
    if (from >= n) return n;
    for (int k = from; k < n; ++k) {
        if (IsSeparator(t[static_cast<std::size_t>(k)])) return k + 1;
    }
    return n;
}

void ReInputField::MoveLeft(bool shift, bool ctrl) {
    // Without shift, an arrow key on a selection only drops it at the matching end, and ctrl makes
    // no difference.
    if (hasSelection() && !shift) {
        CollapseSelection(false);
        return;
    }
    const int target = ctrl ? PreviousWordStart() : selectionFocusPosition() - 1;
    SetSelectionFocusPosition(target);
    if (!shift) SetSelectionAnchorPosition(target);
}

void ReInputField::MoveRight(bool shift, bool ctrl) {
    if (hasSelection() && !shift) {
        CollapseSelection(true);
        return;
    }
    const int target = ctrl ? NextWordStart() : selectionFocusPosition() + 1;
    SetSelectionFocusPosition(target);
    if (!shift) SetSelectionAnchorPosition(target);
}

namespace {
// The line of a character: the last line whose first character is not above it.
int LineOf(const engine::TextGenerator& gen, int pos) {
    int line = 0;
    for (int k = 0; k < gen.lineCount(); ++k) {
        if (gen.lines()[static_cast<std::size_t>(k)].startCharIdx <= pos) line = k;
    }
    return line;
}

// The first character of [start, end) whose caret x is not left of x, else end.
int ScanLine(const engine::TextGenerator& gen, int start, int end, float x) {
    for (int k = start; k < end; ++k) {
        if (gen.characters()[static_cast<std::size_t>(k)].cursorPos.x >= x) return k;
    }
    return end;
}
}  // namespace

void ReInputField::CollapseSelection(bool toEnd) {
    const int a = selectionAnchorPosition();
    const int f = selectionFocusPosition();
    const int to = toEnd ? std::max(a, f) : std::min(a, f);
    SetSelectionAnchorPosition(to);
    SetSelectionFocusPosition(to);
}

void ReInputField::MoveVertically(bool down, bool shift) {
    // Collapsing comes first because the position read below must be the end the move starts from:
    // the later one for Down, the earlier one for Up.
    if (hasSelection() && !shift) CollapseSelection(down);
    // This fallback stands for a single-line field, a missing label, a move past the first or last
    // line, or a caret at or beyond the visible characters. The last check also guards the
    // characters() lookup below.
    int target = down ? static_cast<int>(text16().size()) : 0;
    if (engine::Text* label = textComponent(); multiLine() && label != nullptr) {
        const engine::TextGenerator& gen = label->cachedTextGenerator();
        const int pos = selectionFocusPosition();
        const int line = LineOf(gen, pos);
        const int next = down ? line + 1 : line - 1;
        if (pos < gen.characterCountVisible() && next >= 0 && next < gen.lineCount()) {
            const int start = gen.lines()[static_cast<std::size_t>(next)].startCharIdx;
            int end = 0;
            if (down) {
                end = next + 1 < gen.lineCount() ? gen.lines()[static_cast<std::size_t>(next + 1)].startCharIdx
                                                 : gen.characterCountVisible();
            } else {
                // One before the current line's start is the line feed ending the line above, so a
                // caret further right than that line stops in front of the break.
                end = gen.lines()[static_cast<std::size_t>(line)].startCharIdx - 1;
            }
            target = ScanLine(gen, start, end, gen.characters()[static_cast<std::size_t>(pos)].cursorPos.x);
        }
    }
    SetSelectionFocusPosition(target);
    if (!shift) SetSelectionAnchorPosition(target);
}
