#include "data/WordAutomaton.h"

#include <algorithm>
#include <bit>

WordAutomaton::WordAutomaton(uint32_t symbols) : root_(std::max<uint32_t>(symbols, 1), kRoot) {}

WordAutomaton::State WordAutomaton::FindOrAddChild(State s, Symbol c) {
    if (s == kRoot) {
        if (root_[c] == kRoot) root_[c] = states_++;
        return root_[c];
    }
    if ((slotsUsed_ + 1) * 2 > slotKeys_.size()) {
        std::vector<uint64_t> keys(std::max<size_t>(64, slotKeys_.size() * 2), 0);
        std::vector<State> children(keys.size());
        slotShift_ = 64 - std::countr_zero(keys.size());
        for (size_t i = 0; i < slotKeys_.size(); ++i) {
            if (!slotKeys_[i]) continue;
            size_t j = Slot(slotKeys_[i]);
            while (keys[j]) j = (j + 1) & (keys.size() - 1);
            keys[j] = slotKeys_[i];
            children[j] = slotChildren_[i];
        }
        slotKeys_.swap(keys);
        slotChildren_.swap(children);
    }
    const uint64_t key = Key(s, c);
    size_t j = Slot(key);
    for (; slotKeys_[j]; j = (j + 1) & (slotKeys_.size() - 1))
        if (slotKeys_[j] == key) return slotChildren_[j];
    slotKeys_[j] = key;
    slotChildren_[j] = states_++;
    ++slotsUsed_;
    added_.push_back({s, c, slotChildren_[j]});
    return slotChildren_[j];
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
        std::sort(edges.begin() + oldBegin[s], edges.begin() + oldBegin[s + 1],
                  [](const Edge& a, const Edge& b) { return a.c < b.c; });

    // Breadth-first numbering.
    std::vector<State> order, renumber(count, 0);
    order.reserve(count);
    order.push_back(kRoot);
    for (size_t c = 0; c < root_.size(); ++c)
        if (root_[c] != kRoot) order.push_back(root_[c]);
    for (size_t head = 1; head < order.size(); ++head)
        for (uint32_t i = oldBegin[order[head]]; i < oldBegin[order[head] + 1]; ++i) order.push_back(edges[i].to);
    for (State n = 0; n < count; ++n) renumber[order[n]] = n;
    for (State& r : root_) r = renumber[r];

    edgeBegin_.assign(count + 1, 0);
    edges_.clear();
    edges_.reserve(edges.size());
    for (State n = 0; n < count; ++n) {
        edgeBegin_[n] = static_cast<uint32_t>(edges_.size());
        for (uint32_t i = oldBegin[order[n]]; i < oldBegin[order[n] + 1]; ++i)
            edges_.push_back({edges[i].c, renumber[edges[i].to]});
    }
    edgeBegin_[count] = static_cast<uint32_t>(edges_.size());

    for (auto& [s, id] : pendingIds_) s = renumber[s];
    std::stable_sort(pendingIds_.begin(), pendingIds_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    idBegin_.assign(count + 1, 0);
    ids_.clear();
    for (const auto& [s, id] : pendingIds_) {
        ++idBegin_[s + 1];
        ids_.push_back(id);
    }
    for (State s = 0; s < count; ++s) idBegin_[s + 1] += idBegin_[s];

    firstLevelEnd_ = 1;
    for (State r : root_) firstLevelEnd_ += r != kRoot;
    size_t bits = 512;
    while (bits < (edgeBegin_[firstLevelEnd_] - edgeBegin_[1]) * 16) bits <<= 1;
    bloom_.assign(bits / 64, 0);
    bloomShift_ = 64 - std::countr_zero(bits);
    for (State n = 1; n < firstLevelEnd_; ++n)
        for (uint32_t i = edgeBegin_[n]; i < edgeBegin_[n + 1]; ++i) {
            const uint64_t b = Bit(n, edges_[i].c);
            bloom_[b >> 6] |= uint64_t{1} << (b & 63);
        }

    // In breadth-first order a state's failure target is linked before the state's children.
    fail_.assign(count, kRoot);
    dict_.assign(count, -1);
    match_.assign(count, 0);
    for (State n = 1; n < count; ++n) {
        const State f = fail_[n];
        match_[n] = idBegin_[n] != idBegin_[n + 1] || match_[f];
        dict_[n] = idBegin_[f] != idBegin_[f + 1] ? static_cast<int32_t>(f) : dict_[f];
        for (uint32_t i = edgeBegin_[n]; i < edgeBegin_[n + 1]; ++i) fail_[edges_[i].to] = Next(f, edges_[i].c);
    }

    slotKeys_ = {};
    slotChildren_ = {};
    added_ = {};
    pendingIds_ = {};
}
