// Wrapper of UIRingWrapContent (the registry registers its delegate type's constructor in its module).
#include "bindings/api/ListWraps.h"
#include "lua/LuaDelegate.h"
#include "lua/engine/WrapKit.h"
#include "ui/lists/UIRingWrapContent.h"

namespace bindings::wrap {

void UIRingWrapContent(lua::LuaState& L) {
    using T = ::UIRingWrapContent;
    using namespace lua::engine_wrap;
    BeginComponent<T, engine::Behaviour>(L, "UIRingWrapContent");
    Fn<&T::SetDirection>(L, "SetDirection");
    Fn<&T::SetShowType>(L, "SetShowType");
    Fn<[](T& t, int n, lua::LuaFunction callback) { t.UpdateItemData(n, callback); }>(L, "UpdateItemData");
    Fn<&T::InitItem>(L, "InitItem");
    Fn<&T::ReCreateAll>(L, "ReCreateAll");
    Fn<&T::AddItem>(L, "AddItem");
    Fn<&T::DelItem>(L, "DelItem");
    Fn<&T::ClearItems>(L, "ClearItems");
    Fn<&T::RemoveItem>(L, "RemoveItem");
    Fn<&T::UpdateItemPostion>(L, "UpdateItemPostion");
    Var<&T::onInitializeItemLua, &T::onInitializeItemLua>(L, "onInitializeItemLua");
    Var<&T::onInitializeItemLuaSelf, &T::onInitializeItemLuaSelf>(L, "onInitializeItemLuaSelf");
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
    Var<[](T& t) { return t.m_ItemPrefab.get(); }, [](T& t, engine::GameObject* go) { t.m_ItemPrefab = go; }>(L, "m_ItemPrefab");
    L.EndClass();
}

}  // namespace bindings::wrap
