#include "base/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

namespace base::detail {
namespace {

constexpr int DoubleGeneralDigits = 15;
constexpr int FloatGeneralDigits = 7;
constexpr int MaxPrecision = 999'999'999;

[[noreturn]] void BadFormat(std::string_view format) {
  throw FormatError("Format specifier was invalid: \"" + std::string(format) + "\"");
}

void Normalize(Decimal& d) {
  size_t first = d.digits.find_first_not_of('0');
  if (first == std::string::npos) {
    d.digits.clear();
    d.scale = 0;
    return;
  }
  d.digits.erase(0, first);
  d.scale -= static_cast<int>(first);
  d.digits.erase(d.digits.find_last_not_of('0') + 1);
}

// Parses to_chars scientific output "d.ddde±XX".
Decimal FromScientific(std::string_view text, bool negative) {
  Decimal d;
  d.negative = negative;
  size_t e = text.find('e');
  for (char c : text.substr(0, e))
    if (c != '.') d.digits.push_back(c);
  int exponent = 0;
  std::string_view exp = text.substr(e + 1);
  if (!exp.empty() && exp[0] == '+') exp.remove_prefix(1);
  std::from_chars(exp.data(), exp.data() + exp.size(), exponent);
  d.scale = exponent + 1;
  Normalize(d);
  return d;
}

// Keeps `pos` digits, rounding half away from zero on the next one.
void RoundAt(Decimal& d, int pos) {
  int len = static_cast<int>(d.digits.size());
  if (pos >= len) return;
  if (pos < 0) {
    d.digits.clear();
  } else if (d.digits[pos] >= '5') {
    int i = pos;
    while (i > 0 && d.digits[i - 1] == '9') --i;
    if (i > 0) {
      d.digits.resize(i);
      d.digits[i - 1]++;
    } else {
      d.digits = "1";
      d.scale++;
    }
  } else {
    d.digits.resize(pos);
  }
  Normalize(d);
}

bool IsZero(const Decimal& d) { return d.digits.empty(); }

char DigitAt(const Decimal& d, int i) {
  return i >= 0 && i < static_cast<int>(d.digits.size()) ? d.digits[i] : '0';
}

// Integer part (grouped in threes when asked) and `decimals` fraction digits.
void AppendFixed(std::string& out, const Decimal& d, int decimals, bool grouping) {
  if (d.scale > 0) {
    for (int i = 0; i < d.scale; ++i) {
      if (grouping && i > 0 && (d.scale - i) % 3 == 0) out.push_back(',');
      out.push_back(DigitAt(d, i));
    }
  } else {
    out.push_back('0');
  }
  if (decimals > 0) {
    out.push_back('.');
    for (int i = 0; i < decimals; ++i) out.push_back(DigitAt(d, d.scale + i));
  }
}

void AppendExponent(std::string& out, int exponent, char e, int minDigits, bool plusSign) {
  out.push_back(e);
  if (exponent < 0) {
    out.push_back('-');
  } else if (plusSign) {
    out.push_back('+');
  }
  std::string text = std::to_string(exponent < 0 ? -static_cast<int64_t>(exponent) : exponent);
  if (static_cast<int>(text.size()) < minDigits) out.append(minDigits - text.size(), '0');
  out += text;
}

void AppendGeneral(std::string& out, const Decimal& d, int maxDigits, char e) {
  int digPos = d.scale;
  bool scientific = false;
  if (!IsZero(d) && (digPos > maxDigits || digPos < -3)) {
    digPos = 1;
    scientific = true;
  }
  int idx = 0;
  int len = static_cast<int>(d.digits.size());
  if (digPos > 0) {
    for (int i = 0; i < digPos; ++i) out.push_back(DigitAt(d, idx++));
  } else {
    out.push_back('0');
  }
  if (idx < len || digPos < 0) {
    out.push_back('.');
    for (int i = digPos; i < 0; ++i) out.push_back('0');
    while (idx < len) out.push_back(d.digits[idx++]);
  }
  if (scientific) AppendExponent(out, d.scale - 1, e, 2, true);
}

struct Standard {
  char letter = 0;
  int precision = -1;  // -1: none given
};

// A standard format is one letter and up to nine digits; anything else is a custom pattern.
bool ParseStandard(std::string_view format, Standard& out) {
  if (format.empty()) return false;
  char c = format[0];
  if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
  if (format.size() > 10) return false;
  int precision = -1;
  if (format.size() > 1) {
    precision = 0;
    for (char ch : format.substr(1)) {
      if (ch < '0' || ch > '9') return false;
      precision = precision * 10 + (ch - '0');
    }
  }
  if (precision > MaxPrecision) return false;
  out = {c, precision};
  return true;
}

// Standard formats shared by integers and floating values.
std::string FormatStandard(Decimal d, Standard format, int generalDigits, bool isInteger,
                           std::string_view text) {
  std::string out;
  char upper = static_cast<char>(format.letter & ~0x20);
  auto sign = [&] {
    if (d.negative && !IsZero(d)) out.push_back('-');
  };
  switch (upper) {
    case 'F':
    case 'N': {
      int decimals = format.precision < 0 ? 2 : format.precision;
      RoundAt(d, d.scale + decimals);
      sign();
      AppendFixed(out, d, decimals, upper == 'N');
      return out;
    }
    case 'P': {
      int decimals = format.precision < 0 ? 2 : format.precision;
      if (!IsZero(d)) d.scale += 2;
      RoundAt(d, d.scale + decimals);
      sign();
      AppendFixed(out, d, decimals, true);
      out += " %";
      return out;
    }
    case 'E': {
      int decimals = format.precision < 0 ? 6 : format.precision;
      RoundAt(d, decimals + 1);
      sign();
      out.push_back(DigitAt(d, 0));
      if (decimals > 0) {
        out.push_back('.');
        for (int i = 1; i <= decimals; ++i) out.push_back(DigitAt(d, i));
      }
      AppendExponent(out, IsZero(d) ? 0 : d.scale - 1, format.letter, 3, true);
      return out;
    }
    case 'G':
    case 'R': {
      if (upper == 'R' && isInteger) BadFormat(text);
      int maxDigits;
      if (upper == 'G' && format.precision > 0) {
        RoundAt(d, format.precision);
        maxDigits = format.precision;
      } else if (isInteger) {
        maxDigits = std::max(d.scale, static_cast<int>(d.digits.size()));
      } else {
        maxDigits = std::max(static_cast<int>(d.digits.size()), generalDigits);
      }
      sign();
      AppendGeneral(out, d, maxDigits, format.letter == 'g' ? 'e' : 'E');
      return out;
    }
    default:
      BadFormat(text);
  }
}

// Custom patterns: sections "positive;negative;zero", digit placeholders '0' and '#', '.', ','
// (grouping between placeholders, scaling by 1000 right before the point or the end), '%' and
// '‰' (scale by 100 / 1000), "E+0"-style exponents, quoted literals and '\' escapes.
class CustomFormatter {
 public:
  CustomFormatter(std::string_view format) : format_(format) {}

