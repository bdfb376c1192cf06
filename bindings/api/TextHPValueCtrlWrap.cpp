// Wrapper of TextHPValueCtrl.
#include "bindings/api/BattleWraps.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lua/Wrap.h"
#include "lua/engine/EngineStack.h"
#include "lua/engine/WrapKit.h"
#include "timeline/BattleWidgets.h"

namespace bindings::wrap {

namespace {
using T = ::TextHPValueCtrl;
// Registers one handle field as a readable and writable variable. W is the pointee type, worked
// out from what get() returns: if that is engine::Text*, W is engine::Text and the setter accepts
// an engine::Text*. The parentheses around the .* expression are needed because a call binds
// tighter than .* does. Field is a template argument, which lets the captureless lambdas use it.
template <auto Field>
void RefVar(lua::LuaState& L, const char* name) {
    using W = std::remove_pointer_t<decltype((std::declval<T&>().*Field).get())>;
    L.RegVar(name, lua::Getter<[](T& t) { return (t.*Field).get(); }>::Call,
             lua::Setter<[](T& t, W* w) { t.*Field = w; }>::Call);
}
}  // namespace

// Registers the methods first, then the widget references through RefVar. T is declared outside
// with a leading ::, since this function hides the class name.
void TextHPValueCtrl(lua::LuaState& L) {
    lua::engine_wrap::BeginComponent<T, engine::Behaviour>(L, "TextHPValueCtrl");
    L.RegFunction("SetPoolItemData", lua::Method<&T::SetPoolItemData>::Call, {"item"});
    L.RegFunction("ResetDamageOffset", lua::Method<&T::ResetDamageOffset>::Call);
    L.RegFunction("DisplayTextDamage", lua::Method<&T::DisplayTextDamage>::Call, {"text"});
    L.RegFunction("DisplayTextRecover", lua::Method<&T::DisplayTextRecover>::Call, {"text"});
    L.RegFunction("DisplayTexCritical", lua::Method<&T::DisplayTexCritical>::Call, {"text"});
    L.RegFunction("DisplayTexAbsorb", lua::Method<&T::DisplayTexAbsorb>::Call, {"text"});
    L.RegFunction("DisplayImgDefense", lua::Method<&T::DisplayImgDefense>::Call);
    L.RegFunction("DisplayTexSkillDescribe", lua::Method<&T::DisplayTexSkillDescribe>::Call, {"text"});
    L.RegFunction("DisplayTexBuffBenefit", lua::Method<&T::DisplayTexBuffBenefit>::Call, {"text"});
    L.RegFunction("DisplayTexBuffHarmful", lua::Method<&T::DisplayTexBuffHarmful>::Call, {"text"});
    L.RegFunction("OnDestroy", lua::Method<&T::OnDestroy>::Call);
    // The field is named twice, as pointer and as string, and the compiler does not check that
    // they agree.
    RefVar<&T::m_kTextDamage>(L, "m_kTextDamage");
    RefVar<&T::m_kTextRecover>(L, "m_kTextRecover");
    RefVar<&T::m_kTextCritical>(L, "m_kTextCritical");
    RefVar<&T::m_kTextAbsorb>(L, "m_kTextAbsorb");
    RefVar<&T::m_kImgDefense>(L, "m_kImgDefense");
    RefVar<&T::m_kTextSkillDescribe>(L, "m_kTextSkillDescribe");
    RefVar<&T::m_kTextBuffBenefit>(L, "m_kTextBuffBenefit");
    RefVar<&T::m_kTextBuffHarmful>(L, "m_kTextBuffHarmful");
    RefVar<&T::m_kImageBuffIcon>(L, "m_kImageBuffIcon");
    L.EndClass();
}

}  // namespace bindings::wrap
