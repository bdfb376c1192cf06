/*
 * Passes engine events to a list of named modules and starts the Lua side. Update turns frame time
 * into whole fixed steps on two accumulators, then runs the plain update. Scripts start either
 * from Start, when resources are already loaded, or from Init through a load callback and a
 * one-frame routine. Both paths meet in OnResourceInited, where the static flag initialize turns a
 * repeat into a no-op, and an exception there ends in one process-wide error string. Reset undoes
 * the start over several frames and drops the flag, so a later Init can run it again.
 */
#include "host/GameManager.h"

#include <stdexcept>

#include "base/Clock.h"
#include "base/Format.h"
#include "core/CoreServices.h"
#include "core/DebugLog.h"
#include "host/LuaManager.h"
#include "core/Util.h"
#include "data/LanguageService.h"
#include "data/WordFilterManager.h"
#include "engine/app/Screen.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweenable.h"
#include "lua/LuaState.h"

namespace AppFramework {

namespace {
std::string& startupError() {
    static std::string error;
    return error;
}
// List order is registration order, and so the order in which modules get their events. Reset and
// the timer getters look modules up by these same strings, so a rename here must be made there
// too.
const char* const kModuleNames[] = {"PoolModule", "MessageManager", "RoleController", "CameraModule",
                                    "TimelineModule", "ScalableScriptTimer", "NormalScriptTimer"};
}  // namespace

// Seeding the time here makes a resume that had no earlier pause count from construction, not from
// the zero of the clock.
GameManager::GameManager() : pauseTime_(base::Clock::Current().MonotonicSeconds()) {}

const std::string& GameManager::StartupError() { return startupError(); }

void GameManager::ResetStatics() {
    initialize = false;
    LoicFrameTime = 0.05f;
    ExecuteFrameTime = 1.0f / 60.0f;
    isPaused = false;
    timeScale = 1.0f;
    IsPrivacyOk = false;
    startupError().clear();
}

void GameManager::Awake() {
    engine::Debug::Log("GameManager created");
    RegisterModules();
}

void GameManager::RegisterModules() {
    auto& services = CoreServices::Get();
    for (const char* name : kModuleNames) AddGameModule(name, services.gameModule(name));
}

// A known name has its module swapped in place and keeps its position in the call order; a new
// name goes to the end. A null module is stored too: ForEachModule skips it and GetGameModule
// returns null for it.
void GameManager::AddGameModule(const std::string& name, std::shared_ptr<GameModule> module) {
    for (auto& [n, m] : modules_) {
        if (n == name) {
            m = std::move(module);
            return;
        }
    }
    modules_.emplace_back(name, std::move(module));
}

template <class F>
void GameManager::ForEachModule(F&& fn) {
    // A module's walk may register another one; index over the live list.
    for (std::size_t i = 0; i < modules_.size(); ++i) {
        // The copied shared_ptr keeps the module alive through the call, even if that call
        // replaces its entry or makes the vector reallocate.
        if (auto m = modules_[i].second) fn(*m);
    }
}

void GameManager::Start() {
    // Scripts come up before the OnStart calls, so a module can already reach them there. If the
    // resources are not ready, the modules start first and Init's load callback brings the scripts
    // up later.
    if (CoreServices::Get().resources->ResourceLoadOk()) BringUpScripts();
    ForEachModule([](GameModule& m) { m.OnStart(); });
}

void GameManager::Init() {
    if (engine::GameObject* root = FacadeInstance().RootObject()) engine::Object::DontDestroyOnLoad(root);
    engine::TweenSettings::targetGuard = true;
    engine::TweenSettings::defaultEase = engine::TweenEase::Linear;
    CoreServices::Get().resources->LoadResource([this] { OnResourceLoaded(); });
    engine::Screen::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
    CoreServices::Get().sdk->AnalyticsInit();
}

void GameManager::OnResourceLoaded() {
    if (gameObject() == nullptr || !gameObject()->activeInHierarchy()) {
        // A routine cannot start on an inactive host; bring the scripts up directly.
        BringUpScripts();
        return;
    }
    StartCoroutine(ResourceReadyRoutine());
}

engine::Routine GameManager::ResourceReadyRoutine() {
    co_await engine::NextFrame{};
    BringUpScripts();
}

// After an exception, initialize is still false, so another call runs the whole sequence again
// from its first step.
void GameManager::BringUpScripts() {
    try {
        OnResourceInited();
    } catch (const std::exception& e) {
        // The script error with its Lua traceback, on the system log when it is on.
        startupError() = e.what();
        if (DebugLog::IsEnabled()) DebugLog::LogE("{0}", e.what());
        else engine::Debug::LogError(e.what());
    }
}

void GameManager::OnResourceInited() {
    if (initialize) return;
    auto& services = CoreServices::Get();
    services.login->CreateWaitingPanel();
    if (services.launch->IsIOSSPMode()) services.login->SetForceSilentMode(true);
    // The cast gives null both for an absent manager and for one of another type, so the check
    // below covers the two cases.
    LuaManager* lua = dynamic_cast<LuaManager*>(LuaMgr());
    if (lua == nullptr) throw std::runtime_error("GameManager: no LuaManager is registered");
    lua->InitStart();
    WordFilterManager::Instance().Initialize();
    lua->DoFile("PreLoad");
    lua->DoFile("Base/Game_C");
    // Needs the Game table, so it follows Base/Game_C. Base/EventManager has not been run by this
    // method yet when OnInitOK executes.
    Util::CallMethod("Game", "OnInitOK");
    lua->DoFile("Base/EventManager");
    // Set last, so that a throw in an earlier step leaves the bring-up open to another try.
    initialize = true;
}

void GameManager::Update() {
    // Read once, so a module that changes the step affects the next frame. A step of zero or less
    // skips both loops, which could otherwise never end, while time goes on accumulating.
    const float step = ExecuteFrameTime;
    unscaledAccumulator_ += engine::Time::unscaledDeltaTime();
    while (step > 0.0f && unscaledAccumulator_ >= step) {
        // Raised before the walk, so the first step passes 1; the local copy gives the modules of
        // one walk the same number.
        ++unscaledFrame_;
        unscaledAccumulator_ -= step;
        std::uint64_t frame = unscaledFrame_;
        ForEachModule([frame](GameModule& m) { m.OnUnscaledFixedUpdate(frame); });
    }
    // This delta already carries the time scale: at scale 2 a 1/60 s frame adds 2/60 s and yields
    // about two steps, at scale 0 none.
    scaledAccumulator_ += engine::Time::deltaTime();
    while (step > 0.0f && scaledAccumulator_ >= step) {
        ++scaledFrame_;
        scaledAccumulator_ -= step;
        std::uint64_t frame = scaledFrame_;
        ForEachModule([frame](GameModule& m) { m.OnScaledFixedUpdate(frame); });
    }
    ForEachModule([](GameModule& m) { m.OnUpdate(); });

    auto& services = CoreServices::Get();
    // Polled each frame. During a pause the flag simply waits, and the first update after the
    // resume handles it.
    if (services.sdk->IsLogoutSucc() && !isPaused) {
        services.sdk->Initialize();
        if (services.login->IsInGame()) services.login->Logout();
    }
    if (services.sdk->IsSwitchAcc() && !isPaused) {
        services.sdk->ClearSwitchAcc();
        if (services.login->IsInGame()) services.login->Logout();
    }
}

void GameManager::LateUpdate() {
    ForEachModule([](GameModule& m) { m.OnLateUpdate(); });
}

void GameManager::OnApplicationPause(bool paused) {
    engine::Debug::Log(std::string("GameManager OnApplicationPause ") + (paused ? "True" : "False"));
    isPaused = paused;
    double now = base::Clock::Current().MonotonicSeconds();
    if (paused) {
        pauseTime_ = now;
        return;
    }
    auto& services = CoreServices::Get();
    services.sdk->KeepResolution();
    double delta = now - pauseTime_;
    std::string sceneName = engine::SceneManager::GetActiveScene().name();
    // The limit itself counts: 600 s jumps, 599 s does not. The launcher scene is exempt however
    // long the absence.
    if (sceneName != "Scenes_Launcher" && delta >= kLongAbsenceSeconds) {
        services.login->JumpToCheckUpdate();
        engine::Debug::Log("==========> LoginManager.Instance.JumpToCheckUpdate()");
    }
    engine::Debug::Log("==========> delta " + base::FormatValue(delta) + ", scene.name " + sceneName);
}

void GameManager::OnApplicationQuit() {
    ForEachModule([](GameModule& m) { m.Close(); });
}

void GameManager::OnDestroy() {
    if (auto* lua = dynamic_cast<LuaManager*>(LuaMgr())) lua->Close();
    engine::Debug::Log("~GameManager was destroyed");
}

GameModule* GameManager::GetGameModule(const std::string& name) const {
    for (const auto& [n, m] : modules_) {
        if (n == name) return m.get();
    }
    throw std::out_of_range("The given key '" + name + "' was not present in the dictionary.");
}

IScriptTimerModule* GameManager::Timer(const std::string& name) const {
    return dynamic_cast<IScriptTimerModule*>(GetGameModule(name));
}

// The 0 covers a module that is null or no script timer; an unregistered name still throws from
// GetGameModule.
int GameManager::GetLogicFrame() const {
    auto* t = Timer("NormalScriptTimer");
    return t ? t->GetFrame() : 0;
}

int GameManager::GetBattleLogicFrame() const {
    auto* t = Timer("ScalableScriptTimer");
    return t ? t->GetFrame() : 0;
}

// Keeps two copies in step: the static one answers GetTimeScale, the engine's one scales the delta
// that feeds the scaled accumulator.
void GameManager::SetTimeScale(float scale) {
    timeScale = scale;
    engine::Time::SetTimeScale(scale);
}

void GameManager::CheckIAPConn(std::function<void()> callback) {
    if (!callback) return;
    StartCoroutine(CoreServices::Get().launch->CheckAppState(std::move(callback)));
}

void GameManager::CheckFunctionState(const std::string& name, std::function<void(bool)> callback) {
    if (!callback) return;
    StartCoroutine(CoreServices::Get().launch->CheckFunctionState(name, std::move(callback)));
}

engine::Routine GameManager::Reset() {
    auto& services = CoreServices::Get();
    if (auto* camera = dynamic_cast<IResettableModule*>(GetGameModule("CameraModule"))) camera->ResetModule();
    services.ui->ReleaseSwitchScreen();
    while (services.resources->IsLoadingAB()) co_await engine::NextFrame{};
    // The script's Clear needs a live Lua state, so it runs well before lua->Close(). The bundle
    // wait is repeated after it, because a load may have begun in the meantime.
    Util::CallMethod("Game", "Clear");
    LanguageService::Clear();
    if (services.ui->FadeExists()) services.ui->CloseFade();
    while (services.resources->IsLoadingAB()) co_await engine::NextFrame{};
    services.resources->ClearPanels();
    co_await engine::NextFrame{};
    services.resources->BundleModuleReset();
    if (auto* t = Timer("ScalableScriptTimer")) t->Reset();
    if (auto* t = Timer("NormalScriptTimer")) t->Reset();
    services.resources->ResetLoadCallbacks();
    co_await engine::NextFrame{};
    if (auto* lua = dynamic_cast<LuaManager*>(LuaMgr())) {
        lua->Close();
        co_await engine::NextFrame{};
    }
    WordFilterManager::Instance().Release();
    // Until this line a set flag makes OnResourceInited return at once, so scripts cannot come up
    // in the middle of the teardown.
    initialize = false;
    services.ui->SetFirstEnterHome(true);
}

}  // namespace AppFramework
