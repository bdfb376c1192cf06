// OrbitEngine.ParticleSystem and AsyncOperation.

#include "engine/core/AsyncOperation.h"
#include "engine/render/ParticleSystem.h"
#include "lua/engine/Wraps.h"

namespace lua::engine_wrap {

// Registers playback control, read-only state and the main module's settings on one script class,
// so scripts never handle the module as an object of its own.
void RegisterParticleSystem(LuaState& s) {
    using engine::ParticleSystem;
    using P = ParticleSystem;
    BeginComponent<ParticleSystem, engine::Behaviour>(s, "ParticleSystem");
    // Each argument count has its own lambda. A default argument does not survive being wrapped,
    // so the short form must call the engine with no argument to get the engine's own choice.
    s.RegFunction("Play", Overloads<Method<[](P& p) { p.Play(); }>, Method<[](P& p, bool c) { p.Play(c); }>>::Call);
    s.RegFunction("Stop", Overloads<Method<[](P& p) { p.Stop(); }>, Method<[](P& p, bool c) { p.Stop(c); }>>::Call);
    s.RegFunction("Pause", Overloads<Method<[](P& p) { p.Pause(); }>, Method<[](P& p, bool c) { p.Pause(c); }>>::Call);
    s.RegFunction("Clear", Overloads<Method<[](P& p) { p.Clear(); }>, Method<[](P& p, bool c) { p.Clear(c); }>>::Call);
    // The arguments are positional: a script that wants to pass restart must also pass the boolean
    // before it. Three overloads cover one, two and three arguments.
    s.RegFunction(
        "Simulate",
        Overloads<Method<[](P& p, float t) { p.Simulate(t); }>, Method<[](P& p, float t, bool c) { p.Simulate(t, c); }>,
                  Method<[](P& p, float t, bool c, bool restart) { p.Simulate(t, c, restart); }>>::Call);
    Fn<&P::Emit>(s, "Emit");
    s.RegFunction(
        "IsAlive",
        Overloads<Method<[](P& p) { return p.IsAlive(); }>, Method<[](P& p, bool c) { return p.IsAlive(c); }>>::Call);
    // These states have no setter. Scripts change them through Play, Pause, Stop and the like,
    // while time further down can be assigned.
    Var<&P::isPlaying>(s, "isPlaying");
    Var<&P::isStopped>(s, "isStopped");
    Var<&P::isPaused>(s, "isPaused");
    Var<&P::isEmitting>(s, "isEmitting");
    Var<&P::particleCount>(s, "particleCount");
    Var<&P::time, &P::SetTime>(s, "time");
    // The main module's settings, flattened onto the system.
    Var<[](P& p) { return p.main().duration; }, [](P& p, float v) { p.main().duration = v; }>(s, "duration");
    // The setter assigns into what main() returns and stores nothing back, so main() must give
    // access to the live module and not to a detached copy.
    Var<[](P& p) { return p.main().loop; }, [](P& p, bool v) { p.main().loop = v; }>(s, "loop");
    Var<[](P& p) { return p.main().playOnAwake; }, [](P& p, bool v) { p.main().playOnAwake = v; }>(s, "playOnAwake");
    // Lifetime, speed and size at start cross as single numbers, so a script sets one value and
    // not a range or a curve.
    Var<[](P& p) { return p.main().startLifetime; }, [](P& p, float v) { p.main().startLifetime = v; }>(
        s, "startLifetime");
    Var<[](P& p) { return p.main().startSpeed; }, [](P& p, float v) { p.main().startSpeed = v; }>(s, "startSpeed");
    Var<[](P& p) { return p.main().startSize; }, [](P& p, float v) { p.main().startSize = v; }>(s, "startSize");
    Var<[](P& p) { return p.main().startColor; }, [](P& p, engine::Color v) { p.main().startColor = v; }>(s,
                                                                                                          "startColor");
    Var<[](P& p) { return p.main().simulationSpeed; }, [](P& p, float v) { p.main().simulationSpeed = v; }>(
        s, "simulationSpeed");
    Var<[](P& p) { return p.main().maxParticles; }, [](P& p, int v) { p.main().maxParticles = v; }>(s, "maxParticles");
    s.EndClass();
}

void RegisterAsyncOperation(LuaState& s) {
    using engine::AsyncOperation;
    // The base is RootObject, not the engine's Object, so name, Destroy and the other Object
    // members are not offered through it.
    BeginClass<AsyncOperation, RootObject>(s, "AsyncOperation");
    // Completion and progress can be read but not written. Priority and scene activation are the
    // two things a script can influence.
    Var<&AsyncOperation::isDone>(s, "isDone");
    Var<&AsyncOperation::progress>(s, "progress");
    Var<&AsyncOperation::priority, &AsyncOperation::SetPriority>(s, "priority");
    Var<&AsyncOperation::allowSceneActivation, &AsyncOperation::SetAllowSceneActivation>(s, "allowSceneActivation");
    s.EndClass();
}

}  // namespace lua::engine_wrap
