/*
 * Keeps the registered groups and loaders and runs one transition at a time between groups. Goto
 * starts a routine that resolves both groups, loads their union together with the preload groups,
 * calls the script functions, collects if DecideGC said so, and then shows the target and hides
 * the rest. m_bIsBusy shuts out a second transition until the routine's end or Clear lowers it.
 * The routine suspends many times, so whatever the script functions or other callers change in the
 * members between two steps is seen by the later steps.
 */
#include "resources/scenes/SceneScheduler.h"

#include "base/Format.h"
#include "core/ScriptHost.h"
#include "engine/assets/Caching.h"
#include "engine/assets/Resources.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "lua/LuaState.h"
#include "resources/bundles/AssetBundleModule.h"
#include "resources/scenes/LoadingManager.h"
#include "resources/scenes/SceneSchedulerNative.h"

namespace {

double Now() { return engine::Time::realtimeSinceStartupAsDouble(); }

}  // namespace

// No operation counts as done, so the test is valid from the moment the wait is built, before an
// unload has been started.
bool AssetUnloadWait::IsDone() const { return ao == nullptr || ao->isDone(); }

// The test keeps a reference, so the wait must outlive it. CreateGotoRoutine holds both as locals
// and declares the wait first.
std::function<bool()> SceneScheduler::UnloadTest(const AssetUnloadWait& wait) {
    return [&wait] { return wait.IsDone(); };
}

// Starting with the shared empty group keeps m_loadingGroup non-null, so LoadProgress can be asked
// before the first transition.
SceneScheduler::SceneScheduler(engine::Behaviour* host) : m_host(host), m_loadingGroup(SceneGroup::EMPTY()) {}

SceneScheduler::~SceneScheduler() = default;

SceneLoader* SceneScheduler::Scene(const std::string& name) {
    auto* loader = m_scenes.Find(name);
    return loader ? loader->get() : nullptr;
}

void SceneScheduler::AddScene(int alias, const std::string& sceneName) {
    // Alias 0 is refused because m_curAlias uses it for "no current group", and ResolveGroups
    // turns it into the empty group.
    if (alias == 0 || sceneName.empty()) {
        engine::Debug::LogError(
            base::Format("[SceneLoad] Invalid argument to add scene. alias={0}, sceneName={1}", alias, sceneName));
        return;
    }
    std::shared_ptr<SceneGroup>* group = m_groups.Find(alias);
    if (group == nullptr) group = &m_groups.Add(alias, std::make_shared<SceneGroup>());
    // Groups that name the same scene share one loader, which lets the set operations recognise
    // the scene as a common member. The pointer into m_groups stays valid here, since only
    // m_scenes can grow from this point on.
    std::shared_ptr<SceneLoader>* loader = m_scenes.Find(sceneName);
    if (loader == nullptr) {
        auto made = std::make_shared<SceneLoader>();
        made->SceneName = sceneName;
        loader = &m_scenes.Add(sceneName, std::move(made));
    }
    (*group)->AddSceneLoader(*loader);
}

void SceneScheduler::SetMainScene(int alias, const std::string& sceneName) {
    if (auto* group = m_groups.Find(alias)) (*group)->SetMainScene(sceneName);
}

void SceneScheduler::SetPreloadScene(int alias) {
    if (auto* group = m_groups.Find(alias)) (*group)->SetNeedPreload(true);
}

// The functions are replaced even while a transition runs. That transition reads the members when
// it reaches its callbacks, so it calls the new ones.
void SceneScheduler::RegisterLuaCallback(lua::LuaFunction loaded, lua::LuaFunction finish) {
    ReleaseLuaFunc(m_luaLoadedFunc);
    ReleaseLuaFunc(m_luaFinishFunc);
    m_luaLoadedFunc = std::move(loaded);
    m_luaFinishFunc = std::move(finish);
}

void SceneScheduler::RegisterLuaCheckLoading(lua::LuaFunction check, float weight) {
    ReleaseLuaFunc(m_luaCheckLoading);
    m_luaCheckLoading = std::move(check);
    m_checkWeight = weight;
}

