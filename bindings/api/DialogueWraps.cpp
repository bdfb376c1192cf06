// Wrappers of the dialogue manager, its actions and step records.
#include "bindings/api/DialogueWraps.h"

#include "lua/Wrap.h"
#include "lua/engine/WrapKit.h"
#include "world/dialogue/DialogueAction.h"
#include "world/dialogue/DialogueMgr.h"
#include "world/dialogue/DramaWordPlay.h"

namespace bindings::wrap {

void DialogueMgr(lua::LuaState& L) {
    using T = ::DialogueMgr;
    lua::engine_wrap::BeginComponent<T, engine::Behaviour>(L, "DialogueMgr");
    L.RegFunction("Clear", lua::Method<&T::Clear>::Call);
    L.RegFunction("OnReset", lua::Method<&T::OnReset>::Call);
    L.RegFunction("ClearStage", lua::Method<&T::ClearStage>::Call);
    L.RegFunction("PlayStage", lua::Method<&T::PlayStage>::Call, {"id"});
    L.RegFunction("FireEvent", lua::Method<[](T& t, int cond, int para) {
                      t.FireEvent(static_cast<eConditionType>(cond), para);
                  }>::Call,
                  {"condition", "para"});
    L.RegFunction("GetCurStepActionCount", lua::Method<&T::GetCurStepActionCount>::Call);
    L.RegVar("StageId", lua::Getter<[](T& t) { return t.StageId(); }>::Call, nullptr);
    L.EndClass();
}

void DialogueAction(lua::LuaState& L) {
    using T = ::DialogueAction;
    lua::engine_wrap::BeginComponent<T, engine::Behaviour>(L, "DialogueAction");
    L.RegFunction("GetStepInfo", lua::Method<&T::GetStepInfo>::Call);
    L.RegFunction("DialogueFireEvent",
                  lua::Overloads<lua::Method<[](T& t, int type) { t.DialogueFireEvent(type); }>,
                                 lua::Method<[](T& t, int type, int para) { t.DialogueFireEvent(type, para); }>,
                                 lua::Method<[](T& t, float delay, int type, int para) {
                                     t.DialogueFireEvent(delay, type, para);
                                 }>>::Call,
                  {"type", ";", "type", "para", ";", "delay", "type", "para"});
    L.RegFunction("DelayCallLuaFunction", lua::Method<&T::DelayCallLuaFunction>::Call, {"delay", "function"});
    L.RegVar("DStageID", lua::Getter<[](T& t) { return t.DStageID(); }>::Call, nullptr);
    L.RegVar("DStepID", lua::Getter<[](T& t) { return t.DStepID(); }>::Call, nullptr);
    L.RegVar("DoNotOperating", lua::Getter<[](T& t) { return t.DoNotOperating(); }>::Call, nullptr);
    L.EndClass();
}

void DStepInfo(lua::LuaState& L) {
    using T = ::DStepInfo;
    lua::BeginClass<T, lua::RootObject>(L, "DStepInfo");
    L.RegFunction("New", lua::Constructors<lua::Ctor<T>>::Call);
    L.RegVar("stage_id", lua::Getter<[](T& t) { return t.stage_id; }>::Call,
             lua::Setter<[](T& t, int v) { t.stage_id = v; }>::Call);
    L.RegVar("step_index", lua::Getter<[](T& t) { return t.step_index; }>::Call,
             lua::Setter<[](T& t, int v) { t.step_index = v; }>::Call);
    L.RegVar("step_id", lua::Getter<[](T& t) { return t.step_id; }>::Call,
             lua::Setter<[](T& t, int v) { t.step_id = v; }>::Call);
    L.EndClass();
}

void DramaWordPlay(lua::LuaState& L) {
    using T = ::DramaWordPlay;
    lua::engine_wrap::BeginComponent<T, engine::Behaviour>(L, "DramaWordPlay");
    L.RegFunction("PlayDrama", lua::Method<&T::PlayDrama>::Call, {"text", "speed"});
    L.RegFunction("ShowAllText", lua::Method<&T::ShowAllText>::Call);
    L.RegVar("speed", lua::Getter<[](T& t) { return t.speed; }>::Call, lua::Setter<[](T& t, float v) { t.speed = v; }>::Call);
    L.RegVar("onPlayFinishedLua", lua::Getter<[](T& t) { return t.onPlayFinishedLua; }>::Call,
             lua::Setter<[](T& t, lua::LuaFunction f) { t.onPlayFinishedLua = std::move(f); }>::Call);
    L.RegVar("CallFinishedTime", lua::Getter<[](T& t) { return t.CallFinishedTime; }>::Call,
             lua::Setter<[](T& t, float v) { t.CallFinishedTime = v; }>::Call);
    L.EndClass();
}

}  // namespace bindings::wrap
