#include "data/WordFilterManager.h"

#include <algorithm>
#include <array>
#include <queue>

#include "base/Number.h"
#include "base/Regex.h"
#include "base/Utf.h"
#include "data/ConfigSource.h"
#include "data/DataLog.h"
#include "data/JsonManager.h"
#include "data/WordAutomaton.h"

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
    RetireMatcher();  // the match forms depend on the classes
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

// ---- Matcher ----------------------------------------------------------------------------------

// A listed word found in a text: its rank in words_ and the text positions of its first and last
// letter (units that are not separators of the word's class).
struct WordFilterManager::Hit {
    uint32_t rank, start, end;
    bool operator<(const Hit& o) const {
        return rank != o.rank ? rank < o.rank : start != o.start ? start < o.start : end < o.end;
    }
    bool operator>(const Hit& o) const { return o < *this; }
};

// The words' match forms in two automata, one per separator class. Each text unit is turned once
// into a symbol of its class (or "separator") through a table filled as units are first seen.
class WordFilterManager::Matcher {
public:
    static constexpr uint16_t kSeparator = 0xFFFF, kUnknown = 0xFFFE;

    struct Class {
        const SeparatorClass* separators = nullptr;
        WordAutomaton automaton;
        uint32_t maxLength = 0;
        std::unique_ptr<std::array<uint16_t, 65536>> codes;
    };

    // `previous`, when given, is a retired matcher whose memory this one takes over.
    Matcher(const std::vector<std::u16string>& words, const WordFilterManager& owner, std::unique_ptr<Matcher> previous) {
        if (previous) {
            symbols_ = std::move(previous->symbols_);
            for (int i = 0; i < 2; ++i) {
                classes_[i].automaton = std::move(previous->classes_[i].automaton);
                classes_[i].codes = std::move(previous->classes_[i].codes);
            }
            lengths_ = std::move(previous->lengths_);
            classOf_ = std::move(previous->classOf_);
            ring_ = std::move(previous->ring_);
            lengths_.clear();
            classOf_.clear();
        } else {
            symbols_ = std::make_unique<std::array<uint16_t, 65536>>();
        }
        symbols_->fill(0);
        classes_[0].separators = owner.separators_.get();
        classes_[1].separators = owner.dottedSeparators_.get();
        // The forms as symbols, one after another; a full stop in a dotted form is noted.
        std::vector<uint16_t> symbols;
        std::vector<uint32_t> starts(words.size() + 1, 0);
        lengths_.resize(words.size());
        classOf_.resize(words.size());
        std::vector<uint8_t> hasStop(words.size(), 0);
        size_t units = 0;
        for (const std::u16string& w : words) units += w.size();
        symbols.reserve(units);
        uint32_t count = 1;  // 0 is every unit no form holds
        for (size_t rank = 0; rank < words.size(); ++rank) {
            const std::u16string& w = words[rank];
            const int k = w.find(u'.') != std::u16string::npos ? 1 : 0;
            const SeparatorClass& separators = *classes_[k].separators;
            classOf_[rank] = static_cast<uint8_t>(k);
            for (char16_t c : w) {
                if (separators.Contains(c)) continue;
                const char16_t lower = base::ToLowerInvariant(c);
                uint16_t& symbol = (*symbols_)[lower];
                if (!symbol) symbol = static_cast<uint16_t>(count++);
                symbols.push_back(symbol);
                hasStop[rank] |= lower == u'.';
            }
            starts[rank + 1] = static_cast<uint32_t>(symbols.size());
            lengths_[rank] = starts[rank + 1] - starts[rank];
        }
        size_t formCount[2] = {0, 0}, formUnits[2] = {0, 0};
        for (size_t rank = 0; rank < words.size(); ++rank) {
            ++formCount[classOf_[rank]];
            formUnits[classOf_[rank]] += lengths_[rank];
        }
        for (int i = 0; i < 2; ++i) {
            Class& k = classes_[i];
            k.automaton.Reset(count);
            k.automaton.Reserve(formCount[i], formUnits[i]);
            if (!k.codes) k.codes = std::make_unique<std::array<uint16_t, 65536>>();
            k.codes->fill(kUnknown);
        }
        for (size_t rank = 0; rank < words.size(); ++rank) {
            const uint32_t length = lengths_[rank];
            if (!length) continue;  // would match everywhere; never listed as a match
            const int k = classOf_[rank];
            classes_[k].automaton.Add(std::span<const uint16_t>(symbols.data() + starts[rank], length),
                                      static_cast<uint32_t>(rank));
            classes_[k].maxLength = std::max(classes_[k].maxLength, length);
            // Dotted words keep their full stop, so they can only match near one in the text.
            if (k == 1 && !hasStop[rank]) dottedEverywhere_ = true;
        }
        for (Class& k : classes_) k.automaton.Finish();
    }

