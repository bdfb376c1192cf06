// Wrapper of uTools.uTweenShake.
#include "lua/EngineValues.h"
#include "lua/Wrap.h"
#include "lua/engine/WrapKit.h"
#include "runtime/tweens/uTweenShake.h"

namespace bindings::wrap {

namespace {
using C = uTools::uTweenShake;
using engine::GameObject;
using engine::Vector3;

// One adapter per argument count: with two arguments Begin settles both duration and delay, with
// three only the delay, with four neither.
C* Begin2(GameObject* go, Vector3 limit) { return C::Begin(go, limit); }
C* Begin3(GameObject* go, Vector3 limit, float d) { return C::Begin(go, limit, d); }
C* Begin4(GameObject* go, Vector3 limit, float d, float delay) { return C::Begin(go, limit, d, delay); }
}  // namespace

void uTools_uTweenShake(lua::LuaState& L) {
    lua::engine_wrap::BeginComponent<C, uTools::uTweener>(L, "uTweenShake");
    L.RegFunction("SetShakeType", lua::Method<&C::SetShakeType>::Call, {"type"});
    // The forms take 2, 3 and 4 arguments, so the count picks the adapter.
    L.RegFunction("Begin", lua::Overloads<lua::Static<&Begin2>, lua::Static<&Begin3>, lua::Static<&Begin4>>::Call);
    L.RegVar("space", lua::Getter<&C::space>::Call, lua::Setter<&C::space>::Call);
    // Writes the field directly and so does not pass through SetShakeType, which is registered
    // above as a separate call.
    L.RegVar("shakeType", lua::Getter<&C::shakeType>::Call, lua::Setter<&C::shakeType>::Call);
    // Read-only; the object comes from the accessor.
    L.RegVar("target", lua::Getter<[](C* t) { return t->target(); }>::Call, nullptr);
    // Writes go through SetValue, while reads take the member.
    L.RegVar("value", lua::Getter<&C::value>::Call, lua::Setter<&C::SetValue>::Call);
    L.EndClass();
}

}  // namespace bindings::wrap
