/*
 * Gives scripts and native callers static entry points to the scheduler that the current component
 * owns. Most calls go through Core, which finds the component or logs an error, and then forward
 * to the scheduler. Awake must have run first: it creates the scheduler, publishes the instance
 * and picks the collection mode. The mode, the last collection time and the pending request are
 * static and are read by the scheduler during a transition.
 */
#include "resources/scenes/SceneSchedulerNative.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "resources/ResourceHooks.h"

SceneSchedulerNative::SceneSchedulerNative() = default;
SceneSchedulerNative::~SceneSchedulerNative() = default;

void SceneSchedulerNative::Awake() {
    m_scheduler = std::make_unique<SceneScheduler>(this);
    // The newest component takes over: a second one replaces the instance and sets the mode and
    // the time below again.
    s_instance = this;
    switch (ResourceHooks::memoryLevel()) {
        case DeviceLevel::High: s_gcMode = SceneSchedulerGCMode::TIME_INTERVAL; break;
        case DeviceLevel::Medium: s_gcMode = SceneSchedulerGCMode::ON_CHANGE_SCENE; break;
        case DeviceLevel::Low: s_gcMode = SceneSchedulerGCMode::ALWAYS; break;
    }
    // The interval counts from here, so in TIME_INTERVAL mode the first collection needs more than
    // 600 seconds after Awake.
    s_lastGCTime = engine::Time::realtimeSinceStartupAsDouble();
}

SceneScheduler* SceneSchedulerNative::Core() {
    SceneSchedulerNative* self = s_instance.get();
    if (self == nullptr || !self->m_scheduler) {
        // A script call before the start-up command made the manager (or after it was destroyed).
        engine::Debug::LogError("[SceneLoad] there is no SceneSchedulerNative");
        return nullptr;
    }
    return self->m_scheduler.get();
}

void SceneSchedulerNative::AddScene(int alias, const std::string& sceneName) {
    if (auto* core = Core()) core->AddScene(alias, sceneName);
}
void SceneSchedulerNative::SetMainScene(int alias, const std::string& sceneName) {
    if (auto* core = Core()) core->SetMainScene(alias, sceneName);
}
void SceneSchedulerNative::SetPreloadScene(int alias) {
    if (auto* core = Core()) core->SetPreloadScene(alias);
}

void SceneSchedulerNative::Goto(int alias, lua::LuaFunction loaded, lua::LuaFunction finish, lua::LuaFunction check,
                                float weight) {
    SceneScheduler* core = Core();
    if (core == nullptr) return;
    // Registered before Goto, which may run the whole transition, callbacks included, before it
    // returns. A Goto that is then refused has still replaced the functions.
    core->RegisterLuaCallback(std::move(loaded), std::move(finish));
    core->RegisterLuaCheckLoading(std::move(check), weight);
    core->Goto(alias);
}

void SceneSchedulerNative::ClearScene() {
    if (auto* core = Core()) core->Clear();
}
void SceneSchedulerNative::ClearScene(int alias) {
    if (auto* core = Core()) core->Clear(alias);
}
engine::GameObject* SceneSchedulerNative::Find(const std::string& path) {
    auto* core = Core();
    return core ? core->Find(path) : nullptr;
}
float SceneSchedulerNative::GetLoadProgress() {
    auto* core = Core();
    return core ? core->LoadProgress() : 0.0f;
}
bool SceneSchedulerNative::IsBusy() {
    auto* core = Core();
    return core != nullptr && core->IsBusy();
}
bool SceneSchedulerNative::IsInLoading() {
    SceneSchedulerNative* self = Instance();
    // Asks the instance directly instead of through Core, so a query without the component logs
    // nothing.
    return self != nullptr && self->m_scheduler && self->m_scheduler->InLoading();
}
bool SceneSchedulerNative::IsGCInThisLoading() {
    SceneSchedulerNative* self = Instance();
    return self != nullptr && self->m_scheduler && self->m_scheduler->GCFlag();
}
void SceneSchedulerNative::SetForceGC(bool value) {
    // Only the ALWAYS mode looks at this flag.
    if (auto* core = Core()) core->ForceGC = value;
}
void SceneSchedulerNative::SetFadeDuration(float seconds) {
    if (auto* core = Core()) core->FadeDuration = seconds;
}
void SceneSchedulerNative::SetNeedLoading(bool need, bool keep) {
    if (auto* core = Core()) {
        core->NeedLoading = need;
        core->KeepLoading = keep;
    }
}
