#pragma once
// The connector between the game and the publisher SDK: the process-wide events the publisher's
// account screens raise, the account that signed in last, the screens' template operation and
// the UI-masking flag. One engine object carries it beside the SDK component and survives scene
// changes.
#include <functional>
#include <string>

#include "base/Event.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace BrightArcade {

// The callback types of the connector's events.
using LoginResultDele = std::function<void(std::string userId, std::string token)>;
using SecondLoginDele = std::function<void()>;
using EnterGameDele = std::function<void()>;

class BASDKConector : public engine::Behaviour {
public:
    // Multicast: a handler is added to those already there; a raise calls the handlers the event
    // had when it began, in order, even when one of them empties the event. Raisers raise only an
    // event that has a handler (`Empty()` false).
    static inline base::Event<std::string, std::string> loginResultEvent;  // LoginResultDele
    static inline base::Event<> secondLoginEvent;                         // SecondLoginDele
    static inline base::Event<> enterGameEvent;                           // EnterGameDele

    static inline engine::Ref<BASDKConector> _instance;
    // The account that signed in last (the rating requests send them).
    static inline std::string UserId;
    static inline std::string Token;
    // Set while the connector has an SDK screen open; nothing reads it to block input.
    static inline bool UIMasking = false;

    // Subscribes the connector's own handlers (they use only process-wide state) and becomes
    // `_instance`.
    void Awake() override;

    // A new instance of the template under `parent`, its local pose reset (position and rotation
    // zero, scale one); a UI rectangle is also centred, anchored over the whole parent and given
    // the parent rectangle's size offset. Null when the template or the parent is missing.
    static engine::GameObject* CreatePrefab(const engine::GameObject* objectTemplate, engine::GameObject* parent);
    static void UIEventMaskBegin() { UIMasking = true; }
    static void UIEventMaskEnd() { UIMasking = false; }

    // Back to a fresh process: no handlers, no account, no instance (tests).
    static void ResetClassState();

private:
    static void OnLoginResult(const std::string& userId, const std::string& token);
    static void OnEnterGame();
};

}  // namespace BrightArcade
