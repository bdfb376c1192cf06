#pragma once
// Base of the named game modules that the game manager drives on its fixed logic step.
#include <cstdint>

class GameModule {
public:
    virtual ~GameModule() = default;
    virtual void Close() {}
    virtual void OnUpdate() {}
    virtual void OnUnscaledFixedUpdate(std::uint64_t /*frame*/) {}
    virtual void OnStart() {}
    virtual void OnScaledFixedUpdate(std::uint64_t /*frame*/) {}
    virtual void OnLateUpdate() {}
};

// What the core asks of the two script timer modules.
class IScriptTimerModule {
public:
    virtual ~IScriptTimerModule() = default;
    // The logic frame (unscaled timer) or the battle logic frame (scaled timer).
    virtual int GetFrame() const = 0;
    virtual std::uint64_t Register(std::uint64_t point) = 0;
    virtual void Reset() = 0;
};

// What the core asks of the camera module.
class IResettableModule {
public:
    virtual ~IResettableModule() = default;
    virtual void ResetModule() = 0;
};
