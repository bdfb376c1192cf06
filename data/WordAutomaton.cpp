/*
 * Builds the state tables that Next and ForEachMatch read. Add only queues forms as slices of one
 * shared symbol array; Finish turns them into a trie, fills the bit filter from its edges and sets
 * the failure links last. That order matters, because linking calls Next, which already consults
 * the filter. Reset has to come before a rebuild, as Finish writes root_ entries only for symbols
 * that occur and leaves older ones standing.
 */
#include "data/WordAutomaton.h"

#include <algorithm>
#include <bit>
#include <numeric>

// At least one entry, so root_[0] exists even when `symbols` is 0.
WordAutomaton::WordAutomaton(uint32_t symbols) : root_(std::max<uint32_t>(symbols, 1), kRoot) {}

void WordAutomaton::Reset(uint32_t symbols) {
    forms_.clear();
    symbols_.clear();
    root_.assign(std::max<uint32_t>(symbols, 1), kRoot);
    hot_.clear();
    edges_.clear();
    dict_.clear();
    idBegin_.clear();
    ids_.clear();
    bloom_.assign(1, 0);
    // Bit keeps the top 64 - 58 = 6 bits of its product, 0 to 63, which fits the single word left
    // in bloom_.
    bloomShift_ = 58;
    firstLevelEnd_ = 1;
}

void WordAutomaton::Add(std::span<const Symbol> form, uint32_t id) {
    forms_.push_back({static_cast<uint32_t>(symbols_.size()), static_cast<uint32_t>(form.size()), id});
    symbols_.insert(symbols_.end(), form.begin(), form.end());
}

void WordAutomaton::Finish() {
    // The trie is laid out breadth first: each state holds the forms that pass through it (a
    // range of `order`); sorting a range by the next symbol gives the state's children, made in
    // symbol order, one after another.
    std::vector<uint32_t>& order = order_;
    std::vector<uint32_t>& scratch = scratch_;
    std::vector<Pending>& states = pending_;
    order.resize(forms_.size());
    scratch.resize(forms_.size());
    std::iota(order.begin(), order.end(), 0u);
    states.assign(1, Pending{0, static_cast<uint32_t>(forms_.size()), 0});
    auto symbolAt = [&](uint32_t form, uint32_t depth) { return symbols_[forms_[form].start + depth]; };
    hot_.clear();
    edges_.clear();
    idBegin_.clear();
    ids_.clear();
    // Every state but the root ends some form's prefix: at most one state per symbol added.
    const size_t most = symbols_.size() + 1;
    states.reserve(most);
    hot_.reserve(most);
    edges_.reserve(most);
    idBegin_.reserve(most + 1);
    ids_.reserve(forms_.size());
    // `states` doubles as the work queue: the body appends children, so its size grows while the
    // loop runs.
    for (State s = 0; s < states.size(); ++s) {
        const Pending p = states[s];
        // Forms ending here come first.
        const auto first = order.begin() + p.begin, last = order.begin() + p.end;
        // Forms in a range share their first p.depth symbols, so those of exactly that length are
        // equal. They must be split off before symbolAt runs, which would read past their end.
        const auto rest = std::partition(first, last, [&](uint32_t f) { return forms_[f].length == p.depth; });
        idBegin_.push_back(static_cast<uint32_t>(ids_.size()));
        for (auto it = first; it != rest; ++it) ids_.push_back(forms_[*it].id);
        if (s == kRoot) {
            // Counting sort by the first symbol: the root holds every form.
            std::vector<uint32_t>& start = rootStart_;
            start.assign(root_.size() + 1, 0);
            // Counts sit one place up, so the running sum makes start[c] the first slot for c.
            // First symbols 2, 1, 2 give 0, 0, 1, 3: symbol 1 takes slot 0, symbol 2 slots 1 and
            // 2.
            for (auto it = rest; it != last; ++it) ++start[symbolAt(*it, 0) + 1];
            for (size_t c = 0; c < root_.size(); ++c) start[c + 1] += start[c];
            const uint32_t base = static_cast<uint32_t>(rest - order.begin());
            for (auto it = rest; it != last; ++it) scratch[base + start[symbolAt(*it, 0)]++] = *it;
            std::copy(scratch.begin() + base, scratch.begin() + p.end, rest);
        } else if (last - rest > 1) {
            std::sort(rest, last, [&](uint32_t a, uint32_t b) { return symbolAt(a, p.depth) < symbolAt(b, p.depth); });
        }
        Hot h;
        h.firstEdge = static_cast<uint32_t>(edges_.size());
        for (auto it = rest; it != last;) {
            const Symbol c = symbolAt(*it, p.depth);
            auto group = it;
            while (group != last && symbolAt(*group, p.depth) == c) ++group;
            const State child = static_cast<State>(states.size());
            states.push_back({static_cast<uint32_t>(it - order.begin()), static_cast<uint32_t>(group - order.begin()),
                              p.depth + 1});
            if (s == kRoot) root_[c] = child;
            else edges_.push_back({c, child});
            it = group;
        }
        h.edgeCount = static_cast<uint16_t>(edges_.size() - h.firstEdge);
        hot_.push_back(h);
    }
    const State count = static_cast<State>(states.size());
    idBegin_.push_back(static_cast<uint32_t>(ids_.size()));

    firstLevelEnd_ = 1;
    for (State r : root_) firstLevelEnd_ += r != kRoot;
    // Edges lie in state order, so the first deeper state's firstEdge counts the edges leaving the
    // first level.
    const size_t firstLevelEdges = firstLevelEnd_ < count ? hot_[firstLevelEnd_].firstEdge : edges_.size();
    // A power of two with at least 16 bits per edge: 100 edges give 2048 bits, 32 words and a
    // shift of 53.
    size_t bits = 512;
    while (bits < firstLevelEdges * 16) bits <<= 1;
    bloom_.assign(bits / 64, 0);
    bloomShift_ = 64 - std::countr_zero(bits);
    for (State n = 1; n < firstLevelEnd_; ++n)
        for (uint32_t i = hot_[n].firstEdge; i < hot_[n].firstEdge + hot_[n].edgeCount; ++i) {
            const uint64_t b = Bit(n, edges_[i].c);
            bloom_[b >> 6] |= uint64_t{1} << (b & 63);
        }

    // In breadth-first order a state's failure target is linked before the state's children.
    dict_.assign(count, -1);
    for (State n = 1; n < count; ++n) {
        const State f = hot_[n].fail;
        hot_[n].match = idBegin_[n] != idBegin_[n + 1] || hot_[f].match;
        // Links to the nearest suffix state with ids; -1 ends the chain. With forms "ab" and "b",
        // the state for "ab" fails to the one for "b", so both ids are reported there.
        dict_[n] = idBegin_[f] != idBegin_[f + 1] ? static_cast<int32_t>(f) : dict_[f];
        for (uint32_t i = hot_[n].firstEdge; i < hot_[n].firstEdge + hot_[n].edgeCount; ++i)
            hot_[edges_[i].to].fail = Next(f, edges_[i].c);
    }

    forms_.clear();
    symbols_.clear();
}
