#include "data/WordAutomaton.h"

#include <algorithm>
#include <bit>

WordAutomaton::WordAutomaton(uint32_t symbols) : firstAdded_(1, -1), root_(std::max<uint32_t>(symbols, 1), kRoot) {}

WordAutomaton::State WordAutomaton::FindOrAddChild(State s, Symbol c) {
    if (s == kRoot) {
        if (root_[c] == kRoot) {
            root_[c] = states_++;
            firstAdded_.push_back(-1);
        }
        return root_[c];
    }
    for (int32_t e = firstAdded_[s]; e >= 0; e = added_[static_cast<size_t>(e)].next)
        if (added_[static_cast<size_t>(e)].c == c) return added_[static_cast<size_t>(e)].child;
    added_.push_back({s, c, states_, firstAdded_[s]});
    firstAdded_[s] = static_cast<int32_t>(added_.size() - 1);
    firstAdded_.push_back(-1);
    return states_++;
}

void WordAutomaton::Add(std::span<const Symbol> form, uint32_t id) {
    State s = kRoot;
    for (const Symbol c : form) s = FindOrAddChild(s, c);
    pendingIds_.emplace_back(s, id);
}

void WordAutomaton::Finish() {
    const State count = states_;
    // Edges below the root, grouped by parent in symbol order.
    std::vector<uint32_t> oldBegin(count + 1, 0);
    for (const Added& a : added_) ++oldBegin[a.parent + 1];
    for (State s = 0; s < count; ++s) oldBegin[s + 1] += oldBegin[s];
    std::vector<Edge> edges(added_.size());
    {
        std::vector<uint32_t> fill(oldBegin.begin(), oldBegin.end() - 1);
        for (const Added& a : added_) edges[fill[a.parent]++] = {a.c, a.child};
    }
    for (State s = 1; s < count; ++s)
        if (oldBegin[s + 1] - oldBegin[s] > 1)
            std::sort(edges.begin() + oldBegin[s], edges.begin() + oldBegin[s + 1],
                      [](const Edge& a, const Edge& b) { return a.c < b.c; });

    // Breadth-first numbering.
    std::vector<State> order(count), renumber(count, 0);
    size_t tail = 0;
    order[tail++] = kRoot;
    for (size_t c = 0; c < root_.size(); ++c)
        if (root_[c] != kRoot) order[tail++] = root_[c];
    for (size_t head = 1; head < tail; ++head)
        for (uint32_t i = oldBegin[order[head]]; i < oldBegin[order[head] + 1]; ++i) order[tail++] = edges[i].to;
    for (State n = 0; n < count; ++n) renumber[order[n]] = n;
    for (State& r : root_) r = renumber[r];

    std::vector<uint32_t> edgeBegin(count + 1, 0);
    edges_.resize(edges.size());
    hot_.assign(count, Hot{});
    uint32_t written = 0;
    for (State n = 0; n < count; ++n) {
        edgeBegin[n] = written;
        hot_[n].firstEdge = written;
        hot_[n].edgeCount = static_cast<uint16_t>(oldBegin[order[n] + 1] - oldBegin[order[n]]);
        for (uint32_t i = oldBegin[order[n]]; i < oldBegin[order[n] + 1]; ++i)
            edges_[written++] = {edges[i].c, renumber[edges[i].to]};
    }
    edgeBegin[count] = written;

    // Ids grouped by their (renumbered) state, in the order added.
    idBegin_.assign(count + 1, 0);
    for (const auto& [s, id] : pendingIds_) ++idBegin_[renumber[s] + 1];
    for (State s = 0; s < count; ++s) idBegin_[s + 1] += idBegin_[s];
    ids_.assign(pendingIds_.size(), 0);
    {
        std::vector<uint32_t> fill(idBegin_.begin(), idBegin_.end() - 1);
        for (const auto& [s, id] : pendingIds_) ids_[fill[renumber[s]]++] = id;
    }

    firstLevelEnd_ = 1;
    for (State r : root_) firstLevelEnd_ += r != kRoot;
    size_t bits = 512;
    while (bits < (edgeBegin[firstLevelEnd_] - edgeBegin[1]) * 16) bits <<= 1;
    bloom_.assign(bits / 64, 0);
    bloomShift_ = 64 - std::countr_zero(bits);
    for (State n = 1; n < firstLevelEnd_; ++n)
        for (uint32_t i = edgeBegin[n]; i < edgeBegin[n + 1]; ++i) {
            const uint64_t b = Bit(n, edges_[i].c);
            bloom_[b >> 6] |= uint64_t{1} << (b & 63);
        }

    // In breadth-first order a state's failure target is linked before the state's children.
    dict_.assign(count, -1);
    for (State n = 1; n < count; ++n) {
        const State f = hot_[n].fail;
        hot_[n].match = idBegin_[n] != idBegin_[n + 1] || hot_[f].match;
        dict_[n] = idBegin_[f] != idBegin_[f + 1] ? static_cast<int32_t>(f) : dict_[f];
        for (uint32_t i = edgeBegin[n]; i < edgeBegin[n + 1]; ++i) hot_[edges_[i].to].fail = Next(f, edges_[i].c);
    }

    firstAdded_ = {};
    added_ = {};
    pendingIds_ = {};
}
