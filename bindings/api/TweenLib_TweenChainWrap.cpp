// Wrapper of the tween library's chain.
#include <memory>

#include "engine/tween/TweenChain.h"
#include "lua/LuaDelegate.h"
#include "lua/Wrap.h"

namespace bindings::wrap {

namespace {
using C = engine::TweenChain;
// Turns the chain into a shared pointer to its Tweenable base, the return type the chaining
// functions below share.
std::shared_ptr<engine::Tweenable> Self(C& c) { return c.shared_from_this(); }
// A null tween is passed to the chain as an empty shared pointer, so shared_from_this is not
// called on null. Otherwise the chain receives shared ownership of the tween.
std::shared_ptr<engine::Tweenable> Append(C& c, engine::Tweenable* t) {
    return Self(*c.Append(t ? t->shared_from_this() : nullptr));
}
std::shared_ptr<engine::Tweenable> AppendInterval(C& c, float s) { return Self(*c.AppendInterval(s)); }
std::shared_ptr<engine::Tweenable> AppendCallback(C& c, lua::Delegate<void()> cb) {
    return Self(*c.AppendCallback([cb] { cb(); }));
}
}  // namespace

void TweenLib_TweenChain(lua::LuaState& L) {
    lua::BeginClass<C, engine::Tweenable>(L, "TweenChain");
    L.RegFunction("New", lua::Constructors<lua::Ctor<C>>::Call);
    L.RegFunction("Append", lua::Method<&Append>::Call, {"tween"});
    L.RegFunction("AppendInterval", lua::Method<&AppendInterval>::Call, {"seconds"});
    L.RegFunction("AppendCallback", lua::Method<&AppendCallback>::Call);
    // The count is cast to int before it goes to the scripts, and it has no setter.
    L.RegVar("Count", lua::Getter<[](C* c) { return static_cast<int>(c->Count()); }>::Call, nullptr);
    L.EndClass();
}

}  // namespace bindings::wrap
