#include "base/Utf.h"

#include <stdexcept>

namespace base {
namespace {

// Decodes one code point at s[i], advancing i past it. Invalid sequences give U+FFFD and consume
// their maximal invalid subpart (the Unicode "substitution of maximal subparts" practice).
char32_t DecodeUtf8(std::string_view s, size_t& i) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char b0 = byte(i++);
  if (b0 < 0x80) return b0;
  int need;
  char32_t cp;
  unsigned char lo = 0x80, hi = 0xBF;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    need = 1;
    cp = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    need = 2;
    cp = b0 & 0x0F;
    if (b0 == 0xE0) lo = 0xA0;
    if (b0 == 0xED) hi = 0x9F;  // no surrogates
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    need = 3;
    cp = b0 & 0x07;
    if (b0 == 0xF0) lo = 0x90;
    if (b0 == 0xF4) hi = 0x8F;
  } else {
    return ReplacementCharacter;
  }
  for (int k = 0; k < need; ++k) {
    if (i >= s.size()) return ReplacementCharacter;
    unsigned char b = byte(i);
    if (b < lo || b > hi) return ReplacementCharacter;
    lo = 0x80;
    hi = 0xBF;
    cp = (cp << 6) | (b & 0x3F);
    ++i;
  }
  return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = ReplacementCharacter;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

void AppendUtf16(std::u16string& out, char32_t cp) {
  if (cp >= 0x10000) {
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
  } else {
    out.push_back(static_cast<char16_t>(cp));
  }
}

// Invariant case pairs outside the regular ranges handled below.
char16_t LowerOf(char16_t c) {
  if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
  if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 32;
  if (c >= 0x100 && c <= 0x17F) {
    // Latin Extended-A alternates upper/lower, with a shift in 0x139..0x148 and 0x179..0x17E.
    if (c == 0x130) return 'i';
    if (c == 0x178) return 0xFF;
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c + 1 : c;
    if (c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) return c;
    return (c & 1) ? c : c + 1;
  }
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 32;  // Greek capitals
  if (c == 0x386) return 0x3AC;
  if (c >= 0x388 && c <= 0x38A) return c + 37;
  if (c == 0x38C) return 0x3CC;
  if (c == 0x38E || c == 0x38F) return c + 63;
  if (c >= 0x400 && c <= 0x40F) return c + 80;  // Cyrillic Ѐ..Џ
  if (c >= 0x410 && c <= 0x42F) return c + 32;  // А..Я
  if (c >= 0x460 && c <= 0x4FF && !(c >= 0x482 && c <= 0x489) && c != 0x4C0) {
    if (c >= 0x4C1 && c <= 0x4CE) return (c & 1) ? c + 1 : c;
    return (c & 1) ? c : c + 1;
  }
  return c;
}

char16_t UpperOf(char16_t c) {
  if (c < 0x80) return (c >= 'a' && c <= 'z') ? c - 32 : c;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
  if (c == 0xFF) return 0x178;
  if (c >= 0x100 && c <= 0x17F) {
    if (c == 0x131) return 'I';
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c : c - 1;
    if (c == 0x130 || c == 0x138 || c == 0x149 || c == 0x17F) return c;
    return (c & 1) ? c - 1 : c;
  }
  if (c >= 0x3B1 && c <= 0x3CB && c != 0x3C2) return c - 32;
  if (c == 0x3C2) return 0x3A3;  // final sigma
  if (c == 0x3AC) return 0x386;
  if (c >= 0x3AD && c <= 0x3AF) return c - 37;
  if (c == 0x3CC) return 0x38C;
  if (c == 0x3CD || c == 0x3CE) return c - 63;
  if (c >= 0x430 && c <= 0x44F) return c - 32;
  if (c >= 0x450 && c <= 0x45F) return c - 80;
  if (c >= 0x460 && c <= 0x4FF && !(c >= 0x482 && c <= 0x489) && c != 0x4C0) {
    if (c >= 0x4C1 && c <= 0x4CE) return (c & 1) ? c : c - 1;
    return (c & 1) ? c - 1 : c;
  }
  return c;
}

template <char16_t (*Map)(char16_t)>
std::string MapText(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    char32_t cp = DecodeUtf8(utf8, i);
    AppendUtf8(out, cp < 0x10000 ? Map(static_cast<char16_t>(cp)) : cp);
  }
  return out;
}

size_t UnitsOf(char32_t cp) { return cp >= 0x10000 ? 2 : 1; }

}  // namespace

std::u16string Utf8ToUtf16(std::string_view utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) AppendUtf16(out, DecodeUtf8(utf8, i));
  return out;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size() * 3 / 2);
  for (size_t i = 0; i < utf16.size(); ++i) {
    char16_t c = utf16[i];
    if (IsHighSurrogate(c) && i + 1 < utf16.size() && IsLowSurrogate(utf16[i + 1])) {
      AppendUtf8(out, 0x10000 + ((char32_t(c) - 0xD800) << 10) + (utf16[++i] - 0xDC00));
    } else {
      AppendUtf8(out, IsSurrogate(c) ? ReplacementCharacter : c);
    }
  }
  return out;
}

std::string CodePointToUtf8(char32_t codePoint) {
  std::string out;
  AppendUtf8(out, codePoint);
  return out;
}

