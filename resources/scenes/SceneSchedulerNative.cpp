#include "resources/scenes/SceneSchedulerNative.h"

#include "engine/core/Time.h"
#include "resources/ResourceHooks.h"

SceneSchedulerNative::SceneSchedulerNative() = default;
SceneSchedulerNative::~SceneSchedulerNative() = default;

void SceneSchedulerNative::Awake() {
    m_scheduler = std::make_unique<SceneScheduler>(this);
    s_instance = this;
    switch (ResourceHooks::memoryLevel()) {
        case DeviceLevel::High: s_gcMode = SceneSchedulerGCMode::TIME_INTERVAL; break;
        case DeviceLevel::Medium: s_gcMode = SceneSchedulerGCMode::ON_CHANGE_SCENE; break;
        case DeviceLevel::Low: s_gcMode = SceneSchedulerGCMode::ALWAYS; break;
    }
    s_lastGCTime = engine::Time::realtimeSinceStartupAsDouble();
}

SceneScheduler& SceneSchedulerNative::Core() { return *s_instance.get()->m_scheduler; }

void SceneSchedulerNative::AddScene(int alias, const std::string& sceneName) { Core().AddScene(alias, sceneName); }
void SceneSchedulerNative::SetMainScene(int alias, const std::string& sceneName) {
    Core().SetMainScene(alias, sceneName);
}
void SceneSchedulerNative::SetPreloadScene(int alias) { Core().SetPreloadScene(alias); }

void SceneSchedulerNative::Goto(int alias, lua::LuaFunction loaded, lua::LuaFunction finish, lua::LuaFunction check,
                                float weight) {
    SceneScheduler& core = Core();
    core.RegisterLuaCallback(std::move(loaded), std::move(finish));
    core.RegisterLuaCheckLoading(std::move(check), weight);
    core.Goto(alias);
}

void SceneSchedulerNative::ClearScene() { Core().Clear(); }
void SceneSchedulerNative::ClearScene(int alias) { Core().Clear(alias); }
engine::GameObject* SceneSchedulerNative::Find(const std::string& path) { return Core().Find(path); }
float SceneSchedulerNative::GetLoadProgress() { return Core().LoadProgress(); }
bool SceneSchedulerNative::IsBusy() { return Core().IsBusy(); }
bool SceneSchedulerNative::IsInLoading() { return Instance() != nullptr && Core().InLoading(); }
bool SceneSchedulerNative::IsGCInThisLoading() { return Instance() != nullptr && Core().GCFlag(); }
void SceneSchedulerNative::SetForceGC(bool value) { Core().ForceGC = value; }
void SceneSchedulerNative::SetFadeDuration(float seconds) { Core().FadeDuration = seconds; }
void SceneSchedulerNative::SetNeedLoading(bool need, bool keep) {
    Core().NeedLoading = need;
    Core().KeepLoading = keep;
}
