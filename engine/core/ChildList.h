#pragma once
// A transform's children, or a scene's roots, in sibling order; each entry keeps its object alive.
// Taking an entry out (Take) only blanks it: the list closes its gaps the next time it is read, so
// destroying many siblings one by one costs each a constant, and every reader still sees the
// order without gaps. Each transform remembers where its entry sits (a hint, checked before use),
// so finding it costs a constant too.
#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class Transform;

class ChildList {
public:
    using Entry = std::shared_ptr<Transform>;
    using Items = std::vector<Entry>;
    using iterator = Items::iterator;
    using const_iterator = Items::const_iterator;
    using reverse_iterator = Items::reverse_iterator;
    using const_reverse_iterator = Items::const_reverse_iterator;

    ChildList() = default;
    ChildList(const ChildList& o) : items_(o.settled()) {}
    ChildList(ChildList&& o) noexcept;
    ChildList& operator=(const ChildList& o);
    ChildList& operator=(ChildList&& o) noexcept;

    iterator begin() { return settled().begin(); }
    iterator end() { return settled().end(); }
    const_iterator begin() const { return settled().begin(); }
    const_iterator end() const { return settled().end(); }
    reverse_iterator rbegin() { return settled().rbegin(); }
    reverse_iterator rend() { return settled().rend(); }
    const_reverse_iterator rbegin() const { return settled().rbegin(); }
    const_reverse_iterator rend() const { return settled().rend(); }
    std::size_t size() const { return settled().size(); }
    bool empty() const { return settled().empty(); }
    Entry& operator[](std::size_t i) { return settled()[i]; }
    const Entry& operator[](std::size_t i) const { return settled()[i]; }

    void push_back(Entry e);
    iterator insert(const_iterator at, Entry e);
    iterator erase(const_iterator at);
    void clear() {
        items_.clear();
        gaps_ = 0;
    }

    // Position of `t` in sibling order, or -1.
    int IndexOf(const Transform* t) const;
    // Releases the entry of `t`, if it has one here, leaving a gap to close later.
    void Take(const Transform* t);

private:
    Items& settled() const {
        if (gaps_ != 0) CloseGaps();
        return items_;
    }
    void CloseGaps() const;
    // Raw position of `t`'s entry (gaps included), or npos.
    std::size_t Find(const Transform* t) const;
    // Re-records the position of every entry from `from` on.
    void Renumber(std::size_t from) const;

    mutable Items items_;
    mutable std::size_t gaps_ = 0;
};

}  // namespace engine
