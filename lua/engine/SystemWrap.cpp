// The System module: DateTime, the generic delegate constructors and the integer and text lists.

#include "base/DateTime.h"
#include "engine/core/AsyncOperation.h"
#include "engine/physics/Collider.h"
#include "engine/render/Sprite.h"
#include "engine/tween/TweenChain.h"
#include "engine/tween/TypedTweens.h"
#include "lua/LuaDelegate.h"
#include "lua/engine/ScriptList.h"
#include "lua/engine/Wraps.h"

namespace lua {

void ThrowListIndex(int index, int count) {
    throw std::out_of_range("index " + std::to_string(index) + " out of range (count " + std::to_string(count) + ")");
}

}  // namespace lua

namespace lua::engine_wrap {

namespace {
using base::DateTime;
using engine::GameObject;
using engine::Vector3;
using Obj = std::any;
}  // namespace

void RegisterDateTime(LuaState& s) {
    BeginClass<DateTime, RootObject>(s, "DateTime");
    s.RegFunction("ToString", Overloads<Method<[](DateTime& d) { return d.ToString(); }>,
                                        Method<[](DateTime& d, std::string_view f) { return d.ToString(f); }>>::Call);
    Fn<&DateTime::AddMilliseconds>(s, "AddMilliseconds");
    Fn<&DateTime::AddSeconds>(s, "AddSeconds");
    Fn<&DateTime::AddMinutes>(s, "AddMinutes");
    Fn<&DateTime::AddHours>(s, "AddHours");
    Fn<&DateTime::AddDays>(s, "AddDays");
    Fn<&DateTime::AddMonths>(s, "AddMonths");
    Fn<&DateTime::AddYears>(s, "AddYears");
    Fn<&DateTime::ToUniversalTime>(s, "ToUniversalTime");
    Fn<&DateTime::ToLocalTime>(s, "ToLocalTime");
    Fn<&DateTime::ToUnixMilliseconds>(s, "ToUnixMilliseconds");
    Fn<&DateTime::ToUnixSeconds>(s, "ToUnixSeconds");
    // Seconds from `other` to this date, for the script's elapsed-time sums.
    s.RegFunction("SecondsSince", Method<[](DateTime& d, DateTime other) { return (d - other).TotalSeconds(); }>::Call);
    s.RegFunction("Equals", Method<[](DateTime& a, DateTime b) { return a == b; }>::Call);
    s.RegFunction("CompareTo", Method<[](DateTime& a, DateTime b) { return a < b ? -1 : (a == b ? 0 : 1); }>::Call);
    StaticFn<[](std::string_view text) { return DateTime::Parse(text); }>(s, "Parse");
    StaticFn<&DateTime::IsLeapYear>(s, "IsLeapYear");
    StaticFn<&DateTime::DaysInMonth>(s, "DaysInMonth");
    StaticFn<&DateTime::FromUnixMilliseconds>(s, "FromUnixMilliseconds");
    s.RegFunction("New", Constructors<Ctor<DateTime>, Ctor<DateTime, std::int64_t>, Ctor<DateTime, int, int, int>,
                                      Ctor<DateTime, int, int, int, int, int, int>>::Call);
    Var<&DateTime::Now>(s, "Now");
    Var<&DateTime::UtcNow>(s, "UtcNow");
    Var<&DateTime::Today>(s, "Today");
    Var<&DateTime::Ticks>(s, "Ticks");
    Var<&DateTime::Year>(s, "Year");
    Var<&DateTime::Month>(s, "Month");
    Var<&DateTime::Day>(s, "Day");
    Var<&DateTime::DayOfYear>(s, "DayOfYear");
    Var<[](DateTime& d) { return static_cast<int>(d.DayOfWeek()); }>(s, "DayOfWeek");
    Var<&DateTime::Hour>(s, "Hour");
    Var<&DateTime::Minute>(s, "Minute");
    Var<&DateTime::Second>(s, "Second");
    Var<&DateTime::Millisecond>(s, "Millisecond");
    Var<&DateTime::Date>(s, "Date");
    s.EndClass();
}

void RegisterGenericDelegatesHead(LuaState& s) {
    RegGenericDelegate<Delegate<void()>>(s, "Action");
    RegGenericDelegate<Delegate<bool(int)>>(s, "Predicate_int");
    RegGenericDelegate<Delegate<void(int)>>(s, "Action_int");
    RegGenericDelegate<Delegate<int(int, int)>>(s, "Comparison_int");
    RegGenericDelegate<Delegate<int(int)>>(s, "Func_int_int");
    RegGenericDelegate<Delegate<void(bool)>>(s, "Action_bool");
    RegGenericDelegate<Delegate<bool()>>(s, "Func_bool");
    RegGenericDelegate<Delegate<void(engine::AsyncOperation*)>>(s, "Action_OrbitEngine_AsyncOperation");
    RegGenericDelegate<Delegate<void(double, bool)>>(s, "Action_double_bool");
    RegGenericDelegate<Delegate<void(GameObject*)>>(s, "Action_OrbitEngine_GameObject");
}

void RegisterGenericDelegatesMiddle(LuaState& s) {
    RegGenericDelegate<Delegate<void(Obj)>>(s, "Action_object");
    RegGenericDelegate<Delegate<void(std::string)>>(s, "Action_string");
    RegGenericDelegate<Delegate<void(engine::Sprite*)>>(s, "Action_OrbitEngine_Sprite");
    RegGenericDelegate<Delegate<void(std::vector<engine::RaycastHit>)>>(s, "Action_OrbitEngine_RaycastHits");
    RegGenericDelegate<Delegate<void(engine::Vector2)>>(s, "Action_OrbitEngine_Vector2");
    RegGenericDelegate<Delegate<void(int, int)>>(s, "Action_int_int");
    RegGenericDelegate<Delegate<void(int, GameObject*, GameObject*)>>(
        s, "Action_int_OrbitEngine_GameObject_OrbitEngine_GameObject");
    RegGenericDelegate<Delegate<void(GameObject*, bool)>>(s, "Action_OrbitEngine_GameObject_bool");
}

void RegisterGenericDelegatesTail(LuaState& s) {
    RegGenericDelegate<Delegate<void(LuaTable, GameObject*, int)>>(s, "Action_lua_LuaTable_OrbitEngine_GameObject_int");
    RegGenericDelegate<Delegate<void(GameObject*, bool, int)>>(s, "Action_OrbitEngine_GameObject_bool_int");
    RegGenericDelegate<Delegate<void(Obj, Obj)>>(s, "Action_object_object");
    RegGenericDelegate<Delegate<void(Vector3, Obj, Obj)>>(s, "Action_OrbitEngine_Vector3_object_object");
    RegGenericDelegate<Delegate<void(Vector3)>>(s, "Action_OrbitEngine_Vector3");
    RegGenericDelegate<Delegate<void(Obj, Obj, GameObject*)>>(s, "Action_object_object_OrbitEngine_GameObject");
    RegGenericDelegate<Delegate<void(Obj, int)>>(s, "Action_object_int");
    RegGenericDelegate<Delegate<void(engine::IntTween*)>>(s, "Action_TweenLib_IntTween");
    RegGenericDelegate<Delegate<void(engine::FloatTween*)>>(s, "Action_TweenLib_FloatTween");
    RegGenericDelegate<Delegate<void(engine::Vector2Tween*)>>(s, "Action_TweenLib_Vector2Tween");
    RegGenericDelegate<Delegate<void(engine::Vector3Tween*)>>(s, "Action_TweenLib_Vector3Tween");
    RegGenericDelegate<Delegate<void(engine::Vector4Tween*)>>(s, "Action_TweenLib_Vector4Tween");
    RegGenericDelegate<Delegate<void(engine::RotationTween*)>>(s, "Action_TweenLib_RotationTween");
    RegGenericDelegate<Delegate<void(engine::ColorTween*)>>(s, "Action_TweenLib_ColorTween");
    RegGenericDelegate<Delegate<void(engine::Color32Tween*)>>(s, "Action_TweenLib_Color32Tween");
    RegGenericDelegate<Delegate<void(engine::RectTween*)>>(s, "Action_TweenLib_RectTween");
    RegGenericDelegate<Delegate<void(engine::TweenChain*)>>(s, "Action_TweenLib_TweenChain");
    RegGenericDelegate<Delegate<void(engine::ActionTask*)>>(s, "Action_TweenLib_ActionTask");
    RegGenericDelegate<Delegate<void(float, float)>>(s, "Action_float_float");
    RegGenericDelegate<Delegate<void(LuaTable, std::string)>>(s, "Action_lua_LuaTable_string");
    RegGenericDelegate<Delegate<void(engine::Collider*)>>(s, "Action_OrbitEngine_Collider");
    RegGenericDelegate<Delegate<void(engine::Collider*, bool)>>(s, "Action_OrbitEngine_Collider_bool");
    RegGenericDelegate<Delegate<bool(std::string)>>(s, "Predicate_string");
    RegGenericDelegate<Delegate<int(std::string, std::string)>>(s, "Comparison_string");
}

namespace {

template <class T>
void RegisterList(LuaState& s, const char* name) {
    using List = ScriptList<T>;
    BeginClass<List, RootObject>(s, name);
    Fn<&List::Add>(s, "Add");
    Fn<&List::Remove>(s, "Remove");
    Fn<&List::RemoveAt>(s, "RemoveAt");
    Fn<&List::Insert>(s, "Insert");
    Fn<&List::Contains>(s, "Contains");
    Fn<&List::IndexOf>(s, "IndexOf");
    Fn<&List::Clear>(s, "Clear");
    Fn<&List::Sort>(s, "Sort");
    Fn<&List::Reverse>(s, "Reverse");
    Fn<&List::Get>(s, "get_Item");
    Fn<&List::Set>(s, "set_Item");
    s.RegFunction("ToArray", Method<[](List& l) { return l.items; }>::Call);
    s.RegFunction("New", Constructors<Ctor<List>>::Call);
    Var<&List::Count>(s, "Count");
    s.EndClass();
}

}  // namespace

void RegisterListInt(LuaState& s) { RegisterList<int>(s, "List_int"); }
void RegisterListString(LuaState& s) { RegisterList<std::string>(s, "List_string"); }

}  // namespace lua::engine_wrap
