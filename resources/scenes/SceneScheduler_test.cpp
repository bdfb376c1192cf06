// The scheduler against the real engine scenes and a real Lua state: groups and loaders, and the
// transition in its step order.
#include "resources/scenes/SceneScheduler.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/CoreServices.h"
#include "core/testing/CoreStandIns.h"
#include "engine/assets/SceneLoading.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "lua/LuaState.h"
#include "resources/PanelManager.h"
#include "resources/ResourceHooks.h"
#include "resources/scenes/LoadingManager.h"
#include "resources/scenes/SceneSchedulerNative.h"
#include "resources/testing/TestSupport.h"

namespace {

using engine::GameObject;
using engine::LogCapture;
using engine::LogType;
using engine::SceneManager;

// A scene whose roots are named; "Root/Child" makes a root with one inactive child.
nlohmann::json SceneDoc(const std::string& name, const std::vector<std::string>& roots) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& r : roots) {
        nlohmann::json root = {{"name", r}};
        // Only the root named after its scene gets children: for S1 that is S1Root. Child starts
        // inactive, so a test can tell whether showing a scene touches more than the roots.
        if (r == name + "Root") root["children"] = {{{"name", "Child"}, {"active", false}, {"children", {{{"name", "Leaf"}}}}}};
        list.push_back(root);
    }
    return {{"name", name}, {"roots", list}};
}

std::vector<std::string> Names(const SceneGroup& g) {
    std::vector<std::string> out;
    for (const auto& l : g.Loaders()) out.push_back(l->SceneName);
    return out;
}

class SchedulerTest : public resources::testing::BundleFixture {
protected:
    void SetUp() override {
        BundleFixture::SetUp();
        std::vector<engine::BuildScene> scenes;
        for (const char* n : {"S1", "S2", "S3", "S4", "Pre"}) {
            // Two of the four roots carry the reserved names that the loader removes after a load,
            // so a loaded scene should keep its own root and Other.
            scenes.push_back({n, {}, SceneDoc(n, {std::string(n) + "Root", "UICanvas", "GameManager", "Other"})});
        }
        engine::SceneLoading::SetBuildScenes(scenes);
        // Set before the component is added, because Awake reads the level. The lambda looks at
        // the member each time, so a test can change it and add another component.
        ResourceHooks::memoryLevel = [this] { return level; };
        host = GameObject::Create("SceneScheduler")->AddComponent<SceneSchedulerNative>();
        // The check function takes its answers from a list, and an empty list means ready. The
        // explicit nil test matters: "a or true" would turn a scripted false into true. Each
        // function appends to calls, so one string shows both which functions ran and in what
        // order.
        lua.DoString("calls = {}\n"
                     "function loaded() calls[#calls + 1] = 'loaded' end\n"
                     "function finish() calls[#calls + 1] = 'finish' end\n"
                     "answers = {}\n"
                     "function check(args) calls[#calls + 1] = 'check' .. type(args) .. tostring(args[1] == '')\n"
                     "  local a = table.remove(answers, 1); if a == nil then return true end; return a end\n"
                     "function boom() error('callback broke') end\n");
    }

