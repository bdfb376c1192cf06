#pragma once
// A device bridge for tests: records every device call in order ("Init", "PayItem", ...) with the
// record's fields, and hands each answer the receiver got to `decode` (when set). `Decode` does
// to the front end what the bridge's decoding does.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "lua/LuaRef.h"
#include "lua/LuaState.h"
#include "sdk/device/SDKBridge.h"
#include "sdk/device/SDKManager.h"

namespace sdktest {

struct RecordingBridge : SDKBridge {
    struct Answer {
        std::int32_t kind;
        std::string json;
    };
    std::vector<std::string> calls;
    std::vector<SDKRecordFields> records;
    std::vector<Answer> answers;
    std::function<void(std::int32_t kind, const std::string& json)> decode;

    void Init() override { calls.push_back("InitSDK"); }
    void Login() override { calls.push_back("Login"); }
    void Logout() override { calls.push_back("Logout"); }
    void ExitGame() override { calls.push_back("ExitGame"); }
    void PayItem(const SDKRecordFields& order) override {
        calls.push_back("PayItem");
        records.push_back(order);
    }
    void UploadGameInfo(const SDKRecordFields& report) override {
        calls.push_back("SubmitGameData");
        records.push_back(report);
    }
    void OnWrenSDKEvent(std::int32_t kind, const std::string& json) override {
        answers.push_back({kind, json});
        if (decode) decode(kind, json);
    }
};

// What the bridge's decoding does to the front end, per answer (the device bridge's contract):
// "result_code" 100 is success; login and switch answers carry the login information.
inline void Decode(std::int32_t kind, const std::string& json) {
    const auto doc = nlohmann::json::parse(json);
    const int code = doc.at("result_code").get<int>();
    const bool ok = code == 100;
    auto info = [&] {
        return "{\"id\":\"" + doc.value("user_id", "") + "\",\"token\":\"" + doc.value("session_id", "") + "\"}";
    };
    SDKManager& sdk = SDKManager::Instance();
    switch (static_cast<SDKEventKind>(kind)) {
        case SDKEventKind::Init:
            SDKManager::isInitSucc = ok;
            if (!SDKManager::isInitRetry) return;
            SDKManager::isInitRetry = false;
            if (ok) sdk.Login(); else sdk.InvokeLoginFailCallback();
            return;
        case SDKEventKind::Login:
            if (!ok) return sdk.InvokeLoginFailCallback();
            SDKManager::loginSDKCBInfo = info();
            return sdk.InvokeLoginCallback();
        case SDKEventKind::Logout:
            SDKManager::loginSDKCBInfo.reset();
            if (SDKManager::logoutDoNotNeedRep) return sdk.Initialize();
            SDKManager::hasLogout = SDKManager::isLogoutSucc = ok;
            return;
        case SDKEventKind::Relogin:
            SDKManager::isSwitchAcc = ok;
            SDKManager::hasReceiveRelogin = true;
            SDKManager::loginSDKCBInfo = info();
            return;
        case SDKEventKind::Pay:
            return SDKManager::InvokePayCallback(ok ? 0 : code == 502 ? 2 : 1);
        default:
            return;
    }
}

// A global function of a Lua state, as the scripts would hand it over.
inline lua::LuaFunction GlobalFunction(lua::LuaState& state, const char* name) {
    lua_getglobal(state.L(), name);
    lua::LuaFunction fn(state.L(), -1);
    lua_pop(state.L(), 1);
    return fn;
}

// Installs a fresh recording bridge as the front end's device.
inline std::shared_ptr<RecordingBridge> InstallRecordingBridge() {
    auto bridge = std::make_shared<RecordingBridge>();
    SDKManager::SetBridge(bridge);
    return bridge;
}

}  // namespace sdktest
