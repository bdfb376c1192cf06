/*
 * Turns preference entries into line-based text and back. Encode writes a header, one line per
 * entry and an end marker; Decode walks the same lines and gives up on the whole text at the first
 * thing that does not fit, so a caller never gets part of a store. Escaping keeps raw tabs and
 * newlines out of keys and values, which is what lets Decode split lines and fields before it
 * unescapes anything.
 */
#include "engine/app/PrefsFile.h"

#include <charconv>
#include <vector>

namespace engine::PrefsFile {
namespace {

constexpr std::string_view kHeader = "orbit-prefs 1";
constexpr std::string_view kEnd = "end";

// The backslash must be escaped along with the separators, or a key holding a backslash followed
// by "t" would come back as a tab.
void AppendEscaped(std::string& out, std::string_view text) {
  for (char c : text) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        out += c;
    }
  }
}

std::optional<std::string> Unescape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    // Steps to the character after the backslash; the bounds check has to come before that
    // character is read.
    if (++i == text.size()) return std::nullopt;
    switch (text[i]) {
      case '\\':
        out += '\\';
        break;
      case 't':
        out += '\t';
        break;
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      default:
        return std::nullopt;
    }
  }
  return out;
}

// Accepts the text only if the number fills all of it: for an int, "1.5" stops at the point and is
// refused, and "99999999999" fails as out of range.
template <typename T>
std::optional<T> ParseNumber(std::string_view text) {
  T value{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

template <typename T>
void AppendNumber(std::string& out, T value) {
  // Ample for both kinds: the longest int, -2147483648, takes 11 characters, and to_chars without
  // a precision writes the shortest float text that reads back exactly.
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, end);
}

// Gives one field more than there are tabs and keeps empty ones, so an entry with empty key and
// text still has three fields. The views point into `line` and must not outlive it.
std::vector<std::string_view> SplitTabs(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  for (;;) {
    std::size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
    if (tab == std::string_view::npos) return fields;
    start = tab + 1;
  }
}

}  // namespace

// One int 1 under "a" gives the header line, then i, a and 1 separated by tabs, then the end line.
// The map is sorted, so equal stores produce the same text.
std::string Encode(const PrefsEntries& entries) {
  std::string out;
  out += kHeader;
  out += '\n';
  for (const auto& [key, value] : entries) {
    // These letters must match the cases in Decode.
    out += std::holds_alternative<std::int32_t>(value) ? 'i'
           : std::holds_alternative<float>(value)      ? 'f'
                                                       : 's';
    out += '\t';
    AppendEscaped(out, key);
    out += '\t';
    if (auto* i = std::get_if<std::int32_t>(&value)) {
      AppendNumber(out, *i);
    } else if (auto* f = std::get_if<float>(&value)) {
      AppendNumber(out, *f);
    } else {
      AppendEscaped(out, std::get<std::string>(value));
    }
    out += '\n';
  }
  out += kEnd;
  out += '\n';
  return out;
}

std::optional<PrefsEntries> Decode(std::string_view text) {
  PrefsEntries entries;
  bool sawHeader = false;
  bool sawEnd = false;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t newline = text.find('\n', start);
    if (newline == std::string_view::npos) return std::nullopt;  // cut before the last newline
    std::string_view line = text.substr(start, newline - start);
    start = newline + 1;
    if (sawEnd) return std::nullopt;
    if (!sawHeader) {
      if (line != kHeader) return std::nullopt;
      sawHeader = true;
      continue;
    }
    if (line == kEnd) {
      sawEnd = true;
      continue;
    }
    auto fields = SplitTabs(line);
    // Tabs inside keys and text are escaped, so a proper entry has exactly two raw ones.
    if (fields.size() != 3 || fields[0].size() != 1) return std::nullopt;
    auto key = Unescape(fields[1]);
    if (!key) return std::nullopt;
    // Stays empty for an unknown kind or a value that does not parse; the check after the switch
    // rejects both.
    std::optional<PrefsValue> value;
    switch (fields[0][0]) {
      case 'i':
        if (auto i = ParseNumber<std::int32_t>(fields[2])) value = *i;
        break;
      case 'f':
        if (auto f = ParseNumber<float>(fields[2])) value = *f;
        break;
      case 's':
        if (auto s = Unescape(fields[2])) value = std::move(*s);
        break;
      default:
        break;
    }
    if (!value) return std::nullopt;
    // If a key occurs twice, the later line wins.
    entries.insert_or_assign(std::move(*key), std::move(*value));
  }
  if (!sawEnd) return std::nullopt;
  return entries;
}

}  // namespace engine::PrefsFile
