/*
 * Matches the children of a container to a requested item count and calls a script function for
 * each shown item. CheckAndCreateObjs does the main work and stores the data value, which
 * UpdateItem later passes again when it refreshes a single item. A child's position among its
 * siblings serves as its item index throughout.
 */
#include "runtime/pools/PrefabHelper.h"

#include "engine/ui/RectTransform.h"
#include "runtime/ScriptCall.h"

engine::GridLayoutGroup* PrefabHelper::Grid() {
    if (!grid_) grid_ = GetComponent<engine::GridLayoutGroup>();
    return grid_.get();
}

void PrefabHelper::CallItem(engine::GameObject* item, std::int32_t index) {
    runtime::CallScript(onInitializeItemLua, selfTable, item, index, ItemData);
}

void PrefabHelper::AttachItem(engine::GameObject* item) {
    engine::Transform* t = item->transform();
    // Children already in place skip the parent change, so ResetObjPos only resets position and
    // scale; rotation is left as it is.
    if (t->parent() != transform()) t->SetParent(transform(), true);
    t->SetLocalPosition(engine::Vector3::zero());
    t->SetLocalScale(engine::Vector3::one());
}

void PrefabHelper::CheckAndCreateObjs(std::int32_t count, std::int32_t data) {
    ItemData = data;
    if (hasGrid) {
        auto* rt = dynamic_cast<engine::RectTransform*>(transform());
        if (engine::GridLayoutGroup* g = Grid(); g != nullptr && rt != nullptr) {
            const engine::Vector2 cell = g->cellSize();
            const engine::Vector2 spacing = g->spacing();
            engine::Vector2 size = rt->sizeDelta();
            // No horizontal gap is taken as a single column, so the height grows. Three cells of
            // 100 with a gap of 10 give (100 + 10) * 3 - 10 = 320, as no gap follows the last
            // cell.
            if (spacing.x == 0.0f) {
                size.y = (cell.y + spacing.y) * static_cast<float>(count) - spacing.y;
                rt->SetSizeDelta(size);
            } else if (spacing.y == 0.0f) {
                size.x = (cell.x + spacing.x) * static_cast<float>(count) - spacing.x;
                rt->SetSizeDelta(size);
            }
        }
    }
    engine::Transform* t = transform();
    // Taken before any item is added, so that i < n picks out only the children that were there at
    // the start.
    const int n = t->childCount();
    if (n < count) {
        for (int i = 0; i < count; ++i) {
            engine::GameObject* item = nullptr;
            if (i < n) {
                item = t->GetChild(i)->gameObject();
                item->SetActive(true);
            } else if (prefabObj) {
                item = engine::Object::Instantiate(prefabObj.get());
                if (item != nullptr) AttachItem(item);
            }
            // Without a template the item stays null and its index gets no script call.
            if (item != nullptr) CallItem(item, i);
        }
    } else {
        for (int i = 0; i < n; ++i) {
            engine::GameObject* child = t->GetChild(i)->gameObject();
            if (i < count) {
                child->SetActive(true);
                CallItem(child, i);
            } else {
                child->SetActive(false);
            }
        }
    }
}

void PrefabHelper::UpdateItem(std::int32_t index) {
    engine::Transform* child = transform()->GetChild(index);
    // A missing child or an unset function makes this a no-op; a hidden child is filled but not
    // shown.
    if (child != nullptr && onInitializeItemLua) CallItem(child->gameObject(), index);
}

void PrefabHelper::ResetObjPos(std::int32_t count) {
    engine::Transform* t = transform();
    for (int i = 0; i < count && i < t->childCount(); ++i) AttachItem(t->GetChild(i)->gameObject());
}