    lua::LuaFunction Fn(const char* name) {
        lua_getglobal(lua.L(), name);
        lua::LuaFunction fn(lua.L(), -1);
        // The wrapper was built from the value on top of the stack. Popping that value leaves the
        // stack level for the next call.
        lua_pop(lua.L(), 1);
        return fn;
    }
    std::string Calls() {
        lua.DoString("callsText = table.concat(calls, ',')");
        lua_getglobal(lua.L(), "callsText");
        std::string s = lua_tostring(lua.L(), -1);
        lua_pop(lua.L(), 1);
        return s;
    }
    SceneScheduler& core() { return host->Scheduler(); }
    void Goto(int alias, bool withCheck = false) {
        // A default LuaFunction is empty, which the scheduler takes as "ready". With weight 0 the
        // progress comes from the scenes alone.
        SceneSchedulerNative::Goto(alias, Fn("loaded"), Fn("finish"), withCheck ? Fn("check") : lua::LuaFunction(), 0.0f);
    }
    // Groups 1 = [S1, S2] (main S1), 2 = [S2, S3] (main S3), 3 = [Pre] preloaded.
    void Register() {
        // S2 sits in both groups, so the tests can see a shared scene stay visible, and Pre
        // belongs to no visited group, so it shows what preloading alone does.
        SceneSchedulerNative::AddScene(1, "S1");
        SceneSchedulerNative::AddScene(1, "S2");
        SceneSchedulerNative::AddScene(2, "S2");
        SceneSchedulerNative::AddScene(2, "S3");
        SceneSchedulerNative::AddScene(3, "Pre");
        SceneSchedulerNative::SetMainScene(1, "S1");
        SceneSchedulerNative::SetMainScene(2, "S3");
        SceneSchedulerNative::SetPreloadScene(3);
    }
    bool Visible(const std::string& scene) {
        GameObject* root = SceneSchedulerNative::Find(scene + "Root");
        // Also false when the scene is not loaded, because its root is then not found. A false
        // answer alone does not prove that the scene is loaded and hidden.
        return root != nullptr && root->activeSelf();
    }
    AppFramework::StandInUi& ui() { return static_cast<AppFramework::StandInUi&>(*AppFramework::CoreServices::Get().ui); }
    void RunUntilIdle(int limit = 60) {
        // The limit keeps a stuck transition from hanging the run. Tests check IsBusy afterwards
        // to tell a finished transition from one that ran out of frames.
        for (int i = 0; i < limit && SceneSchedulerNative::IsBusy(); ++i) Frames(1);
    }

    // Medium selects ON_CHANGE_SCENE, so the other tests collect only if they ask for it.
    DeviceLevel level = DeviceLevel::Medium;
    SceneSchedulerNative* host = nullptr;
    lua::LuaState lua;
};

TEST(SceneGroupTest, SetOperationsKeepTheirOrders) {
    std::map<std::string, std::shared_ptr<SceneLoader>> s;
    for (const char* n : {"s1", "s2", "s3", "s4"}) {
        s[n] = std::make_shared<SceneLoader>();
        s[n]->SceneName = n;
    }
    SceneGroup a, b;
    for (const char* n : {"s1", "s2", "s3"}) a.AddSceneLoader(s[n]);
    // The second s3 must be dropped: b ends as [s3, s4].
    for (const char* n : {"s3", "s4", "s3"}) b.AddSceneLoader(s[n]);
    using V = std::vector<std::string>;
    EXPECT_EQ(Names(b), (V{"s3", "s4"})) << "a member is added once";
    // The argument's members come first and then those only in a, so the result does not start
    // with s1.
    EXPECT_EQ(Names(*a.Union(b)), (V{"s3", "s4", "s1", "s2"}));
    EXPECT_EQ(Names(*a.Intersection(b)), (V{"s3"}));
    EXPECT_EQ(Names(*a.Difference(b)), (V{"s1", "s2", "s4"}));
    // The expression SwitchActive uses to find what to hide. With b as the target and a as the
    // loading group, the intersection is [s3], and the difference with a leaves [s1, s2], the
    // members of a outside b.
    EXPECT_EQ(Names(*b.Intersection(a)->Difference(a)), (V{"s1", "s2"}));
    EXPECT_TRUE(a.Difference(a)->Loaders().empty());
    EXPECT_TRUE(a.Intersection(*SceneGroup::EMPTY())->Loaders().empty());
    // Called on the shared empty group, Union has to build a new group. The next check would fail
    // if it filled the shared one.
    EXPECT_EQ(Names(*SceneGroup::EMPTY()->Union(a)), (V{"s1", "s2", "s3"}));
    EXPECT_TRUE(SceneGroup::EMPTY()->Loaders().empty()) << "nothing adds to the shared empty group";
    EXPECT_TRUE(SceneGroup::EMPTY()->IsLoaded());
    EXPECT_FLOAT_EQ(SceneGroup::EMPTY()->LoadProgress(), 1.0f);
    a.SetMainScene("s2");
    a.SetMainScene("nope");
    EXPECT_EQ(a.MainScene(), s["s2"].get()) << "an unknown name keeps the main scene";
}

