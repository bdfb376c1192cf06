#include "sdk/store/BASDK.h"

#include <cstdlib>
#include <memory>
#include <mutex>

#include "engine/core/GameObject.h"

namespace BrightArcade {

namespace {

// Made on first use and kept for the process (never destroyed, so no engine state is touched
// at exit).
BASDK* DefaultInstance() {
    static BASDK* sdk = new BASDK();
    return sdk;
}

std::string EnvOr(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::string(value) : std::string(fallback);
}

struct Settings {
    std::mutex mutex;
    std::string address, moduleId;
    Settings() { Reset(); }
    void Reset() {
        address = EnvOr("ORBIT_PUBLISHER_SERVICE_URL", "https://account.publisher.invalid");
        moduleId = EnvOr("ORBIT_PUBLISHER_MODULE_ID", "00000000000000000000000000000000");
    }
};
Settings& TheSettings() {
    static Settings settings;
    return settings;
}

}  // namespace

BASDK* BASDKInstanceSlot::get() const { return current_ != nullptr ? current_ : DefaultInstance(); }

void BASDK::Awake() {
    _Instance.Set(this);
    if (gameObject() != nullptr) engine::Object::DontDestroyOnLoad(gameObject());
}

void BASDK::OnDestroy() {
    if (_Instance.get() == this) _Instance.Set(nullptr);
}

std::string BASDK::ServiceAddress() {
    std::lock_guard lock(TheSettings().mutex);
    return TheSettings().address;
}

void BASDK::SetServiceAddress(std::string address) {
    std::lock_guard lock(TheSettings().mutex);
    TheSettings().address = std::move(address);
}

std::string BASDK::ModuleId() {
    std::lock_guard lock(TheSettings().mutex);
    return TheSettings().moduleId;
}

void BASDK::SetModuleId(std::string id) {
    std::lock_guard lock(TheSettings().mutex);
    TheSettings().moduleId = std::move(id);
}

void BASDK::ResetClassState() {
    _Instance.Set(nullptr);
    DefaultInstance()->IsSignInSuccess = 0;
    DefaultInstance()->sign.clear();
    Token.clear();
    iAppKey.clear();
    _user.clear();
    _password.clear();
    std::lock_guard lock(TheSettings().mutex);
    TheSettings().Reset();
}

}  // namespace BrightArcade
