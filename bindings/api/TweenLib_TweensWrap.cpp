// Wrapper of the tween library's static entry points and its process-wide options.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/tween/Tweens.h"
#include "lua/EngineValues.h"
#include "lua/LuaDelegate.h"
#include "lua/Wrap.h"

namespace bindings::wrap {

namespace {
using engine::Tweens;
using engine::Vector3;
using engine::Quaternion;

// Scripts reach the tween factories through a static table, most entries bound straight to Tweens
// and the rest through small adapters. The property tweens accept any component as host and
// cross-cast it to TweenProperties; dynamic_cast gives null when the component does not implement
// that interface, and the null is handed on to Tweens. The two options at the end read and write
// TweenSettings itself, so they are shared with native code.
std::shared_ptr<engine::FloatTween> Float(engine::Component* host, std::string name, float to, float d) {
    return Tweens::Float(dynamic_cast<engine::TweenProperties*>(host), name, to, d);
}
std::shared_ptr<engine::Vector3Tween> VectorProperty(engine::Component* host, std::string name, Vector3 to, float d) {
    return Tweens::Vector3Property(dynamic_cast<engine::TweenProperties*>(host), name, to, d);
}
// The action runs after this function has returned, so the lambda holds its own copy of the
// delegate.
std::shared_ptr<engine::ActionTask> DelayedCall(float s, lua::Delegate<void()> action, engine::Object* context) {
    return Tweens::DelayedCall(s, [action] { action(); }, context);
}
// A function's address carries no default arguments, so each arity of KillAll gets its own
// function and the omitted values stay Tweens' choice.
void KillAll0() { Tweens::KillAll(); }
void KillAll1(engine::Object* target) { Tweens::KillAll(target); }
void KillAll2(engine::Object* target, bool complete) { Tweens::KillAll(target, complete); }
}  // namespace

void TweenLib_Tweens(lua::LuaState& L) {
    L.BeginStaticLibs("Tweens");
    L.RegFunction("Position", lua::Static<&Tweens::Position>::Call, {"t", "to", "duration"});
    L.RegFunction("LocalPosition", lua::Static<&Tweens::LocalPosition>::Call, {"t", "to", "duration"});
    L.RegFunction("LocalScale", lua::Static<&Tweens::LocalScale>::Call, {"t", "to", "duration"});
    L.RegFunction("Rotation", lua::Static<&Tweens::Rotation>::Call, {"t", "to", "duration"});
    L.RegFunction("LocalRotation", lua::Static<&Tweens::LocalRotation>::Call, {"t", "to", "duration"});
    L.RegFunction("Float", lua::Static<&Float>::Call, {"host", "name", "to", "d"});
    L.RegFunction("Vector3Property", lua::Static<&VectorProperty>::Call, {"host", "name", "to", "d"});
    L.RegFunction("DelayedCall", lua::Static<&DelayedCall>::Call);
    L.RegFunction("Chain", lua::Static<&Tweens::Chain>::Call);
    L.RegFunction("KillAll", lua::Overloads<lua::Static<&KillAll0>, lua::Static<&KillAll1>, lua::Static<&KillAll2>>::Call);
    // The getter reads the setting at each access, so a script also sees a value that native code
    // has changed since.
    L.RegVar("defaultEase", lua::Getter<[] { return engine::TweenSettings::defaultEase; }>::Call,
             lua::Setter<[](engine::TweenEase e) { engine::TweenSettings::defaultEase = e; }>::Call);
    L.RegVar("targetGuard", lua::Getter<[] { return engine::TweenSettings::targetGuard; }>::Call,
             lua::Setter<[](bool on) { engine::TweenSettings::targetGuard = on; }>::Call);
    L.EndStaticLibs();
}

}  // namespace bindings::wrap
