#pragma once
// A device bridge for tests: records every device call in order ("Init", "PayItem", ...) with the
// record's fields, and hands each answer the receiver got to `decode` (when set), usually the
// real bridge's decoding (`BridgeDecoding`).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "lua/LuaRef.h"
#include "lua/LuaState.h"
#include "sdk/device/SDKBridge.h"
#include "sdk/device/SDKManager.h"
#include "sdk/device/WrenSDKBridge.h"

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

// The device bridge's own decoding of each answer (WrenSDKMgr's, writing the front end's state),
// for a recording bridge's `decode`. The login information it builds asks the device for its
// channel and SDK version: a test that decodes login or switch answers installs the phone.
inline std::function<void(std::int32_t kind, const std::string& json)> BridgeDecoding() {
    auto bridge = std::make_shared<WrenSDKBridge>();
    return [bridge](std::int32_t kind, const std::string& json) { bridge->OnWrenSDKEvent(kind, json); };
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
