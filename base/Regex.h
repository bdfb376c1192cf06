#pragma once
// Regular expressions through PCRE2, compiled once and reused. Regex works on UTF-8 subjects
// with byte offsets; Regex16 on UTF-16 subjects with offsets in UTF-16 units. Both use Unicode
// character classes (\d, \w, \s match beyond ASCII) and tolerate invalid UTF in subjects.
// Search semantics follow the managed library: Match finds the first match at or after start.
#include <cstddef>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace base {

enum class RegexOptions : unsigned {
  None = 0,
  IgnoreCase = 1,
  Multiline = 2,   // ^ and $ at line breaks
  Singleline = 4,  // . matches \n
  IgnorePatternWhitespace = 8,
};
constexpr RegexOptions operator|(RegexOptions a, RegexOptions b) {
  return static_cast<RegexOptions>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasOption(RegexOptions set, RegexOptions o) {
  return (static_cast<unsigned>(set) & static_cast<unsigned>(o)) != 0;
}

// The pattern does not compile; offset is in the pattern's code units.
class RegexError : public std::runtime_error {
 public:
  RegexError(const std::string& message, size_t offset)
      : std::runtime_error(message), offset_(offset) {}
  size_t offset() const { return offset_; }

 private:
  size_t offset_;
};

template <class CharT>
struct BasicRegexGroup {
  bool success = false;
  size_t index = 0;   // in code units of the subject
  size_t length = 0;
  std::basic_string<CharT> value;
};

template <class CharT>
struct BasicRegexMatch {
  using Group = BasicRegexGroup<CharT>;
  std::vector<Group> groups;             // [0] is the whole match
  std::vector<std::string> groupNames;   // same size as groups; empty for unnamed groups

  size_t index() const { return groups[0].index; }
  size_t length() const { return groups[0].length; }
  const std::basic_string<CharT>& value() const { return groups[0].value; }
  // A group that did not take part, or an unknown name, gives an unsuccessful empty group.
  const Group& group(size_t number) const;
  const Group& group(std::string_view name) const;
};

template <class CharT>
class BasicRegex {
 public:
  using String = std::basic_string<CharT>;
  using View = std::basic_string_view<CharT>;
  using Match = BasicRegexMatch<CharT>;

  // The pattern is UTF-8 for Regex and UTF-16 for Regex16. Throws RegexError.
  explicit BasicRegex(View pattern, RegexOptions options = RegexOptions::None);
  ~BasicRegex();
  BasicRegex(BasicRegex&& other) noexcept;
  BasicRegex& operator=(BasicRegex&& other) noexcept;
  BasicRegex(const BasicRegex&) = delete;
  BasicRegex& operator=(const BasicRegex&) = delete;

  bool IsMatch(View subject, size_t start = 0) const;
  // Whether the whole subject matches.
  bool IsFullMatch(View subject) const;
  std::optional<Match> Search(View subject, size_t start = 0) const;
  std::vector<Match> Matches(View subject, size_t start = 0) const;
  // Replacement text: $0..$99 and ${n} groups, ${name}, $& (whole match), $$ (a '$');
  // other '$' sequences stay as written.
  String Replace(View subject, View replacement, size_t maxCount = SIZE_MAX) const;
  String Replace(View subject, const std::function<String(const Match&)>& evaluator,
                 size_t maxCount = SIZE_MAX) const;
  // Pieces between matches, empty pieces included; captured groups are inserted between the
  // pieces, as the managed Split does.
  std::vector<String> Split(View subject) const;

  size_t GroupCount() const;  // capture groups, without group 0

 private:
  Match MakeMatch(View subject, void* matchData) const;

  void* code_ = nullptr;  // pcre2_code_8 or pcre2_code_16
  std::vector<std::string> names_;
};

using Regex = BasicRegex<char>;
using Regex16 = BasicRegex<char16_t>;
using RegexMatch = BasicRegexMatch<char>;
using Regex16Match = BasicRegexMatch<char16_t>;

// Escapes every metacharacter so the text matches literally.
std::string RegexEscape(std::string_view text);

}  // namespace base
