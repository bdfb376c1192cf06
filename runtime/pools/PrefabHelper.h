#pragma once
// Shows a given number of items made from one template under a UI container: reuses the children,
// creates the missing ones, hides the surplus and lets a script fill each shown item.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/LayoutGroup.h"
#include "lua/LuaRef.h"

class PrefabHelper : public engine::Behaviour {
public:
    void SetSelf(lua::LuaTable table) { selfTable = std::move(table); }
    void CheckAndCreateObjs(std::int32_t count, std::int32_t data);
    void UpdateItem(std::int32_t index);
    void ResetObjPos(std::int32_t count);
    engine::GridLayoutGroup* Grid();

    engine::Ref<engine::GameObject> prefabObj;
    lua::LuaTable selfTable;
    lua::LuaFunction onInitializeItemLua;
    bool hasGrid = false;
    std::int32_t ItemData = 0;

private:
    void AttachItem(engine::GameObject* item);
    void CallItem(engine::GameObject* item, std::int32_t index);

    engine::Ref<engine::GridLayoutGroup> grid_;
};
