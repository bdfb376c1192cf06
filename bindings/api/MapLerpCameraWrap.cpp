// Wrappers of the map camera (a record the scripts may create) and of the lerp camera component.
#include <memory>
#include <stdexcept>
#include <vector>

#include "bindings/api/CameraWraps.h"
#include "core/LuaValue.h"
#include "lua/LuaDelegate.h"
#include "lua/Wrap.h"
#include "lua/engine/EngineStack.h"
#include "lua/engine/WrapKit.h"
#include "world/cameras/LerpMoveCamera.h"
#include "world/cameras/MapCameraCtrl.h"

namespace bindings::wrap {

namespace {
using M = ::MapCameraCtrl;
using L = ::LerpMoveCamera;

// Binds two cameras that differ in how scripts obtain them: MapCameraCtrl has a New entry, while
// LerpMoveCamera is registered as a component without one. The small functions ahead of the
// registration routines adapt C++ signatures to Lua, turning a false result into an error, a
// script function into a completion callback, and an overloaded method into separately named
// functions. InitSceneBound throws when the camera refuses the points, so a script cannot miss the
// failure as it could a returned false.
void InitSceneBound(M& m, std::vector<float> points) {
    if (!m.InitSceneBound(points)) {
        throw std::runtime_error("MapCameraCtrl.InitSceneBound: the points must come as whole x, z pairs");
    }
}

// The completion gets the tween, as the scripts' handler expects.
std::shared_ptr<engine::Vector3Tween> MoveCameraOffset(M& m, engine::Vector3 offset, float duration,
                                                       lua::LuaFunction done) {
    // Remains empty when the script gives no handler, and is passed on that way.
    M::CompleteFunc complete;
    if (done) {
        // The callback is typed on the tween's base, so the pointer is cast down to Vector3Tween,
        // the type this function also returns. The cast is unchecked and relies on the tween
        // really being one.
        complete = [done](engine::TweenBase<engine::Vector3>* t) {
            AppFramework::CallLuaFunction(done, {AppFramework::LuaObject(static_cast<engine::Vector3Tween*>(t))});
        };
    }
    return m.MoveCameraOffset(offset, duration, std::move(complete));
}

// MoveTo is overloaded, and a template argument must name exactly one function, so each form gets
// its own name here.
void MoveToPose(L& l, engine::Vector3 pos, engine::Quaternion rot) { l.MoveTo(pos, rot); }
void MoveToTransform(L& l, engine::Transform* t) { l.MoveTo(t); }
}  // namespace

// The class sits directly on the root object, not on an engine component.
void MapCameraCtrl(lua::LuaState& S) {
    lua::BeginClass<M, lua::RootObject>(S, "MapCameraCtrl");
    S.RegFunction("Begin", lua::Method<&M::Begin>::Call);
    S.RegFunction("End", lua::Method<&M::End>::Call);
    S.RegFunction("CameraFollowTarget", lua::Method<&M::CameraFollowTarget>::Call, {"target"});
    S.RegFunction("MoveCameraOffset", lua::Method<&MoveCameraOffset>::Call, {"offset", "duration", "done"});
    S.RegFunction("InitSceneBound", lua::Method<&InitSceneBound>::Call, {"points"});
    S.RegFunction("New", lua::Constructors<lua::Ctor<M>>::Call);
    // Assigning replaces the whole handler, and reading returns a copy of it. The trailing name
    // labels the handler's argument, not one of the variable's own.
    S.RegVar("OnTapAction", lua::Getter<[](M& m) { return m.OnTapAction; }>::Call,
             lua::Setter<[](M& m, M::TapFunc f) { m.OnTapAction = std::move(f); }>::Call, {"tappedObj"});
    S.RegVar("OnPanAction", lua::Getter<[](M& m) { return m.OnPanAction; }>::Call,
             lua::Setter<[](M& m, M::PanFunc f) { m.OnPanAction = std::move(f); }>::Call, {"x", "z"});
    S.EndClass();
}

void LerpMoveCamera(lua::LuaState& S) {
    lua::engine_wrap::BeginComponent<L, engine::Behaviour>(S, "LerpMoveCamera");
    // The semicolon parts the argument names of the two forms: (pos, rot) for the first and
    // (target) for the second.
    S.RegFunction("MoveTo", lua::Overloads<lua::Method<&MoveToPose>, lua::Method<&MoveToTransform>>::Call,
                  {"pos", "rot", ";", "target"});
    S.RegFunction("SetTarget", lua::Method<&L::SetTarget>::Call, {"target"});
    S.RegFunction("StopMove", lua::Method<&L::StopMove>::Call);
    S.RegVar("OnMoveFinished", lua::Getter<[](L& l) { return l.OnMoveFinished; }>::Call,
             lua::Setter<[](L& l, L::FinishFunc f) { l.OnMoveFinished = std::move(f); }>::Call);
    S.RegVar("OnPanFinished", lua::Getter<[](L& l) { return l.OnPanFinished; }>::Call,
             lua::Setter<[](L& l, L::PanFunc f) { l.OnPanFinished = std::move(f); }>::Call, {"pos"});
    // Write-only: there is no getter, and the assignment runs SetEnableCameraModule instead of
    // storing into a field.
    S.RegVar("EnableCameraModule", nullptr, lua::Setter<[](L& l, bool on) { l.SetEnableCameraModule(on); }>::Call);
    S.EndClass();
}

}  // namespace bindings::wrap
