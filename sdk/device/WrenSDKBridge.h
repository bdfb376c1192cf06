#pragma once
// The SDK front end's device bridge: its calls go to WrenSDKMgr, and WrenSDKMgr's decoding of the
// device's answers writes the front end's class-wide state. The composition installs it with
// SDKManager::SetBridge.
#include <cstdint>
#include <string>

#include "sdk/device/SDKBridge.h"
#include "sdk/device/WrenSDKMgr.h"

class WrenSDKBridge : public SDKBridge {
public:
    WrenSDKBridge();
    ~WrenSDKBridge() override;

    void Init() override { WrenSDKMgr::Inst().Init(); }
    void Login() override { WrenSDKMgr::Inst().Login(); }
    void Logout() override { WrenSDKMgr::Inst().Logout(); }
    void ExitGame() override { WrenSDKMgr::Inst().ExitGame(); }
    void PayItem(const SDKRecordFields& order) override;
    void UploadGameInfo(const SDKRecordFields& report) override;
    void OnWrenSDKEvent(std::int32_t kind, const std::string& json) override;

    // A numbered record with the fields in their order; none goes out as JSON null.
    static WrenSDKMgr::WrenBaseData Record(const SDKRecordFields& fields);
};
