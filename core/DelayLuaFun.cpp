#include "core/DelayLuaFun.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"

namespace {
// Game time of the last guarded action; 0 at start and after a clear, so the window also spans
// the game's first Interval seconds.
float& lastCallTime() {
    static float t = 0.0f;
    return t;
}
float Now() { return engine::Time::time(); }
}  // namespace

PlainObjectPool<DelayLuaFun>& DelayLuaFun::pool() {
    static PlainObjectPool<DelayLuaFun> p({}, [](DelayLuaFun& h) { ResetOnRelease(h); });
    return p;
}

bool DelayLuaFun::IsInCountDown() {
    return Now() - lastCallTime() < Interval;
}

void DelayLuaFun::SetNow() { lastCallTime() = Now(); }

void DelayLuaFun::ClearTime() { lastCallTime() = 0.0f; }

DelayLuaFun* DelayLuaFun::Get() {
    DelayLuaFun* h = pool().Get();
    h->inPool_ = false;
    return h;
}

void DelayLuaFun::Release() {
    if (inPool_) {
        // Refused like the pool refuses its last holder, wherever in the pool this one sits.
        engine::Debug::LogError("Internal error. Trying to destroy object that is already released to pool.");
        return;
    }
    inPool_ = true;
    pool().Release(this);
}

void DelayLuaFun::ResetOnRelease(DelayLuaFun& holder) {
    if (holder.Func) holder.Func.Release();
    holder.Func = lua::LuaFunction();
    holder.EnableDelay = true;
}

bool DelayLuaFun::CanInvoke() const { return !EnableDelay || !IsInCountDown(); }

void DelayLuaFun::Call(const AppFramework::LuaArgs& args) { AppFramework::CallLuaFunction(Func, args); }

void DelayLuaFun::Invoke(const AppFramework::LuaArgs& args) {
    if (!CanInvoke()) return;
    Call(args);
    SetNow();
}

bool DelayLuaFun::CanInvokeToggle() const { return !EnableDelay || Now() - lastToggleTime > Interval; }

bool DelayLuaFun::InvokeToggle(const AppFramework::LuaArgs& args) {
    if (!CanInvokeToggle()) return false;
    Call(args);
    lastToggleTime = Now();
    return true;
}
