#pragma once
// The device bridge as the SDK front end uses it: the device SDK's methods by name, and the
// decoding of the device's answers that the receiver object hands on. This is the one place where
// the front end meets the bridge (WrenSDKMgr): the composition installs it with
// SDKManager::SetBridge. Without one (a build with no device SDK) the calls go nowhere and the
// answers are dropped.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// A report or pay order: its keys in the order they are set; a value of none goes out as JSON
// null. The bridge gives the record its number.
using SDKRecordFields = std::vector<std::pair<std::string, std::optional<std::string>>>;

class SDKBridge {
public:
    virtual ~SDKBridge() = default;
    virtual void Init() = 0;
    virtual void Login() = 0;
    virtual void Logout() = 0;
    virtual void ExitGame() = 0;
    virtual void PayItem(const SDKRecordFields& order) = 0;
    virtual void UploadGameInfo(const SDKRecordFields& report) = 0;
    // One answer the receiver got: its kind (SDKEventKind) and its text, unchanged.
    virtual void OnWrenSDKEvent(std::int32_t kind, const std::string& json) = 0;
};

// The kinds of the device's answers, numbered as the bridge's event kinds.
enum class SDKEventKind : std::int32_t {
    Init = 0, Login = 1, Logout = 2, Relogin = 3, VipInfo = 4, ExitGame = 5, Pay = 6, CheckReview = 7,
};
