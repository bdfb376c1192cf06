#include "base/Regex.h"

#define PCRE2_CODE_UNIT_WIDTH 0
#include <pcre2.h>

#include <algorithm>
#include <utility>

#include "base/Utf.h"

namespace base {
namespace {

// Maps the width-suffixed PCRE2 entry points onto one set of names per code unit type.
template <class CharT>
struct Pcre;

#define ORBIT_PCRE_TRAITS(CHAR, W)                                                                    \
  template <>                                                                                        \
  struct Pcre<CHAR> {                                                                                \
    using Code = pcre2_code_##W;                                                                     \
    using MatchData = pcre2_match_data_##W;                                                          \
    using Unit = PCRE2_UCHAR##W;                                                                     \
    using Sptr = PCRE2_SPTR##W;                                                                      \
    static Code* Compile(Sptr p, size_t n, uint32_t o, int* e, PCRE2_SIZE* off) {                     \
      return pcre2_compile_##W(p, n, o, e, off, nullptr);                                            \
    }                                                                                                \
    static void Free(Code* c) { pcre2_code_free_##W(c); }                                            \
    static MatchData* NewMatchData(const Code* c) { return pcre2_match_data_create_from_pattern_##W(c, nullptr); } \
    static void FreeMatchData(MatchData* m) { pcre2_match_data_free_##W(m); }                        \
    static int Match(const Code* c, Sptr s, size_t n, size_t start, uint32_t o, MatchData* m) {       \
      return pcre2_match_##W(c, s, n, start, o, m, nullptr);                                         \
    }                                                                                                \
    static PCRE2_SIZE* Ovector(MatchData* m) { return pcre2_get_ovector_pointer_##W(m); }            \
    static int Info(const Code* c, uint32_t what, void* where) { return pcre2_pattern_info_##W(c, what, where); } \
    static int ErrorMessage(int code, Unit* buf, size_t n) { return pcre2_get_error_message_##W(code, buf, n); } \
  };
ORBIT_PCRE_TRAITS(char, 8)
ORBIT_PCRE_TRAITS(char16_t, 16)
#undef ORBIT_PCRE_TRAITS

template <class CharT>
std::string ToUtf8(std::basic_string_view<CharT> text) {
  if constexpr (std::is_same_v<CharT, char>) {
    return std::string(text);
  } else {
    return Utf16ToUtf8(text);
  }
}

// Length of the code point starting at i, so an empty match steps over whole characters.
template <class CharT>
size_t CharLength(std::basic_string_view<CharT> s, size_t i) {
  if constexpr (std::is_same_v<CharT, char>) {
    size_t n = 1;
    while (i + n < s.size() && n < 4 && (static_cast<unsigned char>(s[i + n]) & 0xC0) == 0x80) ++n;
    return n;
  } else {
    return IsHighSurrogate(s[i]) && i + 1 < s.size() && IsLowSurrogate(s[i + 1]) ? 2 : 1;
  }
}

template <class CharT>
const BasicRegexGroup<CharT>& MissingGroup() {
  static const BasicRegexGroup<CharT> missing;
  return missing;
}

template <class CharT>
struct MatchDataHolder {
  using P = Pcre<CharT>;
  explicit MatchDataHolder(const typename P::Code* code) : data(P::NewMatchData(code)) {
    if (data == nullptr) throw std::bad_alloc();
  }
  ~MatchDataHolder() { P::FreeMatchData(data); }
  typename P::MatchData* data;
};

}  // namespace

template <class CharT>
const BasicRegexGroup<CharT>& BasicRegexMatch<CharT>::group(size_t number) const {
  return number < groups.size() ? groups[number] : MissingGroup<CharT>();
}

template <class CharT>
const BasicRegexGroup<CharT>& BasicRegexMatch<CharT>::group(std::string_view name) const {
  for (size_t i = 0; i < groupNames.size(); ++i)
    if (!groupNames[i].empty() && groupNames[i] == name) return groups[i];
  return MissingGroup<CharT>();
}

template <class CharT>
BasicRegex<CharT>::BasicRegex(View pattern, RegexOptions options) {
  using P = Pcre<CharT>;
  uint32_t flags = PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF;
  if (HasOption(options, RegexOptions::IgnoreCase)) flags |= PCRE2_CASELESS;
  if (HasOption(options, RegexOptions::Multiline)) flags |= PCRE2_MULTILINE;
  if (HasOption(options, RegexOptions::Singleline)) flags |= PCRE2_DOTALL;
  if (HasOption(options, RegexOptions::IgnorePatternWhitespace)) flags |= PCRE2_EXTENDED;
  int error = 0;
  PCRE2_SIZE offset = 0;
  auto* code = P::Compile(reinterpret_cast<typename P::Sptr>(pattern.data()), pattern.size(), flags,
                          &error, &offset);
  if (code == nullptr) {
    typename P::Unit buffer[256];
    int n = P::ErrorMessage(error, buffer, 256);
    std::basic_string_view<CharT> message(reinterpret_cast<const CharT*>(buffer), n > 0 ? n : 0);
    throw RegexError("invalid regular expression at offset " + std::to_string(offset) + ": " +
                         ToUtf8<CharT>(message),
                     offset);
  }
  code_ = code;
  uint32_t captures = 0, nameCount = 0, entrySize = 0;
  P::Info(code, PCRE2_INFO_CAPTURECOUNT, &captures);
  P::Info(code, PCRE2_INFO_NAMECOUNT, &nameCount);
  P::Info(code, PCRE2_INFO_NAMEENTRYSIZE, &entrySize);
  names_.assign(captures + 1, {});
  typename P::Sptr table = nullptr;
  P::Info(code, PCRE2_INFO_NAMETABLE, &table);
  for (uint32_t i = 0; i < nameCount; ++i) {
    typename P::Sptr entry = table + i * entrySize;
    // Each entry is the group number (one 16-bit value, two bytes in 8-bit mode) and the name.
    size_t number = std::is_same_v<CharT, char> ? (size_t(entry[0]) << 8 | entry[1]) : size_t(entry[0]);
    const CharT* name = reinterpret_cast<const CharT*>(entry + (std::is_same_v<CharT, char> ? 2 : 1));
    names_[number] = ToUtf8<CharT>(std::basic_string_view<CharT>(name));
  }
}

template <class CharT>
BasicRegex<CharT>::~BasicRegex() {
  if (code_ != nullptr) Pcre<CharT>::Free(static_cast<typename Pcre<CharT>::Code*>(code_));
}

template <class CharT>
BasicRegex<CharT>::BasicRegex(BasicRegex&& other) noexcept
    : code_(std::exchange(other.code_, nullptr)), names_(std::move(other.names_)) {}

template <class CharT>
BasicRegex<CharT>& BasicRegex<CharT>::operator=(BasicRegex&& other) noexcept {
  if (this != &other) {
    if (code_ != nullptr) Pcre<CharT>::Free(static_cast<typename Pcre<CharT>::Code*>(code_));
    code_ = std::exchange(other.code_, nullptr);
    names_ = std::move(other.names_);
  }
  return *this;
}

template <class CharT>
size_t BasicRegex<CharT>::GroupCount() const {
  return names_.empty() ? 0 : names_.size() - 1;
}

template <class CharT>
typename BasicRegex<CharT>::Match BasicRegex<CharT>::MakeMatch(View subject, void* matchData) const {
  PCRE2_SIZE* ov = Pcre<CharT>::Ovector(static_cast<typename Pcre<CharT>::MatchData*>(matchData));
  Match m;
  m.groups.resize(names_.size());
  m.groupNames = names_;
  for (size_t g = 0; g < names_.size(); ++g) {
    if (ov[2 * g] == PCRE2_UNSET) continue;
    auto& group = m.groups[g];
    group.success = true;
    group.index = ov[2 * g];
    group.length = ov[2 * g + 1] - ov[2 * g];
    group.value = String(subject.substr(group.index, group.length));
  }
  return m;
}

template <class CharT>
std::optional<typename BasicRegex<CharT>::Match> BasicRegex<CharT>::Search(View subject, size_t start) const {
  using P = Pcre<CharT>;
  if (start > subject.size()) return std::nullopt;
  auto* code = static_cast<const typename P::Code*>(code_);
  MatchDataHolder<CharT> md(code);
  int rc = P::Match(code, reinterpret_cast<typename P::Sptr>(subject.data()), subject.size(), start, 0, md.data);
  if (rc < 0) return std::nullopt;
  return MakeMatch(subject, md.data);
}

template <class CharT>
bool BasicRegex<CharT>::IsMatch(View subject, size_t start) const {
  return Search(subject, start).has_value();
}

template <class CharT>
bool BasicRegex<CharT>::IsFullMatch(View subject) const {
  using P = Pcre<CharT>;
  auto* code = static_cast<const typename P::Code*>(code_);
  MatchDataHolder<CharT> md(code);
  return P::Match(code, reinterpret_cast<typename P::Sptr>(subject.data()), subject.size(), 0,
                  PCRE2_ANCHORED | PCRE2_ENDANCHORED, md.data) >= 0;
}

template <class CharT>
std::vector<typename BasicRegex<CharT>::Match> BasicRegex<CharT>::Matches(View subject, size_t start) const {
  std::vector<Match> out;
  size_t pos = start;
  while (pos <= subject.size()) {
    auto m = Search(subject, pos);
    if (!m) break;
    size_t end = m->index() + m->length();
    // After an empty match the next search starts one character on, so the loop always moves.
    pos = m->length() == 0 ? (end < subject.size() ? end + CharLength(subject, end) : end + 1) : end;
    out.push_back(std::move(*m));
  }
  return out;
}

template <class CharT>
typename BasicRegex<CharT>::String BasicRegex<CharT>::Replace(
    View subject, const std::function<String(const Match&)>& evaluator, size_t maxCount) const {
  String out;
  size_t last = 0, count = 0;
  for (const Match& m : Matches(subject)) {
    if (count++ >= maxCount) break;
    out.append(subject.substr(last, m.index() - last));
    out += evaluator(m);
    last = m.index() + m.length();
  }
  out.append(subject.substr(last));
  return out;
}

template <class CharT>
typename BasicRegex<CharT>::String BasicRegex<CharT>::Replace(View subject, View replacement,
                                                              size_t maxCount) const {
  auto expand = [&](const Match& m) {
    String out;
    for (size_t i = 0; i < replacement.size(); ++i) {
      CharT c = replacement[i];
      if (c != '$' || i + 1 >= replacement.size()) {
        out.push_back(c);
        continue;
      }
      CharT n = replacement[i + 1];
      if (n == '$') {
        out.push_back('$');
        ++i;
      } else if (n == '&') {
        out += m.value();
        ++i;
      } else if (n >= '0' && n <= '9') {
        // Take the longest group number that exists, as the managed library does.
        size_t number = n - '0', used = 1;
        if (i + 2 < replacement.size() && replacement[i + 2] >= '0' && replacement[i + 2] <= '9') {
          size_t two = number * 10 + (replacement[i + 2] - '0');
          if (two < m.groups.size()) {
            number = two;
            used = 2;
          }
        }
        if (number < m.groups.size()) {
          out += m.groups[number].value;
          i += used;
        } else {
          out.push_back(c);
        }
      } else if (n == '{') {
        size_t close = replacement.find(CharT('}'), i + 2);
        if (close == View::npos) {
          out.push_back(c);
          continue;
        }
        std::string name = ToUtf8<CharT>(replacement.substr(i + 2, close - i - 2));
        size_t number = names_.size();
        if (!name.empty() && name.find_first_not_of("0123456789") == std::string::npos) {
          if (name.size() < 6) number = std::stoul(name);
        } else if (!name.empty()) {
          number = std::find(names_.begin(), names_.end(), name) - names_.begin();
        }
        if (number >= m.groups.size()) {
          out.push_back(c);
          continue;
        }
        const auto* group = &m.groups[number];
        out += group->value;
        i = close;
      } else {
        out.push_back(c);
      }
    }
    return out;
  };
  return Replace(subject, std::function<String(const Match&)>(expand), maxCount);
}

template <class CharT>
std::vector<typename BasicRegex<CharT>::String> BasicRegex<CharT>::Split(View subject) const {
  std::vector<String> out;
  size_t last = 0;
  for (const Match& m : Matches(subject)) {
    out.emplace_back(subject.substr(last, m.index() - last));
    for (size_t g = 1; g < m.groups.size(); ++g)
      if (m.groups[g].success) out.push_back(m.groups[g].value);
    last = m.index() + m.length();
  }
  out.emplace_back(subject.substr(last));
  return out;
}

template struct BasicRegexMatch<char>;
template struct BasicRegexMatch<char16_t>;
template class BasicRegex<char>;
template class BasicRegex<char16_t>;

std::string RegexEscape(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (std::string_view("\\^$.|?*+()[]{}#- \t\n\r\f").find(c) != std::string_view::npos) {
      switch (c) {
        case '\t': out += "\\t"; continue;
        case '\n': out += "\\n"; continue;
        case '\r': out += "\\r"; continue;
        case '\f': out += "\\f"; continue;
        default: out.push_back('\\');
      }
    }
    out.push_back(c);
  }
  return out;
}

}  // namespace base
