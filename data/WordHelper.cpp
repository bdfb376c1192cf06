/*
 * Normalises UTF-16 text one code unit at a time for word filtering. The methods that return a
 * string hand a per-unit rule to Map, so length and positions match the input. ToSenseWord folds
 * case, digit symbols, full-width forms and traditional characters into one comparison form, which
 * HasNontext and RemoveNontext test with InTextSet.
 */
#include "data/WordHelper.h"

namespace Tovik::Util {

namespace detail {
// Generated at build time from the distribution's character dictionaries.
extern const char16_t kSimplifiedForms[20902];
extern const char16_t kTraditionalForms[20902];
}  // namespace detail

namespace {

// Both tables hold one entry per unit of this range: 0x9FA5 - 0x4E00 + 1 = 20902. Widening it
// alone would index past their ends.
constexpr char16_t kCjkFirst = 0x4E00, kCjkLast = 0x9FA5;

struct DigitRun {
    char16_t first;
    char16_t last;
    char16_t firstDigit;
};

// ⓪, ①-⑨, ⑴-⑼, ⒈-⒐, ❶-❾, ➀-➈, ➊-➒, ㈠-㈨.
constexpr DigitRun kDigitRuns[] = {
    {0x24EA, 0x24EA, u'0'}, {0x2460, 0x2468, u'1'}, {0x2474, 0x247C, u'1'}, {0x2488, 0x2490, u'1'},
    {0x2776, 0x277E, u'1'}, {0x2780, 0x2788, u'1'}, {0x278A, 0x2792, u'1'}, {0x3220, 0x3228, u'1'},
};

template <class F>
std::u16string Map(std::u16string_view text, F f) {
    std::u16string out(text);
    for (char16_t& c : out) c = f(c);
    return out;
}

}  // namespace

char16_t WordHelper::DigitOfSymbol(char16_t ch) {
    if (ch < 0x2460 || ch > 0x3228) return 0;  // cheap range test before the runs
    // ③ is 0x2462, so the run starting at 0x2460 gives '1' + 2 = '3'.
    for (const DigitRun& r : kDigitRuns)
        if (ch >= r.first && ch <= r.last) return static_cast<char16_t>(r.firstDigit + (ch - r.first));
    return 0;
}

char16_t WordHelper::ToSenseWord(char16_t ch) {
    if (ch >= u'A' && ch <= u'Z') return static_cast<char16_t>(ch + 0x20);
    if (char16_t d = DigitOfSymbol(ch)) return d;
    if (ch >= kCjkFirst && ch <= kCjkLast) return detail::kSimplifiedForms[ch - kCjkFirst];
    if (ch >= 0xFF00 && ch <= 0xFF5E) {
        // Ａ (0xFF21) becomes 0x41 and then 'a'. The case test is repeated because the one at the
        // top saw only the full-width unit.
        char16_t c = static_cast<char16_t>(ch - 0xFEE0);
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 0x20);
        return c;
    }
    return ch;
}

std::u16string WordHelper::ToSenseIllegalWords(std::u16string_view text) { return Map(text, ToSenseWord); }

bool WordHelper::InTextSet(char16_t c) {
    // Capitals are absent because callers fold with ToSenseWord first. Accepting 1 lets the U+0001
    // that RemoveNontext writes pass a second run.
    return c == 0 || c == 1 || c == u' ' || (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') ||
           (c >= kCjkFirst && c <= kCjkLast) || (c >= 0xAC00 && c <= 0xD7AF);
}

bool WordHelper::HasNontext(std::u16string_view text) {
    for (char16_t c : text)
        if (!InTextSet(ToSenseWord(c))) return true;
    return false;
}

std::u16string WordHelper::RemoveNontext(std::u16string_view text) {
    // A kept unit stays in its original form. Surrogate halves fail the test, so an emoji becomes
    // two U+0001 units.
    return Map(text, [](char16_t c) { return InTextSet(ToSenseWord(c)) ? c : char16_t(1); });
}

std::u16string WordHelper::ToSBC(std::u16string_view text) {
    return Map(text, [](char16_t c) -> char16_t {
        if (c == u' ') return 0x3000;
        if (c <= 0x7E) return static_cast<char16_t>(c + 0xFEE0);
        return c;
    });
}

std::u16string WordHelper::ToDBC(std::u16string_view text) {
    return Map(text, [](char16_t c) -> char16_t {
        if (c == 0x3000) return u' ';
        if (c >= 0xFF01 && c <= 0xFF5E) return static_cast<char16_t>(c - 0xFEE0);
        return c;
    });
}

std::u16string WordHelper::ToTraditionalChinese(std::u16string_view text) {
    return Map(text, [](char16_t c) {
        return (c >= kCjkFirst && c <= kCjkLast) ? detail::kTraditionalForms[c - kCjkFirst] : c;
    });
}

std::u16string WordHelper::ToSimplifiedChinese(std::u16string_view text) {
    return Map(text, [](char16_t c) {
        return (c >= kCjkFirst && c <= kCjkLast) ? detail::kSimplifiedForms[c - kCjkFirst] : c;
    });
}

std::u16string WordHelper::TransitionToNumberString(std::u16string_view text) {
    return Map(text, [](char16_t c) {
        char16_t d = DigitOfSymbol(c);
        return d ? d : c;
    });
}

}  // namespace Tovik::Util
