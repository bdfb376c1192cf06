#pragma once
// The waiting overlay ("UI_NetConnecting_Panel"): an input blocker at once and, after a delay, the
// visible background. Requests of the two kinds are counted apart and nest; the overlay goes away
// when no request of either kind is left. The delayed reveal is FloatDelayCtrl, a component of the
// panel's root with no state of its own, so hiding the panel (which stops its routines) cancels a
// pending reveal.
#include <cstdint>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

enum class FloatType : std::int32_t { NETCONNECTING = 0, NORMALWAITTING = 1 };

// The reveal on the overlay's root: after the delay (scaled game time) the scripts are told and
// the background, the blocker and, unless hidden, the text line "Image_BG/Image/Text" appear.
class FloatDelayCtrl : public engine::Behaviour {
public:
    void StartTimeCounter(float delayTime, bool isHideText);
    engine::Routine TimeDelay(float delayTime, bool isHideText);
    static void Register();
};

class UI_Waiting_Panel_Manager : public std::enable_shared_from_this<UI_Waiting_Panel_Manager> {
public:
    enum class NetConnectingState : std::int32_t { NONE = 0, SHOW = 1, HIDE = 2, CLOSED = 3 };
    static constexpr const char* kPanelName = "UI_NetConnecting_Panel";
    static constexpr const char* kVisibleEvent = "OnWaittingPanelVisible";

    // The first call creates the manager and asks the bundles for its panel.
    static std::shared_ptr<UI_Waiting_Panel_Manager> GetInstance();
    static bool IsExist() { return Instance() != nullptr; }

    // With the default delay, and only once the panel is loaded (not counted before).
    void ShowUI(FloatType type);
    void ShowUI(FloatType type, float delayTime);
    void HideUI(FloatType type);
    void CheckAndHideFloatUI();
    bool ShowImageBG();
    void SetSilentMode(bool on);
    void SetForceSilentMode(bool on);
    // Destroys the panel (its resource released) and forgets the singleton.
    void ClosedUI();

    NetConnectingState _netConnectingState = NetConnectingState::NONE;

    // ---- inspection
    int PlainWaitCount() const { return _plainWaitCount; }
    int NetConnectingCount() const { return _netConnectingCount; }
    bool PanelLoaded() const { return _panelLoaded; }
    engine::GameObject* Panel() const { return _panelObject.get(); }
    bool SilentMode() const { return _silentMode; }
    bool ForceSilentMode() const { return _forceSilentMode; }

private:
    static std::shared_ptr<UI_Waiting_Panel_Manager>& Instance();
    void LoadPanel();
    void OnPanelLoaded(engine::GameObject* panel);
    void StartReveal(float delayTime, bool isHideText);
    void HideOverlay();

    engine::Ref<engine::GameObject> _panelObject;
    engine::Ref<engine::GameObject> _imageBG;
    engine::Ref<engine::GameObject> _buttonRecover;
    int _plainWaitCount = 0;
    int _netConnectingCount = 0;
    bool _panelLoaded = false;
    bool _silentMode = false;
    float _delayTime = 0.5f;
    bool _forceSilentMode = false;
};