// A plain test without the fixture, so no component exists. Goto returns before it touches a
// scheduler, and the queries give their neutral answers.
TEST(SchedulerWithoutManager, StaticCallsLogAndDoNothing) {
    LogCapture log;
    SceneSchedulerNative::AddScene(1, "S1");
    SceneSchedulerNative::Goto(1, {}, {}, {}, 0.0f);
    EXPECT_EQ(SceneSchedulerNative::Find("S1Root"), nullptr);
    EXPECT_FALSE(SceneSchedulerNative::IsBusy());
    EXPECT_FALSE(SceneSchedulerNative::IsInLoading());
    EXPECT_FALSE(SceneSchedulerNative::IsGCInThisLoading());
    EXPECT_TRUE(log.Contains(LogType::Error, "[SceneLoad] there is no SceneSchedulerNative"));
}

TEST_F(SchedulerTest, LoaderProgressIsZeroThenOneSampleThenOneAndTheSceneComesUpHidden) {
    auto loader = std::make_shared<SceneLoader>();
    loader->SceneName = "S1";
    // The loader is driven directly, without a group or a transition, so the steps seen here are
    // its own.
    host->StartCoroutine(loader->LoadScene());
    // Taken before any frame has passed: the routine has reset the progress and is waiting for the
    // next frame.
    std::vector<float> seen{loader->LoadProgress()};
    for (int i = 0; i < 4; ++i) {
        Frames(1);
        seen.push_back(loader->LoadProgress());
    }
    EXPECT_EQ(seen[0], 0.0f);
    EXPECT_GT(seen[1], 0.0f) << "the one sample of the operation's progress";
    // Collects the distinct values strictly between 0 and 1. A series such as 0, p, p, 1 leaves
    // one entry and passes, while 0, 0.2, 0.5, 1 leaves two and fails.
    std::set<float> between;
    for (float v : seen) {
        if (v > 0.0f && v < 1.0f) between.insert(v);
    }
    EXPECT_LE(between.size(), 1u) << "never a rising series";
    EXPECT_EQ(seen.back(), 1.0f);
    ASSERT_TRUE(loader->IsLoaded());
    Frames(1);  // the reserved roots go at the end of the completing frame
    auto roots = SceneManager::GetSceneByName("S1").GetRootGameObjects();
    std::vector<std::string> names;
    for (auto* r : roots) {
        names.push_back(r->name());
        EXPECT_FALSE(r->activeSelf()) << r->name() << " is hidden after the load";
    }
    EXPECT_EQ(names, (std::vector<std::string>{"S1Root", "Other"})) << "UICanvas and GameManager are removed";

    GameObject* found = nullptr;
    loader->SetVisible(true);
    ASSERT_TRUE(loader->Find("S1Root", found));
    EXPECT_TRUE(found->activeSelf());
    EXPECT_FALSE(found->transform()->Find("Child")->gameObject()->activeSelf()) << "children keep their own flags";
    // Removed roots must not be found, even if the loader listed its roots before their
    // destruction took effect.
    EXPECT_FALSE(loader->Find("UICanvas", found));
    struct Row {
        const char* path;
        bool ok;
        const char* name;
    };
    // The failing rows stop at the empty path or at the root lookup, and neither of those logs.
    // "//S1Root" fails because only one leading slash is dropped, which leaves an empty first
    // segment.
    for (const Row& r : {Row{"/S1Root/Child/Leaf", true, "Leaf"}, Row{"S1Root/Child", true, "Child"}, Row{"Other", true, "Other"},
                         Row{"Nope/Child", false, ""}, Row{"", false, ""}, Row{"//S1Root", false, ""}}) {
        LogCapture log;
        EXPECT_EQ(loader->Find(r.path, found), r.ok) << r.path;
        if (r.ok) {
            EXPECT_EQ(found->name(), r.name) << r.path;
        }
        EXPECT_EQ(log.Count(LogType::Error), 0u) << r.path;
    }
    // Here the root matches and the search fails below it, which is the case that logs. The
    // message shows the path without its leading slash.
    LogCapture log;
    EXPECT_FALSE(loader->Find("/S1Root/Missing", found));
    EXPECT_TRUE(log.Contains(LogType::Error, "[SceneSchedulerNative.Find]no this gameObject:S1Root/Missing"));
    loader->UnloadScene();
    EXPECT_FALSE(loader->Find("S1Root", found));
    EXPECT_FALSE(SceneManager::GetSceneByName("S1").isLoaded());
}

