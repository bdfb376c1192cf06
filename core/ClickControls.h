#pragma once
// The seam between the Lua behaviour and the UI controls it attaches handlers to (button, toggle,
// slider, long-press trigger and the click sound id). The stand-in components below serve until
// the UI layer's controls exist; an adapter over them then replaces StandInClickControls.
#include <functional>
#include <optional>

#include "base/Event.h"
#include "engine/core/Behaviour.h"

namespace AppFramework {

enum class LongPressEvent { Down, Up, Press, LongPress };

class IClickControls {
public:
    virtual ~IClickControls() = default;
    virtual bool HasButton(engine::GameObject* go) = 0;
    virtual void AddButtonListener(engine::GameObject* go, std::function<void()> fn) = 0;
    virtual void RemoveButtonListeners(engine::GameObject* go) = 0;
    virtual bool HasToggle(engine::GameObject* go) = 0;
    virtual void AddToggleListener(engine::GameObject* go, std::function<void(bool)> fn) = 0;
    virtual void RemoveToggleListeners(engine::GameObject* go) = 0;
    virtual bool HasSlider(engine::GameObject* go) = 0;
    virtual void AddSliderListener(engine::GameObject* go, std::function<void(float)> fn) = 0;
    virtual void RemoveSliderListeners(engine::GameObject* go) = 0;
    virtual bool HasLongPress(engine::GameObject* go) = 0;
    // Gets or adds the trigger and sets it up.
    virtual void SetUpLongPress(engine::GameObject* go, float delay, bool repeat, std::optional<float> interval) = 0;
    virtual void AddLongPressListener(engine::GameObject* go, LongPressEvent event, std::function<void()> fn) = 0;
    virtual void RemoveLongPressListeners(engine::GameObject* go) = 0;
    // The sound a click on the object plays, when it carries one.
    virtual std::optional<int> SoundId(engine::GameObject* go) = 0;

    static IClickControls*& Current();
};

// ---- stand-ins

struct StandInButton : engine::Component {
    base::Event<> onClick;
    void Click() { onClick.Raise(); }
};
struct StandInToggle : engine::Component {
    base::Event<bool> onValueChanged;
    bool isOn = false;
    void SetIsOn(bool on) {
        isOn = on;
        onValueChanged.Raise(on);
    }
};
struct StandInSlider : engine::Component {
    base::Event<float> onValueChanged;
    void SetValue(float v) { onValueChanged.Raise(v); }
};
struct StandInLongPress : engine::Component {
    float TimeDelay = 1.0f, TimeInterval = 0.1f;
    bool IsRepeat = false;
    base::Event<> OnDown, OnUp, OnPress, OnLongPress;
};
struct StandInSoundID : engine::Component {
    int soundID = 0;
};

class StandInClickControls : public IClickControls {
public:
    bool HasButton(engine::GameObject* go) override;
    void AddButtonListener(engine::GameObject* go, std::function<void()> fn) override;
    void RemoveButtonListeners(engine::GameObject* go) override;
    bool HasToggle(engine::GameObject* go) override;
    void AddToggleListener(engine::GameObject* go, std::function<void(bool)> fn) override;
    void RemoveToggleListeners(engine::GameObject* go) override;
    bool HasSlider(engine::GameObject* go) override;
    void AddSliderListener(engine::GameObject* go, std::function<void(float)> fn) override;
    void RemoveSliderListeners(engine::GameObject* go) override;
    bool HasLongPress(engine::GameObject* go) override;
    void SetUpLongPress(engine::GameObject* go, float delay, bool repeat, std::optional<float> interval) override;
    void AddLongPressListener(engine::GameObject* go, LongPressEvent event, std::function<void()> fn) override;
    void RemoveLongPressListeners(engine::GameObject* go) override;
    std::optional<int> SoundId(engine::GameObject* go) override;
};

}  // namespace AppFramework
