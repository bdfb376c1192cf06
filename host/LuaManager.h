#pragma once
// Owns the one Lua state the game's scripts run in: creates it once the resources are ready,
// opens the native modules, registers the bindings, runs "Main.lua" and its Main, and forwards
// the frame beats. Native code reaches the scripts through CallFunction, DoString and DoFile.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Base.h"
#include "host/LuaFileUtils.h"
#include "core/LuaValue.h"
#include "core/ScriptHost.h"
#include "lua/LuaRef.h"
#include "lua/LuaState.h"

namespace AppFramework {

class LuaLooper;

class ClientConstScript {
public:
    // The client-constant chunk, one global assignment per line.
    static std::string SetClientConst();
};

class LuaManager : public Manager, public IScriptHost {
public:
    ~LuaManager() override;

    // Throws the bridge's error of the step that failed, after closing what was made so far.
    void InitStart();
    void DoFile(const std::string& name);
    // Runs the text as the chunk "LuaState"; nothing without a state.
    void DoString(const std::string& chunk) override;
    void Require(const std::string& module);
    // Never raises: a missing function gives none silently, a failing call is logged.
    std::optional<std::vector<LuaValue>> CallFunction(const std::string& name, const LuaArgs& args = {}) override;
    // Sees each call by name before it runs, with whether the state holds that function: how a
    // tool learns what the system asked of the scripts and what they lack. One watch at a time;
    // an empty one removes it. Main thread only, as the calls are.
    using CallWatch = std::function<void(const std::string& name, const LuaArgs& args, bool found)>;
    static void WatchCalls(CallWatch watch);
    void LuaGC() override;
    void Close();
    void AttachProfiler();
    void DetachProfiler();

    lua::LuaState* state() const override { return state_.get(); }
    LuaFileUtils* loader() const { return loader_.get(); }
    LuaLooper* looper() const;

private:
    void OpenLibs();
    void OpenJsonModules();
    void AddDataSearchPath();
    void StartMain();
    void StartLooper();
    void RunScript(const std::string& name);

    std::unique_ptr<lua::LuaState> state_;
    std::unique_ptr<LuaLoader> loader_;
    engine::Ref<LuaLooper> looper_;
    lua::LuaTable profiler_;
};

// Forwards every frame, late frame and fixed step to the scripts' beat events.
class LuaLooper : public engine::Behaviour {
public:
    void SetState(lua::LuaState* state) { state_ = state; }
    // Lets go of the state: no more beats until a new state is given.
    void Destroy() { state_ = nullptr; }
    bool HasState() const { return state_ != nullptr; }

    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;

private:
    void Beat(const char* function, std::initializer_list<double> args);
    lua::LuaState* state_ = nullptr;
};

// The host's own Lua library: beat events, script routines, print to the engine log.
const std::string& HostLuaLibrary();

}  // namespace AppFramework
