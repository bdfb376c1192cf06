/*
 * Runs PrefabHelper with real Lua functions that append to a global list, so each test can compare
 * which items were filled, in what order and with what data. Reading the list through Calls also
 * empties it, which means every expectation covers only the calls since the previous one.
 */
#include "runtime/pools/PrefabHelper.h"

#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "lua/LuaState.h"
#include "runtime/testing/TestSupport.h"

namespace {

using engine::GameObject;

struct PrefabHelperFixture : ::testing::Test {
    lua::LuaState state;
    GameObject* container = GameObject::Create<engine::RectTransform>("list");
    GameObject* prefab = GameObject::Create<engine::RectTransform>("item");
    PrefabHelper* helper = container->AddComponent<PrefabHelper>();
    PrefabHelperFixture() {
        // Two children exist beforehand, so the tests also cover reuse of objects that the helper
        // didn't create.
        for (int i = 0; i < 2; ++i) GameObject::Create("old")->transform()->SetParent(container->transform());
        helper->prefabObj = prefab;
        state.DoString("log = {} function item(go, i, d) log[#log + 1] = i .. ':' .. d end");
        helper->onInitializeItemLua = Function("item");
    }
    lua::LuaFunction Function(const char* name) { return runtime::testing::Global<lua::LuaFunction>(state, name); }
    std::string Calls() { return runtime::testing::TakeLog(state); }
    int ActiveChildren() {
        int n = 0;
        for (int i = 0; i < container->transform()->childCount(); ++i)
            n += container->transform()->GetChild(i)->gameObject()->activeSelf();
        return n;
    }
};

TEST_F(PrefabHelperFixture, GrowsShrinksAndRegrowsReusingChildren) {
    // Two old children are reused and three are created; all five get a call with index and data.
    helper->CheckAndCreateObjs(5, 9);
    EXPECT_EQ(container->transform()->childCount(), 5);
    EXPECT_EQ(Calls(), "0:9,1:9,2:9,3:9,4:9");
    helper->CheckAndCreateObjs(3, 1);
    // The two surplus children are hidden, not destroyed, and get no script call.
    EXPECT_EQ(ActiveChildren(), 3);
    EXPECT_EQ(container->transform()->childCount(), 5);
    EXPECT_EQ(Calls(), "0:1,1:1,2:1");
    // Five children are fewer than six, so all five are shown again and just one is created.
    helper->CheckAndCreateObjs(6, 2);
    EXPECT_EQ(container->transform()->childCount(), 6);
    EXPECT_EQ(ActiveChildren(), 6);
    EXPECT_EQ(Calls(), "0:2,1:2,2:2,3:2,4:2,5:2");
    helper->UpdateItem(4);
    // The 2 is the data value remembered from the last CheckAndCreateObjs call.
    EXPECT_EQ(Calls(), "4:2");
}

TEST_F(PrefabHelperFixture, SelfTableComesFirstAndNoFunctionCallsNothing) {
    state.DoString("self = {name = 'S'} function withSelf(s, go, i, d) log[#log + 1] = s.name .. i end");
    helper->SetSelf(runtime::testing::Global<lua::LuaTable>(state, "self"));
    helper->onInitializeItemLua = Function("withSelf");
    helper->CheckAndCreateObjs(1, 0);
    EXPECT_EQ(Calls(), "S0");
    // An empty function suppresses the calls, but the missing children are still created.
    helper->onInitializeItemLua = lua::LuaFunction();
    helper->CheckAndCreateObjs(4, 0);
    EXPECT_EQ(container->transform()->childCount(), 4);
    EXPECT_EQ(Calls(), "");
}

TEST_F(PrefabHelperFixture, ColumnGridResizesTheContainerHeight) {
    auto* grid = container->AddComponent<engine::GridLayoutGroup>();
    grid->SetCellSize({50, 100});
    grid->SetSpacing({0, 10});
    helper->hasGrid = true;
    auto* rt = static_cast<engine::RectTransform*>(container->transform());
    const float width = rt->sizeDelta().x;
    helper->CheckAndCreateObjs(3, 0);
    // (100 + 10) * 3 - 10 = 320; the width must stay as it was because the horizontal spacing is
    // 0.
    EXPECT_FLOAT_EQ(rt->sizeDelta().y, 320.0f);
    EXPECT_FLOAT_EQ(rt->sizeDelta().x, width);
}

}  // namespace