size_t Utf16Length(std::string_view utf8) {
  size_t units = 0;
  for (size_t i = 0; i < utf8.size();) units += UnitsOf(DecodeUtf8(utf8, i));
  return units;
}

std::string Utf16Substring(std::string_view utf8, size_t start, size_t length) {
  size_t total = Utf16Length(utf8);
  if (start > total) throw std::out_of_range("substring start lies past the end of the text");
  if (length == std::string::npos) length = total - start;
  if (length > total - start) throw std::out_of_range("substring runs past the end of the text");
  // Nothing to cut: a pair around `start` has no half inside an empty range.
  if (length == 0) return {};
  const size_t end = start + length;
  std::string out;
  size_t unit = 0;
  for (size_t i = 0; i < utf8.size() && unit < end;) {
    char32_t cp = DecodeUtf8(utf8, i);
    size_t n = UnitsOf(cp);
    // A pair whose halves fall on both sides of a bound keeps only a replacement for its half.
    if (unit >= start && unit + n <= end) {
      AppendUtf8(out, cp);
    } else if (unit + n > start && unit < end) {
      AppendUtf8(out, ReplacementCharacter);
    }
    unit += n;
  }
  return out;
}

char16_t ToLowerInvariant(char16_t c) { return LowerOf(c); }
char16_t ToUpperInvariant(char16_t c) { return UpperOf(c); }
std::string ToLowerInvariant(std::string_view utf8) { return MapText<LowerOf>(utf8); }
std::string ToUpperInvariant(std::string_view utf8) { return MapText<UpperOf>(utf8); }

bool IsWhiteSpace(char16_t c) {
  if (c == ' ' || (c >= 0x09 && c <= 0x0D)) return true;
  if (c < 0x80) return false;
  return c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 ||
         c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

bool IsLetter(char16_t c) {
  if (c < 0x80) return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  if (c < 0x100) return c == 0xAA || c == 0xB5 || c == 0xBA || (c >= 0xC0 && c != 0xD7 && c != 0xF7);
  if (c <= 0x24F) return true;                                   // Latin Extended-A/B
  if (c >= 0x250 && c <= 0x2AF) return true;                     // IPA
  if (c >= 0x370 && c <= 0x3FF)                                   // Greek
    return c != 0x375 && c != 0x37E && c != 0x384 && c != 0x385 && c != 0x387 && c != 0x3F6 &&
           !(c >= 0x378 && c <= 0x379) && !(c >= 0x380 && c <= 0x383) && c != 0x38B && c != 0x38D &&
           c != 0x3A2;
  if (c >= 0x400 && c <= 0x52F) return !(c >= 0x482 && c <= 0x489);  // Cyrillic
  if (c >= 0x5D0 && c <= 0x5EA) return true;                     // Hebrew
  if (c >= 0x620 && c <= 0x64A) return true;                     // Arabic
  if (c >= 0x1E00 && c <= 0x1FFF) return true;                   // Latin/Greek extended
  if (c >= 0x3041 && c <= 0x3096) return true;                   // Hiragana
  if (c >= 0x30A1 && c <= 0x30FA) return true;                   // Katakana
  if (c >= 0x3400 && c <= 0x4DBF) return true;                   // CJK extension A
  if (c >= 0x4E00 && c <= 0x9FFF) return true;                   // CJK ideographs
  if (c >= 0xAC00 && c <= 0xD7A3) return true;                   // Hangul syllables
  if (c >= 0xF900 && c <= 0xFAFF) return true;                   // CJK compatibility
  if (c >= 0xFF21 && c <= 0xFF3A) return true;                   // full-width Latin
  if (c >= 0xFF41 && c <= 0xFF5A) return true;
  return false;
}

bool IsDigit(char16_t c) {
  if (c < 0x80) return c >= '0' && c <= '9';
  static constexpr char16_t zeros[] = {0x660, 0x6F0, 0x7C0, 0x966, 0x9E6, 0xA66, 0xAE6, 0xB66,
                                       0xBE6, 0xC66, 0xCE6, 0xD66, 0xE50, 0xED0, 0xF20, 0x1040,
                                       0x17E0, 0x1810, 0xFF10};
  for (char16_t zero : zeros)
    if (c >= zero && c <= zero + 9) return true;
  return false;
}

std::string_view TrimStart(std::string_view utf8) {
  size_t i = 0;
  while (i < utf8.size()) {
    size_t next = i;
    char32_t cp = DecodeUtf8(utf8, next);
    if (cp >= 0x10000 || !IsWhiteSpace(static_cast<char16_t>(cp))) break;
    i = next;
  }
  return utf8.substr(i);
}

std::string_view TrimEnd(std::string_view utf8) {
  size_t end = utf8.size();
  while (end > 0) {
    // Step back to the start of the last code point.
    size_t start = end - 1;
    while (start > 0 && end - start < 4 && (static_cast<unsigned char>(utf8[start]) & 0xC0) == 0x80) --start;
    size_t next = start;
    char32_t cp = DecodeUtf8(utf8, next);
    if (next != end || cp >= 0x10000 || !IsWhiteSpace(static_cast<char16_t>(cp))) break;
    end = start;
  }
  return utf8.substr(0, end);
}

std::string_view Trim(std::string_view utf8) { return TrimEnd(TrimStart(utf8)); }

std::vector<std::string> SplitKeepingEmpty(std::string_view text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const auto at = text.find(separator, start);
    parts.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  return parts;
}

}  // namespace base
