/*
 * Fades the screen to black and back through a view that sits on a panel loaded from bundles. The
 * manager is a shared singleton: it hands a request to a live view, keeps it until the panel
 * arrives, or ends it at once when the panel was reported missing. The view tweens the alpha of
 * one black image and runs the callbacks from its own timers. Closing clears those timers and
 * gives up the singleton, so the next GetInst builds a new manager and asks for a new panel.
 */
#include "ui/core/UI_FadeInOut_Manager.h"

#include <exception>

#include "core/CoreServices.h"
#include "core/LuaValue.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "resources/PanelManager.h"
#include "resources/ResourceHooks.h"
#include "runtime/tweens/ValueTweens.h"

// ---- the view

void UI_FadeInOut_Update::Register() {
    engine::ComponentRegistry::Register<UI_FadeInOut_Update>("UI_FadeInOut_Update")
        .Field("m_Image_Black", &UI_FadeInOut_Update::m_Image_Black);
}

// The start alpha is fixed, not taken from the image: a fade in runs from 0 to 1 and a fade out
// from 1 to 0, whatever is on screen when it is asked for.
void UI_FadeInOut_Update::FadeIn(float duration, lua::LuaFunction luaFunc, FadeAction action) {
    Fade(duration, 0.0f, 1.0f, std::move(luaFunc), std::move(action));
}

void UI_FadeInOut_Update::FadeOut(float duration, lua::LuaFunction luaFunc, FadeAction action) {
    Fade(duration, 1.0f, 0.0f, std::move(luaFunc), std::move(action));
}

void UI_FadeInOut_Update::Fade(float duration, float fromAlpha, float toAlpha, lua::LuaFunction luaFunc,
                               FadeAction action) {
    engine::Image* image = m_Image_Black.get();
    if (image == nullptr) return;
    uTools::uTweenColor* tween = uTools::uTweenColor::Begin(image->gameObject(), {0.0f, 0.0f, 0.0f, fromAlpha},
                                                            {0.0f, 0.0f, 0.0f, toAlpha}, duration, 0.0f);
    // Input is blocked while the black image fades. A fade of no length has ended already (its
    // end action would never run), so it leaves input free at once.
    image->SetRaycastTarget(duration > 0.0f);
    // The tween's callback holds a Ref and not the raw pointer, because the image can be destroyed
    // before the tween ends; get() then yields null and nothing is touched.
    engine::Ref<engine::Image> black(image);
    if (tween != nullptr && duration > 0.0f) {
        tween->SetActionOnFinished(uTools::uTweener::Callback::From([black] {
            if (engine::Image* img = black.get()) img->SetRaycastTarget(false);
        }));
    }
    // The callbacks hang on the view's timer and not on the tween, so a fade of no length runs
    // them too, and CloseUI can drop them. Both are captured by value, independent of the pair the
    // manager keeps.
    timerMgr_.Wait(duration, GameBase::Timer::EventHandler::From([luaFunc, action] {
        try {
            if (luaFunc) AppFramework::CallLuaFunction(luaFunc, {});
        } catch (const std::exception& e) {
            // An error in the Lua function is logged and goes no further, so the action below
            // still runs.
            engine::Debug::LogException(e);
        }
        if (action) action();
    }));
}

void UI_FadeInOut_Update::CloseUI() {
    // Cleared first, so a fade closed halfway never runs its callbacks.
    timerMgr_.Clear();
    AppFramework::PanelManager::ClosePanelUI(gameObject(), false);
}

void UI_FadeInOut_Update::Update() { timerMgr_.OnUpdate(engine::Time::deltaTime()); }

// ---- the manager

std::shared_ptr<UI_FadeInOut_Manager>& UI_FadeInOut_Manager::Instance() {
    static std::shared_ptr<UI_FadeInOut_Manager> instance;
    return instance;
}

UI_FadeInOut_Manager::~UI_FadeInOut_Manager() { luaFunc_.Release(); }

std::shared_ptr<UI_FadeInOut_Manager> UI_FadeInOut_Manager::GetInst() {
    auto& instance = Instance();
    if (instance) return instance;
    // Stored before the panel is asked for: the callbacks below compare against Instance(), and a
    // missing panel can be reported while CreatePanel is still running. They hold the manager
    // weakly, so a pending load does not keep a closed one alive.
    instance = std::make_shared<UI_FadeInOut_Manager>();
    std::weak_ptr<UI_FadeInOut_Manager> asker = instance;
    AppFramework::PanelManager::CreatePanel(
        instance->PrefabName(),
        [asker](engine::GameObject* panel) {
            auto manager = asker.lock();
            // The lock alone is not enough: a caller may still hold a closed manager, and a newer
            // one may have taken its place.
            if (manager && Instance() == manager) {
                manager->OnPanelArrived(panel);
                return;
            }
            // Its instance was closed while the panel loaded: close the panel too, or the next
            // fade's panel would be refused as a duplicate.
            if (auto* view = panel->GetComponent<UI_FadeInOut_Update>()) {
                view->CloseUI();
            } else {
                AppFramework::PanelManager::ClosePanelUI(panel, false);
            }
        },
        false,
        [asker] {
            if (auto manager = asker.lock()) manager->OnPanelMissing();
        });
    return instance;
}