TEST_F(SchedulerTest, FirstTransitionLoadsTargetAndPreloadsAndCallsBackInOrder) {
    Register();
    // The loading group is still the shared empty one with progress 1 and the check weight is 0,
    // so the result is 1 * 1 + 0.
    EXPECT_FLOAT_EQ(SceneSchedulerNative::GetLoadProgress(), 1.0f) << "before any transition";
    // Turning the loading screen off leaves only the scheduler's own waits, so the test needs no
    // panel.
    SceneSchedulerNative::SetNeedLoading(false, false);
    Goto(1, /*withCheck=*/true);
    EXPECT_TRUE(SceneSchedulerNative::IsBusy()) << "busy when Goto returns";
    EXPECT_TRUE(SceneSchedulerNative::IsInLoading());
    RunUntilIdle();
    ASSERT_FALSE(SceneSchedulerNative::IsBusy());
    EXPECT_EQ(Calls(), "checktabletrue,loaded,finish") << "the check gets a one-element list holding \"\"";
    // The source is the empty group, so the target's members come first and the preload group is
    // appended.
    EXPECT_EQ(Names(*core().LoadingGroup()), (std::vector<std::string>{"S1", "S2", "Pre"}));
    EXPECT_TRUE(Visible("S1"));
    EXPECT_TRUE(Visible("S2"));
    EXPECT_FALSE(Visible("Pre")) << "a preload scene outside the target ends hidden";
    EXPECT_FALSE(Visible("S3"));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "S1");
    EXPECT_EQ(core().CurAlias(), 1);
    EXPECT_FALSE(SceneSchedulerNative::IsInLoading());

    // To group 2: S3 loads, S1 is hidden, the shared S2 stays visible.
    Goto(2);
    RunUntilIdle();
    // The loading group now holds S1, S2, S3 and Pre. The target is [S2, S3], so S1 and Pre are
    // the ones to hide.
    EXPECT_FALSE(Visible("S1"));
    EXPECT_TRUE(Visible("S2"));
    EXPECT_TRUE(Visible("S3"));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "S3");

    // Back to group 1: everything is loaded, so the whole transition runs inside Goto.
    lua.DoString("calls = {}");
    Goto(1, true);
    // None of the waits applies: all scenes are loaded, the check answers true, no collection was
    // requested and the loading screen is off.
    EXPECT_FALSE(SceneSchedulerNative::IsBusy());
    EXPECT_EQ(Calls(), "checktabletrue,loaded,finish");
    EXPECT_EQ(core().CurAlias(), 1);
    EXPECT_TRUE(ui().fades.empty()) << "no loading screen";
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "S1");
}

