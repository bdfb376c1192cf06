#include "data/WordFilterManager.h"

#include <algorithm>
#include <array>

#include "base/Number.h"
#include "base/Regex.h"
#include "base/Utf.h"
#include "data/ConfigSource.h"
#include "data/DataLog.h"
#include "data/JsonManager.h"

namespace {

// Fixed members in class syntax; the full stop is the one member the dotted class lacks.
constexpr std::u16string_view kHead = u"[~`!@#$%^&*()_\\-+=|\\':;?/>";
constexpr std::u16string_view kDot = u".";
constexpr std::u16string_view kTail =
    u"<, \\[\\]\\{\\}\\t\\\\\\n\\r\\x{3000}（），、·。！￥《》？；：‘’“”";
constexpr std::u16string_view kClose = u"\"]";
// The same members as plain characters.
constexpr std::u16string_view kFixedMembers =
    u"~`!@#$%^&*()_-+=|':;?/>.<, []{}\t\\\n\r\u3000（），、·。！￥《》？；：‘’“”\"";

std::u16string Compose(bool withDot, std::u16string_view extra) {
    std::u16string s(kHead);
    if (withDot) s += kDot;
    s += kTail;
    s += extra;
    s += kClose;
    return s;
}


uint32_t ParseHex32(const JsonValue* cell) {
    if (!cell) return 0;
    const std::string text = cell->is_string() ? cell->get<std::string>() : cell->dump();
    const std::optional<uint64_t> v = base::TryParseHex(text);
    if (!v) throw base::FormatError("Could not parse code range \"" + text + "\" as a hexadecimal number.");
    if (*v > 0xFFFFFFFFu) throw base::OverflowError("Code range \"" + text + "\" does not fit 32 bits.");
    return static_cast<uint32_t>(*v);
}

}  // namespace

// A compiled class plus a per-unit cache, so each code unit goes through the regex at most once.
class WordFilterManager::SeparatorClass {
public:
    explicit SeparatorClass(std::u16string_view pattern) : regex_(pattern) { cache_.fill(-1); }
    bool Contains(char16_t c) const {
        int8_t& slot = cache_[c];
        if (slot < 0) slot = regex_.IsFullMatch(std::u16string_view(&c, 1)) ? 1 : 0;
        return slot == 1;
    }

private:
    base::Regex16 regex_;
    mutable std::array<int8_t, 65536> cache_;
};

WordFilterManager& WordFilterManager::Instance() {
    static WordFilterManager instance;
    return instance;
}

WordFilterManager::WordFilterManager() { SetWordFilterPattern(u""); }
WordFilterManager::~WordFilterManager() = default;

bool WordFilterManager::SetWordFilterPattern(std::u16string_view extra) {
    const std::u16string plain = Compose(true, extra), dotted = Compose(false, extra);
    std::unique_ptr<SeparatorClass> a, b;
    try {
        a = std::make_unique<SeparatorClass>(plain);
        b = std::make_unique<SeparatorClass>(dotted);
    } catch (const std::exception& e) {
        DataLog::Error(std::string("SetWordFilterPattern refused: ") + e.what());
        return false;
    }
    // Letters must stay letters, or no banned word could ever be found.
    constexpr std::u16string_view letters = u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ一中龥가";
    for (char16_t c : letters)
        if (a->Contains(c) || b->Contains(c)) {
            DataLog::Error("SetWordFilterPattern refused: the class would treat letters as separators");
            return false;
        }
    // A piece that closes the class early turns the rest into something else: the fixed members
    // must all stay separators.
    for (char16_t c : kFixedMembers)
        if (!a->Contains(c) || (c != u'.' && !b->Contains(c))) {
            DataLog::Error("SetWordFilterPattern refused: the piece breaks the separator class");
            return false;
        }
    separatorPattern_ = plain;
    dottedSeparatorPattern_ = dotted;
    separators_ = std::move(a);
    dottedSeparators_ = std::move(b);
    return true;
}

const WordFilterManager::SeparatorClass& WordFilterManager::ClassFor(std::u16string_view word) const {
    return word.find(u'.') != std::u16string_view::npos ? *dottedSeparators_ : *separators_;
}

std::u16string WordFilterManager::Strip(std::u16string_view text, const SeparatorClass& cls) const {
    std::u16string out;
    out.reserve(text.size());
    for (char16_t c : text)
        if (!cls.Contains(c)) out.push_back(base::ToLowerInvariant(c));
    return out;
}

std::u16string WordFilterManager::MatchForm(std::u16string_view word) const { return Strip(word, ClassFor(word)); }

