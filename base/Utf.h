#pragma once
// UTF-8 ⇄ UTF-16 conversion and the UTF-16 code-unit view of text. Texts are UTF-8 everywhere;
// these helpers give the lengths, offsets and character classes of the managed string model,
// which counts UTF-16 units. Invalid input (bad bytes, overlong forms, lone surrogates) becomes
// U+FFFD, one per maximal invalid subpart.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace base {

inline constexpr char32_t ReplacementCharacter = 0xFFFD;

std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);
std::string CodePointToUtf8(char32_t codePoint);  // invalid code points give U+FFFD

constexpr bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
constexpr bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
constexpr bool IsSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// Number of UTF-16 units the text has once converted.
size_t Utf16Length(std::string_view utf8);
// Substring counted in UTF-16 units, as the managed Substring(start, length) on the converted
// text; a surrogate pair cut in half leaves U+FFFD for the cut half. Throws std::out_of_range
// when start or start + length lies past the end. npos length means "to the end".
std::string Utf16Substring(std::string_view utf8, size_t start, size_t length = std::string::npos);

// Invariant case mapping of single units. Covers ASCII, Latin-1, Latin Extended-A, Greek and
// Cyrillic basic ranges; other units map to themselves.
char16_t ToLowerInvariant(char16_t c);
char16_t ToUpperInvariant(char16_t c);
std::string ToLowerInvariant(std::string_view utf8);
std::string ToUpperInvariant(std::string_view utf8);

// Character classes over UTF-16 units, the managed Char.IsXxx rules for the BMP: white space is
// the Unicode space separators plus U+0009..U+000D, U+0085, U+2028 and U+2029. IsLetter covers
// Latin, Greek, Cyrillic, Hebrew, Arabic, CJK ideographs, kana and Hangul; surrogates are not
// letters. IsDigit is the decimal digit category of the common scripts.
bool IsWhiteSpace(char16_t c);
bool IsLetter(char16_t c);
bool IsDigit(char16_t c);
inline bool IsLetterOrDigit(char16_t c) { return IsLetter(c) || IsDigit(c); }

// Trims managed white space (IsWhiteSpace) from the ends of a UTF-8 text.
std::string_view Trim(std::string_view utf8);
std::string_view TrimStart(std::string_view utf8);
std::string_view TrimEnd(std::string_view utf8);
// The pieces between the separators, in order, empty ones kept ("a;;b;" gives a, "", b, "").
std::vector<std::string> SplitKeepingEmpty(std::string_view text, char separator);

}  // namespace base