void UI_FadeInOut_Manager::OnPanelMissing() {
    engine::Debug::LogError("[UI_FadeInOut] the fade panel " + PrefabName() + " cannot be found: fades end at once");
    // Set before the callbacks run, so that a fade requested from inside one of them also ends at
    // once instead of waiting for a panel that will not come.
    missing_ = true;
    if (pendingFadeIn_ >= 0.0f || pendingFadeOut_ >= 0.0f) EndAtOnce(luaFunc_, action_);
    pendingFadeIn_ = pendingFadeOut_ = -1.0f;
}

void UI_FadeInOut_Manager::EndAtOnce(lua::LuaFunction luaFunc, FadeAction action) {
    // As a fade of no length would end: the waiters go on.
    try {
        if (luaFunc) AppFramework::CallLuaFunction(luaFunc, {});
    } catch (const std::exception& e) {
        engine::Debug::LogException(e);
    }
    if (action) action();
}

const std::string& UI_FadeInOut_Manager::PrefabName() {
    if (prefabName_.empty()) {
        prefabName_ = AppFramework::CoreServices::Get().launch->IsIOSSPMode()
                          ? "UI_Review_FadeInOut_Panel_" + ResourceHooks::clientConfig.ReviewUI
                          : "UI_FadeInOut_Panel";
    }
    return prefabName_;
}

// A panel already being destroyed counts as gone, so a request made then waits instead of starting
// on it.
bool UI_FadeInOut_Manager::ViewAlive() const {
    const UI_FadeInOut_Update* view = view_.get();
    return view != nullptr && view->gameObject() != nullptr && !view->gameObject()->isBeingDestroyed();
}

// There is one slot for both kinds of fade. FadeIn with F1 and then FadeOut with F2, both before
// the panel arrives, leave two pending durations but only F2, and F1 never runs.
void UI_FadeInOut_Manager::StoreCallbacks(lua::LuaFunction luaFunc, FadeAction action) {
    if (luaFunc_) luaFunc_.Release();
    luaFunc_ = std::move(luaFunc);
    action_ = std::move(action);
}

void UI_FadeInOut_Manager::Request(bool fadeIn, float duration, lua::LuaFunction luaFunc, FadeAction action) {
    float& pending = fadeIn ? pendingFadeIn_ : pendingFadeOut_;
    if (missing_) {
        EndAtOnce(std::move(luaFunc), std::move(action));
        return;
    }
    if (ViewAlive()) {
        UI_FadeInOut_Update* view = view_.get();
        if (fadeIn) {
            view->FadeIn(duration, std::move(luaFunc), std::move(action));
        } else {
            view->FadeOut(duration, std::move(luaFunc), std::move(action));
        }
        // -1 means nothing is waiting, since 0 is a valid duration. A waiting fade started by
        // OnPanelArrived passes here as well, which is what clears its slot.
        pending = -1.0f;
        return;
    }
    pending = duration;
    StoreCallbacks(std::move(luaFunc), std::move(action));
}

void UI_FadeInOut_Manager::FadeIn(float duration, lua::LuaFunction luaFunc, FadeAction action) {
    Request(true, duration, std::move(luaFunc), std::move(action));
}

void UI_FadeInOut_Manager::FadeOut(float duration, lua::LuaFunction luaFunc, FadeAction action) {
    Request(false, duration, std::move(luaFunc), std::move(action));
}

void UI_FadeInOut_Manager::OnPanelArrived(engine::GameObject* panel) {
    view_ = panel->GetComponent<UI_FadeInOut_Update>();
    // When both kinds wait, only the fade-in runs, with whichever callbacks were stored last.
    if (pendingFadeIn_ >= 0.0f) {
        FadeIn(pendingFadeIn_, luaFunc_, action_);
    } else if (pendingFadeOut_ >= 0.0f) {
        FadeOut(pendingFadeOut_, luaFunc_, action_);
    }
}

void UI_FadeInOut_Manager::CloseUI() {
    if (luaFunc_) luaFunc_.Release();
    luaFunc_ = lua::LuaFunction();
    action_ = nullptr;
    if (ViewAlive()) view_.get()->CloseUI();
    view_ = nullptr;
    // A caller may close an older manager it still holds; the current singleton must survive that.
    if (Instance().get() == this) {
        // Moving empties the static first, then the local may destroy this object at the end of
        // the block, so no member may be used after it.
        auto dropped = std::move(Instance());
    }
}
