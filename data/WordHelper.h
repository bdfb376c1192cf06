#pragma once
// Character normalisation for the general-purpose sensitive-word filters: letter case,
// full-width forms, traditional Chinese and circled/bracketed digits. Works on UTF-16 code units.
#include <string>
#include <string_view>

namespace Tovik::Util {

class WordHelper {
public:
    static char16_t ToSenseWord(char16_t ch);
    static std::u16string ToSenseIllegalWords(std::u16string_view text);
    static bool HasNontext(std::u16string_view text);
    static std::u16string RemoveNontext(std::u16string_view text);
    static std::u16string ToSBC(std::u16string_view text);
    static std::u16string ToDBC(std::u16string_view text);
    static std::u16string ToTraditionalChinese(std::u16string_view text);
    static std::u16string ToSimplifiedChinese(std::u16string_view text);
    static std::u16string TransitionToNumberString(std::u16string_view text);

    // The digit a digit symbol stands for ('0'..'9'), or 0 when `ch` is not one.
    static char16_t DigitOfSymbol(char16_t ch);
    static bool InTextSet(char16_t normalised);
};

}  // namespace Tovik::Util