TEST_F(SchedulerTest, RefusalsKeepTheNewFunctionsAndUndefinedAliasesLeaveItIdle) {
    Register();
    SceneSchedulerNative::SetNeedLoading(false, false);
    {
        LogCapture log;
        // The routine ends at the failed lookup, before it raises the busy flag, so the next Goto
        // is accepted.
        Goto(9);
        EXPECT_TRUE(log.Contains(LogType::Error, "[SceneLoad] to-scene(9) is undefined"));
        EXPECT_FALSE(SceneSchedulerNative::IsBusy());
    }
    Goto(1);
    ASSERT_TRUE(SceneSchedulerNative::IsBusy());
    lua.DoString("function loaded2() calls[#calls + 1] = 'loaded2' end\n"
                 "function finish2() calls[#calls + 1] = 'finish2' end");
    {
        LogCapture log;
        SceneSchedulerNative::Goto(2, Fn("loaded2"), Fn("finish2"), {}, 0.0f);
        // The current alias is still 0, because it changes only at the end of a transition.
        EXPECT_TRUE(log.Contains(LogType::Warning, "[SceneLoad] Scene(0) is loading... you can NOT go to the specified scene(2)"));
    }
    RunUntilIdle();
    // The refused Goto had already swapped the registered functions, and the running routine reads
    // them only when it gets to each callback.
    EXPECT_EQ(Calls(), "loaded2,finish2") << "the running transition calls the refused call's functions";
    EXPECT_EQ(core().CurAlias(), 1);
    lua.DoString("calls = {}");
    {
        LogCapture log;
        Goto(1);
        EXPECT_TRUE(log.Contains(LogType::Warning, "[SceneLoad] Scene(1) is the current scene."));
    }
    // A Goto to the current group stops before any routine starts, so the functions it registered
    // are not called.
    EXPECT_EQ(Calls(), "");
    {
        LogCapture log;
        SceneSchedulerNative::AddScene(0, "S1");
        SceneSchedulerNative::AddScene(4, "");
        // One error for alias 0 and one for the empty name.
        EXPECT_EQ(log.Count(LogType::Error), 2u);
        EXPECT_TRUE(log.Contains(LogType::Error, "[SceneLoad] Invalid argument to add scene. alias=0, sceneName=S1"));
    }
}

TEST_F(SchedulerTest, KFalseChecksCountKPlusOneAndWeightTheProgress) {
    Register();
    SceneSchedulerNative::SetNeedLoading(false, false);
    lua.DoString("answers = {false, false, false, false}");  // the first at the start, then k = 3 polls
    // The first false is used by the question at the start, which is not counted. The polls then
    // get three more, and the next call finds the list empty and answers true: four counted polls.
    SceneSchedulerNative::Goto(1, {}, {}, Fn("check"), 0.4f);
    RunUntilIdle();
    ASSERT_FALSE(SceneSchedulerNative::IsBusy());
    const int k = 3;
    EXPECT_EQ(core().CheckCount(), k + 1);
    // For k = 3 this is 1 - 30 / 34, about 0.118. The progress below is then 0.6 + 0.4 * 0.118,
    // about 0.647.
    EXPECT_FLOAT_EQ(core().CheckProgress(), 1.0f - 30.0f / (k + 31.0f));
    EXPECT_FLOAT_EQ(SceneSchedulerNative::GetLoadProgress(), 0.6f + 0.4f * core().CheckProgress());
}

TEST_F(SchedulerTest, ScriptErrorsAreLoggedAndTheTransitionGoesOn) {
    Register();
    SceneSchedulerNative::SetNeedLoading(false, false);
    LogCapture log;
    // The same failing function takes all three roles. The check raises once at the start and
    // counts as ready, so there is no polling, and the two callbacks raise once each: at least
    // three errors.
    SceneSchedulerNative::Goto(1, Fn("boom"), Fn("boom"), Fn("boom"), 0.0f);
    RunUntilIdle();
    EXPECT_FALSE(SceneSchedulerNative::IsBusy());
    EXPECT_EQ(core().CurAlias(), 1) << "a raising check counts as ready";
    EXPECT_GE(log.Count(LogType::Error), 3u);
    EXPECT_TRUE(log.Contains(LogType::Error, "callback broke"));
    EXPECT_TRUE(log.Contains(LogType::Error, "stack traceback")) << "with its traceback";
}

