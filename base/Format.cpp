/*
 * Expands composite format strings into UTF-8 text. FormatArgs scans the format once from left to
 * right, copies literal text, and for each item parses index, alignment and item format before
 * handing the argument to FormatValue. That function picks the formatter by the type held in the
 * argument; numbers go to the detail functions, dates and time spans to their own ToString.
 * Padding is added afterwards, so it never affects how a value is formatted.
 */
#include "base/Format.h"

#include "base/NumberFormat.h"
#include "base/Utf.h"

namespace base {
namespace {

// Widths beyond this are surely a broken format string, not a layout.
constexpr int MaxIndexOrWidth = 1'000'000;

[[noreturn]] void BadComposite(std::string_view format) {
  throw FormatError("Input string was not in a correct format: \"" + std::string(format) + "\"");
}

}  // namespace

FormatArg::Value FormatArg::FromUtf16(std::u16string_view text) { return Utf16ToUtf8(text); }

// Dispatches at compile time over the variant's alternatives. Empty, bool and text values ignore
// the format; the final branch serves DateTime and TimeSpan, so a new alternative in
// FormatArg::Value lands there unless it gets its own branch.
std::string FormatValue(const FormatArg& arg, std::string_view format) {
  return std::visit(
      [&](const auto& v) -> std::string {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, std::monostate>) {
          return {};
        } else if constexpr (std::is_same_v<V, bool>) {
          return v ? "True" : "False";
        } else if constexpr (std::is_same_v<V, FormatInteger>) {
          return detail::FormatIntegerText(v, format);
        } else if constexpr (std::is_same_v<V, float>) {
          return detail::FormatFloat(v, format);
        } else if constexpr (std::is_same_v<V, double>) {
          return detail::FormatDouble(v, format);
        } else if constexpr (std::is_same_v<V, std::string>) {
          return v;
        } else {
          return format.empty() ? v.ToString() : v.ToString(format);
        }
      },
      arg.value());
}

std::string FormatArgs(std::string_view format, std::span<const FormatArg> args) {
  std::string out;
  out.reserve(format.size() + 16 * args.size());
  size_t pos = 0;
  const size_t len = format.size();
  auto skipSpaces = [&] {
    while (pos < len && format[pos] == ' ') ++pos;
  };
  // Needs at least one digit, which is what refuses "{}", "{a}" and "{0,-}". The limit is tested
  // after every digit, so n stays below 1,000,000 and the next multiplication cannot overflow an
  // int.
  auto readNumber = [&]() -> int {
    if (pos >= len || format[pos] < '0' || format[pos] > '9') BadComposite(format);
    int n = 0;
    while (pos < len && format[pos] >= '0' && format[pos] <= '9') {
      n = n * 10 + (format[pos++] - '0');
      if (n >= MaxIndexOrWidth) BadComposite(format);
    }
    return n;
  };
  while (pos < len) {
    char c = format[pos++];
    if (c == '}') {
      if (pos < len && format[pos] == '}') {
        out.push_back('}');
        ++pos;
        continue;
      }
      BadComposite(format);
    }
    if (c != '{') {
      out.push_back(c);
      continue;
    }
    // Doubled braces are resolved before an item starts: "{{{0}}}" gives a literal brace, the
    // item, then a literal brace.
    if (pos < len && format[pos] == '{') {
      out.push_back('{');
      ++pos;
      continue;
    }
    int index = readNumber();
    if (index >= static_cast<int>(args.size())) {
      throw FormatError("Index (zero based) must be greater than or equal to zero and less than the "
                        "size of the argument list: \"" + std::string(format) + "\"");
    }
    skipSpaces();
    int width = 0;
    bool leftAlign = false;
    if (pos < len && format[pos] == ',') {
      ++pos;
      skipSpaces();
      if (pos < len && format[pos] == '-') {
        leftAlign = true;
        ++pos;
      }
      width = readNumber();
      skipSpaces();
    }
    std::string itemFormat;
    if (pos < len && format[pos] == ':') {
      ++pos;
      // Collects the item format up to a single '}'. Doubled braces become one character of the
      // format, so in "{0:0}}}" the first two closing braces are a literal, the third ends the
      // item, and the item format is "0}".
      for (;;) {
        if (pos >= len) BadComposite(format);
        char f = format[pos++];
        if (f == '{') {
          if (pos < len && format[pos] == '{') {
            ++pos;
          } else {
            BadComposite(format);
          }
        } else if (f == '}') {
          if (pos < len && format[pos] == '}') {
            ++pos;
          } else {
            // Steps back onto the closing brace so that the check after the loop handles items
            // with and without a format alike.
            --pos;
            break;
          }
        }
        itemFormat.push_back(f);
      }
    }
    if (pos >= len || format[pos] != '}') BadComposite(format);
    ++pos;
    std::string text = FormatValue(args[index], itemFormat);
    size_t units = width > 0 ? Utf16Length(text) : 0;
    // The comparison keeps the unsigned subtraction from wrapping when the text is wider than the
    // field: 42 in width 5 gets three spaces, 12345 in width 2 gets none and is not cut.
    size_t pad = units < static_cast<size_t>(width) ? width - units : 0;
    if (!leftAlign) out.append(pad, ' ');
    out += text;
    if (leftAlign) out.append(pad, ' ');
  }
  return out;
}

}  // namespace base
