/*
 * Writes the text's own alpha into the colour tags of its rich text, so that tagged parts fade
 * with the rest. Start registers ApplyAlpha to run whenever the text's vertices become dirty. The
 * pattern exists only after Start has found a rich text, and the other methods use it as the sign
 * that there is work to do.
 */
#include "ui/text/TextAlphaAdapter.h"

#include <algorithm>

#include "base/Format.h"
#include "engine/core/GameObject.h"

TextAlphaAdapter::TextAlphaAdapter() : applyAlpha_([this] { ApplyAlpha(); }) {}

void TextAlphaAdapter::Start() {
    targetText = GetComponent<engine::Text>();
    engine::Text* text = targetText.get();
    if (text == nullptr || !text->supportRichText()) return;
    colorPattern = std::make_unique<base::Regex>("(color=#[a-f0-9]{6,8})", base::RegexOptions::IgnoreCase);
    text->RegisterDirtyVerticesCallback(applyAlpha_);
}

void TextAlphaAdapter::OnEnable() {
    if (colorPattern) ApplyAlpha();
}

void TextAlphaAdapter::OnDestroy() {
    // The callback captures this, so it must not outlive the adapter.
    if (auto* text = targetText.get()) text->UnregisterDirtyVerticesCallback(applyAlpha_);
}

std::string TextAlphaAdapter::WithAlpha(const std::string& value, float alpha) {
    // "color=#" plus six digits is 13 characters; an eight-digit match is longer and loses its old
    // alpha pair first.
    const std::string head = value.size() > 13 ? value.substr(0, value.size() - 2) : value;
    // A fade that overshoots gives an alpha outside 0..1; two hex digits hold only 0..255.
    const float clamped = alpha > 0.0f ? std::min(alpha, 1.0f) : 0.0f;
    // Truncates: 0.5 gives 127, written as "7f".
    const int a = static_cast<int>(clamped * 255.0f);
    if (a > 254) return head + "ff";
    if (a == 0) return head + "00";
    static const char* const kHex = "0123456789abcdef";
    if (a < 16) return head + "0" + kHex[a];
    return head + kHex[(a >> 4) & 15] + kHex[a & 15];
}

void TextAlphaAdapter::ApplyAlpha() {
    engine::Text* text = targetText.get();
    if (text == nullptr || !colorPattern) return;
    const std::string current = text->text();
    if (!colorPattern->IsMatch(current)) return;
    // Off while the rewritten text is set, or setting it would call this again.
    text->UnregisterDirtyVerticesCallback(applyAlpha_);
    const float alpha = text->color().a;
    const std::string rewritten =
        colorPattern->Replace(current, [alpha](const base::RegexMatch& m) { return WithAlpha(m.value(), alpha); });
    text->SetText(rewritten);
    text->RegisterDirtyVerticesCallback(applyAlpha_);
}
