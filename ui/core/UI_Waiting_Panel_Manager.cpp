/*
 * Turns show and hide requests into the state of one shared overlay panel. GetInstance creates the
 * manager and requests the panel, and OnPanelLoaded keeps it hidden until it is needed; show
 * requests made before that are dropped. ShowUI counts a request and passes through StartReveal to
 * the coroutine in FloatDelayCtrl, which makes the background visible after the delay. HideUI
 * counts down and ends in HideOverlay, which also cancels a reveal still waiting. The silent modes
 * hold back the reveal in ShowUI, but not the counting or the input blocker.
 */
#include "ui/core/UI_Waiting_Panel_Manager.h"

#include "engine/core/Debug.h"

#include <string>

#include "core/Util.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "resources/PanelManager.h"

namespace {

void TellScripts(bool visible) {
    AppFramework::Util::CallMethod("EventManager", "OnGlobalEvent",
                                   {std::string(UI_Waiting_Panel_Manager::kVisibleEvent), visible});
}

// Accepts a null parent and returns null for a missing path, so callers can look up parts first
// and check them together.
engine::GameObject* Child(engine::Transform* parent, std::string_view path) {
    if (parent == nullptr) return nullptr;
    engine::Transform* found = parent->Find(path);
    return found != nullptr ? found->gameObject() : nullptr;
}

void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
    if (engine::GameObject* object = go.get()) object->SetActive(active);
}

}  // namespace

// ---- the reveal

void FloatDelayCtrl::Register() { engine::ComponentRegistry::Register<FloatDelayCtrl>("FloatDelayCtrl"); }

// Does not cancel an earlier countdown, so several can be pending at once. Each sets the text line
// as it was asked to, and the last to finish decides.
void FloatDelayCtrl::StartTimeCounter(float delayTime, bool isHideText) {
    StartCoroutine(TimeDelay(delayTime, isHideText));
}

engine::Routine FloatDelayCtrl::TimeDelay(float delayTime, bool isHideText) {
    // Always suspends, so even a zero delay reveals at a later step, never inside the call.
    co_await engine::WaitForSeconds(delayTime);
    TellScripts(true);
    engine::GameObject* imageBG = Child(transform(), "Image_BG");
    engine::GameObject* buttonRecover = Child(transform(), "Button_Recover");
    engine::GameObject* text = imageBG != nullptr ? Child(imageBG->transform(), "Image/Text") : nullptr;
    // An overlay missing one of its parts ends the reveal here, after the notification.
    if (imageBG == nullptr || buttonRecover == nullptr || text == nullptr) {
        engine::Debug::LogError("[FloatDelayCtrl]overlay without Image_BG, Button_Recover or Image_BG/Image/Text: " +
                                gameObject()->name());
        co_return;
    }
    gameObject()->SetActive(true);
    imageBG->SetActive(true);
    buttonRecover->SetActive(true);
    text->SetActive(!isHideText);
}

// ---- the manager

std::shared_ptr<UI_Waiting_Panel_Manager>& UI_Waiting_Panel_Manager::Instance() {
    static std::shared_ptr<UI_Waiting_Panel_Manager> instance;
    return instance;
}

std::shared_ptr<UI_Waiting_Panel_Manager> UI_Waiting_Panel_Manager::GetInstance() {
    auto& instance = Instance();
    if (instance) return instance;
    // The manager must already be owned by a shared_ptr and stored in Instance() when LoadPanel
    // runs: weak_from_this needs the owner, and the load callback compares against the stored
    // pointer.
    instance = std::make_shared<UI_Waiting_Panel_Manager>();
    instance->LoadPanel();
    return instance;
}

void UI_Waiting_Panel_Manager::LoadPanel() {
    _panelLoaded = false;
    std::weak_ptr<UI_Waiting_Panel_Manager> asker = weak_from_this();
    AppFramework::PanelManager::CreatePanel(
        kPanelName,
        [asker](engine::GameObject* panel) {
            // Being alive is not enough, since a caller may still hold a manager that ClosedUI has
            // already forgotten.
            auto manager = asker.lock();
            if (manager && Instance() == manager) {
                manager->OnPanelLoaded(panel);
                return;
            }
            // Closed while the panel loaded: the panel goes too, or the next manager's panel would
            // be refused as a duplicate.
            AppFramework::PanelManager::ClosePanelUI(panel, false);
        },
        false);
}

// A null panel leaves _panelLoaded false, so later show requests go on doing nothing.
void UI_Waiting_Panel_Manager::OnPanelLoaded(engine::GameObject* panel) {
    if (panel == nullptr) return;
    _panelObject = engine::Ref<engine::GameObject>(panel);
    _imageBG = engine::Ref<engine::GameObject>(Child(panel->transform(), "Image_BG"));
    _buttonRecover = engine::Ref<engine::GameObject>(Child(panel->transform(), "Button_Recover"));
    panel->SetActive(false);
    SetActive(_imageBG, false);
    SetActive(_buttonRecover, false);
    _panelLoaded = true;
}