    uint16_t Code(int k, char16_t c) {
        uint16_t& code = (*classes_[k].codes)[c];
        if (code == kUnknown)
            code = classes_[k].separators->Contains(c) ? kSeparator : (*symbols_)[base::ToLowerInvariant(c)];
        return code;
    }
    bool IsLetter(int k, char16_t c) { return Code(k, c) != kSeparator; }

    const Class& ClassAt(int k) const { return classes_[k]; }
    uint32_t Length(uint32_t rank) const { return lengths_[rank]; }
    int ClassOf(uint32_t rank) const { return classOf_[rank]; }
    bool NoDottedWords() const { return classes_[1].automaton.Empty(); }

    // Calls onHit(Hit) for every listed word found in the text, plain words first; stops as soon
    // as onHit returns false. Returns false when stopped.
    template <class F>
    bool Scan(std::u16string_view text, F&& onHit) {
        const bool dotted = !classes_[1].automaton.Empty();
        const bool nearStops = dotted && !dottedEverywhere_;
        stops_.clear();
        if (!classes_[0].automaton.Empty() || nearStops) {
            if (!Run(0, text, 0, text.size(), nearStops, onHit)) return false;
        }
        if (!dotted) return true;
        if (!nearStops) return Run(1, text, 0, text.size(), false, onHit);
        // Windows reaching maxLength - 1 letters either side of each full stop, merged.
        const uint32_t reach = classes_[1].maxLength - 1;
        size_t from = 0, to = 0;
        bool open = false;
        for (size_t stop : stops_) {
            if (!IsLetter(1, text[stop])) continue;
            size_t a = stop, b = stop + 1;
            for (uint32_t n = 0; n < reach && a > 0;)
                if (IsLetter(1, text[--a])) ++n;
            for (uint32_t n = 0; n < reach && b < text.size(); ++b)
                if (IsLetter(1, text[b])) ++n;
            if (open && a < to) {
                to = std::max(to, b);
                continue;
            }
            if (open && !Run(1, text, from, to, false, onHit)) return false;
            from = a, to = b, open = true;
        }
        return !open || Run(1, text, from, to, false, onHit);
    }

    // Runs class k's automaton over the letters at the given positions (increasing).
    template <class F>
    void RunOver(int k, std::u16string_view text, const std::vector<uint32_t>& positions, F&& onHit) {
        const WordAutomaton& a = classes_[k].automaton;
        WordAutomaton::State s = WordAutomaton::kRoot;
        for (size_t i = 0; i < positions.size(); ++i) {
            const uint16_t code = Code(k, text[positions[i]]);
            s = code ? a.Next(s, code) : WordAutomaton::kRoot;
            if (a.Matches(s))
                a.ForEachMatch(s, [&](uint32_t rank) {
                    onHit(Hit{rank, positions[i + 1 - lengths_[rank]], positions[i]});
                });
        }
    }

private:
    template <class F>
    bool Run(int k, std::u16string_view text, size_t from, size_t to, bool noteStops, F& onHit) {
        const WordAutomaton& a = classes_[k].automaton;
        // The positions of the last letters, to find where a match began.
        size_t ringSize = 1;
        while (ringSize < classes_[k].maxLength) ringSize <<= 1;
        if (ring_.size() < ringSize) ring_.resize(ringSize);
        const size_t ringMask = ringSize - 1;
        uint32_t* ring = ring_.data();
        size_t letters = 0;
        WordAutomaton::State s = WordAutomaton::kRoot;
        for (size_t p = from; p < to; ++p) {
            const char16_t c = text[p];
            const uint16_t code = Code(k, c);
            if (code == kSeparator) {
                if (noteStops && c == u'.') stops_.push_back(p);
                continue;
            }
            ring[letters++ & ringMask] = static_cast<uint32_t>(p);
            if (!code) {
                s = WordAutomaton::kRoot;
                continue;
            }
            s = a.Next(s, code);
            if (!a.Matches(s)) continue;
            bool go = true;
            a.ForEachMatch(s, [&](uint32_t rank) {
                if (go) go = onHit(Hit{rank, ring[(letters - lengths_[rank]) & ringMask], static_cast<uint32_t>(p)});
            });
            if (!go) return false;
        }
        return true;
    }

