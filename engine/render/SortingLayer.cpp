/*
 * Keeps the sorting layers in one mutex-guarded list, where a layer's position is its drawing
 * order. Add appends and nothing reorders the list, so earlier ids and positions stay put until a
 * reset. Lookups scan the list and fall back to 0 or an empty string when nothing matches.
 */
#include "engine/render/SortingLayer.h"

#include <mutex>

namespace engine {
namespace {

struct Layers {
    std::mutex mutex;
    std::vector<SortingLayer> list{SortingLayer{0, "Default"}};
    int nextId = 1;
};

Layers& State() {
    static Layers layers;
    return layers;
}

}  // namespace

void SortingLayer::ResetForTests() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.list = {SortingLayer{0, "Default"}};
    s.nextId = 1;
}

std::vector<SortingLayer> SortingLayer::layers() {
    std::lock_guard lock(State().mutex);
    // The copy is made while the lock is still held, so callers can iterate over it freely.
    return State().list;
}

int SortingLayer::Add(std::string name) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    for (const auto& l : s.list) {
        if (l.name == name) return l.id;
    }
    s.list.push_back(SortingLayer{s.nextId, std::move(name)});
    // Post-increment returns the id just stored: the first added layer gets 1 and nextId becomes
    // 2.
    return s.nextId++;
}

int SortingLayer::NameToID(std::string_view name) {
    std::lock_guard lock(State().mutex);
    for (const auto& l : State().list) {
        if (l.name == name) return l.id;
    }
    return 0;
}

std::string SortingLayer::IDToName(int id) {
    std::lock_guard lock(State().mutex);
    for (const auto& l : State().list) {
        if (l.id == id) return l.name;
    }
    return {};
}

bool SortingLayer::IsValid(int id) {
    std::lock_guard lock(State().mutex);
    for (const auto& l : State().list) {
        if (l.id == id) return true;
    }
    return false;
}

int SortingLayer::GetLayerValueFromID(int id) {
    std::lock_guard lock(State().mutex);
    const auto& list = State().list;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].id == id) return static_cast<int>(i);
    }
    return 0;
}

}  // namespace engine
