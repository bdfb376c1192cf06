#pragma once
// Keeps repeated taps from firing twice: one process-wide anti-repeat window, and pooled holders
// of one Lua function called through it.
#include <memory>

#include "core/LuaValue.h"
#include "core/PlainObjectPool.h"
#include "lua/LuaRef.h"

class DelayLuaFun {
public:
    static inline float Interval = 0.2f;

    static bool IsInCountDown();
    static void SetNow();
    static void ClearTime();
    // A recycled holder or a new one; it belongs to the caller until Release.
    static DelayLuaFun* Get();
    // Gives the holder back; a holder already in the pool is not taken twice.
    void Release();

    bool CanInvoke() const;
    // Errors of the function reach the caller; the time is then not recorded.
    void Invoke(const AppFramework::LuaArgs& args);
    bool CanInvokeToggle() const;
    bool InvokeToggle(const AppFramework::LuaArgs& args);

    lua::LuaFunction Func;
    bool EnableDelay = true;
    // Far in the past, so the first toggle after start is never refused.
    float lastToggleTime = -1.0e30f;

    bool inPool() const { return inPool_; }
    static void ResetOnRelease(DelayLuaFun& holder);
    static PlainObjectPool<DelayLuaFun>& pool();

private:
    void Call(const AppFramework::LuaArgs& args);
    bool inPool_ = false;
};
