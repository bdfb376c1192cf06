/*
 * Listens for the end of editing on one input field and shortens its text there. Lengths are
 * UTF-16 units, so the UTF-8 text is converted, cut and converted back.
 */
#include "ui/text/UICharLimit.h"

#include "base/Utf.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

UICharLimit::UICharLimit() : endEditHandler([this](std::string text) { TrimToLimit(text); }) {}

void UICharLimit::Register() {
    engine::ComponentRegistry::Register<UICharLimit>("UICharLimit")
        .Field("CharLimit", &UICharLimit::CharLimit)
        .Field("_input", &UICharLimit::_input);
}

void UICharLimit::Reset() { _input = GetComponent<engine::InputField>(); }

void UICharLimit::OnEnable() {
    // The flag keeps a second enable from adding the handler twice; without a field it stays
    // false, so a later enable tries again.
    if (listenerAdded || !_input) return;
    listenerAdded = true;
    _input->onEndEdit().AddListener(endEditHandler);
}

void UICharLimit::SetCharLimit(int limit) {
    CharLimit = limit;
    if (auto* f = _input.get(); f != nullptr && f->characterLimit() < limit) f->SetCharacterLimit(limit);
}

void UICharLimit::TrimToLimit(const std::string& submitted) {
    if (CharLimit < 1) return;
    engine::InputField* f = _input.get();
    if (f == nullptr) return;
    const std::size_t limit = static_cast<std::size_t>(CharLimit);
    if (base::Utf8ToUtf16(submitted).size() <= limit) return;
    const std::u16string t = base::Utf8ToUtf16(f->text());
    if (t.size() <= limit) return;
    // With limit 3, "ab" plus an emoji of two units has size 4; t[2] is a high surrogate, so cut
    // becomes 2 and "ab" remains.
    std::size_t cut = limit;
    // Never leave half a surrogate pair: cut before a pair the limit would split.
    if (cut > 0 && t[cut - 1] >= 0xD800 && t[cut - 1] <= 0xDBFF) --cut;
    f->SetText(base::Utf16ToUtf8(t.substr(0, cut)));
}