// Returns false until the panel and its blocker exist, and ShowUI then leaves the counts
// untouched. The background is not switched on here; that is left to the delayed reveal.
bool UI_Waiting_Panel_Manager::ShowImageBG() {
    engine::GameObject* panel = _panelObject.get();
    engine::GameObject* blocker = _buttonRecover.get();
    if (!_panelLoaded || panel == nullptr || blocker == nullptr) return false;
    panel->SetActive(true);
    blocker->SetActive(true);
    return true;
}

void UI_Waiting_Panel_Manager::StartReveal(float delayTime, bool isHideText) {
    // Must come before the timer starts: it activates the root whose component runs the routine,
    // and a hidden root stops its routines.
    if (!ShowImageBG()) return;
    if (auto* reveal = _panelObject.get()->GetComponent<FloatDelayCtrl>()) reveal->StartTimeCounter(delayTime, isHideText);
    _netConnectingState = NetConnectingState::SHOW;
}

// Deactivating the panel also ends a pending reveal. In that case the scripts receive false
// without a true before it.
void UI_Waiting_Panel_Manager::HideOverlay() {
    if (_panelObject.get() == nullptr || _buttonRecover.get() == nullptr || _imageBG.get() == nullptr) return;
    TellScripts(false);
    _netConnectingState = NetConnectingState::HIDE;
    SetActive(_panelObject, false);
    SetActive(_buttonRecover, false);
    SetActive(_imageBG, false);
}

void UI_Waiting_Panel_Manager::ShowUI(FloatType type) {
    if (_panelLoaded) ShowUI(type, _delayTime);
}

void UI_Waiting_Panel_Manager::ShowUI(FloatType type, float delayTime) {
    if (!ShowImageBG()) return;
    const bool quiet = _silentMode || _forceSilentMode;
    if (type == FloatType::NORMALWAITTING) {
        ++_plainWaitCount;
        // While a net request is open, a plain one is only counted. Its reveal would hide the text
        // that the net request shows.
        if (_plainWaitCount >= 1 && !quiet && _netConnectingCount <= 0) StartReveal(delayTime, true);
    } else if (type == FloatType::NETCONNECTING) {
        ++_netConnectingCount;
        if (_netConnectingCount >= 1 && !quiet) StartReveal(delayTime, false);
    }
}

// The count before the decrement decides. With two plain waits the first hide sees 2 and leaves
// the overlay up, and the second sees 1 and hides it if no net request is open. The reset to 0
// keeps a surplus hide from leaving -1, which would swallow the next show.
void UI_Waiting_Panel_Manager::HideUI(FloatType type) {
    if (type == FloatType::NORMALWAITTING) {
        const int before = _plainWaitCount--;
        if (before <= 1 && _netConnectingCount < 1) {
            HideOverlay();
            _plainWaitCount = 0;
        }
    } else if (type == FloatType::NETCONNECTING) {
        const int before = _netConnectingCount--;
        if (before <= 1) {
            // With plain waits still open the overlay turns into the plain look, without the text.
            if (_plainWaitCount < 1) {
                HideOverlay();
            } else {
                StartReveal(_delayTime, true);
            }
            _netConnectingCount = 0;
        }
    }
}

// Drops all open requests at once, however many there are, so hides that arrive later for them
// find the counts at 0.
void UI_Waiting_Panel_Manager::CheckAndHideFloatUI() {
    if (_plainWaitCount <= 0 && _netConnectingCount <= 0) return;
    HideOverlay();
    _plainWaitCount = 0;
    _netConnectingCount = 0;
}

void UI_Waiting_Panel_Manager::SetSilentMode(bool on) {
    if (on == _silentMode) return;
    _silentMode = on;
    // Plain waits alone do not react to the switch. With a net request open the counts are kept
    // while hidden, so turning the mode off can bring the overlay back after the default 0.5 s.
    if (_netConnectingCount < 1) return;
    if (on) {
        HideOverlay();
    } else {
        StartReveal(_delayTime, false);
    }
}

void UI_Waiting_Panel_Manager::SetForceSilentMode(bool on) {
    if (on == _forceSilentMode) return;
    _forceSilentMode = on;
    if (on) {
        HideOverlay();
    } else {
        StartReveal(_delayTime, false);
    }
}

void UI_Waiting_Panel_Manager::ClosedUI() {
    _netConnectingState = NetConnectingState::HIDE;
    if (engine::GameObject* panel = _panelObject.get()) AppFramework::PanelManager::ClosePanelUI(panel, false);
    _panelObject = engine::Ref<engine::GameObject>();
    auto self = shared_from_this();  // the manager outlives this call even as it is forgotten
    if (Instance() == self) Instance().reset();
}
