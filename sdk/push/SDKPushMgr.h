#pragma once
// Push notifications: registration with the push service from the package's row of
// "normal/PushChannel", local notifications and the service's toggles through the device-side
// push client (reached through the engine's Java bridge), a plain-text log of scheduling requests, and the device's token handed to the
// scripts. Registered as the manager "PushMgr".
#include <cstdint>
#include <optional>
#include <string>

#include "core/Base.h"
#include "engine/app/AndroidJava.h"

class SDKPushMgr : public Manager {
public:
    // The device-side push client's class (ORBIT_PUSH_CLASS_NAME, else empty: no push object).
    static const std::string& pushClassName();
    static void SetPushClassName(std::string name);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ShowNotifyDelay(std::int32_t id, std::int64_t seconds, std::int32_t acceptFrom, std::int32_t acceptTo,
                         const std::string& title, const std::string& content);
    void ShowNotifyWhenRepeat(std::int32_t id, const std::string& text, std::int64_t first, std::int64_t second);
    void CancelNotify(std::int32_t id);
    void ToggleOnBootUpAuto();
    void TogglePushSets(std::int32_t kind, bool on);
    void DisableDebug(bool disabled) { pushLogDisabled = disabled; }

    // Device-side entry points (engine messages with one text).
    void CallbackPush_SUC(const std::string& token);
    void CallbackPush_FAIL(const std::string& /*message*/) {}

    // The first row of "normal/PushChannel" for the package; none without the table, without a
    // row or when that row's application id is no number.
    struct PushChannelRow {
        std::int64_t appId = 0;
        std::string appKey, channelId, channelKey;
    };
    static std::optional<PushChannelRow> FindPushChannelRow(const std::string& packageName);

    // "push_log.txt" in the persistent data folder.
    static std::string LogPath();

    bool pushLogDisabled = false;
    bool pushDisabled = false;
    bool setupDone = false;
    // The push client's class and its "instance_push" object, kept once obtained and released
    // when the manager is destroyed.
    static std::optional<engine::AndroidJavaClass> pushJavaClass;
    static engine::AndroidJavaObject pushJavaObject;
    std::string packageName;

private:
    void Setup();
    void CallDevice(const std::string& method, const engine::JavaArgs& args);
    // Whether the push object is held, obtaining it first when it is not.
    bool ObtainPushObject();
    void WriteLog(const std::string& entry) const;
};