void SceneScheduler::Goto(int alias) {
    if (m_bIsBusy) {
        engine::Debug::LogWarning(base::Format(
            "[SceneLoad] Scene({0}) is loading... you can NOT go to the specified scene({1})", m_curAlias, alias));
        return;
    }
    if (alias == m_curAlias) {
        engine::Debug::LogWarning(base::Format("[SceneLoad] Scene({0}) is the current scene.", alias));
        return;
    }
    // The routine runs up to its first suspension inside this call. With everything loaded, no
    // loading screen and nothing to collect, the whole transition is over when Goto returns.
    StartRoutine(CreateGotoRoutine(alias));
}

void SceneScheduler::Clear() {
    // Tells the next SwitchActive to unload the placeholder. It is made active before the loaders
    // unload, so the active scene is not one of those going away.
    s_tempSceneActive = true;
    engine::Scene temp = engine::SceneManager::GetSceneByName(TEMP_SCENE_NAME);
    if (!temp.isLoaded()) temp = engine::SceneManager::CreateScene(TEMP_SCENE_NAME);
    if (!(engine::SceneManager::GetActiveScene() == temp) && !engine::SceneManager::SetActiveScene(temp)) {
        engine::Debug::LogError("Fail to create temp scene");
    }
    for (const auto& [name, loader] : m_scenes) loader->UnloadScene();
    if (m_host != nullptr) m_host->StopAllCoroutines();
    LoadingManager::Abort();
    m_scenes.Clear();
    m_groups.Clear();
    m_curAlias = 0;
    // The stopped routine can no longer lower the flag itself, and Goto would refuse every later
    // call. With m_curAlias at 0 the next transition starts from the empty group.
    m_bIsBusy = false;
}

void SceneScheduler::Clear(int alias) {
    // The group and its loaders stay registered, so a later transition can load them again. A
    // scene shared with another group is unloaded for that group too.
    if (auto* group = m_groups.Find(alias)) (*group)->UnloadScene();
}

engine::GameObject* SceneScheduler::Find(const std::string& path) {
    // Loaders answer in the order their scenes were first added, and those not loaded answer
    // false. The engine-wide lookup comes last.
    for (const auto& [name, loader] : m_scenes) {
        engine::GameObject* found = nullptr;
        if (loader->Find(path, found)) return found;
    }
    return engine::GameObject::Find(path);
}

float SceneScheduler::LoadProgress() const {
    // A weighted mean of scene loading and script check. With weight 0.4, all scenes loaded and a
    // check progress of 0.1176, it gives 0.6 + 0.047 = 0.647.
    return m_loadingGroup->LoadProgress() * (1.0f - m_checkWeight) + m_checkWeight * m_checkProgress;
}

bool SceneScheduler::ResolveGroups(int fromAlias, int toAlias, std::shared_ptr<SceneGroup>& from,
                                   std::shared_ptr<SceneGroup>& to) {
    auto* target = m_groups.Find(toAlias);
    if (target == nullptr) {
        engine::Debug::LogError(base::Format("[SceneLoad] to-scene({0}) is undefined", toAlias));
        return false;
    }
    // Written before the source is looked up, so after a false result the outputs may be half
    // filled and must not be used.
    to = *target;
    if (fromAlias == 0) {
        from = SceneGroup::EMPTY();
        return true;
    }
    auto* source = m_groups.Find(fromAlias);
    if (source == nullptr) {
        engine::Debug::LogError(base::Format("[SceneLoad] from-scene({0}) is undefined", fromAlias));
        return false;
    }
    from = *source;
    return true;
}

std::shared_ptr<SceneGroup> SceneScheduler::CollectLoadingGroup(const std::shared_ptr<SceneGroup>& from,
                                                                const std::shared_ptr<SceneGroup>& to) {
    // Union puts its argument first: from [S1, S2] and to [S2, S3] give [S1, S2, S3]. The result
    // is a new group, so the registered groups and the shared empty one are not changed.
    auto loading = to->Union(*from);
    for (const auto& [alias, group] : m_groups) {
        // Passing the group as its own result appends the preload members that are missing. Its
        // own members are already present and are not added twice.
        if (group->NeedPreload() && group != from && group != to) loading->Union(*group, loading);
    }
    return loading;
}

void SceneScheduler::HideLoadingGroup() { m_loadingGroup->SetVisible(false); }

