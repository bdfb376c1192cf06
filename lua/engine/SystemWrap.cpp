// The System module's date and its integer and text lists; os.time and os.date on the calendar.

#include <lua.hpp>

#include <cmath>

#include "base/Clock.h"
#include "base/DateTime.h"
#include "lua/engine/ScriptList.h"
#include "lua/engine/Wraps.h"

namespace lua {

// Builds the message and throws, so it never returns. For index 5 in a list of 3 the text is
// "index 5 out of range (count 3)". It is not a template, so the string building is compiled once
// for the different list types.
void ThrowListIndex(int index, int count) {
    throw std::out_of_range("index " + std::to_string(index) + " out of range (count " + std::to_string(count) + ")");
}

}  // namespace lua

namespace lua::engine_wrap {

namespace {
using base::DateTime;
}  // namespace

namespace {

// Whole seconds since 1970 on the calendar clock, as os.time counts them.
lua_Number CalendarSeconds() {
    // Both values are in ticks and the clock reading is UTC, so the difference does not depend on
    // the local time zone.
    const auto ticks = base::Clock::Calendar().UtcNowTicks() - base::UnixEpochTicks;
    // floor rounds towards minus infinity, so 1.9 seconds gives 1 and a clock half a second before
    // 1970 gives -1, where a plain integer cast would give 0.
    return std::floor(static_cast<lua_Number>(ticks) / static_cast<lua_Number>(base::TicksPerSecond));
}

// Calls the library function kept as upvalue 1 with the arguments on the stack.
int CallLibrary(lua_State* L) {
    // lua_call expects the function below its arguments, so it is pushed on top and then moved to
    // index 1. For os.date(f, t) the stack goes from f, t to function, f, t.
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    // The top now counts the function as well, hence the minus one: 3 slots mean 2 arguments. The
    // call is unprotected, so an error raised by the library travels on to the script.
    lua_call(L, lua_gettop(L) - 1, 1);
    return 1;
}

// os.time() and os.time(nil) both read the calendar clock. Any other first argument goes to the
// library, which also reports the wrong types itself.
int CalendarTime(lua_State* L) {
    if (!lua_isnoneornil(L, 1)) return CallLibrary(L);  // a date table: the library's own sum
    lua_pushnumber(L, CalendarSeconds());
    return 1;
}

// Supplies the missing time and leaves the formatting to the library. A call that already has a
// second argument passes through unchanged.
int CalendarDate(lua_State* L) {
    if (lua_isnoneornil(L, 2)) {
        // Brings the stack to exactly one slot, so that the number lands at index 2. It drops an
        // explicit nil time, and for a bare os.date() it fills the format with nil, which the
        // library reads as its default.
        lua_settop(L, 1);
        lua_pushnumber(L, CalendarSeconds());
    }
    return CallLibrary(L);
}

// Expects the table on top of the stack and leaves it there. The present function is pushed,
// becomes upvalue 1 of the new closure, and the closure is then stored under the same name.
// CallLibrary depends on that upvalue.
void Wrap(lua_State* L, const char* name, lua_CFunction fn) {
    lua_getfield(L, -1, name);
    lua_pushcclosure(L, fn, 1);
    lua_setfield(L, -2, name);
}

}  // namespace

// Must run after the os library is opened, because the wrappers capture the functions found at
// that moment. If there is no os table, nothing is changed.
void RegisterCalendarTime(LuaState& s) {
    lua_State* L = s.L();
    lua_getglobal(L, "os");
    if (lua_istable(L, -1)) {
        Wrap(L, "time", &CalendarTime);
        Wrap(L, "date", &CalendarDate);
    }
    // lua_getglobal pushed one value whether or not it was a table, so the pop stands outside the
    // test.
    lua_pop(L, 1);
}

void RegisterDateTime(LuaState& s) {
    BeginClass<DateTime, RootObject>(s, "DateTime");
    // The lambdas separate the overloads of ToString, whose address alone would not say which one
    // is meant.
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
    // Reduces the order to -1, 0 or 1 using just < and ==, so an earlier date compared with a
    // later one gives -1.
    s.RegFunction("CompareTo", Method<[](DateTime& a, DateTime b) { return a < b ? -1 : (a == b ? 0 : 1); }>::Call);
    StaticFn<[](std::string_view text) { return DateTime::Parse(text); }>(s, "Parse");
    StaticFn<&DateTime::IsLeapYear>(s, "IsLeapYear");
    StaticFn<&DateTime::DaysInMonth>(s, "DaysInMonth");
    StaticFn<&DateTime::FromUnixMilliseconds>(s, "FromUnixMilliseconds");
    // The forms take 0, 1, 3 or 6 arguments, so the count alone tells them apart. The single
    // argument is a 64-bit integer, while the longer forms take plain ints.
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
    // The cast turns the enumeration into a plain number for the script.
    Var<[](DateTime& d) { return static_cast<int>(d.DayOfWeek()); }>(s, "DayOfWeek");
    Var<&DateTime::Hour>(s, "Hour");
    Var<&DateTime::Minute>(s, "Minute");
    Var<&DateTime::Second>(s, "Second");
    Var<&DateTime::Millisecond>(s, "Millisecond");
    Var<&DateTime::Date>(s, "Date");
    s.EndClass();
}

namespace {

// One body serves both element types. The script name comes in as an argument because the C++ type
// does not supply one.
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
    // Get and Set appear under the names get_Item and set_Item. Their index is 0-based, unlike a
    // Lua table's, and a bad one ends in ThrowListIndex.
    Fn<&List::Get>(s, "get_Item");
    Fn<&List::Set>(s, "set_Item");
    // The lambda returns the vector by value, so the result is a snapshot and later changes to the
    // list do not alter it.
    s.RegFunction("ToArray", Method<[](List& l) { return l.items; }>::Call);
    s.RegFunction("New", Constructors<Ctor<List>>::Call);
    // A method in C++, but registered with Var so that scripts read it as a field.
    Var<&List::Count>(s, "Count");
    s.EndClass();
}

}  // namespace

// The script name must stay as it is, since scripts build the list through it.
void RegisterListInt(LuaState& s) { RegisterList<int>(s, "List_int"); }
void RegisterListString(LuaState& s) { RegisterList<std::string>(s, "List_string"); }

}  // namespace lua::engine_wrap
