// Wrapper of UIRingWrapContent (the registry registers its delegate type's constructor in its module).
#include "bindings/api/ListWraps.h"
#include "lua/LuaDelegate.h"
#include "lua/engine/WrapKit.h"
#include "ui/lists/UIRingWrapContent.h"

namespace bindings::wrap {

// Registers the arc-shaped list: its item operations, the callback with its self slot, the
// geometry and the two references. Unlike the other lists here, the geometry properties pair a
// plain read with a setter method, so changing an angle or radius from a script runs the
// component's own code.
void UIRingWrapContent(lua::LuaState& L) {
    using T = ::UIRingWrapContent;
    using namespace lua::engine_wrap;
    BeginComponent<T, engine::Behaviour>(L, "UIRingWrapContent");
    L.Describe(
        "Entries on an arc of radius `Radius`; a drag around its centre turns the arc, which then glides to its "
        "target angle and, in the normal mode, springs back when turned past either end. Each entry that gets an "
        "object (made from the template, destroyed when it leaves the window) calls "
        "`onInitializeItemLua(onInitializeItemLuaSelf, obj, index)`, the self slot nil when none was set.");
    Fn<&T::SetDirection>(L, "SetDirection", {"d"});
    Fn<&T::SetShowType>(L, "SetShowType", {"type"});
    // The lambda settles the callback's type as a LuaFunction. There are two labels for two
    // parameters: the second, "callback(self, obj, index)", also spells out what the callback
    // receives.
    Fn<[](T& t, int n, lua::LuaFunction callback) { t.UpdateItemData(n, callback); }>(
        L, "UpdateItemData", {"n", "callback(self, obj, index)"});
    Fn<&T::InitItem>(L, "InitItem", {"count"});
    Fn<&T::ReCreateAll>(L, "ReCreateAll");
    Fn<&T::AddItem>(L, "AddItem");
    Fn<&T::DelItem>(L, "DelItem", {"index"});
    Fn<&T::ClearItems>(L, "ClearItems");
    Fn<&T::RemoveItem>(L, "RemoveItem", {"index"});
    Fn<&T::UpdateItemPostion>(L, "UpdateItemPostion");
    // The self slot is always passed, as nil when unset, so obj is the second argument either way.
    // UIWarpContent and UIGroupWarpContent add the table only when one was given, so a handler
    // moved between them may need a different parameter list.
    Var<&T::onInitializeItemLua, &T::onInitializeItemLua>(L, "onInitializeItemLua", {"self", "obj", "index"});
    Var<&T::onInitializeItemLuaSelf, &T::onInitializeItemLuaSelf>(L, "onInitializeItemLuaSelf");
    // Reads the member but writes through SetRadius; naming the member on both sides would skip
    // whatever the setter does. The same goes for the pairs down to ViewItemNum.
    Var<&T::Radius, &T::SetRadius>(L, "Radius");
    Var<&T::ItemRadius, &T::SetItemRadius>(L, "ItemRadius");
    Var<&T::StartAngle, &T::SetStartAngle>(L, "StartAngle");
    Var<&T::StartOffsetAngle, &T::SetStartOffsetAngle>(L, "StartOffsetAngle");
    Var<&T::EndOffsetAngle, &T::SetEndOffsetAngle>(L, "EndOffsetAngle");
    Var<&T::OneItemAngle, &T::SetOneItemAngle>(L, "OneItemAngle");
    Var<&T::ItemOffsetAngle, &T::SetItemOffsetAngle>(L, "ItemOffsetAngle");
    Var<&T::ViewItemNum, &T::SetViewItemNum>(L, "ViewItemNum");
    // The ring's references, for a ring a script sets up.
    Var<[](T& t) { return t.m_Content.get(); }, [](T& t, engine::RectTransform* r) { t.m_Content = r; }>(L, "m_Content");
    // Unwraps the handle for reading and assigns a raw pointer to it for writing.
    Var<[](T& t) { return t.m_ItemPrefab.get(); }, [](T& t, engine::GameObject* go) { t.m_ItemPrefab = go; }>(L, "m_ItemPrefab");
    L.EndClass();
}

}  // namespace bindings::wrap
