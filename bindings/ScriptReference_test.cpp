// The scripts' reference (docs/script-reference.md) is generated from a bound state: every table of
// the binding registry in its order, with each member's kind, how it is called and what it takes and
// gives, as the wrappers describe themselves. The checked-in file must be what the registry gives
// now; ORBIT_WRITE_REFERENCE=1 rewrites it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/Files.h"
#include "bindings/testing/TestSupport.h"
#include "lua/Signature.h"

namespace {

namespace fs = std::filesystem;

const fs::path kReference = fs::path(ORBIT_SOURCE_DIR) / "docs" / "script-reference.md";

const char* kHeader = R"(# Script reference

Every table the scripts get from the system, in the order they are registered, with its members;
then the delegate constructors, and the other globals the script host puts in the state (its
start-up library with `UpdateBeat` and `coroutine.start`, `typeof`, the build switches, Lua's own).
Generated from the binding registry by `bindings/ScriptReference_test.cpp` (which fails when this
file and the registry differ); do not edit it by hand: run the test with `ORBIT_WRITE_REFERENCE=1`.
`docs/game-guide.md` says how the pieces fit together and what the callbacks are called with.

A paragraph under a table's kind says what it is for where its registration says so: for the
input components and the lists, what they do with a touch or a drag and when they call back.

How to read a member:
- `obj:Name(a, b) -> r`: a function called on an object; `Table.Name(a, b) -> r`: on the table
  itself. Several lines are the signatures of one overloaded function, chosen by the arguments.
  Nothing after the list: it returns nothing.
- An argument is `name: type` where the binding names it (`obj:CreatePet(model: string, ...)`),
  else its type alone. A callback argument or variable lists what it is called with, in order,
  named (`click: function(self, clickKind, hitPoint, obj, clickId)`) and typed where the binding
  knows the types (`function(currPos: Vector3)`).
- `obj.Name: t` / `Table.Name: t`: a variable, readable (`r`), writable (`w`) or both.
- Types: `number`, `integer` (a whole number; an `int64` object past 2^53), `boolean`, `string`,
  `table`, `function`, `any` (a value of any kind), `{t}` (a sequence of t), `...` (any further
  arguments), a bound class or enumeration by its Lua name, an engine value (`Vector3`, `Color`,
  `Ray`, ... plain tables with the engine's field names). `function(a, b)` is a callback: set it to a Lua function, which is called
  with those arguments, or to a delegate made by a delegate constructor `(function [, self table])`,
  which calls the function with the self table first.
- `-> a, b`: several results, in this order.
- `{[k] = v}`: a table from keys of type k to values of type v; `{name = t, ...}`: a table with these
  fields.
- A `System.Type` argument: a class table (`OrbitEngine.Camera`), what `typeof` gives, or the type's
  name as a string, except for the searches that need a bound class (`GetComponents`,
  `GetComponentInChildren`, `GetComponentsInChildren`, `GetComponentInParent`).
)";

// The globals the script host puts in the state besides the bound tables (its start-up library,
// its log and its build switches), each with what a script calls it with; dotted names are members
// the host adds to Lua's own tables.
struct HostGlobal {
    const char* name;
    const char* text;
    bool always = true;  // false: only in some builds
};
const HostGlobal kHostGlobals[] = {
    {"typeof", "`typeof(class) -> System.Type`: the type of a class table (`typeof(OrbitEngine.UI.Text)`), for "
               "`GetComponent` and the other calls that take a `System.Type`"},
    {"IsNull", "`IsNull(value) -> boolean`: true for nil and for an engine object that has been destroyed"},
    {"GesmoForLua", "the `GestureForLua` table under its other name"},
    {"pb", "protocol buffer messages by their type names: `pb.load(descriptorSetBytes) -> true`, "
           "`pb.encode(typeName, table) -> string`, `pb.decode(typeName, bytes) -> table`, "
           "`pb.type(typeName) -> string` (nil for an unknown type); an error names what failed"},
    {"lpeg", "the LPeg pattern library (`lpeg.match`, `lpeg.P`, `lpeg.R`, `lpeg.C`, ...)"},
    {"print", "`print(...)`: its arguments as text, tab-separated, as one line of the engine log"},
    {"Debug", "`Debug.Log(...)`, `Debug.LogWarning(...)`, `Debug.LogError(...)`: the arguments as text, space-separated, "
              "as one line of the engine log at that level (an error fails a runner's run)"},
    {"OrbitEvent", "the beat event class: `OrbitEvent.New(name) -> event`; `event:Add(fn [, obj])` (called as "
                   "`fn(obj, ...)` when obj is given, else `fn(...)`), `event:Remove(fn [, obj]) -> boolean`, "
                   "`event:Count() -> number`, `event:Call(...)` (each handler under its own error trap, over a copy "
                   "of the list)"},
    {"UpdateBeat", "an `OrbitEvent` called every frame with `(deltaTime, unscaledDeltaTime)`: "
                   "`UpdateBeat:Add(fn, obj)`"},
    {"LateUpdateBeat", "an `OrbitEvent` called every frame after the updates, with no arguments"},
    {"FixedUpdateBeat", "an `OrbitEvent` called every fixed step with `(fixedDeltaTime)`"},
    {"Update", "`Update(deltaTime, unscaledDeltaTime)`: the host's frame function (routines, then `UpdateBeat`); "
               "not to be replaced"},
    {"LateUpdate", "`LateUpdate()`: the host's late-frame function (`LateUpdateBeat`, then routines waiting for the "
                   "frame's end)"},
    {"FixedUpdate", "`FixedUpdate(fixedDeltaTime)`: the host's fixed-step function (`FixedUpdateBeat`, then routines "
                    "waiting for it)"},
    {"coroutine.start", "`coroutine.start(fn, ...) -> thread`: runs `fn(...)` as a routine at once, up to its first "
                        "wait; an error in it is logged"},
    {"coroutine.wait", "`coroutine.wait(seconds [, co])`: inside a routine, waits that long in game time"},
    {"coroutine.step", "`coroutine.step([frames [, co]])`: inside a routine, waits that many frames (1)"},
    {"coroutine.waitforfixedupdate", "`coroutine.waitforfixedupdate([co])`: inside a routine, waits for the next "
                                     "fixed step"},
    {"coroutine.waitforendofframe", "`coroutine.waitforendofframe([co])`: inside a routine, waits for the frame's end"},
    {"coroutine.stop", "`coroutine.stop(co)`: a waiting routine is never resumed"},
    {"MODULE_GAMECLIENT", "`true`: the scripts run in the game client"},
    {"ENABLE_MULITYLANGUAGE", "`true`: texts come from the language tables"},
    {"ENABLE_MULITYLANGUAGE_NEW", "`true`: the language tables of the current form"},
    {"USE_NEW_CHANNEL", "`true`: the current channel form"},
    {"USE_NEW_REIVEW_MODE", "`true`: the current review mode"},
    {"USE_REIVEW_2D3DUI_COEXIST_MODE", "`true`: review screens keep both 2D and 3D UI"},
    {"GM_GAMECLIENT", "boolean: whether the build shows the game master's view"},
    {"INTERNAL_PAY", "`true`, only in builds with internal payment open (absent otherwise)", false},
    {"GAMECLIENT_OVERSEA", "`false`: not the overseas build"},
    {"GAMECLIENT_WINDOWS", "`false`: not the desktop build"},
    {"GAMECLIENT_ANALYTICS", "`true`: analytics are on"},
    {"VERSION_2_0_0_OR_NEWER", "`true`: the client's script interface is 2.0.0 or newer"},
    {"VERSION_2_0_1_OR_NEWER", "`true`: the client's script interface is 2.0.1 or newer"},
};

// Lua's own globals and library members (the language's 5.1 form with its bit and jit libraries).
const char* const kLuaGlobals[] = {
    "_G", "_VERSION", "assert", "collectgarbage", "dofile", "error", "gcinfo", "getfenv", "getmetatable", "ipairs",
    "load", "loadfile", "loadstring", "module", "newproxy", "next", "pairs", "pcall", "rawequal", "rawget",
    "rawset", "require", "select", "setfenv", "setmetatable", "tonumber", "tostring", "type", "unpack", "xpcall",
    "coroutine", "debug", "io", "math", "os", "package", "string", "table", "bit", "jit",
};
const char* const kLuaCoroutine[] = {"create", "resume", "running", "status", "wrap", "yield", "isyieldable"};

// One table as the state holds it.
struct BoundTable {
    std::string kind;  // class, static library, enumeration or module
    std::string base;
    std::string description;  // what its registration says it is for
    std::map<std::string, std::string> lines;  // member name -> its lines, in name order
};

// Each line of `text` between `prefix` and `suffix`, a line each.
std::string EachLine(const std::string& text, const std::string& prefix, const std::string& suffix) {
    std::istringstream lines(text);
    std::string out, line;
    while (std::getline(lines, line)) out += prefix + line + suffix + "\n";
    return out;
}

std::string NumberText(lua_State* L, int idx) {
    std::ostringstream out;
    out.precision(17);
    out << lua_tonumber(L, idx);
    return out.str();
}

// The members whose registration names more arguments than they take, a line each.
std::string g_misnamed;

// The items of a list at its top level: "a, function(b, c), {[k] = v}" is three.
std::vector<std::string> TopLevelItems(std::string_view list) {
    std::vector<std::string> items;
    int depth = 0;
    std::size_t from = 0;
    for (std::size_t i = 0; i <= list.size(); ++i) {
        if (i == list.size() || (list[i] == ',' && depth == 0)) {
            std::string_view item = list.substr(from, i - from);
            while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
            if (!item.empty()) items.emplace_back(item);
            from = i + 1;
        } else if (list[i] == '(' || list[i] == '{' || list[i] == '[') {
            ++depth;
        } else if (list[i] == ')' || list[i] == '}' || list[i] == ']') {
            --depth;
        }
    }
    return items;
}

// Where the parenthesis opened at `open` closes.
std::size_t Closing(std::string_view text, std::size_t open) {
    int depth = 0;
    for (std::size_t i = open; i < text.size(); ++i) {
        if (text[i] == '(') ++depth;
        if (text[i] == ')' && --depth == 0) return i;
    }
    return std::string_view::npos;
}

std::string Join(const std::vector<std::string>& items) {
    std::string out;
    for (const auto& item : items) out += (out.empty() ? "" : ", ") + item;
    return out;
}

// "(string, number) -> r" with its parameters named, "(model: string, scale: number) -> r"; an
// unnamed one keeps its type alone. False when there are more names than parameters.
bool NameList(std::string& text, std::size_t open, const std::vector<std::string>& names);

// A callback type with its arguments named: "function(number)" and ["kind"] give
// "function(kind: number)"; an untyped "function" takes the names alone.
bool NameCallback(std::string& type, const std::vector<std::string>& names) {
    if (type == "function") {
        type += "(" + Join(names) + ")";
        return true;
    }
    return type.rfind("function(", 0) == 0 && NameList(type, 8, names);
}

// One parameter named: "model" gives "model: string"; "onDone(ok, text)" names its callback's
// arguments as well.
bool NameParameter(std::string& type, const std::string& name) {
    const std::size_t open = name.find('(');
    bool fits = true;
    if (open != std::string::npos) {
        fits = NameCallback(type, TopLevelItems(std::string_view(name).substr(open + 1, name.size() - open - 2)));
    }
    if (type != "...") type = name.substr(0, open) + ": " + type;
    return fits;
}

bool NameList(std::string& text, std::size_t open, const std::vector<std::string>& names) {
    const std::size_t close = Closing(text, open);
    if (close == std::string::npos) return false;
    std::vector<std::string> params = TopLevelItems(std::string_view(text).substr(open + 1, close - open - 1));
    bool fits = names.size() <= params.size();
    for (std::size_t i = 0; i < names.size() && i < params.size(); ++i) fits = NameParameter(params[i], names[i]) && fits;
    text = text.substr(0, open + 1) + Join(params) + text.substr(close);
    return fits;
}

// The member lines of a function: its description (one line a signature), its arguments named
// where its registration names them, or "(?)" for an entry point that filed none.
std::string FunctionLines(lua_CFunction fn, const std::string& table, const std::string& name, const std::string& owner) {
    const auto d = lua::DescriptionOf(fn);
    if (!d) return "- `" + name + "(?)`\n";
    const std::string call = d->calling == lua::Calling::Instance ? "obj:" + name : table.empty() ? name : table + "." + name;
    const std::vector<std::string> names = lua::ArgumentNamesOf(owner.empty() ? name : owner + "." + name);
    if (names.empty()) return EachLine(d->text, "- `" + call, "`");
    // One list names every signature (the longest's names; a shorter one takes as many as it has),
    // or lists separated by ";" name the signatures one by one, in their order.
    std::vector<std::vector<std::string>> perLine(1);
    for (const std::string& n : names) {
        if (n == ";") perLine.emplace_back();
        else perLine.back().push_back(n);
    }
    std::istringstream lines(d->text);
    std::string out, line;
    std::size_t at = 0;
    bool fitsLongest = false, fitsEach = true;
    for (; std::getline(lines, line); ++at) {
        const std::size_t count = TopLevelItems(line.substr(1, Closing(line, 0) - 1)).size();
        const std::vector<std::string>& own = perLine[perLine.size() == 1 ? 0 : std::min(at, perLine.size() - 1)];
        const bool fits = NameList(line, 0, {own.begin(), own.begin() + std::min(own.size(), count)});
        if (fits && count >= own.size()) fitsLongest = true;
        else if (perLine.size() > 1) fitsEach = false;
        out += "- `" + call + line + "`\n";
    }
    if (!fitsLongest || !fitsEach || (perLine.size() > 1 && perLine.size() != at)) g_misnamed += owner + "." + name + "\n";
    return out;
}

std::string VariableLines(lua_CFunction getter, lua_CFunction setter, const std::string& table, const std::string& name,
                          const std::string& owner) {
    const auto d = lua::DescriptionOf(getter != nullptr ? getter : setter);
    const std::string access = std::string(getter ? "r" : "") + (setter ? "w" : "");
    if (!d) return "- `" + name + ": ?` (" + access + ")\n";
    const std::string at = d->calling == lua::Calling::Instance ? "obj." + name : table + "." + name;
    std::string type = d->text;
    const std::vector<std::string> names = lua::ArgumentNamesOf(owner + "." + name);
    if (!names.empty() && !NameCallback(type, names)) g_misnamed += owner + "." + name + "\n";
    return "- `" + at + ": " + type + "` (" + access + ")\n";
}

bool HasRaw(lua_State* L, int at, const char* key) {
    lua_pushstring(L, key);
    lua_rawget(L, at);
    const bool has = !lua_isnil(L, -1);
    lua_pop(L, 1);
    return has;
}

// Pushes the value at a dotted path from the globals, or nil.
void PushPath(lua_State* L, const std::string& path) {
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    std::istringstream parts(path);
    std::string part;
    while (std::getline(parts, part, '.')) {
        if (!lua_istable(L, -1)) {
            lua_pop(L, 1);
            lua_pushnil(L);
            return;
        }
        lua_pushlstring(L, part.data(), part.size());
        lua_rawget(L, -2);
        lua_remove(L, -2);
    }
}

// The table at the top: its own members (not its base's) and how the scripts see it.
BoundTable Read(lua_State* L, const std::string& shortName) {
    BoundTable t;
    const int at = lua_gettop(L);
    const bool isEnum = HasRaw(L, at, ".names");
    t.kind = isEnum ? "enumeration" : !HasRaw(L, at, ".name") ? "module" : HasRaw(L, at, "__tostring") ? "class" : "static library";
    lua_pushliteral(L, ".base");
    lua_rawget(L, at);
    if (lua_istable(L, -1)) {
        lua_getfield(L, -1, ".name");
        if (lua_isstring(L, -1)) t.base = lua_tostring(L, -1);
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    // Members are filed under the table's own full name.
    lua_pushliteral(L, ".name");
    lua_rawget(L, at);
    const std::string owner = lua_isstring(L, -1) ? lua_tostring(L, -1) : "";
    lua_pop(L, 1);
    t.description = lua::TableDescriptionOf(owner);
    lua_pushnil(L);
    while (lua_next(L, at) != 0) {
        if (lua_type(L, -2) == LUA_TSTRING) {
            const std::string name = lua_tostring(L, -2);
            if (name[0] != '.' && name.rfind("__", 0) != 0) {
                if (lua_iscfunction(L, -1)) t.lines[name] = FunctionLines(lua_tocfunction(L, -1), shortName, name, owner);
                else if (lua_type(L, -1) == LUA_TNUMBER) t.lines[name] = "- `" + name + " = " + NumberText(L, -1) + "`\n";
                else if (lua_isboolean(L, -1))
                    t.lines[name] = "- `" + name + " = " + (lua_toboolean(L, -1) ? "true" : "false") + "`\n";
            }
        }
        lua_pop(L, 1);
    }
    // Variables: a getter in ".get", a setter in ".set"; an enumeration's values are getters too.
    std::map<std::string, std::pair<lua_CFunction, lua_CFunction>> vars;
    const char* slots[2] = {".get", ".set"};
    for (int i = 0; i < 2; ++i) {
        lua_pushstring(L, slots[i]);
        lua_rawget(L, at);
        if (lua_istable(L, -1)) {
            lua_pushnil(L);
            while (lua_next(L, -2) != 0) {
                if (lua_type(L, -2) == LUA_TSTRING && lua_iscfunction(L, -1)) {
                    auto& pair = vars[lua_tostring(L, -2)];
                    (i == 0 ? pair.first : pair.second) = lua_tocfunction(L, -1);
                }
                lua_pop(L, 1);
            }
        }
        lua_pop(L, 1);
    }
    for (const auto& [name, fns] : vars) {
        if (isEnum && fns.first != nullptr) {
            lua_getfield(L, at, "ToInt");
            lua_getfield(L, at, name.c_str());
            const bool ok = lua_pcall(L, 1, 1, 0) == 0 && lua_isnumber(L, -1);
            t.lines[name] = "- `" + name + " = " + (ok ? NumberText(L, -1) : std::string("?")) + "`\n";
            lua_pop(L, 1);
        } else {
            t.lines[name] = VariableLines(fns.first, fns.second, shortName, name, owner);
        }
    }
    return t;
}

std::string PathOf(const lua::Registration& line) {
    const std::string module = line.module;
    return module.empty() ? std::string(line.name) : module + "." + line.name;
}

class ScriptReferenceTest : public bindingstest::BoundLuaHostTest {
protected:
    std::string Generate() {
        lua_State* L = lua->state()->L();
        g_misnamed.clear();
        std::string out = kHeader;
        std::string constructors;
        for (const lua::Registration& line : LuaBinder::Registrations()) {
            const std::string path = PathOf(line);
            PushPath(L, path);
            if (line.kind == lua::Registration::Kind::Constructor) {
                constructors += FunctionLines(lua_iscfunction(L, -1) ? lua_tocfunction(L, -1) : nullptr, line.module, line.name,
                                              line.module);
                lua_pop(L, 1);
                continue;
            }
            if (!lua_istable(L, -1)) {
                lua_pop(L, 1);
                out += "\n## `" + path + "`\n\nNot bound.\n";
                continue;
            }
            const BoundTable t = Read(L, line.name);
            lua_pop(L, 1);
            out += "\n## `" + path + "`\n\n" + t.kind + (t.base.empty() ? "" : ", base `" + t.base + "`") + "\n\n";
            if (!t.description.empty()) out += t.description + "\n\n";
            for (const auto& [name, text] : t.lines) out += text;
        }
        out += "\n## Delegate constructors\n\nEach makes a callback from a function and, when given, the table passed to it first.\n\n" +
               constructors;
        out += "\n## Other globals\n\nWhat the script host puts in the state besides the tables above.\n\n";
        for (const HostGlobal& g : kHostGlobals) {
            // A line that opens with the global's own call needs no name before it.
            const std::string text = g.text;
            out += (text.rfind("`" + std::string(g.name), 0) == 0 ? "- " : "- `" + std::string(g.name) + "`: ") + text + "\n";
        }
        out += "\nLua's own, as the language (5.1, with the `bit` and `jit` libraries) gives them:";
        for (const char* name : kLuaGlobals) out += std::string(" `") + name + "`";
        out += "; in `coroutine`:";
        for (const char* name : kLuaCoroutine) out += std::string(" `") + name + "`";
        return out + ".\n\nModules by `require` (not globals): `cjson` and `cjson.safe` (`encode(value) -> string`, "
                     "`decode(text) -> value`), `struct`, `int64`, `socket.core`, `mime.core`, `protobuf.c` (the `pb` "
                     "table), and the game's own scripts by path (`require 'Quest/Cards'`).\n";
    }
};

TEST_F(ScriptReferenceTest, TheCheckedInReferenceIsWhatTheRegistryGives) {
    const std::string generated = Generate();
    if (const char* write = std::getenv("ORBIT_WRITE_REFERENCE"); write != nullptr && std::string(write) == "1") {
        base::WriteAllText(kReference, generated);
    }
    if (base::TryReadAllText(kReference).value_or("") != generated) {
        const fs::path fresh = fs::temp_directory_path() / "script-reference.md";
        base::WriteAllText(fresh, generated);
        FAIL() << kReference << " differs from what the binding registry gives (the registry's is in " << fresh
               << "); run this test with ORBIT_WRITE_REFERENCE=1 to rewrite it, and check the change in";
    }
}

// Every entry point, generated or hand-written, files its description: a member without one would
// read as "(?)", which a game team cannot write a call from.
TEST_F(ScriptReferenceTest, EveryMemberIsDescribed) {
    std::istringstream lines(Generate());
    std::string line, undescribed;
    while (std::getline(lines, line)) {
        if (line.find("(?)`") != std::string::npos || line.find(": ?`") != std::string::npos ||
            line.find(" = ?`") != std::string::npos) {
            undescribed += line + "\n";
        }
    }
    EXPECT_EQ(undescribed, "");
}

// A registration names no more arguments than its member takes (nor a callback's where the
// member takes none), so a name never lands beside the wrong value.
TEST_F(ScriptReferenceTest, ArgumentNamesFitTheirMembers) {
    Generate();
    EXPECT_EQ(g_misnamed, "");
}

// Every input component and list a script wires touches to says what it does with them.
TEST_F(ScriptReferenceTest, InputComponentsSayWhatTheyDoWithATouch) {
    std::string silent;
    for (const char* table :
         {"UIDragCtrl", "uTools.MyDragObject", "DragHandCard", "DropHandCard", "ClickHandCard", "LongPressEventTrigger",
          "PointerTrigger", "Joyna.SimpleJoystick", "Joyna.CustomJoystick", "GestureForLua", "UIWarpContent",
          "UIGroupWarpContent", "UIRingWrapContent", "UIDiffSizeWarpContent", "ReScrollRect", "PageScrollTool",
          "ScrollViewLayout", "EnhancedScrollView", "EnhancedScrollView2D", "UIIsleCtrl"}) {
        if (lua::TableDescriptionOf(table).empty()) silent += std::string(table) + " ";
    }
    EXPECT_EQ(silent, "");
    const std::string reference = Generate();
    const std::size_t drag = reference.find("\n## `uTools.MyDragObject`\n\nclass, base `OrbitEngine.Behaviour`\n\nA drag");
    EXPECT_NE(drag, std::string::npos) << "the description stands under the table's kind";
}

// A class a description names by its dotted name is a table of the state: a hand-written
// description that misspells one, or keeps a class's old name, fails here.
TEST_F(ScriptReferenceTest, DescriptionsNameBoundClasses) {
    lua_State* L = lua->state()->L();
    std::istringstream lines(Generate());
    std::string line, unbound;
    while (std::getline(lines, line)) {
        if (line.rfind("- `", 0) != 0) continue;
        const std::string member = line.substr(3, line.find('`', 3) - 3);
        const std::size_t types = std::min(member.find('('), member.find(": "));
        if (types == std::string::npos) continue;  // a constant or an enumeration's value
        const std::string text = member.substr(types);
        for (std::size_t at = 0; at < text.size();) {
            const auto isName = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.'; };
            if (!isName(text[at])) {
                ++at;
                continue;
            }
            std::size_t end = at;
            while (end < text.size() && isName(text[end])) ++end;
            const std::string word = text.substr(at, end - at);
            at = end;
            if (!std::isalpha(static_cast<unsigned char>(word[0])) || word.find('.') == std::string::npos) continue;
            if (word == "GameBase.Timer") continue;  // a handle the scripts get with no table of its own
            PushPath(L, word);
            if (!lua_istable(L, -1)) unbound += word + " in " + line + "\n";
            lua_pop(L, 1);
        }
    }
    EXPECT_EQ(unbound, "");
}

// Every global the state holds after start-up, and every member of `coroutine`, is a bound table
// (described above) or listed among the other globals; a global the host adds without a line here
// fails, and so does a line for a global that is gone.
TEST_F(ScriptReferenceTest, EveryGlobalOfTheStateIsDescribed) {
    lua_State* L = lua->state()->L();
    std::set<std::string> described(std::begin(kLuaGlobals), std::end(kLuaGlobals));
    for (const char* name : kLuaCoroutine) described.insert(std::string("coroutine.") + name);
    for (const HostGlobal& g : kHostGlobals) described.insert(g.name);
    for (const lua::Registration& line : LuaBinder::Registrations()) {
        const std::string path = PathOf(line);
        described.insert(path.substr(0, path.find('.')));
    }
    described.insert("Main");  // the test's own start-up script's
    const auto namesIn = [&](const char* table, const std::string& prefix) {
        std::set<std::string> names;
        lua_getglobal(L, table);
        lua_pushnil(L);
        while (lua_next(L, -2) != 0) {
            if (lua_type(L, -2) == LUA_TSTRING) names.insert(prefix + lua_tostring(L, -2));
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
        return names;
    };
    std::set<std::string> held = namesIn("_G", "");
    for (const auto& name : namesIn("coroutine", "coroutine.")) held.insert(name);
    std::string unlisted, gone;
    for (const auto& name : held) {
        if (!described.count(name)) unlisted += name + " ";
    }
    for (const HostGlobal& g : kHostGlobals) {
        if (g.always && !held.count(g.name)) gone += std::string(g.name) + " ";
    }
    EXPECT_EQ(unlisted, "") << "globals with no line in the reference";
    EXPECT_EQ(gone, "") << "lines for globals the state does not hold";
}

// The descriptions come from the wrappers' C++ types: an instance method with two signatures, a
// script hook variable, a delegate constructor with its callback's arguments, an enumeration's
// conversion.
TEST_F(ScriptReferenceTest, MembersAreDescribedByTheirTypes) {
    const std::string reference = Generate();
    for (const char* expected : {
             "- `obj:StartTimer(number)`\n- `obj:StartTimer(number, number)`\n",
             "- `obj.OnTimerFinished: function` (rw)\n",
             "- `System.Action_int(function(number) [, self table]) -> Action_int`\n",
             "- `FloatType.IntToEnum(number) -> FloatType`\n",
             // Arguments named at registration: a member's own, a callback's, an overload's.
             "- `obj:CreateOwnPlayer(model: string, scale: number, id: number, nickname: string, pos: Vector3, "
             "recreate: boolean, needShadow: boolean, headOffset: number)`\n",
             "- `LuaHelper.PayItem(order: string, callback: function(result))`\n",
             "- `obj:SetClickObjCallbackLuaFunc(self: table, click: function(self, clickKind, hitPoint, obj, clickId), "
             "clickEnd: function(self), ",
             "- `obj:GetSceneObjPos(sceneObj: number) -> boolean, Vector3`\n",
             "- `GameTownSceneControl.RandomPoint(centre: Vector3) -> boolean, Vector3`\n"
             "- `GameTownSceneControl.RandomPoint(centre: Vector3, radius: number) -> boolean, Vector3`\n",
             "- `obj.DragUpFunc: function(currPos: Vector3)` (rw)\n",
             "- `obj:OnBeginDrag(eventData: object)`\n",
             // An overload whose signatures differ in meaning, each named on its own.
             "- `obj:MoveTo(pos: Vector3, rot: Quaternion)`\n- `obj:MoveTo(target: OrbitEngine.Transform)`\n",
         }) {
        EXPECT_NE(reference.find(expected), std::string::npos) << expected;
    }
}

}  // namespace