TEST_F(SchedulerTest, GroupsWithoutMainSceneAndUnknownScenesFinishWithErrors) {
    SceneSchedulerNative::AddScene(5, "S4");
    // Registration accepts a name the engine does not know. The failure shows up only when the
    // scene is loaded.
    SceneSchedulerNative::AddScene(6, "Nowhere");
    SceneSchedulerNative::SetMainScene(6, "Nowhere");
    SceneSchedulerNative::SetNeedLoading(false, false);
    const std::string active = SceneManager::GetActiveScene().name();
    LogCapture log;
    Goto(5);
    RunUntilIdle();
    EXPECT_EQ(core().CurAlias(), 5);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), active) << "no main scene: the active scene stays";
    EXPECT_TRUE(log.Contains(LogType::Error, "has no main scene"));
    Goto(6);
    RunUntilIdle();
    // Neither the failed load nor the failed activation of the main scene stops the routine, so
    // the alias still changes and the scheduler is free again.
    EXPECT_EQ(core().CurAlias(), 6) << "the transition ends";
    EXPECT_FALSE(core().Scene("Nowhere")->IsLoaded());
    EXPECT_TRUE(log.Contains(LogType::Error, "Nowhere"));
}

TEST_F(SchedulerTest, CleanUpModes) {
    struct Row {
        SceneSchedulerGCMode mode;
        bool force, request;
        double secondsLater;
        bool collects;
    };
    // The first two rows lie on either side of the 600 second limit. The rows with force set and
    // no request show that only ALWAYS honours it, and the last row shows that ALWAYS alone does
    // not collect.
    const Row rows[] = {
        {SceneSchedulerGCMode::TIME_INTERVAL, false, true, 599.0, false},
        {SceneSchedulerGCMode::TIME_INTERVAL, false, true, 601.0, true},
        {SceneSchedulerGCMode::TIME_INTERVAL, true, false, 700.0, false},
        {SceneSchedulerGCMode::ON_CHANGE_SCENE, true, false, 0.0, false},
        {SceneSchedulerGCMode::ON_CHANGE_SCENE, false, true, 0.0, true},
        {SceneSchedulerGCMode::ALWAYS, true, false, 0.0, true},
        {SceneSchedulerGCMode::ALWAYS, false, false, 0.0, false},
    };
    Register();
    SceneSchedulerNative::SetNeedLoading(false, false);
    int alias = 1;
    for (const Row& r : rows) {
        // Puts mode and delay into one number for the failure output: TIME_INTERVAL after 601
        // seconds reads 801.
        SCOPED_TRACE(static_cast<int>(r.mode) * 100 + static_cast<int>(r.secondsLater));
        SceneSchedulerNative::s_gcMode = r.mode;
        // Sets the last collection to the current time, so each row measures its own delay and
        // earlier rows do not count.
        SceneSchedulerNative::s_lastGCTime = now_;
        AdvanceRealTime(r.secondsLater);
        SceneSchedulerNative::SetForceGC(r.force);
        if (r.request) SceneSchedulerNative::NextGotoGC();
        const int before = SceneScheduler::s_runtimeCollections;
        bool gcSeen = false;
        LogCapture log;
        // Switches between the two groups, since a Goto to the current one would be refused. The
        // first row therefore goes to group 2.
        alias = alias == 1 ? 2 : 1;
        Goto(alias);
        // Read straight after Goto: a collecting transition is still suspended then, while the
        // flag is lowered again at the end, as the last check of the loop confirms.
        gcSeen = SceneSchedulerNative::IsGCInThisLoading();
        RunUntilIdle();
        EXPECT_FALSE(SceneSchedulerNative::IsBusy());
        EXPECT_EQ(SceneScheduler::s_runtimeCollections - before, r.collects ? 1 : 0);
        EXPECT_EQ(gcSeen, r.collects);
        // The 599 second row is the telling one: the request is cleared although nothing was
        // collected, so it does not carry over to a later transition.
        EXPECT_FALSE(SceneSchedulerNative::s_nextGotoGC) << "the request is used up either way";
        EXPECT_EQ(log.Contains(LogType::Log, "[SceneSchedulerGCMode.TIME_INTERVAL GC]"),
                  r.mode == SceneSchedulerGCMode::TIME_INTERVAL && r.collects);
        EXPECT_FALSE(SceneSchedulerNative::IsGCInThisLoading());
    }
}

