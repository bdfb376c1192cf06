#pragma once
// The scene scheduler's manager component ("SceneScheduler" in the manager registry): the static
// operations the scripts and native callers use, over the core it owns.
#include <cstdint>
#include <memory>
#include <string>

#include "core/Base.h"
#include "engine/core/Ref.h"
#include "lua/LuaRef.h"
#include "resources/scenes/SceneScheduler.h"

namespace engine {
class GameObject;
}

enum class SceneSchedulerGCMode : std::int32_t { ALWAYS = 0, ON_CHANGE_SCENE = 1, TIME_INTERVAL = 2 };

class SceneSchedulerNative : public ::Manager {
public:
    SceneSchedulerNative();
    ~SceneSchedulerNative() override;

    static SceneSchedulerNative* Instance() { return s_instance.get(); }
    SceneScheduler& Scheduler() { return *m_scheduler; }

    static inline SceneSchedulerGCMode s_gcMode = SceneSchedulerGCMode::ALWAYS;
    static inline double s_lastGCTime = 0.0;  // real seconds since start-up
    static inline bool s_nextGotoGC = false;

    // Without the component (the start-up command makes it before the scripts run) they log an
    // error and do nothing; IsInLoading and IsGCInThisLoading then answer false.
    static void AddScene(int alias, const std::string& sceneName);
    static void SetMainScene(int alias, const std::string& sceneName);
    static void SetPreloadScene(int alias);
    static void Goto(int alias, lua::LuaFunction loaded, lua::LuaFunction finish, lua::LuaFunction check, float weight);
    static void ClearScene();
    static void ClearScene(int alias);
    static engine::GameObject* Find(const std::string& path);
    static float GetLoadProgress();
    static bool IsBusy();
    static bool IsInLoading();
    static bool IsGCInThisLoading();
    static void SetForceGC(bool value);
    static void NextGotoGC() { s_nextGotoGC = true; }
    static void SetFadeDuration(float seconds);
    static void SetNeedLoading(bool need, bool keep);

    void Awake() override;

private:
    static SceneScheduler* Core();
    static inline engine::Ref<SceneSchedulerNative> s_instance;
    std::unique_ptr<SceneScheduler> m_scheduler;
};
