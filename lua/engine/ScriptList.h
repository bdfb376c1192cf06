/*
 * Implements a 0-based list over a std::vector for use as a script object. Access by index goes
 * through a bounds check that calls ThrowListIndex before the vector is touched, while searches
 * report a missing value by their result instead. The bodies stay in the header because they are
 * templates, but the throwing helper is an ordinary function with one definition elsewhere.
 */
#pragma once

#include <algorithm>
#include <vector>

namespace lua {

// The generic list the scripts build with `System.Collections.Generic.List_int.New()` and pass to
// functions that take a list object. Indexes are 0-based, as the list type's are.
template <class T>
struct ScriptList {
    // Public, so the binding can hand out the whole vector at once for ToArray.
    std::vector<T> items;

    void Add(T v) { items.push_back(std::move(v)); }
    // Removes the first equal item only: from 3, 5, 3 a Remove(3) leaves 5, 3 and returns true.
    bool Remove(const T& v) {
        auto it = std::find(items.begin(), items.end(), v);
        if (it == items.end()) return false;
        items.erase(it);
        return true;
    }
    void RemoveAt(int index);
    void Insert(int index, T v);
    bool Contains(const T& v) const { return std::find(items.begin(), items.end(), v) != items.end(); }
    int IndexOf(const T& v) const {
        auto it = std::find(items.begin(), items.end(), v);
        return it == items.end() ? -1 : static_cast<int>(it - items.begin());
    }
    T Get(int index) const;
    void Set(int index, T v);
    void Clear() { items.clear(); }
    // Needs operator< on T, just as the searches need operator==. Strings therefore sort by
    // character value, with no language rules.
    void Sort() { std::sort(items.begin(), items.end()); }
    void Reverse() { std::reverse(items.begin(), items.end()); }
    int Count() const { return static_cast<int>(items.size()); }
};

// Must not return: the callers go straight on to the access after it.
void ThrowListIndex(int index, int count);

template <class T>
void ScriptList<T>::RemoveAt(int index) {
    if (index < 0 || index >= Count()) ThrowListIndex(index, Count());
    items.erase(items.begin() + index);
}
template <class T>
void ScriptList<T>::Insert(int index, T v) {
    // An index equal to Count is allowed and appends. With 3 items, 3 is accepted and 4 throws.
    if (index < 0 || index > Count()) ThrowListIndex(index, Count());
    items.insert(items.begin() + index, std::move(v));
}
template <class T>
T ScriptList<T>::Get(int index) const {
    // The check must come before the cast to size_t, which would turn -1 into a huge index.
    if (index < 0 || index >= Count()) ThrowListIndex(index, Count());
    return items[static_cast<std::size_t>(index)];
}
template <class T>
void ScriptList<T>::Set(int index, T v) {
    // Set replaces an existing item and cannot grow the list, so index Count throws here although
    // Insert takes it.
    if (index < 0 || index >= Count()) ThrowListIndex(index, Count());
    items[static_cast<std::size_t>(index)] = std::move(v);
}

}  // namespace lua
