#pragma once
// The connector between the game and the publisher SDK: it starts the SDK, opens the publisher's
// sign-in screen (signing a remembered account out and in again), makes the connector's screens
// under its canvas, starts payments and drives a platform store purchase by polling the store
// bridge. One engine object carries it beside the SDK component and survives scene changes.
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "base/Event.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace BrightArcade {

class BASDK;
class StorePurchaseOrderInfo;

// The callback types of the connector's events.
using BASDKinitSuccessDele = std::function<void()>;
using LoginResultDele = std::function<void(std::string userId, std::string token)>;
using SecondLoginDele = std::function<void()>;
using EnterGameDele = std::function<void()>;

class BASDKConector : public engine::Behaviour {
public:
    // ---- set in the scene
    engine::Ref<engine::GameObject> uiCanvas;
    engine::Ref<engine::GameObject> SignInObj;    // the sign-in screen's template
    engine::Ref<engine::GameObject> purchaseObj;  // the payment panel's template
    // Seconds between two polls of a running store purchase.
    float timeCold = 3.0f;

    // Multicast: a handler is added to those already there; a raise calls the handlers the event
    // had when it began, in order, even when one of them empties the event. Raisers raise only an
    // event that has a handler (`Empty()` false).
    static inline base::Event<> basdkInitSuccessEvent;                     // BASDKinitSuccessDele
    static inline base::Event<> secondLoginEvent;                         // SecondLoginDele
    static inline base::Event<std::string, std::string> loginResultEvent;  // LoginResultDele
    static inline base::Event<> enterGameEvent;                           // EnterGameDele
    // The SDK's initialisation reply arrived; never reset.
    static inline bool sdkInitSuccess = false;
    static inline engine::Ref<BASDKConector> _instance;
    static inline engine::Ref<BASDK> basdk;
    // The game's goods key → the platform store's product id; the first id given for a key stays.
    static inline std::optional<std::map<std::string, std::string>> msGoodsKeys;
    // The account that signed in last (the rating requests send them).
    static inline std::string UserId;
    static inline std::string Token;
    // Set while the connector has an SDK screen open; nothing reads it to block input.
    static inline bool UIMasking = false;

    // Subscribes the connector's own handlers (they use only process-wide state), finds the SDK
    // beside it and becomes `_instance`.
    void Awake() override;
    // Keeps the canvas over scene changes and starts the SDK.
    void Start() override;
    // Polls a running store purchase every `timeCold` seconds.
    void Update() override;

    void BAInit();
    // Opens the sign-in screen once the SDK has initialised (else nothing).
    void BALogin();
    void Payment(const std::string& goodsKey, const std::string& storeProductId, bool direct, int goodsCount,
                 const std::string& comment, const std::string& callbackId);
    static std::string GetMSGoodsKey(const std::string& goodsKey);
    // Starts the store purchase of a publisher order whose product id holds the game's goods key.
    static void StorePurchase(StorePurchaseOrderInfo order);

    // A new instance of the template under `parent`, its local pose reset (position and rotation
    // zero, scale one); a UI rectangle is also centred, anchored over the whole parent and given
    // the parent rectangle's size offset. Null when the template or the parent is missing.
    static engine::GameObject* CreatePrefab(const engine::GameObject* objectTemplate, engine::GameObject* parent);
    static void UIEventMaskBegin() { UIMasking = true; }
    static void UIEventMaskEnd() { UIMasking = false; }

    engine::GameObject* signInScreen() const { return signInScreen_.get(); }
    float pollTimer() const { return pollTimer_; }
    // One poll of the store bridge (what Update runs once `timeCold` has passed).
    void PollStorePurchase();

    // Back to a fresh process: no handlers, no account, no instance (tests).
    static void ResetClassState();

private:
    static void RememberMSGoodsKey(const std::string& goodsKey, const std::string& storeProductId);
    void OpenSignIn();
    bool ResumeRememberedSignIn();
    engine::GameObject* CreatePurchasePanel();
    static void StretchToParent(engine::GameObject* go);
    void CancelStorePurchase(const StorePurchaseOrderInfo& order);
    void ReportStorePurchase(const StorePurchaseOrderInfo& order);
    static void OnSDKInitSuccess();
    static void OnLoginResult(const std::string& userId, const std::string& token);
    static void OnEnterGame();
    void OnSecondLogin();

    engine::Ref<engine::GameObject> signInScreen_;
    float pollTimer_ = 0.0f;
};

}  // namespace BrightArcade
