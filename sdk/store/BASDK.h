#pragma once
// The publisher SDK component of the store edition: the token, the app key and the sign-in state
// that every publisher request needs. Its process-wide instance is never absent: a default
// instance that belongs to no object stands in until the component is created.
#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"

namespace BrightArcade {

class BASDK;

// `BASDK::_Instance->field` reaches the live component, or the default instance while none
// exists (or after the one created last was destroyed).
class BASDKInstanceSlot {
public:
    BASDKInstanceSlot() {}
    BASDK* get() const;
    BASDK* operator->() const { return get(); }
    BASDK& operator*() const { return *get(); }
    void Set(BASDK* sdk) { current_ = sdk; }

private:
    BASDK* current_ = nullptr;
};

class BASDK : public engine::Behaviour {
public:
    static inline BASDKInstanceSlot _Instance;

    // The service token of the initialisation reply (empty until one arrived): the account
    // requests' "token" and the module id of the password and agreement pages.
    static inline std::string Token;
    // The app key copied when the initialisation request is built (empty before): every signed
    // request's "appkey" and the first part of its signing key.
    static inline std::string iAppKey;
    // The remembered sign-in that the connector carries over a second sign-in.
    static inline std::string _user;
    static inline std::string _password;

    // 1 while a publisher sign-in has succeeded.
    std::int32_t IsSignInSuccess = 0;
    // The signature of this SDK's own initialisation request; the e-mail binding requests send it.
    std::string sign;

    void Awake() override;
    void OnDestroy() override;

    // The publisher web service's address (scheme and host, no trailing "/"), which every
    // publisher endpoint follows. Defaults to the environment's ORBIT_PUBLISHER_SERVICE_URL, else
    // an address that resolves nowhere until a deployment sets its own.
    static std::string ServiceAddress();
    static void SetServiceAddress(std::string address);
    // The game's module id at the publisher (32 hexadecimal digits), for the terms pages.
    // Defaults to the environment's ORBIT_PUBLISHER_MODULE_ID, else 32 zeros.
    static std::string ModuleId();
    static void SetModuleId(std::string id);

    // Back to a fresh process: empty statics, the default instance current and cleared, settings
    // from the environment (tests).
    static void ResetClassState();
};

}  // namespace BrightArcade