void WordFilterManager::AddKey(std::u16string_view word) {
    // Empty words (or words made only of separators) would match every text.
    if (MatchForm(word).empty()) return;
    if (std::find(words_.begin(), words_.end(), word) == words_.end()) words_.emplace_back(word);
}

void WordFilterManager::SortKey() {
    std::stable_sort(words_.begin(), words_.end(),
                     [](const std::u16string& a, const std::u16string& b) { return a.size() > b.size(); });
}

bool WordFilterManager::HasFilterWord(std::u16string_view text) {
    // The same choice of class per word as Filter, so both always agree.
    const std::u16string plain = Strip(text, *separators_);
    const std::u16string dotted = Strip(text, *dottedSeparators_);
    for (const auto& w : words_) {
        const std::u16string form = MatchForm(w);
        if (form.empty()) continue;
        const std::u16string& copy = w.find(u'.') != std::u16string::npos ? dotted : plain;
        if (copy.find(form) != std::u16string::npos) return true;
    }
    return false;
}

void WordFilterManager::MaskWord(std::u16string& result, std::u16string_view word, char16_t mask) const {
    const SeparatorClass& cls = ClassFor(word);
    const std::u16string form = MatchForm(word);
    std::vector<size_t> letters;
    for (size_t i = 0; i < result.size(); ++i)
        if (!cls.Contains(result[i])) letters.push_back(i);
    const size_t m = form.size();
    for (size_t i = 0; m && i + m <= letters.size();) {
        size_t k = 0;
        while (k < m && base::ToLowerInvariant(result[letters[i + k]]) == form[k]) ++k;
        if (k == m) {
            for (size_t j = 0; j < m; ++j) result[letters[i + j]] = mask;
            i += m;
        } else {
            ++i;
        }
    }
}

std::u16string WordFilterManager::Filter(std::u16string_view text, char16_t mask) {
    const std::u16string plain = Strip(text, *separators_);
    const std::u16string dotted = Strip(text, *dottedSeparators_);
    std::u16string result(text);
    bool found = false;
    for (const auto& w : words_) {
        const std::u16string form = MatchForm(w);
        if (form.empty()) continue;
        const std::u16string& copy = w.find(u'.') != std::u16string::npos ? dotted : plain;
        if (copy.find(form) == std::u16string::npos) continue;
        found = true;
        MaskWord(result, w, mask);
    }
    return found ? result : std::u16string(text);
}

bool WordFilterManager::HasNontext(std::u16string_view text) const {
    for (char16_t c : text) {
        bool allowed = false;
        if (codeRanges_)
            for (const CodeRange& r : *codeRanges_)
                if (r.from <= c && c <= r.to) {
                    allowed = true;
                    break;
                }
        if (!allowed) return true;
    }
    return false;
}

bool WordFilterManager::Initialize() {
    // Which table is being read, so the error names it and its file: the exception's own text
    // ("Value cannot be null. (Parameter 'bytes')" for a missing one) names neither.
    std::string_view table = badWordTable;
    bool found = false;
    auto load = [&](std::string_view name) {
        table = name;
        ConfigBytes bytes = LoadMultiVersionConfigBytes(name);
        found = bytes.has_value();
        return bytes;
    };
    try {
        // The table is read before the list is cleared, so one that cannot be read leaves the
        // loaded words in place.
        auto words = JsonManager::ParseConfigRows(load(badWordTable));
        auto row = words.begin();
        words_.clear();
        for (; !(row == std::default_sentinel); ++row) {
            std::optional<std::string> word = row->Get<std::string>("string");
            if (word) AddKey(base::Utf8ToUtf16(*word));
        }
        SortKey();
        std::vector<CodeRange>& ranges = codeRanges_.emplace();
        for (ConfigRow& row : JsonManager::ParseConfigRows(load(codeRangeTable)))
            ranges.push_back({ParseHex32(row["from"]), ParseHex32(row["to"])});
        return true;
    } catch (const std::exception& e) {
        DataLog::Error("WordFilterManager: the configuration table " + std::string(table) +
                       (found ? " could not be read from " : " was not found at ") + ConfigLocation(table) + ": " +
                       e.what());
        return false;
    }
}

bool WordFilterManager::HasFilterWord(std::string_view utf8) { return HasFilterWord(base::Utf8ToUtf16(utf8)); }

std::string WordFilterManager::Filter(std::string_view utf8, char16_t mask) {
    return base::Utf16ToUtf8(Filter(base::Utf8ToUtf16(utf8), mask));
}

bool WordFilterManager::HasNontext(std::string_view utf8) const { return HasNontext(base::Utf8ToUtf16(utf8)); }