TEST_F(SchedulerTest, ModeFollowsTheMemoryLevel) {
    EXPECT_EQ(SceneSchedulerNative::s_gcMode, SceneSchedulerGCMode::ON_CHANGE_SCENE);
    level = DeviceLevel::High;
    // Each new component runs Awake, which reads the level again and overwrites the static mode.
    GameObject::Create("Second")->AddComponent<SceneSchedulerNative>();
    EXPECT_EQ(SceneSchedulerNative::s_gcMode, SceneSchedulerGCMode::TIME_INTERVAL);
    level = DeviceLevel::Low;
    GameObject::Create("Third")->AddComponent<SceneSchedulerNative>();
    EXPECT_EQ(SceneSchedulerNative::s_gcMode, SceneSchedulerGCMode::ALWAYS);
}

TEST_F(SchedulerTest, ClearSceneMidTransitionStopsItAndTheNextGotoDropsThePlaceholder) {
    Register();
    SceneSchedulerNative::SetNeedLoading(false, false);
    Goto(1);
    // A single frame leaves the transition in the middle of its loads, which the next line makes
    // sure of.
    Frames(1);
    ASSERT_TRUE(SceneSchedulerNative::IsBusy());
    SceneSchedulerNative::ClearScene();
    EXPECT_FALSE(SceneSchedulerNative::IsBusy());
    EXPECT_EQ(core().CurAlias(), 0);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), SceneScheduler::TEMP_SCENE_NAME);
    EXPECT_TRUE(SceneSchedulerNative::IsInLoading()) << "Clear leaves InLoading as it was";
    Frames(10);
    EXPECT_EQ(Calls(), "") << "the stopped transition calls nothing";
    EXPECT_EQ(SceneSchedulerNative::Find("S1Root"), nullptr);

    // Clear dropped the groups and loaders as well, so without a new registration alias 2 would be
    // undefined.
    Register();
    Goto(2);
    RunUntilIdle();
    EXPECT_EQ(core().CurAlias(), 2);
    // The placeholder lasts from Clear to the next switch, which unloads it and lowers the flag.
    EXPECT_FALSE(SceneManager::GetSceneByName(SceneScheduler::TEMP_SCENE_NAME).isLoaded());
    EXPECT_FALSE(SceneScheduler::s_tempSceneActive);

    // ClearScene(alias) unloads the group's scenes but keeps it; the next visit loads them again.
    SceneSchedulerNative::ClearScene(2);
    EXPECT_FALSE(core().Scene("S3")->IsLoaded());
    // The source group is part of the loading group, so S3 is loaded once more although group 1
    // does not contain it.
    Goto(1);
    RunUntilIdle();
    EXPECT_TRUE(core().Scene("S3")->IsLoaded()) << "the source group is loaded again, hidden";
    EXPECT_FALSE(Visible("S3"));
}

TEST_F(SchedulerTest, FindAsksLoadedScenesInOrderThenTheWholeEngine) {
    Register();
    SceneSchedulerNative::SetNeedLoading(false, false);
    Goto(1);
    RunUntilIdle();
    // S1 is asked first and has no root of that name, so the search moves on to S2.
    EXPECT_EQ(SceneSchedulerNative::Find("/S2Root/Child/Leaf")->name(), "Leaf");
    // The loaders listed their roots when they loaded, so an object created now is in none of
    // those lists and only the engine-wide lookup can return it.
    GameObject::Create("Elsewhere");
    EXPECT_NE(SceneSchedulerNative::Find("Elsewhere"), nullptr) << "the global lookup answers last";
    EXPECT_EQ(SceneSchedulerNative::Find("S3Root"), nullptr) << "S3 is not loaded";
}

// A loading panel whose template cannot be found: the change goes on uncovered, and the error
// names the panel, instead of waiting for it forever with nothing logged.
TEST_F(SchedulerTest, AMissingLoadingPanelIsNamedAndTheChangeGoesOn) {
    Init();
    GameObject::Create("UIRoot")->SetTag("GUIRoot");
    Register();
    LogCapture log;
    // NeedLoading keeps its default of true and no package provides the panel, so the routine
    // awaits a loading screen that cannot appear and has to get past it.
    Goto(1);
    RunUntilIdle();
    EXPECT_FALSE(SceneSchedulerNative::IsBusy());
    EXPECT_EQ(Calls(), "loaded,finish");
    EXPECT_TRUE(log.Contains(LogType::Error, "[SceneLoad] the loading panel UI_Loading_Panel cannot be found"));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "S1");
}

