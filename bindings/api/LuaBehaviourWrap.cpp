// Wrapper of AppFramework.LuaBehaviour: the handler forms by argument count and type.
#include "bindings/api/WrapSupport.h"
#include "core/LuaBehaviour.h"
#include "lua/engine/WrapKit.h"

namespace bindings::wrap {

namespace {
using B = AppFramework::LuaBehaviour;
using engine::GameObject;
using lua::LuaFunction;
using lua::LuaTable;
using LongClick = B::LongClick;

// Lets scripts attach click, long-click and value-change handlers to game objects. Calls come in
// several argument shapes, and each overload reduces its shape to one native call: AddClick with
// all five arguments, or AddLongClick with a filled LongClick record. Make builds that record, and
// some of the Long functions then add data or enableDelay. Opt turns an empty table reference into
// an absent value, so a missing data table is not passed on as a present one.
std::optional<LuaTable> Opt(const LuaTable& t) {
    if (!t) return std::nullopt;
    return t;
}

// Fills the part of the record that the long-click forms share. An empty interval means the form
// has no repeat interval. withDown and withUp tell that the form has such a parameter, even if the
// function passed for it is empty. Fields not set here, such as data and enableDelay, keep the
// record's own defaults.
LongClick Make(float delay, std::optional<float> interval, LuaFunction lng, LuaFunction click = {},
               LuaFunction down = {}, LuaFunction up = {}, bool withDown = false, bool withUp = false) {
    LongClick s;
    s.delay = delay;
    s.interval = interval;
    s.longFn = std::move(lng);
    s.clickFn = std::move(click);
    s.downFn = std::move(down);
    s.upFn = std::move(up);
    s.withDown = withDown;
    s.withUp = withUp;
    return s;
}

void Long3(B& b, GameObject* go, float delay, LuaFunction fn) { b.AddLongClick(go, Make(delay, std::nullopt, fn)); }
// Long3 with an interval: the arguments (go, 0.5, 0.2, fn) give a delay of 0.5 and an interval of
// 0.2.
void Long4(B& b, GameObject* go, float delay, float interval, LuaFunction fn) {
    b.AddLongClick(go, Make(delay, interval, fn));
}
// This form has no down function, so an empty one fills that position and withDown stays false
// while withUp is true.
void Long6(B& b, GameObject* go, float delay, LuaFunction lng, LuaFunction click, LuaFunction up, LuaTable data) {
    LongClick s = Make(delay, std::nullopt, lng, click, {}, up, false, true);
    s.data = Opt(data);
    b.AddLongClick(go, std::move(s));
}
// Long6 with an interval, which makes seven arguments, as many as Long7Delay and Long7Data take.
// The third argument tells them apart: a number here, a function there.
void Long7Repeat(B& b, GameObject* go, float delay, float interval, LuaFunction lng, LuaFunction click, LuaFunction up,
                 LuaTable data) {
    LongClick s = Make(delay, interval, lng, click, {}, up, false, true);
    s.data = Opt(data);
    b.AddLongClick(go, std::move(s));
}
// Differs from Long7Data only in the last argument, which is a boolean here and a table there.
void Long7Delay(B& b, GameObject* go, float delay, LuaFunction lng, LuaFunction click, LuaFunction down, LuaFunction up,
                bool enableDelay) {
    LongClick s = Make(delay, std::nullopt, lng, click, down, up, true, true);
    s.enableDelay = enableDelay;
    b.AddLongClick(go, std::move(s));
}
void Long7Data(B& b, GameObject* go, float delay, LuaFunction lng, LuaFunction click, LuaFunction down, LuaFunction up,
               LuaTable data) {
    LongClick s = Make(delay, std::nullopt, lng, click, down, up, true, true);
    s.data = Opt(data);
    b.AddLongClick(go, std::move(s));
}
}  // namespace

void LuaBehaviour(lua::LuaState& L) {
    lua::engine_wrap::BeginComponent<B, ::View>(L, "LuaBehaviour");
    // Forms without the delay flag pass true for it, and absent tables are passed as nullopt.
    // Where two forms have the same number of arguments, the type of the last one decides:
    // AddClick(go, fn, false) sets the flag, while AddClick(go, fn, t) passes t as self.
    L.RegFunction("AddClick",
                  lua::Overloads<
                      lua::Method<[](B& b, GameObject* go, LuaFunction fn) { b.AddClick(go, fn, std::nullopt, std::nullopt, true); }>,
                      lua::Method<[](B& b, GameObject* go, LuaFunction fn, bool delay) {
                          b.AddClick(go, fn, std::nullopt, std::nullopt, delay);
                      }>,
                      lua::Method<[](B& b, GameObject* go, LuaFunction fn, LuaTable self) { b.AddClick(go, fn, self, std::nullopt, true); }>,
                      lua::Method<[](B& b, GameObject* go, LuaFunction fn, LuaTable self, bool delay) {
                          b.AddClick(go, fn, self, std::nullopt, delay);
                      }>,
                      lua::Method<[](B& b, GameObject* go, LuaFunction fn, LuaTable self, LuaTable data) {
                          b.AddClick(go, fn, self, data, true);
                      }>,
                      lua::Method<[](B& b, GameObject* go, LuaFunction fn, LuaTable self, LuaTable data, bool delay) {
                          b.AddClick(go, fn, self, data, delay);
                      }>>::Call);
    L.RegFunction("RemoveClick", lua::Method<&B::RemoveClick>::Call, {"go"});
    L.RegFunction("RemoveValueChange", lua::Method<&B::RemoveValueChange>::Call, {"go"});
    L.RegFunction("ClearClick", lua::Method<&B::ClearClick>::Call);
    // The forms take three, four, six or seven arguments after the behaviour itself; none takes
    // five.
    L.RegFunction("AddLongClick",
                  lua::Overloads<lua::Method<&Long3>, lua::Method<&Long4>, lua::Method<&Long6>, lua::Method<&Long7Repeat>,
                                 lua::Method<&Long7Delay>, lua::Method<&Long7Data>>::Call);
    L.RegFunction("AddValueChange", lua::Method<&B::AddValueChange>::Call, {"go", "fn"});
    L.RegVar("AfterTrigger", lua::Getter<[](B& b) { return b.AfterTriggerFunction; }>::Call,
             lua::Setter<[](B& b, LuaFunction fn) {
                 // The script function is kept beside the native callback because the getter could
                 // not recover it from AfterTrigger.
                 b.AfterTriggerFunction = fn;
                 if (!fn) {
                     // Clearing the stored function alone would not be enough, since the native
                     // callback holds its own copy and would go on calling it.
                     b.AfterTrigger = nullptr;
                 } else {
                     b.AfterTrigger = [fn](GameObject* go) { CallLogged(fn, {AppFramework::LuaObject(go)}); };
                 }
             }>::Call);
    L.EndClass();
}

}  // namespace bindings::wrap