    std::unique_ptr<std::array<uint16_t, 65536>> symbols_;  // lower-case unit → symbol
    Class classes_[2];                                       // plain, dotted
    std::vector<uint32_t> lengths_;
    std::vector<uint8_t> classOf_;
    bool dottedEverywhere_ = false;
    std::vector<size_t> stops_;
    std::vector<uint32_t> ring_;
};

void WordFilterManager::RetireMatcher() {
    if (matcher_) retired_ = std::move(matcher_);
}

WordFilterManager::Matcher& WordFilterManager::CurrentMatcher() {
    if (!matcher_) matcher_ = std::make_unique<Matcher>(words_, *this, std::move(retired_));
    return *matcher_;
}

void WordFilterManager::AddKey(std::u16string_view word) {
    if (const int64_t slot = SlotFor(word); slot >= 0) Store(static_cast<size_t>(slot), std::u16string(word));
}

int64_t WordFilterManager::SlotFor(std::u16string_view word) {
    // Empty words (or words made only of separators) would match every text.
    const SeparatorClass& cls = ClassFor(word);
    if (std::all_of(word.begin(), word.end(), [&](char16_t c) { return cls.Contains(c); })) return -1;
    if ((words_.size() + 1) * 2 > wordSlots_.size()) {
        size_t size = 16;
        while (size < (words_.size() + 1) * 4) size <<= 1;
        wordSlots_.assign(size, -1);
        for (size_t i = 0; i < words_.size(); ++i) {
            size_t j = std::hash<std::u16string_view>{}(words_[i]) & (size - 1);
            while (wordSlots_[j] >= 0) j = (j + 1) & (wordSlots_.size() - 1);
            wordSlots_[j] = static_cast<int32_t>(i);
        }
    }
    size_t j = std::hash<std::u16string_view>{}(word) & (wordSlots_.size() - 1);
    for (; wordSlots_[j] >= 0; j = (j + 1) & (wordSlots_.size() - 1))
        if (words_[static_cast<size_t>(wordSlots_[j])] == word) return -1;
    return static_cast<int64_t>(j);
}

void WordFilterManager::Store(size_t slot, std::u16string word) {
    wordSlots_[slot] = static_cast<int32_t>(words_.size());
    words_.push_back(std::move(word));
    RetireMatcher();
}

void WordFilterManager::SortKey() {
    // Longest first, keeping the order of equal lengths: a counting sort by length.
    size_t longest = 0;
    for (const auto& w : words_) longest = std::max(longest, w.size());
    std::vector<size_t> start(longest + 2, 0);
    for (const auto& w : words_) ++start[longest - w.size() + 1];
    for (size_t i = 1; i < start.size(); ++i) start[i] += start[i - 1];
    std::vector<std::u16string> sorted(words_.size());
    for (auto& w : words_) sorted[start[longest - w.size()]++] = std::move(w);
    words_ = std::move(sorted);
    wordSlots_.clear();  // indices changed; rebuilt on the next AddKey
    RetireMatcher();
}

