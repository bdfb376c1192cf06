/*
 * Drives the registered engine bindings from Lua chunks and checks what comes back, as text or
 * through the engine's own C++ state. Most checks go through Run, which turns a chunk's results
 * into one string, while the error checks match part of the message that ErrorOf returns. Globals
 * set by one DoString call stay visible to later chunks of the same test, so the statements of a
 * test depend on their order. Where text is not enough, a test reads a value off the Lua stack as
 * a C++ type or finds the engine object and calls it directly.
 */
#include "lua/engine/EngineModule.h"

#include "engine/app/Screen.h"
#include "engine/core/LogCapture.h"
#include "engine/core/testing/TestSupport.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/InputField.h"
#include "lua/LuaDelegate.h"
#include "lua/testing/TestSupport.h"

namespace {

using lua::LuaState;
using lua::testing::ErrorOf;
using lua::testing::Eval;
using ::testing::HasSubstr;

// GoogleTest builds a new fixture object for each test, so each test has its own Lua state and
// globals such as go or clicks do not carry over.
class EngineModuleTest : public engine::EngineTest {
protected:
    void SetUp() override {
        // Only the stderr output is switched off: LogCapture still receives the messages, which
        // the static library test relies on.
        engine::Debug::SetStderrEnabled(false);
        // The base types must be in the state before any registry line runs, so this call comes
        // before BindEngineModule.
        lua::RegisterBaseTypes(state);
        lua::BindEngineModule(state);
        lua::DelegateFactory::Init(state);
    }
    // Every result of the chunk, as text, joined by commas.
    std::string Run(const std::string& chunk) {
        // The chunk becomes the body of f, so it may declare locals and return several values.
        // join counts with select('#', ...) instead of a table length, so nil results keep their
        // place: "return true, nil" gives "true,nil". The extra parentheses cut select(i, ...)
        // down to its first value, and a chunk that returns nothing gives an empty string.
        return Eval(state, "local function f() " + chunk +
                               " end local function join(...) local out = {} for i = 1, select('#', ...) do "
                               "out[i] = tostring((select(i, ...))) end return table.concat(out, ',') end "
                               "return join(f())");
    }
    LuaState state;
};

TEST_F(EngineModuleTest, ScriptDrivesObjectsComponentsAndTransforms) {
    // E is local to this chunk and gone after it; go, box and child are globals because the checks
    // below use them.
    state.DoString(R"(
        local E = OrbitEngine
        go = E.GameObject.New("crate")
        box = go:AddComponent(E.BoxCollider)
        box.size = {x = 2, y = 2, z = 2}
        go.transform.position = {x = 0, y = 0, z = 10}
        child = E.GameObject.New("lid")
        child.transform:SetParent(go.transform, false)
        child.transform.localPosition = {x = 0, y = 1, z = 0}
    )");
    // The same component is found by class table, by typeof and by name, as the same userdata.
    EXPECT_EQ(Run("return rawequal(go:GetComponent(OrbitEngine.BoxCollider), box)"), "true");
    // Asking for the base type Collider finds the derived BoxCollider. rawequal bypasses the __eq
    // metamethod, so these checks prove one shared userdata and not merely two that compare equal.
    EXPECT_EQ(Run("return rawequal(go:GetComponent(typeof(OrbitEngine.Collider)), box)"), "true");
    EXPECT_EQ(Run("return rawequal(go:GetComponent('BoxCollider'), box)"), "true");
    EXPECT_EQ(Run("return rawequal(box.gameObject, go) and rawequal(box.transform, go.transform)"), "true");
    EXPECT_EQ(Run("return go:GetComponent(OrbitEngine.SphereCollider) == nil"), "true");
    EXPECT_EQ(Run("return rawequal(box:GetComponent(OrbitEngine.Transform), go.transform)"), "true");
    // The search includes the object it starts from: the crate's own transform plus the lid's
    // makes 2.
    EXPECT_EQ(Run("return #go:GetComponentsInChildren(OrbitEngine.Transform)"), "2");
    EXPECT_EQ(Run("return typeof(OrbitEngine.BoxCollider).Name"), "BoxCollider");
    EXPECT_EQ(Run("return typeof(OrbitEngine.BoxCollider).FullName"), "OrbitEngine.BoxCollider");
    // World pose follows the parent; Translate with a Space enumeration value.
    EXPECT_EQ(Run("local p = child.transform.position return p.x .. ',' .. p.y .. ',' .. p.z"), "0,1,10");
    state.DoString("go.transform:Translate({x = 1, y = 0, z = 0}, OrbitEngine.Space.World)");
    // Only the parent moved. The lid keeps its local position, so its world x goes from 0 to 1
    // with the crate.
    EXPECT_EQ(Run("return child.transform.position.x"), "1");
    EXPECT_EQ(Run("return child.transform.parent == go.transform, go.transform.childCount"), "true,1");
    // A component is added through the class table only when the type can stand alone.
    EXPECT_THAT(ErrorOf(state, "go:AddComponent(OrbitEngine.Collider)"), HasSubstr("cannot be added on its own"));
    // A number is neither a class table, a typeof result nor a type name, so it is refused while
    // the argument is read.
    EXPECT_THAT(ErrorOf(state, "go:AddComponent(42)"), HasSubstr("Type expected, got number"));
    // New has two overloads, one without arguments and one with a name, so two numbers fit
    // neither.
    EXPECT_THAT(ErrorOf(state, "OrbitEngine.GameObject.New(1, 2)"),
                HasSubstr("invalid arguments to ctor method: OrbitEngine.GameObject.New"));
}

TEST_F(EngineModuleTest, DestroyedObjectsReadAsNil) {
    state.DoString(R"(
        go = OrbitEngine.GameObject.New("temp")
        t = go.transform
        OrbitEngine.Object.DestroyImmediate(go)
    )");
    // The userdata outlive the engine objects they refer to. Destroying the object takes its
    // transform along, so both variables read as null although neither was cleared in Lua.
    EXPECT_EQ(Run("return IsNull(go), IsNull(t)"), "true,true");
    EXPECT_EQ(Run("return go == t"), "true");  // both destroyed: equal, like none
    // Fields and methods of a destroyed object fail with the message Lua users know from indexing
    // nil, extended by the member's name.
    EXPECT_THAT(ErrorOf(state, "return go.name"), HasSubstr("attempt to index name on a nil value"));
    EXPECT_THAT(ErrorOf(state, "return t:GetChild(0)"), HasSubstr("attempt to index GetChild on a nil value"));
    EXPECT_EQ(Run("return OrbitEngine.GameObject.Find('temp') == nil"), "true");
}

TEST_F(EngineModuleTest, StaticLibrariesReadEngineState) {
    engine::Screen::SetResolution(800, 600, false);
    // One step must run before the reads below, since frameCount has to be above zero. 0.25 is
    // exact in binary, so deltaTime prints without rounding noise.
    engine::Runtime::Instance().Step(0.25f);
    EXPECT_EQ(Run("return OrbitEngine.Screen.width .. 'x' .. OrbitEngine.Screen.height"), "800x600");
    EXPECT_EQ(Run("return OrbitEngine.Time.deltaTime, OrbitEngine.Time.frameCount > 0"), "0.25,true");
    state.DoString("OrbitEngine.Time.timeScale = 0.5");
    EXPECT_EQ(engine::Time::timeScale(), 0.5f);
    EXPECT_EQ(Run("return OrbitEngine.Application.platform == OrbitEngine.RuntimePlatform.Android"), "true");
    // An enumeration value turns into its name as text, whereas NeverSleep below is a plain
    // number.
    EXPECT_EQ(Run("return tostring(OrbitEngine.Application.internetReachability)"), "ReachableViaLocalAreaNetwork");
    EXPECT_EQ(Run("return OrbitEngine.SleepTimeout.NeverSleep"), "-1");
    EXPECT_THAT(ErrorOf(state, "OrbitEngine.Screen.width = 3"), HasSubstr("read-only"));
    // Any value logs as its text.
    engine::LogCapture log;
    // The capture has to exist before this chunk runs. The three calls use three severities, so
    // each list below holds exactly one message.
    state.DoString("OrbitEngine.Debug.LogWarning(false) OrbitEngine.Debug.Log(nil) OrbitEngine.Debug.LogError(12)");
    EXPECT_EQ(log.Messages(engine::LogType::Warning), std::vector<std::string>{"false"});
    EXPECT_EQ(log.Messages(engine::LogType::Log), std::vector<std::string>{"nil"});
    EXPECT_EQ(log.Messages(engine::LogType::Error), std::vector<std::string>{"12"});
}

TEST_F(EngineModuleTest, RaycastsAndCameraProjection) {
    state.DoString(R"(
        local E = OrbitEngine
        target = E.GameObject.New("target")
        target:AddComponent(E.BoxCollider)
        target.transform.position = {x = 0, y = 0, z = 5}
        camGo = E.GameObject.New("cam")
        cam = camGo:AddComponent(E.Camera)
        cam.aspect = 1
    )");
    // The box is centred at z = 5 and reaches half a unit towards the origin, so the ray meets it
    // at 5 - 0.5 = 4.5. Lua receives the success flag and the hit as two results.
    EXPECT_EQ(Run("local ok, hit = OrbitEngine.Physics.Raycast({x = 0, y = 0, z = 0}, {x = 0, y = 0, z = 1}) "
                  "return ok, hit.distance, hit.point.z, rawequal(hit.collider.gameObject, target)"),
              "true,4.5,4.5,true");
    // The same ray given as a single table with origin and direction, followed by a number,
    // selects another overload and meets the same face.
    EXPECT_EQ(Run("local ok, hit = OrbitEngine.Physics.Raycast({origin = {x = 0, y = 0, z = 0}, "
                  "direction = {x = 0, y = 0, z = 1}}, 100) return hit.distance"),
              "4.5");
    // At x = 5 the ray runs parallel to the z axis and passes beside the box. A miss returns false
    // and a nil hit, and both need tostring because Lua cannot concatenate them directly.
    EXPECT_EQ(Run("local ok, hit = OrbitEngine.Physics.Raycast({x = 5, y = 0, z = 0}, {x = 0, y = 0, z = 1}) "
                  "return tostring(ok) .. tostring(hit)"),
              "falsenil");
    // A point straight ahead projects to the viewport centre, and the centre ray hits the box.
    EXPECT_EQ(Run("local v = cam:WorldToViewportPoint({x = 0, y = 0, z = 5}) return v.x .. ',' .. v.y .. ',' .. v.z"),
              "0.5,0.5,5");
    // The ray goes from one wrapper to the other unchanged, which checks that what
    // ViewportPointToRay pushes is a form that Raycast accepts.
    EXPECT_EQ(
        Run("local ray = cam:ViewportPointToRay({x = 0.5, y = 0.5, z = 0}) "
            "local ok, hit = OrbitEngine.Physics.Raycast(ray) return ok, rawequal(hit.transform, target.transform)"),
        "true,true");
    EXPECT_THAT(ErrorOf(state, "OrbitEngine.Physics.Raycast()"),
                HasSubstr("no overload for method takes '0' arguments"));
}

TEST_F(EngineModuleTest, EnumerationObjectsAndIntToEnum) {
    EXPECT_EQ(Run("return tostring(OrbitEngine.Space.Self), OrbitEngine.Space.Self:ToInt()"), "Self,1");
    // A number with a named value yields the very object stored in the enumeration table, not a
    // copy, hence rawequal.
    EXPECT_EQ(Run("return rawequal(OrbitEngine.ForceMode.IntToEnum(5), OrbitEngine.ForceMode.Acceleration)"), "true");
    // The fraction is cut off, not rounded: 27.9 becomes 27, where rounding would give 28.
    EXPECT_EQ(Run("return OrbitEngine.KeyCode.IntToEnum(27.9) == OrbitEngine.KeyCode.Escape"), "true");
    // A number without a named value is still accepted, and the resulting object keeps it.
    EXPECT_EQ(Run("return OrbitEngine.KeyCode.IntToEnum(-3):ToInt()"), "-3");
    EXPECT_EQ(Run("return OrbitEngine.LogType.Exception:ToInt()"), "4");
    // Values of two different enumerations do not compare equal.
    EXPECT_EQ(Run("return OrbitEngine.Space.World == OrbitEngine.LogType.Error"), "false");
    state.DoString("go = OrbitEngine.GameObject.New('e')");
    // A plain number does not stand in for an enumeration argument: Translate needs a Space
    // object, so 0 matches no overload.
    EXPECT_THAT(ErrorOf(state, "go.transform:Translate({x = 1, y = 0, z = 0}, 0)"),
                HasSubstr("invalid arguments to method: OrbitEngine.Transform.Translate"));
    EXPECT_THAT(ErrorOf(state, "OrbitEngine.Space.World = 3"), HasSubstr("read-only"));
}

TEST_F(EngineModuleTest, GenericDelegateConstructors) {
    // rec notes its first two arguments for each call. It writes 'self' when the first is the self
    // table, which shows whether a delegate passed its bound table ahead of the real arguments.
    state.DoString(R"(
        seen = {}
        self = {}
        function rec(a, b) seen[#seen + 1] = (a == self and 'self' or tostring(a)) .. ',' .. tostring(b) end
    )");
    using ActionInt = lua::Delegate<void(int)>;
    // Evaluates a Lua expression through the global tmp and reads the result as a C++ delegate.
    // The stack slot is popped before the delegate is returned, so the delegate must not depend on
    // that slot.
    auto get = [&](const std::string& expr) {
        lua_State* L = state.L();
        state.DoString("tmp = " + expr);
        lua_getglobal(L, "tmp");
        auto d = lua::Stack<ActionInt>::Read(L, -1);
        lua_pop(L, 1);
        return d;
    };
    get("System.Action_int(rec)")(7);
    get("System.Action_int(rec, self)")(8);
    get("System.Action_int(nil)")(9);  // no-op
    // The first call passes 7 alone and leaves b nil, giving "7,nil"; the second puts the bound
    // table first, giving "self,8". The delegate made from nil records nothing, so the count stays
    // at 2.
    EXPECT_EQ(Run("return #seen .. ':' .. seen[1] .. ':' .. seen[2]"), "2:7,nil:self,8");
    // Equality looks at what a delegate calls, not at the wrapper: two separate ones over the same
    // function are equal, but a bound table makes a difference, as checked further down.
    EXPECT_EQ(Run("return System.Action_int(rec) == System.Action_int(rec)"), "true");
    // Made from nil: the shared no-op, whose result is the type's default.
    lua_State* L = state.L();
    // Both are left in globals so that they can be pushed together below: f ends up at index -2
    // and p at -1.
    state.DoString("f = System.Func_int_int(nil) p = System.Predicate_string(nil)");
    lua_getglobal(L, "f");
    lua_getglobal(L, "p");
    EXPECT_EQ((lua::Stack<lua::Delegate<int(int)>>::Read(L, -2)(5)), 0);
    EXPECT_FALSE((lua::Stack<lua::Delegate<bool(std::string)>>::Read(L, -1)("x")));
    lua_pop(L, 2);
    EXPECT_EQ(Run("return System.Action_int(rec) == System.Action_int(rec, self)"), "false");
    EXPECT_THAT(ErrorOf(state, "System.Action_int(3)"), HasSubstr("function expected, got number"));
    // The optional second argument is the bound self and has to be a table.
    EXPECT_THAT(ErrorOf(state, "System.Action_OrbitEngine_GameObject(rec, 1)"),
                HasSubstr("table expected, got number"));
    // A missing argument is not the same as nil: nil makes the no-op delegate, while calling with
    // nothing is refused.
    EXPECT_THAT(ErrorOf(state, "System.Comparison_string()"), HasSubstr("function expected, got no value"));
    // Constructors of one signature make one delegate type, known by its generic name whichever
    // constructor was registered first.
    struct Named {
        // The Lua expression that names the constructor.
        const char* ctor;
        // The type name expected in front of the colon when the delegate is turned into text.
        const char* type;
    };
    // The first two entries share the signature of Action_int and the next two that of Action, so
    // each pair must report one name. LogCallback is expected to keep its own name.
    const Named named[] = {
        {"OrbitEngine.AudioClip.PCMSetPositionCallback", "Action_int"},
        {"System.Action_int", "Action_int"},
        {"OrbitEngine.Application.LowMemoryCallback", "Action"},
        {"OrbitEngine.Canvas.WillRenderCanvases", "Action"},
        {"OrbitEngine.Events.Action_bool", "Action_bool"},
        {"OrbitEngine.Application.LogCallback", "LogCallback"},
    };
    for (const auto& n : named) {
        // The pattern keeps the text up to the first colon, which leaves the type name. The
        // constructor is added to the failure output because all entries share this line.
        EXPECT_EQ(Run(std::string("return (tostring(") + n.ctor + "(rec)):match('^[^:]+'))"), n.type) << n.ctor;
    }
}

// Every variable of every addable component and of the static libraries reads on a fresh object,
// and writing back what it read is accepted: each accessor reads its object as the right class.
TEST_F(EngineModuleTest, EveryVariableRoundTrips) {
    // try climbs from an object's metatable through '.base' and visits the '.get' entries of each
    // level. seen makes a name count once, at the most derived level. Reads and writes run under
    // pcall, so one failure is noted and the walk goes on. The outer loop takes tables with a
    // '.base' as classes and skips those that AddComponent refuses, as it does for types that
    // cannot stand alone. The static libraries are walked the same way, without creating anything.
    state.DoString(R"(
        local fails = {}
        tried = 0
        local function try(name, inst)
            local seen, t = {}, getmetatable(inst)
            while t do
                local sets = rawget(t, '.set') or {}
                for k in pairs(rawget(t, '.get') or {}) do
                    if not seen[k] then
                        seen[k] = true
                        tried = tried + 1
                        local ok, v = pcall(function() return inst[k] end)
                        if not ok then fails[#fails + 1] = name .. '.' .. k .. ': ' .. tostring(v)
                        elseif rawget(sets, k) then
                            local ok2, e = pcall(function() inst[k] = v end)
                            if not ok2 then fails[#fails + 1] = name .. '.' .. k .. '=: ' .. tostring(e) end
                        end
                    end
                end
                t = rawget(t, '.base')
            end
        end
        for prefix, mod in pairs({[''] = OrbitEngine, ['UI.'] = OrbitEngine.UI, ['AI.'] = OrbitEngine.AI}) do
            for k, cls in pairs(mod) do
                if type(cls) == 'table' and rawget(cls, '.base') then
                    local ok, c = pcall(function() return OrbitEngine.GameObject.New(k):AddComponent(cls) end)
                    if ok and c then try(prefix .. k, c) end
                end
            end
        end
        for _, lib in ipairs({'Time', 'Application', 'Screen', 'Physics', 'QualitySettings'}) do
            try(lib, OrbitEngine[lib])
        end
        failures = table.concat(fails, '\n')
    )");
    // Each failure is one line with the class, the member and the error, so a mismatch here prints
    // the whole list.
    EXPECT_EQ(Run("return failures"), "");
    EXPECT_GT(std::stoi(Run("return tried")), 300);  // the walk reached the bound members
}

// Lua-visible layout: the documented counts of the engine module and where constructors live.
TEST_F(EngineModuleTest, ModuleLayout) {
    // kinds counts a table only when its '.name' is 'OrbitEngine.' plus its key. '.values' marks
    // an enumeration and is tested first, '.base' marks a class, and the rest are libraries. With
    // the binding layer's types, 45 classes plus AnimationCurve and DataAsset make 47, and 7
    // libraries plus LayerMask make 8.
    state.DoString(R"(
        function kinds(t)
            local classes, libs, enums = 0, 0, 0
            for k, v in pairs(t) do
                if type(v) == 'table' and k ~= 'Coroutine' and rawget(v, '.name') == 'OrbitEngine.' .. k then
                    if rawget(v, '.values') then enums = enums + 1
                    elseif rawget(v, '.base') then classes = classes + 1
                    else libs = libs + 1 end
                end
            end
            return classes .. '/' .. libs .. '/' .. enums
        end
    )");
    // Application, Camera, Canvas, AudioClip and RectTransform also hold delegate constructors.
    EXPECT_EQ(Run("return type(OrbitEngine.Application.LogCallback), type(OrbitEngine.Camera.CameraCallback)"),
              "function,function");
    // No camera exists in this test, so main reads as nil instead of raising an error.
    EXPECT_EQ(Run("return type(OrbitEngine.Camera.main), OrbitEngine.Camera.main"), "nil,nil");
    EXPECT_EQ(Run("return type(OrbitEngine.Events.Action_OrbitEngine_SceneManagement_Scene)"), "function");
    EXPECT_EQ(Run("return type(OrbitEngine.UI.InputField.OnValidateInput)"), "function");
    EXPECT_EQ(Run("return type(OrbitEngine.SceneManagement.SceneManager.GetActiveScene().name)"), "string");
    EXPECT_EQ(Run("return type(System.DateTime.Now.Year), type(System.Action_TweenLib_TweenChain)"), "number,function");
    // 2024 is a leap year: 31 + 29 makes day 60, and one day later is March. The ticks are 738944
    // days of 864000000000 units of 100 ns. That is above 2^53, so the value must cross with all
    // its digits.
    EXPECT_EQ(Run("local d = System.DateTime.New(2024, 2, 29) return d.DayOfYear, d:AddDays(1).Month, d.Ticks"),
              "60,3,638447616000000000");
    // After sorting, the 2 added last comes first; indices start at 0, unlike in Lua tables.
    EXPECT_EQ(Run("local l = System.Collections.Generic.List_int.New() l:Add(4) l:Add(2) l:Sort() "
                  "return l.Count .. ':' .. l:get_Item(0)"),
              "2:2");
    EXPECT_THAT(ErrorOf(state, "System.Collections.Generic.List_string.New():get_Item(0)"), HasSubstr("out of range"));
    EXPECT_EQ(Run("return type(System.Object), type(System.Collections.IEnumerator), type(OrbitEngine.Coroutine)"),
              "table,table,table");
    // The engine module's 45 classes, 7 libraries and 12 enumerations, and the binding layer's own
    // AnimationCurve, DataAsset and LayerMask.
    EXPECT_EQ(Run("return kinds(OrbitEngine)"), "47/8/12");
    // The line from (0, 0) to (1, 2) has the value 1 halfway. Its two end keys and the added one
    // make a length of 3.
    EXPECT_EQ(Run("local c = OrbitEngine.AnimationCurve.Linear(0, 0, 1, 2) c:AddKey(2, 2) "
                  "return c:Evaluate(0.5), c.length"),
              "1,3");
    EXPECT_EQ(Run("return type(OrbitEngine.DataAsset)"), "table") << "the base of the system's data assets";
}


TEST_F(EngineModuleTest, UiListenersAddAndRemoveThroughEqualDelegates) {
    // onClick is added as a bare function but removed through a newly made System.Action. This
    // works only because delegates over the same function compare equal.
    state.DoString(R"(
        local go = OrbitEngine.GameObject.New('ok')
        button = go:AddComponent(OrbitEngine.UI.Button)
        clicks = 0
        function onClick() clicks = clicks + 1 end
        button.onClick:AddListener(onClick)
        button.onClick:AddListener(System.Action(function() clicks = clicks + 10 end))
        button.onClick:Invoke()
        button.onClick:RemoveListener(System.Action(onClick))
        button.onClick:Invoke()
    )");
    // The first Invoke adds 1 + 10; after the removal the second adds only 10, which gives 21 with
    // one listener left.
    EXPECT_EQ(Run("return clicks .. ':' .. button.onClick:GetListenerCount()"), "21:1");
    state.DoString(R"(
        field = OrbitEngine.GameObject.New('name'):AddComponent(OrbitEngine.UI.InputField)
        field.onValidateInput = OrbitEngine.UI.InputField.OnValidateInput(function(text, i, ch) return ch + 1 end)
    )");
    // The field is looked up from C++ so that the Lua validator is called the way the engine would
    // call it. The character reaches Lua as a number, so 'a' plus 1 comes back as 'b'.
    auto* field = engine::GameObject::Find("name")->GetComponent<engine::InputField>();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->onValidateInput()("", 0, u'a'), u'b');
    EXPECT_THAT(ErrorOf(state, "button.onClick:AddListener(5)"), HasSubstr("expected, got number"));
}

}  // namespace

namespace {

// Counts once for each time it is resumed, and never finishes by itself, so it runs until it is
// stopped. frames is held by reference and must outlive the routine.
engine::Routine CountFrames(int& frames) {
    for (;;) {
        co_await engine::NextFrame{};
        ++frames;
    }
}

// A routine a class handed over unstarted runs on the behaviour the script starts it on, once.
TEST_F(EngineModuleTest, ScriptsStartAHandedOverRoutineOnABehaviourOnce) {
    int frames = 0;
    // Any behaviour can host a routine; the camera is just one that can be added on its own.
    state.DoString("host = OrbitEngine.GameObject.New('host'):AddComponent(OrbitEngine.Camera)");
    lua_State* L = state.L();
    lua::Stack<std::shared_ptr<engine::PendingRoutine>>::Push(L, std::make_shared<engine::PendingRoutine>(CountFrames(frames)));
    lua_setglobal(L, "routine");
    EXPECT_EQ(Run("return tostring(routine):find('IEnumerator') ~= nil"), "true");
    state.DoString("co = host:StartCoroutine(routine)");
    // Starting does not count a frame; the count reaches 1 through this step.
    engine::Runtime::Instance().Step(1.0f / 60.0f);
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(Run("return co.running"), "true");
    // The script still holds the routine object, but its routine now belongs to the first start,
    // so a second one is refused.
    EXPECT_THAT(ErrorOf(state, "host:StartCoroutine(routine)"), HasSubstr("the routine has been started already"));
    EXPECT_THAT(ErrorOf(state, "host:StartCoroutine(1)"), HasSubstr("IEnumerator expected, got number"));
    state.DoString("host:StopCoroutine(co)");
    // This step would raise the count to 2 if the routine were still running.
    engine::Runtime::Instance().Step(1.0f / 60.0f);
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(Run("return co.running"), "false");
}

}  // namespace
