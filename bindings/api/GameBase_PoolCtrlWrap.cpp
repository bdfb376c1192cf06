// Wrapper of GameBase.PoolCtrl and its ReleaseFunc delegate constructor.
#include "lua/LuaDelegate.h"
#include "lua/Wrap.h"
#include "lua/engine/WrapKit.h"
#include "runtime/pools/PoolCtrl.h"

namespace bindings::wrap {

namespace {
using P = GameBase::PoolCtrl;

void Initialize1(P& p) { p.Initialize(false); }
void Initialize2(P& p, bool pause) { p.Initialize(pause); }
void Release1(P& p) { p.Release(); }
void Release2(P& p, float delay) { p.Release(delay); }
}  // namespace

void GameBase_PoolCtrl(lua::LuaState& L) {
    lua::engine_wrap::BeginComponent<P, engine::Behaviour>(L, "PoolCtrl");
    L.RegFunction("SetReleaseFunc", lua::Method<&P::SetReleaseFunc>::Call, {"func"});
    L.RegFunction("IsInitialized", lua::Method<&P::IsInitialized>::Call);
    L.RegFunction("Initialize", lua::Overloads<lua::Method<&Initialize1>, lua::Method<&Initialize2>>::Call);
    L.RegFunction("Release", lua::Overloads<lua::Method<&Release1>, lua::Method<&Release2>>::Call);
    lua::RegDelegate<P::ReleaseFunc>(L, "ReleaseFunc");
    L.EndClass();
}

}  // namespace bindings::wrap