void SceneScheduler::SwitchActive(const SceneGroup& loading, const SceneGroup& to) {
    // The loading group contains the whole target, so the intersection is the target itself, and
    // its difference with the loading group leaves the members outside the target. For loading
    // [S1, S2, S3] and target [S2, S3] that is S1.
    to.Intersection(loading)->Difference(loading)->SetVisible(false);
    const_cast<SceneGroup&>(to).SetVisible(true);
    if (SceneLoader* main = to.MainScene()) {
        engine::Scene scene = engine::SceneManager::GetSceneByName(main->SceneName);
        if (!engine::SceneManager::SetActiveScene(scene)) {
            engine::Debug::LogError("[SceneLoad] the main scene " + main->SceneName + " is not loaded");
        }
    } else {
        // Nothing names the scene to activate: the active scene stays.
        engine::Debug::LogError("[SceneLoad] the target group has no main scene");
    }
    // Done after the main scene has been activated, so the placeholder gives way to its successor
    // first.
    if (s_tempSceneActive) {
        engine::Scene temp = engine::SceneManager::GetSceneByName(TEMP_SCENE_NAME);
        if (temp.isLoaded()) engine::SceneManager::UnloadScene(temp);
        s_tempSceneActive = false;
    }
}

void SceneScheduler::DecideGC() {
    m_gcFlag = false;
    const bool requested = SceneSchedulerNative::s_nextGotoGC;
    switch (SceneSchedulerNative::s_gcMode) {
        case SceneSchedulerGCMode::TIME_INTERVAL: {
            const double now = Now();
            // Needs both a request and more than 600 seconds since the last collection: 599
            // seconds is too early, 601 is enough. ForceGC plays no part in this mode.
            if (requested && now > SceneSchedulerNative::s_lastGCTime + 600.0) {
                engine::Debug::Log("[SceneSchedulerGCMode.TIME_INTERVAL GC]" +
                                   base::Format("{0},{1}", static_cast<float>(SceneSchedulerNative::s_lastGCTime),
                                                static_cast<float>(now)));
                m_gcFlag = true;
                SceneSchedulerNative::s_lastGCTime = now;
            }
            break;
        }
        case SceneSchedulerGCMode::ON_CHANGE_SCENE: m_gcFlag = requested; break;
        case SceneSchedulerGCMode::ALWAYS: m_gcFlag = ForceGC || requested; break;
    }
}

void SceneScheduler::CountCheck() {
    ++m_checkCount;
    // Rises in ever smaller steps towards 1, since the number of polls is not known ahead: 30
    // polls give 0.5, 270 give 0.9.
    m_checkProgress = 1.0f - 30.0f / (static_cast<float>(m_checkCount) + 30.0f);
}

bool SceneScheduler::CheckLoadingStep() {
    CountCheck();
    return CallCheckLoading();
}

bool SceneScheduler::CallCheckLoading() {
    // Without a check function there is nothing to wait for. CallLuaBool would answer false here,
    // and the transition would then poll.
    if (!m_luaCheckLoading) return true;
    return CallLuaBool(m_luaCheckLoading);
}

bool SceneScheduler::IsLoadingAB() {
    AssetBundleModule* module = AssetBundleModule::GetInst();
    return module != nullptr && module->IsLoadingAB();
}

void SceneScheduler::StartRoutine(engine::Routine routine) {
    if (m_host != nullptr) m_host->StartCoroutine(std::move(routine));
}

std::function<bool()> SceneScheduler::CheckLoadingTest() {
    return [this] { return CheckLoadingStep(); };
}

engine::Routine SceneScheduler::CreateCheckLoadingWait() {
    engine::WaitUntil ready(CheckLoadingTest());  // named: see CreateGotoRoutine
    co_await ready;
}

