#pragma once
// An Aho–Corasick automaton over small symbol numbers: one pass over a text finds every listed
// form ending at each step. Symbol 0 stands for any unit no form holds and always leads back to
// the root. States are laid out breadth first once all forms are in, so the shallow ones a text
// mostly visits sit together; the root's moves are a flat table, the other states keep sorted
// edge lists, and a bit filter answers most "no such edge" questions for the first level.
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

class WordAutomaton {
public:
    using Symbol = uint16_t;
    using State = uint32_t;
    static constexpr State kRoot = 0;

    // `symbols` bounds the symbol numbers used (all below it). Forms may repeat; each id is
    // reported wherever its form ends.
    explicit WordAutomaton(uint32_t symbols = 1);
    // Empties the automaton for new forms over `symbols` symbols, keeping its memory: a rebuild
    // then touches no fresh pages.
    void Reset(uint32_t symbols);
    void Add(std::span<const Symbol> form, uint32_t id);
    // Room for `forms` forms of `symbols` symbols in all, before the first Add.
    void Reserve(size_t forms, size_t symbols) {
        forms_.reserve(forms);
        symbols_.reserve(symbols);
    }
    // Links the states; call once after the last Add.
    void Finish();

    bool Empty() const { return ids_.empty(); }

    State Next(State s, Symbol c) const {
        for (; s != kRoot; s = hot_[s].fail) {
            // The first level is where a text mostly stands; the filter spares its edge lists.
            if (s < firstLevelEnd_ && !MayHave(s, c)) continue;
            if (const State g = Child(s, c)) return g;
        }
        return root_[c];
    }
    // True when some form ends at `s` (its own or one of its suffixes).
    bool Matches(State s) const { return hot_[s].match != 0; }
    // Calls f(id) for every form ending at `s`.
    template <class F>
    void ForEachMatch(State s, F&& f) const {
        for (int32_t n = idBegin_[s] != idBegin_[s + 1] ? static_cast<int32_t>(s) : dict_[s]; n >= 0; n = dict_[n])
            for (uint32_t i = idBegin_[n]; i < idBegin_[n + 1]; ++i) f(ids_[i]);
    }

private:
    struct Edge {
        Symbol c;
        State to;
    };
    static uint64_t Key(State s, Symbol c) { return (static_cast<uint64_t>(s) << 16 | c) + 1; }
    uint64_t Bit(State s, Symbol c) const { return (Key(s, c) * 0x9E3779B97F4A7C15ull) >> bloomShift_; }
    bool MayHave(State s, Symbol c) const {
        const uint64_t b = Bit(s, c);
        return (bloom_[b >> 6] >> (b & 63)) & 1;
    }
    State Child(State s, Symbol c) const {
        const Edge* e = edges_.data() + hot_[s].firstEdge;
        const uint32_t n = hot_[s].edgeCount;
        if (n <= 8) {
            for (uint32_t i = 0; i < n; ++i)
                if (e[i].c == c) return e[i].to;
            return kRoot;
        }
        uint32_t lo = 0, hi = n;
        while (lo < hi) {
            const uint32_t mid = (lo + hi) / 2;
            if (e[mid].c < c) lo = mid + 1;
            else hi = mid;
        }
        return lo < n && e[lo].c == c ? e[lo].to : kRoot;
    }
    // While adding: the forms, their symbols one after another.
    struct Form {
        uint32_t start, length, id;
    };
    std::vector<Form> forms_;
    std::vector<Symbol> symbols_;
    // Finish's working lists, kept for the next build.
    struct Pending {
        uint32_t begin, end, depth;
    };
    std::vector<uint32_t> order_, scratch_, rootStart_;
    std::vector<Pending> pending_;

    std::vector<State> root_;
    // What a step reads of a state, together in one place.
    struct Hot {
        uint32_t firstEdge = 0;
        uint16_t edgeCount = 0;
        uint8_t match = 0;  // some form ends here or at a suffix
        State fail = kRoot;
    };
    std::vector<Hot> hot_;
    std::vector<Edge> edges_;
    std::vector<int32_t> dict_;  // nearest state down the failure chain with ids of its own
    std::vector<uint32_t> idBegin_;
    std::vector<uint32_t> ids_;
    std::vector<uint64_t> bloom_ = std::vector<uint64_t>(1, 0);
    int bloomShift_ = 58;
    State firstLevelEnd_ = 1;
};
