#include "engine/core/ChildList.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace engine {

namespace {
constexpr std::size_t kNone = static_cast<std::size_t>(-1);
}

ChildList::ChildList(ChildList&& o) noexcept : items_(std::move(o.items_)), gaps_(o.gaps_) {
    o.items_.clear();
    o.gaps_ = 0;
}

ChildList& ChildList::operator=(const ChildList& o) {
    if (this != &o) {
        items_ = o.settled();
        gaps_ = 0;
    }
    return *this;
}

ChildList& ChildList::operator=(ChildList&& o) noexcept {
    if (this != &o) {
        items_ = std::move(o.items_);
        gaps_ = o.gaps_;
        o.items_.clear();
        o.gaps_ = 0;
    }
    return *this;
}

void ChildList::push_back(Entry e) {
    if (e) e->listSlot_ = items_.size();
    items_.push_back(std::move(e));
}

ChildList::iterator ChildList::insert(const_iterator at, Entry e) {
    settled();
    auto it = items_.insert(at, std::move(e));
    Renumber(static_cast<std::size_t>(it - items_.begin()));
    return it;
}

ChildList::iterator ChildList::erase(const_iterator at) {
    settled();
    auto it = items_.erase(at);
    Renumber(static_cast<std::size_t>(it - items_.begin()));
    return it;
}

std::size_t ChildList::Find(const Transform* t) const {
    const std::size_t hint = t->listSlot_;
    if (hint < items_.size() && items_[hint].get() == t) return hint;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (items_[i].get() == t) {
            t->listSlot_ = i;
            return i;
        }
    }
    return kNone;
}

int ChildList::IndexOf(const Transform* t) const {
    settled();
    const std::size_t at = Find(t);
    return at == kNone ? -1 : static_cast<int>(at);
}

void ChildList::Take(const Transform* t) {
    const std::size_t at = Find(t);
    if (at == kNone) return;
    // Counted before the release, which may run code that reads this list.
    Entry gone = std::move(items_[at]);
    ++gaps_;
    gone.reset();
}

void ChildList::CloseGaps() const {
    gaps_ = 0;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (!items_[i]) continue;
        if (kept != i) items_[kept] = std::move(items_[i]);
        items_[kept]->listSlot_ = kept;
        ++kept;
    }
    items_.resize(kept);
}

void ChildList::Renumber(std::size_t from) const {
    for (std::size_t i = from; i < items_.size(); ++i) {
        if (items_[i]) items_[i]->listSlot_ = i;
    }
}

}  // namespace engine
