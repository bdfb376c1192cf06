#pragma once
// Lists that leave a hole (a null entry) where an item goes, so removing costs a constant and a
// walk in progress keeps its place, and close the holes later in one stable pass.
#include <cstddef>
#include <vector>

namespace base {

// Drops the null entries of `items`, keeping the order of the rest; `placed(item, index)` learns
// each remaining item's new index.
template <class T, class Placed>
void CloseHoles(std::vector<T*>& items, Placed&& placed) {
    std::size_t kept = 0;
    for (T* item : items) {
        if (item == nullptr) continue;
        placed(*item, kept);
        items[kept++] = item;
    }
    items.resize(kept);
}

}  // namespace base