TEST_F(SchedulerTest, LoadingScreenKindsAndAbort) {
    using resources::testing::Bytes;
    Package({{"ui_loading_panel.orbit3d", "", {}, {{"UI_Loading_Panel.prefab.json", Bytes(R"({"name": "LP"})"), ""}}}});
    // Maps the panel's template name to the package made above, so that the loading screen can be
    // opened in this test.
    Init().TemplateDict = {{"ui_loading_panel", "ui_loading_panel.orbit3d"}};
    GameObject::Create("UIRoot")->SetTag("GUIRoot");
    Register();
    // Scene kind: something has to load.
    Goto(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), LoadingManager::LoadingSceneName);
    EXPECT_EQ(Calls(), "") << "waits for the loading panel";
    RunUntilIdle();
    ASSERT_FALSE(SceneSchedulerNative::IsBusy());
    EXPECT_EQ(Calls(), "loaded,finish");
    EXPECT_EQ(LoadingManager::LoadingPanel(), nullptr) << "Complete closed the panel";
    EXPECT_FALSE(SceneManager::GetSceneByName(LoadingManager::LoadingSceneName).isLoaded());
    EXPECT_EQ(ui().uiRootResets, 1);
    // Brings in S3 as well, so that the next visit to group 1 finds every scene loaded and gets
    // the Fade kind.
    Goto(2);
    RunUntilIdle();

    // Fade kind: everything is loaded and ready, and KeepLoading asks for the screen anyway.
    SceneSchedulerNative::SetNeedLoading(true, true);
    lua.DoString("calls = {}");
    Goto(1);
    EXPECT_EQ(ui().fades, (std::vector<std::string>{"in"}));
    Frames(3);
    // The routine awaits Start, and the fade-in stays open until the test ends it, so no callback
    // may have run yet.
    EXPECT_EQ(Calls(), "") << "waits for the fade-in";
    ASSERT_TRUE(ui().EndFade());
    Frames(1);
    // Complete is started beside the transition and not awaited, so both callbacks are done before
    // the second fade has ended.
    EXPECT_EQ(Calls(), "loaded,finish") << "the finish callback runs while the fade-out plays";
    EXPECT_EQ(ui().fades, (std::vector<std::string>{"in", "out"}));
    EXPECT_TRUE(ui().fade);
    ASSERT_TRUE(ui().EndFade());
    Frames(1);
    EXPECT_FALSE(ui().fade) << "closed after the fade-out";

    // Abort: the panel goes, the "Loading" scene stays; a second Start reuses the scene.
    auto manager = std::make_shared<LoadingManager>();
    host->StartCoroutine(manager->Start());
    // The panel takes some frames to open. The bound keeps a failed opening from looping, and the
    // assertion after it reports the failure.
    for (int i = 0; i < 10 && LoadingManager::LoadingPanel() == nullptr; ++i) Frames(1);
    ASSERT_NE(LoadingManager::LoadingPanel(), nullptr);
    EXPECT_EQ(LoadingManager::LoadingPanel()->name(), "UI_Loading_Panel");
    LoadingManager::Abort();
    Frames(1);
    // Closing the panel must also take it off the panel manager's open list, not just clear the
    // loading manager's pointer.
    EXPECT_EQ(AppFramework::PanelManager::OpenPanel("UI_Loading_Panel"), nullptr);
    EXPECT_TRUE(SceneManager::GetSceneByName(LoadingManager::LoadingSceneName).isLoaded());
    LogCapture log;
    host->StartCoroutine(std::make_shared<LoadingManager>()->Start());
    EXPECT_EQ(log.Count(LogType::Error), 0u) << "the existing scene is reused";
}

}  // namespace
