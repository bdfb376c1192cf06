#pragma once
// The full-screen fade to black and back. The manager is a plain object reached through GetInst,
// which asks the panel manager for the fade panel from the downloaded bundles; requests made
// before the panel arrives wait for it (one fade-in, one fade-out, one pair of callbacks).
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "lua/LuaRef.h"
#include "runtime/timers/Timer.h"

namespace engine {
class GameObject;
class Image;
}

using FadeAction = std::function<void()>;

// The view on the fade panel's root: tweens the black image and keeps its own timers.
class UI_FadeInOut_Update : public engine::Behaviour {
public:
    engine::Ref<engine::Image> m_Image_Black;

    void FadeIn(float duration, lua::LuaFunction luaFunc, FadeAction action);
    void FadeOut(float duration, lua::LuaFunction luaFunc, FadeAction action);
    // Drops every timer still due, then closes the panel and releases its template.
    void CloseUI();
    void Update() override;

    GameBase::TimerMgr& Timers() { return timerMgr_; }
    static void Register();

private:
    void Fade(float duration, float fromAlpha, float toAlpha, lua::LuaFunction luaFunc, FadeAction action);

    GameBase::TimerMgr timerMgr_;
};

class UI_FadeInOut_Manager : public std::enable_shared_from_this<UI_FadeInOut_Manager> {
public:
    UI_FadeInOut_Manager() = default;
    ~UI_FadeInOut_Manager();

    // Makes the instance and asks for its panel when there is none.
    static std::shared_ptr<UI_FadeInOut_Manager> GetInst();
    static bool IsExist() { return Instance() != nullptr; }

    void FadeIn(float duration, lua::LuaFunction luaFunc, FadeAction action);
    void FadeOut(float duration, lua::LuaFunction luaFunc, FadeAction action);
    void CloseUI();
    // "UI_FadeInOut_Panel", or in review mode "UI_Review_FadeInOut_Panel_" + the review variant;
    // computed once per instance.
    const std::string& PrefabName();

    // ---- inspection
    UI_FadeInOut_Update* View() const { return view_.get(); }
    float PendingFadeIn() const { return pendingFadeIn_; }
    float PendingFadeOut() const { return pendingFadeOut_; }

private:
    static std::shared_ptr<UI_FadeInOut_Manager>& Instance();
    void OnPanelArrived(engine::GameObject* panel);
    // The panel's template cannot be found: every fade ends at once.
    void OnPanelMissing();
    static void EndAtOnce(lua::LuaFunction luaFunc, FadeAction action);
    bool ViewAlive() const;
    void StoreCallbacks(lua::LuaFunction luaFunc, FadeAction action);
    // At once on a live view, else kept for the panel's arrival.
    void Request(bool fadeIn, float duration, lua::LuaFunction luaFunc, FadeAction action);

    std::string prefabName_;
    engine::Ref<UI_FadeInOut_Update> view_;
    float pendingFadeIn_ = -1.0f;
    float pendingFadeOut_ = -1.0f;
    bool missing_ = false;
    lua::LuaFunction luaFunc_;
    FadeAction action_;
};