  std::string Run(Decimal d) {
    int sectionIndex = IsZero(d) ? 2 : d.negative ? 1 : 0;
    std::string_view section = Section(sectionIndex);
    bool firstSection = section.data() == format_.data();
    for (;;) {
      Scan(section);
      if (!IsZero(d)) {
        d.scale += scaleAdjust_;
        int pos = scientific_ ? digitCount_ : d.scale + digitCount_ - decimalPos_;
        RoundAt(d, pos);
        if (IsZero(d)) {
          std::string_view zero = Section(2);
          if (zero.data() != section.data()) {
            section = zero;
            firstSection = section.data() == format_.data();
            continue;
          }
        }
      }
      break;
    }
    std::string out = Emit(section, d);
    if (d.negative && firstSection && !IsZero(d)) out.insert(0, "-");
    return out;
  }

 private:
  // The n-th section, or the first when it does not exist or is empty.
  std::string_view Section(int n) const {
    std::vector<std::string_view> sections;
    size_t start = 0;
    for (size_t i = 0; i <= format_.size(); ++i) {
      if (i == format_.size() || format_[i] == ';') {
        sections.push_back(format_.substr(start, i - start));
        start = i + 1;
        continue;
      }
      char c = format_[i];
      if (c == '\\') {
        if (i + 1 < format_.size()) ++i;
      } else if (c == '\'' || c == '"') {
        size_t close = format_.find(c, i + 1);
        i = close == std::string_view::npos ? format_.size() - 1 : close;
      }
    }
    if (n < static_cast<int>(sections.size()) && !sections[n].empty()) return sections[n];
    return sections[0];
  }

  static bool IsPerMille(std::string_view s, size_t i) { return s.substr(i, 3) == "\xE2\x80\xB0"; }