bool WordFilterManager::HasFilterWord(std::u16string_view text) {
    // The same matches as Filter, so both always agree.
    return !CurrentMatcher().Scan(text, [](const Hit&) { return false; });
}

void WordFilterManager::MaskWord(std::u16string& result, std::u16string_view form, const SeparatorClass& cls,
                                 char16_t mask) const {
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

namespace {

// Letters of one class in a text being masked, as a pair of union-find forests: each non-letter
// points at its neighbour, so the nearest letter either side is found in near-constant time.
class LetterLinks {
public:
    template <class IsLetter>
    void Reset(size_t n, IsLetter isLetter) {
        prev_.resize(n + 2);
        next_.resize(n + 2);
        prev_[0] = 0;
        next_[n + 1] = static_cast<uint32_t>(n + 1);
        for (size_t p = 0; p < n; ++p) {
            const bool letter = isLetter(p);
            prev_[p + 1] = static_cast<uint32_t>(letter ? p + 1 : p);
            next_[p + 1] = static_cast<uint32_t>(letter ? p + 1 : p + 2);
        }
        n_ = n;
    }
    void Remove(size_t p) {
        prev_[p + 1] = static_cast<uint32_t>(p);
        next_[p + 1] = static_cast<uint32_t>(p + 2);
    }
    // The last letter at or before p, or -1.
    int64_t AtOrBefore(int64_t p) {
        if (p < 0) return -1;
        return static_cast<int64_t>(Find(prev_, static_cast<uint32_t>(p + 1))) - 1;
    }
    // The first letter at or after p, or n.
    int64_t AtOrAfter(int64_t p) {
        if (p >= static_cast<int64_t>(n_)) return static_cast<int64_t>(n_);
        return static_cast<int64_t>(Find(next_, static_cast<uint32_t>(p + 1))) - 1;
    }

private:
    static uint32_t Find(std::vector<uint32_t>& up, uint32_t i) {
        while (up[i] != i) {
            up[i] = up[up[i]];
            i = up[i];
        }
        return i;
    }
    std::vector<uint32_t> prev_, next_;
    size_t n_ = 0;
};

}  // namespace

// Lays the masks word by word in list order, each word over the letters of the text as it
// stands, as MaskWord does, but only where the word can occur: where the first scan found it,
// and across the gaps that earlier masks opened. Used when the mask is a separator of both
// classes, so a masked unit simply leaves the letters.
void WordFilterManager::MaskHits(std::u16string& result, std::vector<Hit>& hits, char16_t mask) {
    Matcher& m = CurrentMatcher();
    std::sort(hits.begin(), hits.end());
    std::vector<uint32_t> found;
    for (const Hit& h : hits)
        if (found.empty() || found.back() != h.rank) found.push_back(h.rank);
    // Per class, the last listed word found: no gap matters to a class once it is past.
    int64_t lastOfClass[2] = {-1, -1};
    for (uint32_t r : found) lastOfClass[m.ClassOf(r)] = r;
    const size_t n = result.size();
    LetterLinks links[2];
    bool linked = false;
    std::priority_queue<Hit, std::vector<Hit>, std::greater<>> later;
    std::vector<Hit> candidates;
    std::vector<uint32_t> window;
    size_t next = 0;
    while (next < hits.size() || !later.empty()) {
        uint32_t rank = next < hits.size() ? hits[next].rank : later.top().rank;
        if (!later.empty()) rank = std::min(rank, later.top().rank);
        candidates.clear();
        while (next < hits.size() && hits[next].rank == rank) candidates.push_back(hits[next++]);
        bool merged = false;
        while (!later.empty() && later.top().rank == rank) {
            candidates.push_back(later.top());
            later.pop();
            merged = true;
        }
        if (merged) std::sort(candidates.begin(), candidates.end());
        const int k = m.ClassOf(rank);
        const uint32_t length = m.Length(rank);
        int64_t lastEnd = -1;
        for (const Hit& h : candidates) {
            if (static_cast<int64_t>(h.start) <= lastEnd) continue;
            if (linked) {
                // Still whole: its letters are the class's next `length` letters from its start.
                int64_t q = h.start;
                if (links[k].AtOrAfter(q) != q) continue;
                for (uint32_t i = 1; i < length && q < static_cast<int64_t>(n); ++i) q = links[k].AtOrAfter(q + 1);
                if (q != static_cast<int64_t>(h.end)) continue;
            } else {
                for (int c = 0; c < 2; ++c)
                    if (lastOfClass[c] >= 0) links[c].Reset(n, [&](size_t p) { return m.IsLetter(c, result[p]); });
                linked = true;
            }
            lastEnd = h.end;
            for (int64_t q = h.start; q <= static_cast<int64_t>(h.end); q = links[k].AtOrAfter(q + 1)) {
                result[static_cast<size_t>(q)] = mask;
                for (int c = 0; c < 2; ++c)
                    if (lastOfClass[c] >= 0) links[c].Remove(static_cast<size_t>(q));
            }
            // Words later in the list may now run across the gap: look around it in each class.
            for (int c = 0; c < 2; ++c) {
                const uint32_t reach = m.ClassAt(c).maxLength;
                if (reach < 2 || lastOfClass[c] <= static_cast<int64_t>(rank)) continue;
                window.clear();
                int64_t q = static_cast<int64_t>(h.start) - 1;
                for (uint32_t i = 0; i + 1 < reach && (q = links[c].AtOrBefore(q)) >= 0; ++i, --q)
                    window.push_back(static_cast<uint32_t>(q));
                std::reverse(window.begin(), window.end());
                for (q = links[c].AtOrAfter(h.start); q <= static_cast<int64_t>(h.end); q = links[c].AtOrAfter(q + 1))
                    window.push_back(static_cast<uint32_t>(q));
                q = static_cast<int64_t>(h.end) + 1;
                for (uint32_t i = 0; i + 1 < reach && (q = links[c].AtOrAfter(q)) < static_cast<int64_t>(n); ++i, ++q)
                    window.push_back(static_cast<uint32_t>(q));
                m.RunOver(c, result, window, [&](const Hit& across) {
                    if (across.rank > rank && std::binary_search(found.begin(), found.end(), across.rank))
                        later.push(across);
                });
            }
        }
    }
}

std::u16string WordFilterManager::Filter(std::u16string_view text, char16_t mask) {
    Matcher& m = CurrentMatcher();
    std::vector<Hit> hits;
    m.Scan(text, [&](const Hit& h) {
        hits.push_back(h);
        return true;
    });
    if (hits.empty()) return std::u16string(text);
    std::u16string result(text);
    if (!m.IsLetter(0, mask) && !m.IsLetter(1, mask)) {
        MaskHits(result, hits, mask);
        return result;
    }
    // A mask that stays a letter of some class can itself take part in later matches: lay each
    // found word over the whole text, in list order.
    std::vector<uint32_t> ranks;
    for (const Hit& h : hits) ranks.push_back(h.rank);
    std::sort(ranks.begin(), ranks.end());
    ranks.erase(std::unique(ranks.begin(), ranks.end()), ranks.end());
    for (uint32_t rank : ranks) {
        const std::u16string& w = words_[rank];
        MaskWord(result, MatchForm(w), ClassFor(w), mask);
    }
    return result;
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
        wordSlots_.clear();
        RetireMatcher();
        // Room for every row up front: no regrowth of the list or rehash of its index on the way.
        const size_t rows = static_cast<size_t>(std::max(0, JsonManager::sharedTable().Count()));
        words_.reserve(rows);
        size_t slots = 16;
        while (slots < (rows + 1) * 4) slots <<= 1;
        wordSlots_.assign(slots, -1);
        for (; !(row == std::default_sentinel); ++row) {
            std::optional<std::string> word = row->Get<std::string>("string");
            if (!word) continue;
            std::u16string units = base::Utf8ToUtf16(*word);
            if (const int64_t slot = SlotFor(units); slot >= 0) Store(static_cast<size_t>(slot), std::move(units));
        }
        SortKey();
        CurrentMatcher();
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
