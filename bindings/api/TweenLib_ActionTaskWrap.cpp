// Wrapper of the tween library's delayed action with a context object.
#include <memory>

#include "engine/tween/TweenChain.h"
#include "lua/LuaDelegate.h"
#include "lua/Wrap.h"

namespace bindings::wrap {

namespace {
using A = engine::ActionTask;
std::shared_ptr<A> Delay(float seconds, lua::Delegate<void()> action, engine::Object* context) {
    return A::Delay(seconds, [action] { action(); }, context);
}
}  // namespace

void TweenLib_ActionTask(lua::LuaState& L) {
    lua::BeginClass<A, engine::Tweenable>(L, "ActionTask");
    L.RegFunction("Delay", lua::Static<&Delay>::Call);
    L.EndClass();
}

}  // namespace bindings::wrap