  void Scan(std::string_view s) {
    digitCount_ = 0;
    decimalPos_ = -1;
    firstDigit_ = std::numeric_limits<int>::max();
    lastDigit_ = 0;
    scaleAdjust_ = 0;
    thousandSeps_ = false;
    scientific_ = false;
    int thousandPos = -1;
    int thousandCount = 0;
    for (size_t i = 0; i < s.size(); ++i) {
      char c = s[i];
      switch (c) {
        case '#':
          digitCount_++;
          break;
        case '0':
          if (firstDigit_ == std::numeric_limits<int>::max()) firstDigit_ = digitCount_;
          digitCount_++;
          lastDigit_ = digitCount_;
          break;
        case '.':
          if (decimalPos_ < 0) decimalPos_ = digitCount_;
          break;
        case '%':
          scaleAdjust_ += 2;
          break;
        case ',':
          if (digitCount_ > 0 && decimalPos_ < 0) {
            if (thousandPos >= 0) {
              if (thousandPos == digitCount_) {
                thousandCount++;
                break;
              }
              thousandSeps_ = true;
            }
            thousandPos = digitCount_;
            thousandCount = 1;
          }
          break;
        case '\'':
        case '"': {
          size_t close = s.find(c, i + 1);
          i = close == std::string_view::npos ? s.size() : close;
          break;
        }
        case '\\':
          ++i;
          break;
        case 'E':
        case 'e':
          if ((i + 1 < s.size() && s[i + 1] == '0') ||
              (i + 2 < s.size() && (s[i + 1] == '+' || s[i + 1] == '-') && s[i + 2] == '0')) {
            scientific_ = true;
            ++i;
            if (s[i] == '+' || s[i] == '-') ++i;
            while (i + 1 < s.size() && s[i + 1] == '0') ++i;
          }
          break;
        default:
          if (IsPerMille(s, i)) {
            scaleAdjust_ += 3;
            i += 2;
          }
          break;
      }
    }
    if (decimalPos_ < 0) decimalPos_ = digitCount_;
    if (thousandPos >= 0) {
      if (thousandPos == decimalPos_) {
        scaleAdjust_ -= thousandCount * 3;
      } else {
        thousandSeps_ = true;
      }
    }
  }

  std::string Emit(std::string_view s, const Decimal& d) {
    std::string out;
    int firstDigit = firstDigit_ < decimalPos_ ? decimalPos_ - firstDigit_ : 0;
    int lastDigit = lastDigit_ > decimalPos_ ? decimalPos_ - lastDigit_ : 0;
    int digPos, adjust;
    if (scientific_) {
      digPos = decimalPos_;
      adjust = 0;
    } else {
      int scale = IsZero(d) ? 0 : d.scale;
      digPos = std::max(scale, decimalPos_);
      adjust = scale - decimalPos_;
    }
    size_t cur = 0;  // next digit of d
    auto next = [&]() -> char { return cur < d.digits.size() ? d.digits[cur] : '\0'; };
    auto groupAfter = [&] {
      // A separator follows every digit whose remaining count is a multiple of three.
      if (thousandSeps_ && digPos > 1 && (digPos - 1) % 3 == 0) out.push_back(',');
    };
    bool decimalWritten = false;
    bool scientific = scientific_;
    for (size_t i = 0; i < s.size(); ++i) {
      char c = s[i];
      if (adjust > 0 && (c == '#' || c == '0' || c == '.')) {
        // More integer digits than placeholders: they all go out before the first one.
        while (adjust > 0) {
          char digit = next();
          out.push_back(digit != '\0' ? digit : '0');
          if (digit != '\0') ++cur;
          groupAfter();
          digPos--;
          adjust--;
        }
      }
      switch (c) {
        case '#':
        case '0': {
          char ch;
          if (adjust < 0) {
            adjust++;
            ch = digPos <= firstDigit ? '0' : '\0';
          } else {
            ch = next();
            if (ch != '\0') {
              ++cur;
            } else {
              ch = digPos > lastDigit ? '0' : '\0';
            }
          }
          if (ch != '\0') {
            out.push_back(ch);
            groupAfter();
          }
          digPos--;
          break;
        }
        case '.':
          if (digPos != 0 || decimalWritten) break;
          if (lastDigit < 0 || (decimalPos_ < digitCount_ && next() != '\0')) {
            out.push_back('.');
            decimalWritten = true;
          }
          break;
        case ',':
          break;
        case '\'':
        case '"': {
          size_t close = s.find(c, i + 1);
          size_t end = close == std::string_view::npos ? s.size() : close;
          out.append(s.substr(i + 1, end - i - 1));
          i = end;
          break;
        }
        case '\\':
          if (i + 1 < s.size()) out.push_back(s[++i]);
          break;
        case 'E':
        case 'e': {
          bool plus = false;
          int minDigits = 0;
          size_t j = i + 1;
          if (scientific && j < s.size() &&
              (s[j] == '0' || (j + 1 < s.size() && (s[j] == '+' || s[j] == '-') && s[j + 1] == '0'))) {
            if (s[j] == '+') plus = true;
            if (s[j] == '+' || s[j] == '-') ++j;
            while (j < s.size() && s[j] == '0') {
              ++minDigits;
              ++j;
            }
            int exponent = IsZero(d) ? 0 : d.scale - decimalPos_;
            AppendExponent(out, exponent, c, std::min(minDigits, 10), plus);
            scientific = false;
            i = j - 1;
          } else {
            out.push_back(c);
          }
          break;
        }
        default:
          out.push_back(c);
          break;
      }
    }
    return out;
  }

