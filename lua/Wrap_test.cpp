#include "lua/Wrap.h"

#include "lua/testing/TestSupport.h"

namespace {

using lua::LuaState;
using lua::testing::ErrorOf;
using lua::testing::Eval;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// The worked example of lua/README.md: a class, its wrapper and its registration.
struct Node {
    std::string tag;
};

class Counter {
public:
    Counter() = default;
    explicit Counter(int start) : value(start) {}

    int Add(int a, int b) { return value += a + b; }
    std::string Target() const { return target; }
    void SetTarget(Node* node, int weight) { target = "node:" + (node ? node->tag : "nil") + ":" + std::to_string(weight); }
    void SetTarget(const std::string& name, int weight) { target = "name:" + name + ":" + std::to_string(weight); }
    void SetTarget(const std::string& name) { target = "name:" + name; }
    void Fail() { throw std::runtime_error("counter broke"); }
    std::string Echo(const std::string& s) { return "<" + s + ">"; }

    int value = 0;
    std::string target;
    Node child{"child"};
    static inline int limit = 10;
    static inline Node shared{"shared"};
};

struct CounterWrap {
    static void Register(LuaState& L) {
        lua::BeginClass<Counter, lua::RootObject>(L, "Counter");
        L.RegFunction("Add", lua::Method<&Counter::Add>::Call);
        L.RegFunction("SetTarget",
                      lua::Overloads<lua::Method<[](Counter& c, const std::string& s) { c.SetTarget(s); }>,
                                     lua::Method<static_cast<void (Counter::*)(Node*, int)>(&Counter::SetTarget)>,
                                     lua::Method<static_cast<void (Counter::*)(const std::string&, int)>(&Counter::SetTarget)>>::Call);
        L.RegFunction("Fail", lua::Method<&Counter::Fail>::Call);
        L.RegFunction("Echo", lua::Method<&Counter::Echo>::Call);
        L.RegFunction("New", lua::Constructors<lua::Ctor<Counter>, lua::Ctor<Counter, int>>::Call);
        L.RegFunction("Child", lua::Method<[](Counter& c) { return &c.child; }>::Call);
        L.RegFunction("Shared", lua::Static<[] { return &Counter::shared; }>::Call);
        L.RegVar("value", lua::Getter<&Counter::value>::Call, lua::Setter<&Counter::value>::Call);
        L.RegVar("Kid", lua::Getter<[](Counter& c) { return &c.child; }>::Call, nullptr);
        L.RegVar("Target", lua::Getter<&Counter::Target>::Call, nullptr);
        L.RegVar("Label", nullptr, lua::Setter<[](Counter& c, const std::string& s) { c.target = s; }>::Call);
        L.RegVar("limit", lua::Getter<[] { return Counter::limit; }>::Call,
                 lua::Setter<[](int v) { Counter::limit = v; }>::Call);
        L.EndClass();
    }
};

struct NodeWrap {
    static void Register(LuaState& L) {
        lua::BeginClass<Node, lua::RootObject>(L, "Node");
        L.RegFunction("New", lua::Constructors<lua::Ctor<Node>>::Call);
        L.RegVar("tag", lua::Getter<&Node::tag>::Call, lua::Setter<&Node::tag>::Call);
        L.EndClass();
    }
};

class WrapTest : public ::testing::Test {
protected:
    void SetUp() override {
        state.BeginModule(nullptr);
        CounterWrap::Register(state);
        NodeWrap::Register(state);
        state.EndModule();
        state.DoString("c = Counter.New(5) n = Node.New() n.tag = 'hero'");
    }
    LuaState state;
};

TEST_F(WrapTest, MethodsPropertiesAndStatics) {
    EXPECT_EQ(Eval(state, "return c:Add(2, 3)"), "10");
    EXPECT_EQ(Eval(state, "c.value = 1 return c.value"), "1");
    EXPECT_EQ(Eval(state, "return Counter.limit"), "10");
    // A static setter ignores argument 1 and takes the value from argument 2.
    EXPECT_EQ(Eval(state, "Counter.limit = 42 return Counter.limit"), "42");
    EXPECT_EQ(Counter::limit, 42);
    EXPECT_THAT(ErrorOf(state, "c.Target = 'x'"), HasSubstr("read-only"));
    EXPECT_THAT(ErrorOf(state, "c.nothing = 1"), HasSubstr("does not exist"));
    EXPECT_EQ(Eval(state, "return c.nothing"), "nil");
}

TEST_F(WrapTest, CountAndTypeErrorsCarryTheirTexts) {
    EXPECT_THAT(ErrorOf(state, "c:Add(1)"), HasSubstr("no overload for method takes '2' arguments"));
    EXPECT_THAT(ErrorOf(state, "c:Add(1, 2, 3)"), HasSubstr("no overload for method takes '4' arguments"));
    EXPECT_THAT(ErrorOf(state, "c:Add(1, 'x')"), HasSubstr("(number expected, got string)"));
    EXPECT_THAT(ErrorOf(state, "c:Add(1, true)"), HasSubstr("bad argument #2 to 'Add' (number expected, got boolean)"));
    EXPECT_THAT(ErrorOf(state, "c.value = 'many'"), HasSubstr("number expected, got string"));
    // An object of another class names both classes.
    EXPECT_THAT(ErrorOf(state, "Counter.Add(n, 1, 2)"), HasSubstr("Counter expected, got Node"));
}

TEST_F(WrapTest, TextParameters) {
    EXPECT_EQ(Eval(state, "return c:Echo(12)"), "<12>");
    EXPECT_EQ(Eval(state, "return c:Echo(nil)"), "<>");
    EXPECT_THAT(ErrorOf(state, "c:Echo({})"), HasSubstr("string expected, got table"));
}

TEST_F(WrapTest, OverloadsChooseByCountThenDifferingTypes) {
    struct Case {
        const char* call;
        const char* target;
    };
    const Case cases[] = {
        {"c:SetTarget('a')", "name:a"},
        {"c:SetTarget(n, 2)", "node:hero:2"},
        {"c:SetTarget('b', 3)", "name:b:3"},
        {"c:SetTarget(nil, 4)", "node:nil:4"},  // nil passes the object test, which comes first
    };
    for (const auto& tc : cases) {
        state.DoString(tc.call);
        EXPECT_EQ(Eval(state, "return c.Target"), tc.target) << tc.call;
    }
    std::string err = ErrorOf(state, "c:SetTarget({}, 1)");
    EXPECT_THAT(err, StartsWith("invalid arguments to method: Counter.SetTarget"));
    EXPECT_THAT(err, HasSubstr("stack traceback"));
    EXPECT_THAT(ErrorOf(state, "c:SetTarget(1, 2, 3, 4)"), StartsWith("invalid arguments to method: Counter.SetTarget"));
}

// Exact results and error texts of the call paths the wrappers take, so that a faster read of the
// object and of the arguments gives the same answers.
TEST_F(WrapTest, CallPathResultsTable) {
    struct Case {
        const char* chunk;
        const char* result;  // null: the chunk fails with `error`
        const char* error;
    };
    const std::vector<Case> cases = {
        {"return c:Add(2, 3)", "10", nullptr},
        {"return c:Add(2.7, -3.9)", "9", nullptr},
        {"return c:Add(1e300, 1)", nullptr, "bad argument #2 to '?' (number has no integer representation)"},
        {"return c:Add('2', 3)", nullptr, "bad argument #2 to '?' (number expected, got string)"},
        {"return c:Add(nil, 3)", nullptr, "bad argument #2 to '?' (number expected, got nil)"},
        {"return Counter.Add(nil, 1, 2)", nullptr, "attempt to index Add on a nil value"},
        {"return Counter.Add(n, 1, 2)", nullptr, "bad argument #1 to '?' (Counter expected, got Node)"},
        {"return Counter.Add({}, 1, 2)", nullptr, "bad argument #1 to '?' (Counter expected, got table)"},
        {"return Counter.Add(5, 1, 2)", nullptr, "bad argument #1 to '?' (Counter expected, got number)"},
        {"return Counter.Add(io.stdout, 1, 2)", nullptr, "bad argument #1 to '?' (Counter expected, got userdata)"},
        {"return c.value", "9", nullptr},
        {"c.value = 7.9 return c.value", "7", nullptr},
        {"c.value = '8'", nullptr, "bad argument #2 to '?' (number expected, got string)"},
        {"return Counter.value", nullptr,
         "[string \"local ok, e = pcall(function() return Counter...\"]:1: bad argument #1 to '__index' (Counter "
         "expected, got table)"},
        {"return n.tag", "hero", nullptr},
        {"n.tag = 12 return n.tag", "12", nullptr},
        {"return c.Target", "", nullptr},
        {"c.Target = 1", nullptr,
         "[string \"local ok, e = pcall(function() c.Target = 1 e...\"]:1: property 'Target' is read-only"},
        {"c.Label = 'x' return c.Target", "x", nullptr},
        {"return c.Label", nullptr,
         "[string \"local ok, e = pcall(function() return c.Label...\"]:1: property 'Label' is write-only"},
        {"c.missing = 1", nullptr,
         "[string \"local ok, e = pcall(function() c.missing = 1 ...\"]:1: field or property 'missing' does not exist"},
        {"Counter.extra = 3 return c.extra", "3", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chunk);
        if (c.result != nullptr) {
            EXPECT_EQ(Eval(state, c.chunk), c.result);
        } else {
            EXPECT_EQ(ErrorOf(state, c.chunk), c.error);
        }
    }
}

TEST_F(WrapTest, Constructors) {
    EXPECT_EQ(Eval(state, "return Counter.New().value"), "0");
    EXPECT_EQ(Eval(state, "return Counter.New(7).value"), "7");
    EXPECT_EQ(Eval(state, "return tostring(Counter.New())"), "Counter");
    EXPECT_THAT(ErrorOf(state, "Counter.New(1, 2)"), StartsWith("invalid arguments to ctor method: Counter.New"));
}

TEST_F(WrapTest, PushedObjectsKeepTheirIdentity) {
    Counter native;
    lua_State* L = state.L();
    lua::PushObject(L, &native);
    lua::PushObject(L, &native);
    EXPECT_TRUE(lua_rawequal(L, -1, -2));
    lua_setglobal(L, "a");
    lua_setglobal(L, "b");
    EXPECT_EQ(Eval(state, "local t = {} t[a] = 1 return t[b]"), "1");
    EXPECT_EQ(Eval(state, "a:Add(1, 1) return b.value"), "2");
    EXPECT_EQ(native.value, 2);
}

TEST_F(WrapTest, CallsInsideACoroutinePushOntoItsOwnStack) {
    // Each call makes a new box there: its class table must land on the coroutine's stack too.
    EXPECT_EQ(Eval(state, R"(
        local co = coroutine.wrap(function()
            local made = Counter.New(4)
            local child, shared = c:Child(), Counter.Shared()
            local kid = made.Kid
            coroutine.yield()
            return table.concat({made.value, child.tag, shared.tag, kid.tag, tostring(kid)}, ",")
        end)
        co()
        return co())"),
              "4,child,shared,child,Node");
    EXPECT_EQ(lua_gettop(state.L()), 0);
}

TEST(WholeNumbers, CrossAsNumbersUnlessADoubleWouldRoundThem) {
    LuaState state;
    lua_State* L = state.L();
    constexpr std::int64_t kExact = std::int64_t{1} << 53;
    const std::pair<std::int64_t, bool> signedCases[] = {
        {0, true}, {1, true}, {-7, true}, {kExact, true}, {-kExact, true}, {kExact + 1, false}, {-kExact - 1, false},
        {INT64_MIN, false}};
    for (const auto& [v, number] : signedCases) {
        lua::Stack<std::int64_t>::Push(L, v);
        EXPECT_EQ(lua_type(L, -1) == LUA_TNUMBER, number) << v;
        EXPECT_EQ(lua::Stack<std::int64_t>::Read(L, -1), v);
        lua_pop(L, 1);
    }
    for (const auto& [v, number] : {std::pair<std::uint64_t, bool>{1, true}, {UINT64_MAX, false}}) {
        lua::Stack<std::uint64_t>::Push(L, v);
        EXPECT_EQ(lua_type(L, -1) == LUA_TNUMBER, number) << v;
        EXPECT_EQ(lua::Stack<std::uint64_t>::Read(L, -1), v);
        lua_pop(L, 1);
    }
}

TEST_F(WrapTest, CppExceptionsBecomeLuaErrorsAndTheLastErrorRecord) {
    EXPECT_THAT(ErrorOf(state, "c:Fail()"), HasSubstr("counter broke"));
    try {
        state.DoString("c:Fail()");
        FAIL() << "no error";
    } catch (const lua::LuaException& e) {
        EXPECT_EQ(e.inner(), "counter broke");
        EXPECT_THAT(e.what(), HasSubstr("counter broke"));
        EXPECT_THAT(e.traceback(), StartsWith("stack traceback"));
    }
    // Each host call starts with a clean record.
    state.DoString("c:Add(0, 0)");
    EXPECT_EQ(state.LastError(), "");
    try {
        state.DoString("error('plain')");
    } catch (const lua::LuaException& e) {
        EXPECT_EQ(e.inner(), "");
    }
}

}  // namespace