// Locals at function scope, waits named: the compiler mishandles block-scoped locals that live
// across a suspension and destroys a temporary of a co_await expression twice.
engine::Routine SceneScheduler::CreateGotoRoutine(int alias) {
    AssetUnloadWait wait;
    engine::WaitUntil unloaded(UnloadTest(wait));
    DecideGC();
    std::shared_ptr<SceneGroup> from, to;
    if (!ResolveGroups(m_curAlias, alias, from, to)) co_return;
    m_bIsBusy = true;
    m_loadingGroup = CollectLoadingGroup(from, to);
    // The routine's own reference keeps this group alive and fixed across the suspensions,
    // whatever happens to the member.
    const std::shared_ptr<SceneGroup> loadingGroup = m_loadingGroup;
    const bool allLoaded = loadingGroup->IsLoaded();
    // Asked once up front and not counted in m_checkCount. A false answer leads to the polling in
    // CreateCheckLoadingWait further down.
    const bool checkOk = CallCheckLoading();
    auto loading = std::make_shared<LoadingManager>();
    loading->LoadingType = allLoaded && checkOk ? DisplayLoadingType::Fade : DisplayLoadingType::Scene;
    loading->FadeDuration = FadeDuration;
    m_checkProgress = 0.0f;
    m_checkCount = 0;
    m_inLoading = true;
    bool showLoading = NeedLoading;
    // Nothing to load means no loading screen unless KeepLoading asks for it. A running bundle
    // load overrides both settings.
    if (allLoaded && !KeepLoading) showLoading = false;
    if (IsLoadingAB()) showLoading = true;
    if (showLoading) co_await loading->Start();
    while (IsLoadingAB()) co_await engine::NextFrame{};
    // Comes after the loading screen is up, so the old scenes do not vanish in plain view when
    // there is one.
    HideLoadingGroup();
    if (!(allLoaded && checkOk)) co_await loadingGroup->LoadScene();
    CallLuaFunc(m_luaLoadedFunc);
    if (m_gcFlag) {
        if (AssetBundleModule* module = AssetBundleModule::GetInst()) {
            module->ReleaseDependenceOnChangeScene();
            module->CheckDelayRemoveAB();
        }
    }
    if (!checkOk) co_await CreateCheckLoadingWait();
    if (SceneSchedulerNative::s_nextGotoGC) {
        co_await engine::NextFrame{};
        // The request is used up even when the mode decided against collecting. DecideGC has
        // already read it, so clearing it does not affect this transition.
        SceneSchedulerNative::s_nextGotoGC = false;
    }
    if (m_gcFlag) {
        if (AppFramework::IScriptHost* host = AppFramework::IScriptHost::Find()) host->LuaGC();
        // The Lua bridge holds engine objects weakly, so it has no references to destroyed ones to drop.
        ++s_runtimeCollections;
        engine::Caching::ClearCache();
        wait.ao = engine::Resources::UnloadUnusedAssets();
        co_await unloaded;
    }
    // Bundle loads may have begun since the start, for instance from the loaded callback, so the
    // screen can still be raised late.
    if (IsLoadingAB() && !showLoading) {
        showLoading = true;
        co_await loading->Start();
    }
    while (IsLoadingAB()) {
        CountCheck();
        co_await engine::NextFrame{};
    }
    SwitchActive(*loadingGroup, *to);
    // Started on its own and not awaited, so the finish callback runs while the loading screen is
    // still closing.
    if (showLoading) StartRoutine(loading->Complete());
    m_gcFlag = false;
    m_inLoading = false;
    // m_bIsBusy is still up here, so a Goto made from inside the finish callback is refused.
    CallLuaFunc(m_luaFinishFunc);
    m_curAlias = alias;
    m_bIsBusy = false;
    ReleaseLuaFunc(m_luaLoadedFunc);
    ReleaseLuaFunc(m_luaFinishFunc);
    ReleaseLuaFunc(m_luaCheckLoading);
}

void SceneScheduler::CallLuaFunc(const lua::LuaFunction& fn) {
    if (!fn) return;
    // An exception leaving this call would end the routine before it lowers m_bIsBusy.
    try {
        AppFramework::CallLuaFunction(fn, {});
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("[SceneLoad] a script callback failed: ") + e.what());
    }
}

bool SceneScheduler::CallLuaBool(const lua::LuaFunction& fn) {
    if (!fn) return false;
    try {
        lua_State* L = fn.PushForCall();
        // The stack height without the pushed function. Both ways out return to it, so repeated
        // polling does not grow the Lua stack.
        const int top = lua_gettop(L) - 1;
        lua_createtable(L, 1, 0);
        lua_pushstring(L, "");
        lua_rawseti(L, -2, 1);
        try {
            fn.PCall(1, 1);
        } catch (...) {
            lua_settop(L, top);
            throw;
        }
        const bool ready = lua_toboolean(L, -1) != 0;
        lua_settop(L, top);
        return ready;
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("[SceneLoad] the loading check failed: ") + e.what());
        // Answering false would call the failing check again at each poll and the transition would
        // not end.
        return true;
    }
}

void SceneScheduler::ReleaseLuaFunc(lua::LuaFunction& fn) {
    if (fn) fn.Release();
}