  std::string_view format_;
  int digitCount_ = 0, decimalPos_ = 0, firstDigit_ = 0, lastDigit_ = 0, scaleAdjust_ = 0;
  bool thousandSeps_ = false, scientific_ = false;
};

std::string FormatFloating(double value, std::string_view text, const Decimal& decimal,
                           int generalDigits) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  Standard format;
  if (text.empty()) return FormatStandard(decimal, {'G', -1}, generalDigits, false, text);
  if (ParseStandard(text, format)) {
    char upper = static_cast<char>(format.letter & ~0x20);
    if (upper == 'D' || upper == 'X') BadFormat(text);
    return FormatStandard(decimal, format, generalDigits, false, text);
  }
  return CustomFormatter(text).Run(decimal);
}

}  // namespace

Decimal DecimalFromDouble(double value) {
  if (value == 0 || !std::isfinite(value)) return Decimal{{}, 0, std::signbit(value)};
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
  return FromScientific(std::string_view(buf, r.ptr - buf), value < 0);
}

Decimal DecimalFromFloat(float value) {
  if (value == 0 || !std::isfinite(value)) return Decimal{{}, 0, std::signbit(value)};
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
  return FromScientific(std::string_view(buf, r.ptr - buf), value < 0);
}

Decimal DecimalFromInteger(const FormatInteger& value) {
  Decimal d;
  uint64_t magnitude = value.bits;
  if (value.isSigned && static_cast<int64_t>(value.bits) < 0) {
    d.negative = true;
    magnitude = ~value.bits + 1;  // well-defined also for INT64_MIN
  }
  d.digits = std::to_string(magnitude);
  d.scale = static_cast<int>(d.digits.size());
  Normalize(d);
  return d;
}

std::string FormatDouble(double value, std::string_view format) {
  return FormatFloating(value, format, DecimalFromDouble(value), DoubleGeneralDigits);
}

std::string FormatFloat(float value, std::string_view format) {
  return FormatFloating(value, format, DecimalFromFloat(value), FloatGeneralDigits);
}

std::string FormatIntegerText(const FormatInteger& value, std::string_view text) {
  Decimal d = DecimalFromInteger(value);
  Standard format;
  if (text.empty()) return FormatStandard(d, {'G', -1}, 0, true, text);
  if (!ParseStandard(text, format)) return CustomFormatter(text).Run(d);
  char upper = static_cast<char>(format.letter & ~0x20);
  if (upper == 'D') {
    std::string out = d.negative ? "-" : "";
    std::string digits = std::to_string(d.negative ? ~value.bits + 1 : value.bits);
    if (static_cast<int>(digits.size()) < format.precision) out.append(format.precision - digits.size(), '0');
    return out + digits;
  }
  if (upper == 'X') {
    uint64_t bits = value.bits;
    if (value.bytes < 8) bits &= (uint64_t{1} << (8 * value.bytes)) - 1;
    const char* alphabet = format.letter == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string digits;
    do {
      digits.insert(digits.begin(), alphabet[bits & 15]);
      bits >>= 4;
    } while (bits != 0);
    if (static_cast<int>(digits.size()) < format.precision) digits.insert(0, format.precision - digits.size(), '0');
    return digits;
  }
  return FormatStandard(d, format, 0, true, text);
}

}  // namespace base::detail
